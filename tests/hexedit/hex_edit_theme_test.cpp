// The header under a dark desktop theme; this program runs with GTK_THEME=Adwaita:dark.

#include "hex_edit_fixture.hpp"

#include <wx/settings.h>

TEST_F(HexEditTest, HeaderTextsAreBlackUnderADarkTheme)
{
    // The theme is dark: a window's own text colour is light.
    ASSERT_GT(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT).GetLuminance(), 0.5);
    const MeasuredGeometry g = measureGeometry(edit, 5);
    const wxImage header = grab(edit->m_header);
    const auto black = [](const wxColour& c) { return c.Red() < 60 && c.Green() < 60 && c.Blue() < 60; };
    const int textHeight = g.rowHeight - 1;
    EXPECT_TRUE(anyPixel(header, wxRect(2, 1, g.offsetWidth - 2, textHeight), black)) << "\"Offset\"";
    for (int k = 0; k < 16; ++k)
        EXPECT_TRUE(anyPixel(header, wxRect(g.cellX[k], 1, g.h, textHeight), black)) << "digit " << k;
    EXPECT_TRUE(anyPixel(header, wxRect(g.cellX[16] + 2, 1, 5 * g.c, textHeight), black)) << "\"ASCII\"";
}
