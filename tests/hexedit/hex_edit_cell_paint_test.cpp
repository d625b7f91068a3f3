// The data area's painting compared pixel for pixel, in a memory DC, with painting it
// cell by cell as the layout rules describe it, which this file keeps as the reference.

#include "hex_edit_fixture.hpp"

#include <wx/dcmemory.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

const wxColour kGrey(208, 208, 208);
const wxColour kLightGrey(240, 240, 240);
const wxColour kBlue(94, 122, 183);
const wxColour kGreen(0, 160, 0);
const wxColour kBlack(0, 0, 0);
/// What a pixel no painting touched shows: neither picture may leave one.
const wxColour kUnpainted(255, 0, 255);

/// True when some pixel of the area is unpainted.
bool anyUnpainted(const wxImage& image, const wxRect& area)
{
    for (int y = area.GetTop(); y <= area.GetBottom(); ++y) {
        const unsigned char* p = image.GetData() + (static_cast<std::size_t>(y) * image.GetWidth() + area.x) * 3;
        for (int x = 0; x < area.width; ++x, p += 3)
            if (p[0] == kUnpainted.Red() && p[1] == kUnpainted.Green() && p[2] == kUnpainted.Blue())
                return true;
    }
    return false;
}

void fillCell(wxDC& dc, const wxColour& colour, int x, int y, int width, int height)
{
    dc.SetBrush(wxBrush(colour));
    dc.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(x, y, width, height);
}

/// The data area painted cell by cell, every offset from the first visible row to the
/// partly visible one, in virtual coordinates.
void paintCellByCell(TestHexEdit& edit, wxDC& dc)
{
    const wxColour background = edit.m_dataArea->GetBackgroundColour();
    const int top = edit.m_dataArea->GetViewStart().y;
    const int* cellX = edit.m_cellX;
    const int rowHeight = edit.m_rowHeight;
    int y = top * rowHeight;
    const wxSize client = edit.GetClientSize();
    fillCell(dc, background, 2 * cellX[31] - cellX[30], y, client.x, client.y);
    const int first = top * 16;
    const int last = (top + edit.GetVisibleRows()) * 16 + 15;
    const bool hexActive = edit.m_activeColumn == 0;
    for (int o = first; o <= last; ++o) {
        const int k = o & 15;
        if (k == 0) {
            const bool lit = (edit.m_caretPos & ~15) == o && !edit.m_readOnly;
            fillCell(dc, lit ? kLightGrey : kGrey, 0, y, edit.m_offsetWidth, rowHeight);
            dc.SetFont(*edit.m_labelFont);
            dc.SetTextForeground(kBlack);
            dc.SetTextBackground(background);
            char text[16];
            std::snprintf(text, sizeof text, "%0*X", edit.m_offsetDigits, static_cast<unsigned>(o));
            dc.DrawText(text, 2, y + 1);
        }
        dc.SetFont(*edit.m_cellFont);
        const bool caretCell = o == edit.m_caretPos && !edit.m_readOnly;
        const bool selected = edit.m_hasSelection && edit.m_selStart <= o && o <= edit.m_selEnd;
        const bool inData = o < static_cast<int>(edit.m_data.size());
        const unsigned char value = inData ? static_cast<unsigned char>(edit.m_data[o]) : 0;

        const bool hexBlue = hexActive && selected;
        const bool hexGreen = !hexActive && (selected || caretCell);
        fillCell(dc, hexBlue ? kBlue : background, cellX[k], y, cellX[k + 1] - cellX[k], rowHeight);
        dc.SetTextForeground(hexGreen ? kGreen : kBlack);
        dc.SetTextBackground(hexBlue ? kBlue : background);
        if (edit.m_pendingNibble != 0 && caretCell && hexActive)
            dc.DrawText(wxString::Format("%c ", edit.m_pendingNibble), cellX[k] + 2, y + 1);
        else if (inData)
            dc.DrawText(wxString::Format("%02X", value), cellX[k] + 2, y + 1);

        const int a = 16 + k;
        const bool asciiBlue = !hexActive && selected;
        const bool asciiGreen = hexActive && (selected || caretCell);
        fillCell(dc, asciiBlue ? kBlue : background, cellX[a], y, cellX[a + 1] - cellX[a], rowHeight);
        dc.SetTextForeground(asciiGreen ? kGreen : kBlack);
        dc.SetTextBackground(asciiBlue ? kBlue : background);
        if (inData)
            dc.DrawText(wxString(static_cast<wxChar>(value >= 0x20 && value <= 0x7E ? value : '.')),
                        cellX[a] + 2, y + 1);
        if (k == 15)
            y += rowHeight;
    }
}

