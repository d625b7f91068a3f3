// Geometry from the fonts, the virtual height, the size hint, the change notification
// and freezing.

#include "hex_edit_fixture.hpp"

#include <wx/settings.h>

#include <climits>
#include <cstdlib>
#include <string>

namespace {

void expectGeometry(TestHexEdit* edit, const MeasuredGeometry& g)
{
    EXPECT_EQ(edit->m_offsetWidth, g.offsetWidth);
    EXPECT_EQ(edit->m_rowHeight, g.rowHeight);
    for (int i = 0; i <= 32; ++i)
        EXPECT_EQ(edit->m_cellX[i], g.cellX[i]) << "cell " << i;
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(edit->m_cellWidth[i], g.h) << "hex cell " << i;
        EXPECT_EQ(edit->m_cellWidth[16 + i], g.c) << "ASCII cell " << i;
        EXPECT_EQ(edit->m_labelOffset[i], g.labelOffset[i]) << "digit " << i;
    }
    EXPECT_EQ(edit->m_totalWidth, g.cellX[32]);
}

} // namespace

TEST_F(HexEditTest, GeometryFollowsTheFontsTextExtents)
{
    const MeasuredGeometry g = measureGeometry(edit, 5);
    expectGeometry(edit, g);
    // The relations, as a reader of the layout rules would check them.
    EXPECT_EQ(g.cellX[1] - g.cellX[0], g.h + 4);
    EXPECT_EQ(g.cellX[8] - g.cellX[7], g.h + 4 + 5);
    EXPECT_EQ(g.cellX[16], g.cellX[0] + 16 * (g.h + 4) + 10);
    EXPECT_EQ(g.cellX[17] - g.cellX[16], g.c + 2);
    EXPECT_EQ(g.cellX[24] - g.cellX[23], g.c + 2 + 4);
    EXPECT_EQ(g.cellX[32], g.cellX[16] + 16 * (g.c + 2) + 8);
}

TEST_F(HexEditTest, OffsetDigitsWidenTheColumnsAtTheirLimits)
{
    struct Case
    {
        std::size_t length;
        int digits;
    };
    const Case cases[] = {{0, 5}, {0xFFFFF, 5}, {0x100000, 6}, {0x1000000, 7}, {0x10, 5}};
    int previousWidth = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length);
        setData(std::string(c.length, '\0'));
        EXPECT_EQ(edit->m_offsetDigits, c.digits);
        expectGeometry(edit, measureGeometry(edit, c.digits));
        if (c.digits > 5) {
            EXPECT_GT(edit->m_cellX[0], previousWidth) << "columns widen";
        }
        previousWidth = edit->m_cellX[0];
    }
}

TEST_F(HexEditTest, VirtualHeightHasOneRowMoreThanTheCompleteRows)
{
    // A data area shorter than one row, so the virtual size is not raised to the client.
    const MeasuredGeometry g = measureGeometry(edit, 5);
    resizeAlone(400, g.rowHeight + 4);
    struct Case
    {
        std::size_t length;
        int rows;
    };
    for (const Case& c : {Case{0, 1}, Case{15, 1}, Case{16, 2}, Case{33, 3}}) {
        setData(std::string(c.length, 'x'));
        EXPECT_EQ(edit->m_dataArea->GetVirtualSize().y, c.rows * g.rowHeight)
            << "length " << c.length;
    }
}

TEST_F(HexEditTest, EveryWholeRowCountsWhateverTheScrollBars)
{
    // Overlay scroll bars take no room and classic ones only the vertical bar's width:
    // with every cell in view there is no horizontal bar to take off the height.
    const MeasuredGeometry g = measureGeometry(edit, 5);
    constexpr int rows = 6;
    resizeToRowsAndAHalf(rows);
    ASSERT_EQ(edit->m_dataArea->GetSize().y, rows * g.rowHeight + g.rowHeight / 2);
    setData(std::string(16 * 100, 'x'), 3);
    EXPECT_EQ(edit->GetVisibleRows(), rows);

    key(WXK_PAGEDOWN);
    EXPECT_EQ(edit->m_caretPos, 3 + rows * 16) << "Page Down moves by the whole rows";

    setData(std::string(16 * 100, 'x'), 0);
    edit->EnsureVisible((rows - 1) * 16 + 5);
    EXPECT_EQ(edit->m_dataArea->GetViewStart().y, 0) << "the last whole row is in view";

    // The partly visible row below is painted too: its offset cell and its bytes.
    const wxImage image = grab(edit->m_dataArea);
    const int partialTop = rows * g.rowHeight;
    EXPECT_EQ(rgb(pixel(image, 1, partialTop + 1)), "rgb(208, 208, 208)");
    const wxRect firstCell(g.cellX[0], partialTop, g.h, g.rowHeight / 2);
    EXPECT_TRUE(anyPixel(image, firstCell, [](const wxColour& c) { return c.Red() < 100; }));
}

