// The MOSI editor in the frame at the frame's default size, as a new user meets it: its
// columns fit, so it has nothing to scroll sideways, and each row that is whole on
// screen takes clicks and keys without the view moving. The same cases run under
// classic scroll bars as a CTest entry of their own.

#include "shell_fixture.hpp"

#include "gui_waits.hpp"
#include "simulated_keys.hpp"

#include "hexedit/hex_edit_ctrl.hpp"

#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/uiaction.h>

#include <string>

namespace korvex_test {
namespace {

/// Rows 00000 to 00030 show whole in the editor at the frame's default size.
constexpr int kWholeRows = 4;
/// The gap that closes a row after the last ASCII cell's step.
constexpr int kRowEndGap = 8;
/// A cell's text starts this far inside the cell.
constexpr int kTextLeft = 2;

class EditorViewTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        editor = shell->mosiEditor;
        for (wxWindow* child : editor->GetChildren())
            if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(child))
                dataArea = scrolled;
        ASSERT_NE(dataArea, nullptr);
    }

    /// The bytes 00 01 02 ... by the owner's protocol, the caret at the start.
    void setCountingBytes(int count)
    {
        editor->DiscardPendingNibble();
        editor->m_data.clear();
        for (int i = 0; i < count; ++i)
            editor->m_data.push_back(static_cast<char>(i));
        editor->m_hasSelection = false;
        editor->m_caretPos = 0;
        editor->DataChanged();
        drainEvents();
    }

    int rowHeight() const
    {
        int y = 0;
        editor->CellToPixel(0, 1, nullptr, &y);
        return y;
    }

    /// Where the cells end: the first ASCII cell, 16 steps of an ASCII cell and the
    /// gap that closes the row.
    int columnsEnd() const
    {
        int first = 0, second = 0;
        editor->CellToPixel(16, 0, &first, nullptr);
        editor->CellToPixel(17, 0, &second, nullptr);
        return first + 16 * (second - first) + kRowEndGap;
    }

    /// Scroll positions sideways beyond the first: none while the columns fit.
    int sidewaysPositions() const
    {
        return dataArea->GetScrollRange(wxHORIZONTAL) - dataArea->GetScrollThumb(wxHORIZONTAL);
    }

    /// A real click where the text of a cell (hex cell `index`, or ASCII cell `index`
    /// - 16) of visible row `row` starts, which picks that cell's byte in either mode.
    void clickCell(int index, int row)
    {
        int x = 0, y = 0;
        editor->CellToPixel(index, row, &x, &y);
        mouse.MouseMove(dataArea->ClientToScreen(wxPoint(x + kTextLeft, y + rowHeight() / 2)));
        drainEvents();
        mouse.MouseClick();
        drainEvents();
    }

    wxHexEditCtrl* editor = nullptr;
    wxScrolledWindow* dataArea = nullptr;
    wxUIActionSimulator mouse;
};

TEST_F(EditorViewTest, WholeRowsTakeClicksWithoutScrollingAndNothingScrollsSideways)
{
    struct Case
    {
        int bytes;
        int rowsWithBytes;
    };
    // With 20 bytes nothing scrolls at all; 64 bytes fill the four whole rows and put
    // the append position on a fifth, so the view scrolls up and down.
    for (const Case& c : {Case{20, 2}, Case{64, kWholeRows}}) {
        SCOPED_TRACE(testing::Message() << c.bytes << " bytes");
        setCountingBytes(c.bytes);
        ASSERT_LE(columnsEnd(), dataArea->GetSize().x - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, dataArea))
            << "the columns fit, even beside a classic scroll bar";
        ASSERT_GE(dataArea->GetSize().y, kWholeRows * rowHeight() - 1)
            << "the fourth row's text is on screen";

        EXPECT_EQ(sidewaysPositions(), 0);
        dataArea->Scroll(1, -1); // what a sideways wheel or touchpad asks for
        drainEvents();
        EXPECT_EQ(dataArea->GetViewStart().x, 0) << "a sideways scroll moved the view";
        dataArea->Scroll(0, -1); // back, so that the clicks below fail only on their own
        drainEvents();
        EXPECT_EQ(editor->GetVisibleRows(), kWholeRows);

        for (int row = 0; row < c.rowsWithBytes; ++row) {
            // A hex cell and an ASCII cell of each row, each clicked twice in one place.
            for (int index : {row + 5, 16 + 15 - row}) {
                const int byte = row * 16 + (index & 15);
                if (byte >= c.bytes)
                    continue;
                for (int click = 1; click <= 2; ++click) {
                    SCOPED_TRACE(testing::Message() << "row " << row << ", cell " << index << ", click " << click);
                    clickCell(index, row);
                    EXPECT_EQ(editor->m_caretPos, byte) << "the click missed its byte";
                    EXPECT_EQ(dataArea->GetViewStart(), wxPoint(0, 0)) << "the click scrolled the view";
                }
            }
        }
        EXPECT_EQ(sidewaysPositions(), 0) << "after the clicks";
    }
}

TEST_F(EditorViewTest, DownWalksTheWholeRowsAndScrollsOnlyPastThem)
{
    setCountingBytes(64);
    // The editor takes the keys once clicked: on the first byte.
    clickCell(0, 0);
    ASSERT_TRUE(waitForFocus(dataArea));
    ASSERT_EQ(editor->m_caretPos, 0);

    SimulatedKeys keys;
    for (int row = 1; row < kWholeRows; ++row) {
        keys.press(WXK_DOWN);
        EXPECT_EQ(editor->m_caretPos, row * 16);
        EXPECT_EQ(dataArea->GetViewStart().y, 0) << "Down into whole row " << row << " scrolled";
    }
    // The append position's row lies below the whole rows: now the view follows.
    keys.press(WXK_DOWN);
    EXPECT_EQ(editor->m_caretPos, 64);
    EXPECT_EQ(dataArea->GetViewStart().y, 1);
    keys.press(WXK_UP);
    EXPECT_EQ(editor->m_caretPos, 48);
    EXPECT_EQ(dataArea->GetViewStart().y, 1) << "row 00030 is in view already";
    EXPECT_EQ(dataArea->GetViewStart().x, 0);
}

} // namespace
} // namespace korvex_test
