// Painting checked on pixels of the data area and the header, and the caret's
// visibility.

#include "hex_edit_fixture.hpp"

#include "gui_waits.hpp"

#include <wx/caret.h>

namespace {

// Expected colours, compared through rgb() so only the red, green and blue channels count: kBlue
// is the selection fill of the active column, kGrey the header band and offset cells, kLightGrey
// the shade that marks the caret's row and header digit when the control is editable, kWhite an
// unselected cell.
const wxColour kBlue(94, 122, 183);
const wxColour kGrey(208, 208, 208);
const wxColour kLightGrey(240, 240, 240);
const wxColour kWhite(255, 255, 255);

// A pixel counts as green text only when green is above 100 and red and blue both stay below 60;
// for example (20, 150, 30) passes, while kBlue (94, 122, 183) fails on its blue.
bool isGreen(const wxColour& c) { return c.Green() > 100 && c.Red() < 60 && c.Blue() < 60; }

// Every test reads cell positions from g, so the pixel checks follow the measured layout rather
// than fixed coordinates.
class HexEditPaintTest : public HexEditTest
{
protected:
    // After the base fixture runs, the layout is measured once with measureGeometry(edit, 5), and
    // 32 letters and digits are loaded, filling exactly two rows of 16 bytes.
    void SetUp() override
    {
        HexEditTest::SetUp();
        g = measureGeometry(edit, 5);
        setData("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
    }

    /// Top pixel of a cell of row 0 (texts start one pixel lower).
    wxColour fillOf(const wxImage& image, int cell) const
    {
        // Samples one pixel right of the cell's left edge at y 0, where the cell's background
        // shows and no glyph reaches.
        return pixel(image, g.cellX[cell] + 1, 0);
    }
    /// The area of a cell of row 0.
    wxRect cellArea(int cell) const
    {
        // The width runs to the next cell's left edge, so cell 31, the last ASCII cell, relies on
        // cellX[32].
        return wxRect(g.cellX[cell], 0, g.cellX[cell + 1] - g.cellX[cell], g.rowHeight);
    }

    // Filled in SetUp; in cellX, indices 0 to 15 are the hex cells and 16 to 31 the ASCII twins of
    // the same bytes, as the twin offsets of 16 used below show.
    MeasuredGeometry g;
};

} // namespace

TEST_F(HexEditPaintTest, SelectionIsBlueInTheActiveColumnAndGreenTextInTheOther)
{
    struct Case
    {
        int activeColumn;
        int activeFirstCell;
        int twinFirstCell;
    };
    // Column 0 is active on cells 0–15 with its twin ASCII cells at 16–31, and column 1 swaps
    // them. Cells 2 to 6 are checked so the selected bytes 3–5 have unselected neighbours on both
    // sides: active cells are blue only inside the selection, twin cells keep a white fill but get
    // green text there, and active text is never green.
    for (const Case& c : {Case{0, 0, 16}, Case{1, 16, 0}}) {
        SCOPED_TRACE(testing::Message() << "active column " << c.activeColumn);
        edit->m_activeColumn = c.activeColumn;
        edit->m_caretPos = 5;
        select(3, 5);
        const wxImage image = grab(edit->m_dataArea);
        for (int k = 2; k <= 6; ++k) {
            const bool selected = k >= 3 && k <= 5;
            EXPECT_EQ(rgb(fillOf(image, c.activeFirstCell + k)), rgb(selected ? kBlue : kWhite))
                << "active cell " << k;
            EXPECT_EQ(rgb(fillOf(image, c.twinFirstCell + k)), rgb(kWhite)) << "twin cell " << k;
            EXPECT_EQ(anyPixel(image, cellArea(c.twinFirstCell + k), isGreen), selected)
                << "twin text green, cell " << k;
            EXPECT_FALSE(anyPixel(image, cellArea(c.activeFirstCell + k), isGreen))
                << "active text never green, cell " << k;
        }
    }
}

TEST_F(HexEditPaintTest, CaretByteIsGreenInTheInactiveColumnUnlessReadOnly)
{
    struct Case
    {
        bool readOnly;
        bool green;
    };
    // With no selection, the caret byte 9 is marked in the other column (ASCII cell 25) by green
    // text only when editable; read-only leaves it dark, and its neighbour 8 is never green in
    // either case.
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        edit->SetReadOnly(c.readOnly);
        edit->m_caretPos = 9;
        edit->m_hasSelection = false;
        const wxImage image = grab(edit->m_dataArea);
        EXPECT_EQ(anyPixel(image, cellArea(16 + 9), isGreen), c.green) << "read-only " << c.readOnly;
        EXPECT_TRUE(anyPixel(image, cellArea(16 + 9), c.green ? isGreen : isDark));
        EXPECT_FALSE(anyPixel(image, cellArea(16 + 8), isGreen));
    }
}