TEST_F(HexEditTest, EveryByteUpToTheLongestDataCanBeScrolledTo)
{
    // The scrolled window keeps its virtual height as an int and rounds it up to whole
    // rows in int: the rows of the longest data must fit that, one byte more must not.
    const MeasuredGeometry g = measureGeometry(edit, 5);
    const std::size_t longest = edit->GetMaxDataLength();
    const auto roundedUp = [&](std::size_t length) {
        return static_cast<long long>(length / 16 + 1) * g.rowHeight + g.rowHeight - 1;
    };
    EXPECT_LE(roundedUp(longest), INT_MAX);
    EXPECT_GT(roundedUp(longest + 1), INT_MAX);

    const int rows = static_cast<int>(longest / 16 + 1);
    edit->m_dataArea->SetVirtualSize(edit->m_totalWidth, rows * g.rowHeight);
    edit->m_dataArea->Scroll(0, rows);
    const int top = edit->m_dataArea->GetViewStart().y;
    const int inView = edit->m_dataArea->GetClientSize().y / g.rowHeight;
    EXPECT_LE(top, rows - 1);
    ASSERT_GE(top + inView, rows) << "the row of the last byte is in view";
    // And it paints there (the assert handler fails the test on a coordinate overflow).
    const wxImage image = grab(edit->m_dataArea);
    EXPECT_EQ(rgb(pixel(image, 1, (rows - 1 - top) * g.rowHeight + 1)), "rgb(208, 208, 208)");
}

TEST_F(HexEditTest, DataPastTheLongestKeepsTheTallestScrollableHeight)
{
    // A huge label font makes rows so tall that a few MiB exceed what the toolkit can
    // scroll; hidden, so that nothing paints the huge glyphs.
    edit->Hide();
    *edit->m_labelFont = wxFont(wxFontInfo(1500).Family(wxFONTFAMILY_SWISS));
    edit->m_offsetDigits = 0; // measure again with the new font
    setData("");
    const int rowHeight = edit->m_rowHeight;
    ASSERT_GT(rowHeight, 1000);
    const std::size_t longest = edit->GetMaxDataLength();
    ASSERT_LT(longest, 64u << 20);
    const long long tallest = static_cast<long long>(longest / 16 + 1) * rowHeight;

    setData(std::string(longest + 16 * 100, 'x'));
    EXPECT_EQ(edit->m_dataArea->GetVirtualSize().y, tallest);
}

TEST_F(HexEditTest, MinimumSizeShowsEveryColumnAndFiveRows)
{
    // As wide as the columns and the border around them, so that the ASCII column
    // shows whole at any text size.
    const MeasuredGeometry g = measureGeometry(edit, 5);
    const int border = edit->GetSize().x - edit->GetClientSize().x;
    EXPECT_EQ(edit->GetMinSize(), wxSize(g.cellX[32] + border, 5 * g.rowHeight + 1));
    EXPECT_EQ(edit->GetBestSize(), edit->GetMinSize());
}