class HexEditCellPaintTest : public HexEditTest
{
protected:
    /// The data area as `paint` draws it into a memory DC prepared like its own, on a
    /// canvas of `canvas` (a fill's outline covers three corner pixels only in part, so
    /// they show some of what lay below).
    wxImage paintInMemory(const std::function<void(wxDC&)>& paint, const wxColour& canvas)
    {
        return paintWindowInMemory(
            edit->m_dataArea, [&](wxDC& dc) {
                edit->m_dataArea->DoPrepareDC(dc);
                paint(dc);
            },
            canvas);
    }

    /// Device pixels per pixel in the data area.
    int scale() const { return wxRound(edit->m_dataArea->GetContentScaleFactor()); }

    /// Paints both ways and expects the same pixels everywhere.
    void expectSamePicture()
    {
        // On a cleared data area, as the cells are first painted.
        const wxColour background = edit->m_dataArea->GetBackgroundColour();
        const auto cellByCell = [this](wxDC& dc) { paintCellByCell(*edit, dc); };
        const auto painting = [this](wxDC& dc) { edit->DrawData(dc); };
        const wxImage reference = paintInMemory(cellByCell, background);
        const wxImage painted = paintInMemory(painting, background);
        ASSERT_EQ(painted.GetSize(), reference.GetSize());
        wxPoint firstDifference;
        EXPECT_EQ(differingPixels(painted, reference, &firstDifference), 0) << "first at (" << firstDifference.x << ", " << firstDifference.y
                                                                            << "): " << rgb(pixel(painted, firstDifference.x, firstDifference.y))
                                                                            << " instead of "
                                                                            << rgb(pixel(reference, firstDifference.x, firstDifference.y));
        // Every pixel of the painted rows, whole and partial, is painted. (At a scale above
        // 1 a row's fills may stop up to scale - 1 device pixels short of its bottom, where
        // the next row's fills begin.)
        const wxImage overUnpainted = paintInMemory(painting, kUnpainted);
        const int rowsHeight = (edit->GetVisibleRows() + 1) * edit->m_rowHeight * scale() - (scale() - 1);
        const wxRect rows(0, 0, overUnpainted.GetWidth(), std::min(overUnpainted.GetHeight(), rowsHeight));
        EXPECT_FALSE(anyUnpainted(overUnpainted, rows));
    }

    /// Every byte value, in an order that puts each one in several columns.
    static std::string everyByte(std::size_t length)
    {
        std::string data(length, '\0');
        for (std::size_t i = 0; i < length; ++i)
            data[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
        return data;
    }
};

} // namespace

