// Geometry from the fonts, the virtual height, the size hint, the change notification
// and freezing.

#include "hex_edit_fixture.hpp"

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

TEST_F(HexEditTest, MinimumSizeIsHalfTheRowWidthAndFiveRows)
{
    const MeasuredGeometry g = measureGeometry(edit, 5);
    EXPECT_EQ(edit->GetMinSize(), wxSize(g.cellX[32] / 2, 5 * g.rowHeight + 1));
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
        {2, 8, 5, true, 4},    // clamped to the new end
        {6, 8, 5, false, 0},   // wholly past the end: cleared
        {1, 3, 5, true, 3},    // still fits: untouched
        {0, 3, 0, false, 0},   // data emptied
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
    edit->Thaw();  // the assert handler fails the test on a wx assertion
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
    for (const Case& c : {Case{0, "ABC"}, Case{1, "A\xC0" "C"}}) {
        setData(c.overwrite ? std::string("A\xC0" "C") : std::string("ABC"), 1);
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