TEST_F(HexEditTest, ScrollsSidewaysOnlyWhileTheColumnsDoNotFitTheRoomTheBarsLeave)
{
    // Overlay scroll bars are drawn over the rows and take no room; a classic vertical
    // bar takes its width while it shows (this program's CTest entries choose the kind).
    const char* overlay = std::getenv("GTK_OVERLAY_SCROLLING");
    const bool classicBars = overlay != nullptr && std::string(overlay) == "0";
    const int barWidth = classicBars ? wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, edit->m_dataArea) : 0;
    const MeasuredGeometry g = measureGeometry(edit, 5);
    const int columns = g.cellX[32];
    const int border = edit->GetSize().x - edit->GetClientSize().x;
    struct Case
    {
        int room;          ///< the data area's width beyond the columns
        bool verticalBar;  ///< data taller than the data area
        bool fromNarrower; ///< the editor was narrower than its columns before
    };
    const Case cases[] = {
        {0, false, false},
        {0, true, false},
        {0, true, true},
        {2, true, true},
        {6, true, false},
        {6, true, true},
        {14, true, true},
        {15, true, true},
        {16, true, false},
        {40, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "room " << c.room << (c.verticalBar ? ", vertical bar" : "")
                                        << (c.fromNarrower ? ", widened" : ""));
        setData(std::string(c.verticalBar ? 16 * 100 : 16, 'x'));
        if (c.fromNarrower)
            resizeAlone(columns + border - 40, 150);
        resizeAlone(columns + border + c.room, 150);
        ASSERT_EQ(edit->m_dataArea->GetSize().x, columns + c.room);
        const int room = c.verticalBar ? columns + c.room - barWidth : columns + c.room;
        const bool fits = columns <= room;
        const int positions =
            edit->m_dataArea->GetScrollRange(wxHORIZONTAL) - edit->m_dataArea->GetScrollThumb(wxHORIZONTAL);
        EXPECT_EQ(positions == 0, fits) << "sideways positions " << positions;
        EXPECT_EQ(edit->GetVisibleDataSize().x, room);
        if (fits) {
            edit->m_dataArea->Scroll(1, -1);
            korvex_test::drainEvents();
            EXPECT_EQ(edit->m_dataArea->GetViewStart().x, 0) << "a sideways scroll moved the view";
        }
    }
}

TEST_F(HexEditTest, ARowCountsOnceItsTextIsOnScreen)
{
    // A row's text starts one pixel below its top and is two pixels shorter than the
    // row: the line below it may be cut off, as the control's border covers it at the
    // control's smallest height, and the row still shows whole.
    const MeasuredGeometry g = measureGeometry(edit, 5);
    resizeAlone(g.cellX[32] + 60, 200);
    const int around = 200 - edit->m_dataArea->GetSize().y;
    setData(std::string(16 * 100, 'x'), 0);
    struct Case
    {
        int height;
        int rows;
    };
    constexpr int k = 4;
    for (const Case& c : {Case{k * g.rowHeight, k}, Case{k * g.rowHeight - 1, k}, Case{k * g.rowHeight - 2, k - 1}}) {
        SCOPED_TRACE(testing::Message() << "data area " << c.height << " pixels high");
        resizeAlone(g.cellX[32] + 60, around + c.height);
        ASSERT_EQ(edit->m_dataArea->GetClientSize().y, c.height);
        EXPECT_EQ(edit->GetVisibleRows(), c.rows);
        // A click on the last whole row keeps the view; the row below it scrolls it.
        edit->m_dataArea->Scroll(0, 0);
        mouse(edit->m_dataArea, wxEVT_LEFT_DOWN, {g.cellX[3] + 2, (c.rows - 1) * g.rowHeight + 1}, true);
        mouse(edit->m_dataArea, wxEVT_LEFT_UP, {g.cellX[3] + 2, (c.rows - 1) * g.rowHeight + 1}, false);
        EXPECT_EQ(edit->m_caretPos, (c.rows - 1) * 16 + 3);
        EXPECT_EQ(edit->m_dataArea->GetViewStart().y, 0);
        edit->EnsureVisible(c.rows * 16);
        EXPECT_EQ(edit->m_dataArea->GetViewStart().y, 1);
    }
}

TEST_F(HexEditTest, CreatedStateIsEditableInsertHexAtZero)
{
    EXPECT_FALSE(edit->m_readOnly);
    EXPECT_EQ(edit->m_overwrite, 0);
    EXPECT_EQ(edit->m_activeColumn, 0);
    EXPECT_EQ(edit->m_caretPos, 0);
    EXPECT_FALSE(edit->m_hasSelection);
    EXPECT_EQ(edit->m_offsetDigits, 5);
    EXPECT_EQ(edit->GetClassInfo()->GetClassName(), wxString("wxHexEditCtrl"));
    // Creatable by class name, and destroyable without Create.
    wxObject* made = wxCreateDynamicObject("wxHexEditCtrl");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(wxDynamicCast(made, wxHexEditCtrl), nullptr);
    delete made;
}