TEST_F(HexEditCellPaintTest, MatchesThePaintingCellByCell)
{
    struct Case
    {
        const char* what;
        std::size_t length;
        int caret;
        int overwrite;
        int column;
        bool readOnly;
        int selFirst, selLast; // -1: no selection
        std::string typed;     // keys typed last, for a half-typed byte
        int topRow;            // -1: scrolled to the end
    };
    const Case cases[] = {
        {"insert mode, hex column", 1000, 37, 0, 0, false, -1, -1, "", 0},
        {"overwrite mode, ASCII column", 1000, 37, 1, 1, false, -1, -1, "", 0},
        {"read-only", 1000, 37, 1, 0, true, -1, -1, "", 0},
        {"read-only with a selection", 1000, 37, 1, 1, true, 20, 70, "", 0},
        {"a selection in the hex column", 1000, 70, 0, 0, false, 13, 70, "", 0},
        {"a selection in the ASCII column", 1000, 70, 1, 1, false, 13, 70, "", 0},
        {"a pending digit, insert mode", 1000, 37, 0, 0, false, -1, -1, "a", 0},
        {"a pending digit, overwrite mode", 1000, 37, 1, 0, false, -1, -1, "7", 0},
        {"a pending digit at the append position", 1000, 1000, 1, 0, false, -1, -1, "c", -1},
        {"the last partial row", 1000, 999, 0, 1, false, 990, 998, "", -1},
        {"no data", 0, 0, 0, 0, false, -1, -1, "", 0},
        {"scrolled into the middle", 4096, 2050, 0, 0, false, 2040, 2100, "", 120},
        {"offsets of 7 digits", 0x1000000, 0x800013, 0, 1, false, 0x800001, 0x800042, "", 0x80000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setData(everyByte(c.length), c.caret);
        edit->SetReadOnly(c.readOnly);
        edit->m_overwrite = c.overwrite;
        edit->m_activeColumn = c.column;
        type(c.typed);
        if (c.selFirst >= 0)
            select(c.selFirst, c.selLast);
        edit->m_dataArea->Scroll(0, c.topRow < 0 ? static_cast<int>(c.length) : c.topRow);
        if (c.topRow >= 0) {
            ASSERT_EQ(edit->m_dataArea->GetViewStart().y, c.topRow);
        }
        expectSamePicture();
    }
}

TEST_F(HexEditCellPaintTest, MatchesWithOffsetsOfEightDigits)
{
    // 2^28 bytes would be needed for 8 digits; the geometry such data gets is set by
    // hand, and the rows near its end are shown past the few bytes that exist.
    setData(everyByte(100), 20);
    const MeasuredGeometry g = measureGeometry(edit, 8);
    edit->m_offsetDigits = 8;
    edit->m_offsetWidth = g.offsetWidth;
    for (int i = 0; i <= 32; ++i)
        edit->m_cellX[i] = g.cellX[i];
    edit->m_totalWidth = g.cellX[32];
    const int rows = 0x10000000 / 16;
    edit->m_dataArea->SetVirtualSize(g.cellX[32], rows * g.rowHeight);
    edit->m_dataArea->Scroll(0, rows - 30);
    ASSERT_EQ(edit->m_dataArea->GetViewStart().y, rows - 30);
    expectSamePicture();
}

TEST_F(HexEditCellPaintTest, MatchesWhenScrolledSideways)
{
    const MeasuredGeometry g = measureGeometry(edit, 5);
    setData(everyByte(600), 40);
    for (int width : {g.cellX[8], g.cellX[20] + 3}) {
        resizeAlone(width, 200);
        for (int column : {0, 1}) {
            edit->m_activeColumn = column;
            select(35, 90);
            for (int unit : {0, 1, 3, 9, 40}) {
                SCOPED_TRACE(testing::Message() << "width " << width << ", column " << column << ", unit " << unit);
                edit->m_dataArea->Scroll(unit, 0);
                expectSamePicture();
            }
        }
    }
}

TEST_F(HexEditCellPaintTest, TheHeaderBandCoversTheHeader)
{
    const MeasuredGeometry g = measureGeometry(edit, 5);
    setData(everyByte(600), 40);
    resizeAlone(g.cellX[20], 200);
    for (int unit : {0, 3}) {
        SCOPED_TRACE(testing::Message() << "unit " << unit);
        edit->m_dataArea->Scroll(unit, 0);
        const wxImage header =
            paintWindowInMemory(
                edit->m_header, [this](wxDC& dc) { edit->DrawHeader(dc); }, kUnpainted);
        EXPECT_FALSE(anyUnpainted(header, wxRect(header.GetSize())));
    }
}

TEST_F(HexEditCellPaintTest, AFontOrColourChangeDrawsTheCellsAnew)
{
    setData(everyByte(1000), 37);
    select(40, 60);
    expectSamePicture();
    struct Change
    {
        const char* what;
        std::function<void()> apply;
    };
    // Fonts whose texts fit the rows: a taller one would reach into the next row.
    const auto useCellFont = [this](const wxFont& font) {
        *edit->m_cellFont = font;
        edit->m_offsetDigits = 0; // measure again
        edit->DataChanged();
    };
    const Change changes[] = {
        {"a smaller cell font", [&] { useCellFont(wxFont(wxFontInfo(8).Family(wxFONTFAMILY_MODERN))); }},
        {"a bold cell font of the same widths",
         [&] { useCellFont(wxFont(wxFontInfo(10).Family(wxFONTFAMILY_MODERN).Bold())); }},
        {"another background", [this] { edit->m_dataArea->SetBackgroundColour(wxColour(255, 250, 220)); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        select(40, 60);
        expectSamePicture();
    }
}

TEST_F(HexEditCellPaintTest, TheCellPicturesStaySmallAndANewThemeDropsThem)
{
    // Every byte value in view, with a selection and the caret in the other column: all
    // the cells there are, in every look.
    setData(everyByte(64 * 1024), 70);
    edit->m_activeColumn = 1;
    const auto paintAt = [this](int topRow) {
        select(topRow * 16 + 3, topRow * 16 + 60);
        edit->m_dataArea->Scroll(0, topRow);
        paintInMemory([this](wxDC& dc) { edit->DrawData(dc); }, *wxWHITE);
    };
    paintAt(0);
    const std::size_t held = edit->m_cellTiles->MemoryUsed();
    EXPECT_GT(held, 0u);
    EXPECT_LT(held, 8u << 20) << "small";
    for (int topRow = 20; topRow < 4000; topRow += 37)
        paintAt(topRow);
    EXPECT_EQ(edit->m_cellTiles->MemoryUsed(), held) << "no more, however much is painted";

    wxSysColourChangedEvent themeChanged;
    themeChanged.SetEventObject(edit->m_dataArea);
    edit->m_dataArea->GetEventHandler()->ProcessEvent(themeChanged);
    EXPECT_EQ(edit->m_cellTiles->MemoryUsed(), 0u) << "a new theme draws them anew";
    expectSamePicture();
}
