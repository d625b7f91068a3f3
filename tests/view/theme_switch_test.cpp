// The log list and the connect dialog's list when the desktop's theme is switched while
// the program runs (a settings daemon on the test's own X server, as a desktop's dark
// style switch does): their rows and headings stay readable, as the other controls do.

#include "dialogs/modal_steps.hpp"

#include "desktop_session.hpp"
#include "gui_waits.hpp"
#include "view_fixture.hpp"

#include "ui/wx/connect_dialog.hpp"

#include <wx/image.h>
#include <wx/listctrl.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace korvex_test {
namespace {

const char* const kThemeSetting = "Net/ThemeName";
const char* const kLightTheme = "\"Adwaita\"";
const char* const kDarkTheme = "\"Adwaita-dark\"";
/// Text reads against its background when their luminances (0 black, 1 white) lie at
/// least this far apart; white on white, or black on a dark theme's grey, does not.
const double kReadableContrast = 0.4;
/// A theme's body is dark below this luminance.
const double kDarkLuminance = 0.5;

bool isDark(const wxColour& colour) { return colour.GetLuminance() < kDarkLuminance; }

/// How far the luminance of any pixel in `area` lies from that of `background`: text
/// drawn there stands out by this much at its strongest.
double strongestContrast(const wxImage& image, const wxRect& area, const wxColour& background)
{
    const double base = background.GetLuminance();
    double strongest = 0;
    const wxRect inside = area.Intersect(wxRect(0, 0, image.GetWidth(), image.GetHeight()));
    for (int y = inside.GetTop(); y <= inside.GetBottom(); ++y)
        for (int x = inside.GetLeft(); x <= inside.GetRight(); ++x) {
            strongest = std::max(strongest, std::abs(pixel(image, x, y).GetLuminance() - base));
        }
    return strongest;
}

/// The generic list's two windows: the headings at its top, the rows below them.
struct ListParts
{
    wxWindow* headings = nullptr;
    wxWindow* rows = nullptr;
};

ListParts partsOf(wxListCtrl* list)
{
    ListParts parts;
    for (wxWindow* child : list->GetChildren()) {
        if (child->GetPosition().y == 0)
            parts.headings = child;
        else
            parts.rows = child;
    }
    return parts;
}

/// The list's colours follow the theme (dark or light), and its first row's text and
/// its headings stand out from what they are drawn on.
void expectReadable(wxListCtrl* list, bool dark)
{
    ASSERT_TRUE(waitUntil([&] { return isDark(list->GetBackgroundColour()) == dark; },
                          dark ? "the list's body to turn dark" : "the list's body to turn light"));
    EXPECT_NE(isDark(list->GetForegroundColour()), dark) << "the list's text colour against its body";
    const ListParts parts = partsOf(list);
    ASSERT_NE(parts.rows, nullptr);
    ASSERT_NE(parts.headings, nullptr);
    ASSERT_GT(list->GetItemCount(), 0);

    const wxImage rows = paintedImage(parts.rows);
    const wxColour body = pixel(rows, rows.GetWidth() - 2, rows.GetHeight() - 2);
    EXPECT_EQ(isDark(body), dark) << "the painted body, " << body.GetAsString(wxC2S_HTML_SYNTAX).utf8_string();
    wxRect firstRow;
    ASSERT_TRUE(list->GetItemRect(0, firstRow));
    // The row's height from the list, its place at the top of the rows' window.
    const wxRect firstRowPainted(0, 0, rows.GetWidth(), firstRow.height);
    EXPECT_GE(strongestContrast(rows, firstRowPainted, body), kReadableContrast) << "the first row's text";

    const wxImage headings = paintedImage(parts.headings);
    // The header's own face, beside the first heading's text.
    const wxColour face = pixel(headings, 2, headings.GetHeight() / 2);
    EXPECT_GE(strongestContrast(headings, wxRect(0, 0, headings.GetWidth(), headings.GetHeight()), face),
              kReadableContrast)
        << "the headings on the header's face " << face.GetAsString(wxC2S_HTML_SYNTAX).utf8_string();
}

class ThemeSwitch : public ViewFixture
{
protected:
    /// Started before the fixture opens the frame: the frame is made under the light theme.
    XSettingsDaemon settings{XSettingsDaemon::Settings{{kThemeSetting, kLightTheme}}};
};

TEST_F(ThemeSwitch, TheLogListFollowsTheThemeBothWays)
{
    ASSERT_TRUE(settings.running()) << "xsettingsd did not take the X server";
    connect();
    gui.onDataChanged(std::string("\x01\x02\x03", 3));
    gui.onDataReceived(std::string("\xFF\xFE\xFD", 3));
    ASSERT_EQ(shell->logList->GetItemCount(), 2);
    expectReadable(shell->logList, false);

    for (const bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "switched to the dark theme" : "switched back to the light theme");
        ASSERT_TRUE(settings.set(kThemeSetting, dark ? kDarkTheme : kLightTheme));
        expectReadable(shell->logList, dark);
    }
}

TEST_F(ThemeSwitch, TheConnectDialogsListFollowsTheThemeBothWays)
{
    ASSERT_TRUE(settings.running()) << "xsettingsd did not take the X server";
    model.devices = {fakeAdapter(0, false, "VT2237-000001", 0x0105, 0x0105)};
    dialogs_test::duringModal<kui::_Connect>([&](kui::_Connect& dialog) {
        // The row's own text, not the selection's colours.
        const long state = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;
        dialog.deviceList->SetItemState(0, 0, state);
        for (const bool dark : {true, false}) {
            SCOPED_TRACE(dark ? "switched to the dark theme" : "switched back to the light theme");
            ASSERT_TRUE(settings.set(kThemeSetting, dark ? kDarkTheme : kLightTheme));
            expectReadable(dialog.deviceList, dark);
        }
        dialogs_test::press(dialog, wxID_CANCEL);
    });
    gui.showConnectDialog();
}

} // namespace
} // namespace korvex_test