TEST_F(HexEditTest, DataChangedClampsTheCaretAndNotifiesOnce)
{
    setData(std::string(40, 'x'), 35);
    edit->m_data.resize(10);
    edit->DataChanged();
    EXPECT_EQ(edit->m_caretPos, 10);
    EXPECT_EQ(changes, 1);
}

TEST_F(HexEditTest, DataChangedFitsASelectionToShortenedData)
{
    struct Case
    {
        int first, last;
        std::size_t newLength;
        bool kept;
        int keptLast;
    };
    const Case cases[] = {
        {2, 8, 5, true, 4},  // clamped to the new end
        {6, 8, 5, false, 0}, // wholly past the end: cleared
        {1, 3, 5, true, 3},  // still fits: untouched
        {0, 3, 0, false, 0}, // data emptied
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last << " in " << c.newLength);
        setData(std::string(10, 'x'));
        select(c.first, c.last);
        edit->m_data.resize(c.newLength);
        edit->DataChanged();
        EXPECT_EQ(edit->m_hasSelection, c.kept);
        if (c.kept) {
            EXPECT_EQ(edit->m_selStart, c.first);
            EXPECT_EQ(edit->m_selEnd, c.keptLast);
        }
    }
}

TEST_F(HexEditTest, FreezeSuspendsDataChangedUntilTheLastThaw)
{
    setData("");
    edit->Freeze();
    edit->Freeze();
    edit->m_data = std::string(16, 'x');
    edit->DataChanged();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(edit->m_dataArea->IsFrozen(), true);
    edit->Thaw();
    EXPECT_EQ(changes, 0) << "still frozen once";
    EXPECT_EQ(edit->m_freezeCount, 1);
    edit->Thaw();
    EXPECT_EQ(changes, 1) << "the last Thaw performs DataChanged";
    EXPECT_EQ(edit->m_freezeCount, 0);
    EXPECT_FALSE(edit->m_dataArea->IsFrozen());
    EXPECT_FALSE(edit->IsFrozen()) << "the control's own window is never frozen";
}

TEST_F(HexEditTest, UnmatchedThawKeepsTheCountAtZeroAndNotifies)
{
    setData("ab");
    edit->Thaw(); // the assert handler fails the test on a wx assertion
    EXPECT_EQ(edit->m_freezeCount, 0);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(edit->m_dataArea->IsFrozen());
}

TEST_F(HexEditTest, DiscardPendingNibbleRemovesOnlyTheInsertModePlaceholder)
{
    struct Case
    {
        int overwrite;
        std::string expected;
    };
    for (const Case& c : {Case{0, "ABC"}, Case{1, "A\xC0"
                                                  "C"}}) {
        setData(c.overwrite ? std::string("A\xC0"
                                          "C")
                            : std::string("ABC"),
                1);
        edit->m_overwrite = c.overwrite;
        key('c');
        ASSERT_EQ(edit->m_pendingNibble, 'C');
        edit->DiscardPendingNibble();
        EXPECT_EQ(edit->m_pendingNibble, 0);
        EXPECT_EQ(hexText(edit->m_data), hexText(c.expected)) << "overwrite " << c.overwrite;
    }
}

TEST_F(HexEditTest, SetReadOnlyMakesAViewerAndBackToInsertMode)
{
    setData("abcd", 2);
    edit->m_overwrite = 1;
    edit->SetReadOnly(true);
    EXPECT_EQ(edit->m_overwrite, 1);
    EXPECT_FALSE(edit->m_caret->IsVisible());
    edit->SetReadOnly(false);
    EXPECT_EQ(edit->m_overwrite, 0) << "insert mode, not the mode before";
    EXPECT_TRUE(edit->m_caret->IsVisible()) << "the caret comes back";
}

TEST_F(HexEditTest, SetReadOnlyDropsAHalfTypedByte)
{
    setData("abcd", 2);
    key('7');
    ASSERT_EQ(edit->m_data.size(), 5u);
    edit->SetReadOnly(true);
    EXPECT_EQ(edit->m_data, "abcd");
    EXPECT_EQ(edit->m_pendingNibble, 0);
}

TEST_F(HexEditTest, ShortControlGivesTheDataAreaNoHeight)
{
    resizeAlone(300, edit->m_rowHeight / 2 + 4);
    EXPECT_GE(edit->m_dataArea->GetSize().y, 0);
    EXPECT_LE(edit->m_dataArea->GetSize().y, 1);
    EXPECT_EQ(edit->GetVisibleRows(), 0);
}