TEST_F(HexEditPaintTest, OffsetCellAndHeaderDigitOfTheCaretAreLightGreyUnlessReadOnly)
{
    struct Case
    {
        bool readOnly;
        wxColour caretShade;
    };
    // The caret byte 5 lies in row 0, so the offset cell at x 0 of row 0 and header digit 5 take
    // caretShade, while row 1's offset cell and digit 6 stay kGrey; read-only sets caretShade to
    // kGrey as well, so nothing is marked.
    for (const Case& c : {Case{false, kLightGrey}, Case{true, kGrey}}) {
        SCOPED_TRACE(testing::Message() << "read-only " << c.readOnly);
        edit->SetReadOnly(c.readOnly);
        edit->m_caretPos = 5;
        const wxImage data = grab(edit->m_dataArea);
        EXPECT_EQ(rgb(pixel(data, 0, 0)), rgb(c.caretShade)) << "offset cell of the caret's row";
        EXPECT_EQ(rgb(pixel(data, 0, g.rowHeight)), rgb(kGrey)) << "offset cell of the next row";
        const wxImage header = grab(edit->m_header);
        EXPECT_EQ(rgb(pixel(header, g.cellX[5] + 1, 0)), rgb(c.caretShade)) << "digit 5";
        EXPECT_EQ(rgb(pixel(header, g.cellX[6] + 1, 0)), rgb(kGrey)) << "digit 6";
        // Sampled two pixels inside the header's right edge at half the row height, well past the
        // last cell.
        EXPECT_EQ(rgb(pixel(header, header.GetWidth() - 2, g.rowHeight / 2)), rgb(kGrey))
            << "the band spans the width";
        // Dark pixels in the offset column's box show the label is drawn over the band.
        EXPECT_TRUE(anyPixel(header, wxRect(2, 1, g.offsetWidth, g.rowHeight - 1), isDark))
            << "\"Offset\" is written";
    }
}

TEST_F(HexEditPaintTest, PendingNibbleShowsItsDigitAndABlank)
{
    // With the caret at 2, typing '4' starts a byte holding only its first digit. The rectangles
    // split cell 2 at half of g.h: the left part must show the digit and the right part stay
    // blank, while the byte pushed on to cell 3 shows ink in its right part.
    setData("ABCD", 2);
    key('4');
    ASSERT_EQ(edit->m_pendingNibble, '4');
    const wxImage image = grab(edit->m_dataArea);
    const int half = g.h / 2;
    const wxRect firstDigit(g.cellX[2] + 2, 1, half, g.rowHeight - 1);
    const wxRect secondDigit(g.cellX[2] + 2 + half, 1, g.h - half, g.rowHeight - 1);
    EXPECT_TRUE(anyPixel(image, firstDigit, isDark));
    EXPECT_FALSE(anyPixel(image, secondDigit, isDark));
    // The byte that followed shows both digits.
    EXPECT_TRUE(anyPixel(image, wxRect(g.cellX[3] + 2 + half, 1, g.h - half, g.rowHeight - 1),
                         isDark));
}

TEST_F(HexEditPaintTest, CellsPastTheEndAreEmptyButOffsetsGoOn)
{
    // Two bytes fill only cells 0 and 1, so hex cell 2 and its ASCII twin 18 carry no text, while
    // row 2, wholly past the data, still prints its offset.
    setData("AB");
    const wxImage image = grab(edit->m_dataArea);
    EXPECT_TRUE(anyPixel(image, cellArea(1), isDark));
    EXPECT_FALSE(anyPixel(image, cellArea(2), isDark));
    EXPECT_FALSE(anyPixel(image, cellArea(16 + 2), isDark));
    // Row 2 is past the data and still has its offset text.
    EXPECT_TRUE(anyPixel(image, wxRect(2, 2 * g.rowHeight + 1, g.offsetWidth - 2, g.rowHeight - 1),
                         isDark));
}

