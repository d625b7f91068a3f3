// The longest data the editor takes, at the row heights where its offsets reach the
// end of the int range (rows of 15 pixels or less: the limit is the int range itself)
// and where the toolkit's pixel height sets the limit: scrolled to the end, painted,
// clicked and stepped past the end, and one more byte typed and pasted.
//
// One buffer of 2 GiB serves every case: reserved once, it is only shortened and
// grown within its capacity, so no case copies or reallocates it.

#include "hex_edit_fixture.hpp"

#include <limits>

namespace {

constexpr std::size_t kIntMax = static_cast<std::size_t>(std::numeric_limits<int>::max());
/// Whole rows in the data area, with half a row below them.
constexpr int kRowsInView = 4;


class HexEditLongestDataTest : public HexEditTest
{
protected:
    void TearDown() override
    {
        if (edit)
            std::string().swap(edit->m_data);
        HexEditTest::TearDown();
    }

    /// Gives the control a label font whose rows are rowHeight pixels high, with the
    /// scroll step a control created with that font has.
    bool useRowHeight(int rowHeight)
    {
        for (double points = 5; points <= 14; points += 0.25) {
            *edit->m_labelFont = wxFont(wxFontInfo(points).Family(wxFONTFAMILY_SWISS));
            edit->m_offsetDigits = 0; // measure again with the new font
            edit->RecalcLayout();
            if (edit->m_rowHeight == rowHeight) {
                // One row meanwhile: the old virtual height need not fit the new step.
                edit->m_dataArea->SetVirtualSize(edit->m_totalWidth, rowHeight);
                edit->m_dataArea->SetScrollRate(20, rowHeight);
                edit->DataChanged();
                return true;
            }
        }
        return false;
    }

    /// The owner's protocol, without a copy of the bytes.
    void setLength(std::size_t length, int caret)
    {
        edit->DiscardPendingNibble();
        edit->m_data.resize(length);
        edit->m_hasSelection = false;
        edit->m_caretPos = caret;
        edit->DataChanged();
    }

    int top() const { return edit->m_dataArea->GetViewStart().y; }

    void expectCaretAtTheAppendPosition(std::size_t length)
    {
        EXPECT_EQ(edit->m_data.size(), length);
        EXPECT_EQ(static_cast<std::size_t>(edit->m_caretPos), length);
        // The append row wholly inside the data area.
        const long long appendRow = static_cast<long long>(length / 16);
        const long long rowsDown = appendRow - top();
        EXPECT_GE(rowsDown, 0);
        EXPECT_LE((rowsDown + 1) * edit->m_rowHeight, edit->m_dataArea->GetClientSize().y)
            << "append row " << appendRow << ", top row " << top();
    }

    /// Paints: the append row (which holds the last bytes) shows them, and the half row
    /// below it, past the data, shows no byte.
    void expectTheEndPainted()
    {
        const wxImage image = grab(edit->m_dataArea);
        const int rowHeight = edit->m_rowHeight;
        const int appendTop = static_cast<int>(edit->m_data.size() / 16 - top()) * rowHeight;
        const int cellsWidth = edit->m_cellX[32] - edit->m_cellX[0];
        const int below = image.GetHeight() - (appendTop + rowHeight);
        ASSERT_GT(below, 0) << "a part of the row below the data is in view";
        EXPECT_TRUE(anyPixel(image, wxRect(edit->m_cellX[0], appendTop, cellsWidth, rowHeight), isDark))
            << "the last bytes";
        EXPECT_FALSE(anyPixel(image, wxRect(edit->m_cellX[0], appendTop + rowHeight, cellsWidth, below), isDark))
            << "bytes past the data";
    }
};

} // namespace

TEST_F(HexEditLongestDataTest, TheLongestDataScrollsPaintsAndRefusesToGrowPastItsLimit)
{
    edit->m_data.reserve(kIntMax);
    for (int rowHeight : {14, 15, 16, 19}) {
        SCOPED_TRACE(testing::Message() << "rows of " << rowHeight << " pixels");
        ASSERT_TRUE(useRowHeight(rowHeight));
        const std::size_t limit = edit->GetMaxDataLength();
        if (rowHeight <= 15) {
            EXPECT_EQ(limit, kIntMax) << "the offsets are the limit";
        }
        ASSERT_LE(limit, edit->m_data.capacity());
        setLength(limit, 0);
        resizeToRowsAndAHalf(kRowsInView);

        for (std::size_t length : {limit, limit - 1}) {
            SCOPED_TRACE(testing::Message() << "length " << length);
            const int end = static_cast<int>(length);
            const std::size_t grown = std::min(length + 1, limit);
            setLength(length, 0);
            key(WXK_END, wxMOD_CONTROL);
            expectCaretAtTheAppendPosition(length);
            expectTheEndPainted();

            // Every step past the end stays at the append position.
            for (const KeyPress& press : {KeyPress{WXK_RIGHT, 0}, KeyPress{WXK_DOWN, 0}, KeyPress{WXK_PAGEDOWN, 0},
                                          KeyPress{WXK_DOWN, wxMOD_SHIFT}}) {
                key(press.code, press.modifiers);
                EXPECT_EQ(edit->m_caretPos, end) << "key " << press.code;
                EXPECT_FALSE(edit->m_hasSelection);
            }
            // A click on the half row below the data.
            const wxPoint below(edit->m_cellX[3] + 1, kRowsInView * rowHeight + 2);
            mouse(edit->m_dataArea, wxEVT_LEFT_DOWN, below, true);
            mouse(edit->m_dataArea, wxEVT_LEFT_UP, below, false);
            EXPECT_EQ(edit->m_caretPos, end) << "click below the data";

            type("41");
            expectCaretAtTheAppendPosition(grown);
            expectTheEndPainted();

            setLength(length, end);
            putClipboardText("5A");
            key('v', wxMOD_CONTROL);
            expectCaretAtTheAppendPosition(grown);
            expectTheEndPainted();
        }
    }
}