TEST_F(HexEditPaintTest, CaretIsHiddenOutOfSightAndWithASelection)
{
    // 200 full rows, so every case below can scroll.
    setData(std::string(16 * 200, 'x'), 0);
    edit->SetReadOnly(false); // the caret is wanted from here on
    struct Case
    {
        const char* what;
        int caret;
        int topRow;
        bool selection;
        bool visible;
    };
    // Counts only whole rows, so row number rows is the partly visible one. With 10 whole rows,
    // caret 175 (its last byte) is still visible, while caret 176 on the next row is not.
    const int rows = edit->m_dataArea->GetClientSize().y / g.rowHeight;
    const Case cases[] = {
        {"in view", 20, 0, false, true},
        {"last, partly visible row", rows * 16 + 15, 0, false, true},
        {"the row below it", (rows + 1) * 16, 0, false, false},
        {"selection", 20, 0, true, false},
        {"row above the view", 20, 10, false, false},
        {"far below the view", 16 * 150, 0, false, false},
        {"in view after scrolling", 16 * 150, 148, false, true},
    };
    // Each case writes the caret, the selection flag and the top row directly, then UpdateCaret
    // recomputes visibility from them; topRow 148 brings row 150 (byte 2400) into view as the
    // third row.
    for (const Case& c : cases) {
        edit->m_caretPos = c.caret;
        edit->m_hasSelection = c.selection;
        edit->m_dataArea->Scroll(0, c.topRow);
        edit->UpdateCaret();
        EXPECT_EQ(edit->m_caret->IsVisible(), c.visible) << c.what;
    }
}

TEST_F(HexEditPaintTest, CaretIsHiddenWhenItsCellIsLeftOfTheView)
{
    // Making the control only cellX[16] pixels wide gives a sideways scrollbar; scrolling 3 units
    // right leaves byte 0's cell left of the view, and scrolling back shows it again.
    resizeAlone(g.cellX[16], 200); // narrower than a row: scrolls sideways
    edit->SetReadOnly(false);
    edit->m_caretPos = 0;
    edit->m_dataArea->Scroll(3, 0);
    edit->UpdateCaret();
    EXPECT_FALSE(edit->m_caret->IsVisible());
    edit->m_dataArea->Scroll(0, 0);
    edit->UpdateCaret();
    EXPECT_TRUE(edit->m_caret->IsVisible());
}

TEST_F(HexEditPaintTest, CaretIsPlacedForTheScrollPositionAfterTheScroll)
{
    // The caret at byte 48 sits on row 3, so it starts at y 3 * rowHeight.
    setData(std::string(16 * 200, 'x'), 16 * 3);
    edit->SetReadOnly(false);
    ASSERT_EQ(edit->m_caret->GetPosition().y, 3 * g.rowHeight);
    for (int step = 1; step <= 2; ++step) {
        // The line-down event goes through the data area's own handler as a real one would, and
        // drainEvents runs queued handlers. After step s the view starts at row s and the caret
        // must be at (3 - s) rows, so its position is computed from the new view start, not the
        // old one.
        wxScrollWinEvent scroll(wxEVT_SCROLLWIN_LINEDOWN, 0, wxVERTICAL);
        scroll.SetEventObject(edit->m_dataArea);
        edit->m_dataArea->GetEventHandler()->ProcessEvent(scroll);
        korvex_test::drainEvents();
        ASSERT_EQ(edit->m_dataArea->GetViewStart().y, step);
        EXPECT_EQ(edit->m_caret->GetPosition().y, (3 - step) * g.rowHeight) << "step " << step;
        EXPECT_TRUE(edit->m_caret->IsVisible());
    }
}

TEST_F(HexEditPaintTest, HeaderTextsFollowASidewaysScrollAndTheBandStays)
{
    resizeAlone(g.cellX[16], 200);
    edit->m_caretPos = 5;
    const int unit = 20; // pixels per horizontal scroll unit
    // One unit shifts every header text 20 pixels left: digit 5's light grey moves to cellX[5] + 1
    // - 20, and its old spot shows the plain band.
    edit->m_dataArea->Scroll(1, 0);
    const wxImage header = grab(edit->m_header);
    EXPECT_EQ(rgb(pixel(header, g.cellX[5] + 1 - unit, 0)), rgb(kLightGrey)) << "digit 5 moved";
    EXPECT_EQ(rgb(pixel(header, g.cellX[5] + 1, 0)), rgb(kGrey));
    // The bottom pixel row lies below every text.
    EXPECT_EQ(rgb(pixel(header, header.GetWidth() - 2, g.rowHeight - 1)), rgb(kGrey))
        << "the band stays";
}
