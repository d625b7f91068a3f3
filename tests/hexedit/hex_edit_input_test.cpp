// Real input through the X server (wxUIActionSimulator), where synthesised events
// cannot prove what GTK does: Tab traversal, a click on the header, the paste keys.
// Also the focus hand-over and the focus events under the control's id.

#include "hex_edit_fixture.hpp"

#include "gui_waits.hpp"
#include "simulated_keys.hpp"

#include <wx/uiaction.h>

namespace {

// These tests drive the real X server, so every step drains the event queue before it checks
// anything.
class HexEditInputTest : public HexEditTest
{
protected:
    void focus(wxWindow* window)
    {
        window->SetFocus();
        // Waiting for focus matters because focus changes arrive asynchronously from the X server.
        korvex_test::waitForFocus(window);
        korvex_test::drainEvents();
    }
    // Returns once the key is handled and whatever it scheduled has run.
    void press(int keycode, int modifiers = wxMOD_NONE)
    {
        korvex_test::SimulatedKeys().press(keycode, modifiers);
        korvex_test::drainEvents();
    }
    void clickAt(wxWindow* window, wxPoint pos)
    {
        wxUIActionSimulator sim;
        // The pointer is moved and the motion is drained before clicking, so the click lands at
        // the intended position.
        sim.MouseMove(window->ClientToScreen(pos));
        korvex_test::drainEvents();
        sim.MouseClick();
        korvex_test::drainEvents();
    }
};

} // namespace

// Focus passes through the data area itself, not the outer control, in both directions.
TEST_F(HexEditInputTest, TabEntersTheDataAreaAndLeavesToTheNeighbours)
{
    focus(before);
    ASSERT_EQ(wxWindow::FindFocus(), before);
    press(WXK_TAB);
    EXPECT_EQ(wxWindow::FindFocus(), edit->m_dataArea) << "Tab from the field before";
    press(WXK_TAB);
    EXPECT_EQ(wxWindow::FindFocus(), after) << "Tab out to the next field";
    press(WXK_TAB, wxMOD_SHIFT);
    EXPECT_EQ(wxWindow::FindFocus(), edit->m_dataArea) << "Shift+Tab back in";
    press(WXK_TAB, wxMOD_SHIFT);
    EXPECT_EQ(wxWindow::FindFocus(), before) << "Shift+Tab out to the field before";
}

TEST_F(HexEditInputTest, FocusGivenToTheControlEndsInTheDataArea)
{
    focus(edit);
    EXPECT_EQ(wxWindow::FindFocus(), edit->m_dataArea);
    focus(after);
    focus(edit);
    EXPECT_EQ(wxWindow::FindFocus(), edit->m_dataArea) << "also when it had it before";
}

TEST_F(HexEditInputTest, ClickOnTheHeaderPlacesTheCaretAndFocusesTheDataArea)
{
    // 800 bytes make 50 rows. Scrolling by 2 puts row 2, offset 32, at the top.
    setData(std::string(16 * 50, 'x'));
    const MeasuredGeometry g = measureGeometry(edit, 5);
    edit->m_dataArea->Scroll(0, 2);
    focus(before);
    // The click lands one pixel into the header digit of hex column 7, halfway down the header
    // row. The expected caret is the first visible row plus that column: 32 + 7 = 39.
    clickAt(edit->m_header, {g.cellX[7] + g.labelOffset[7] + 1, g.rowHeight / 2});
    EXPECT_EQ(wxWindow::FindFocus(), edit->m_dataArea);
    EXPECT_EQ(edit->m_caretPos, 16 * 2 + 7);
    EXPECT_FALSE(edit->m_dragging) << "the release on the header ends the drag";
    // Keys now go to the data area.
    press('a');
    // A hex digit typed in the hex column is held as an uppercase pending nibble.
    EXPECT_EQ(edit->m_pendingNibble, 'A');
}

TEST_F(HexEditInputTest, CtrlVAndShiftInsertPaste)
{
    // The caret is placed between 00 and 11, so each paste inserts its bytes there and the caret
    // ends after them.
    setData(bytes({0x00, 0x11}), 1);
    focus(edit);
    putClipboardText("AB CD");
    press('v', wxMOD_CONTROL);
    EXPECT_EQ(hexText(edit->m_data), "00 AB CD 11");
    putClipboardText("EF");
    press(WXK_INSERT, wxMOD_SHIFT);
    EXPECT_EQ(hexText(edit->m_data), "00 AB CD EF 11");
    EXPECT_EQ(edit->m_caretPos, 4);
    // One change event for each paste, not one for each byte.
    EXPECT_EQ(changes, 2);
}

TEST_F(HexEditInputTest, FocusShowsTheCaretOfAnEditorButNotOfAViewer)
{
    struct Case
    {
        bool readOnly;
        bool caret;
    };
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        // Focusing another field first guarantees that each case really gains focus.
        focus(before);
        edit->SetReadOnly(c.readOnly);
        focus(edit);
        EXPECT_EQ(edit->m_caret->IsVisible(), c.caret) << "read-only " << c.readOnly;
    }
}

TEST_F(HexEditInputTest, FocusEventsCarryTheControlsIdAndLosingFocusEndsTheSelection)
{
    std::vector<wxEventType> seen;
    edit->Bind(wxEVT_SET_FOCUS, [&](wxFocusEvent& event) {
        // Only events that carry the control's own object and id are recorded, not those of the
        // inner data area.
        if (event.GetEventObject() == edit && event.GetId() == 10006)
            seen.push_back(event.GetEventType());
        event.Skip();
    });
    edit->Bind(wxEVT_KILL_FOCUS, [&](wxFocusEvent& event) {
        if (event.GetEventObject() == edit && event.GetId() == 10006)
            seen.push_back(event.GetEventType());
        event.Skip();
    });
    setData(std::string(32, 'x'));
    focus(edit);
    select(2, 5);
    focus(after);
    // Losing focus clears the selection that was set while the editor had focus.
    EXPECT_FALSE(edit->m_hasSelection);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], wxEVT_SET_FOCUS);
    EXPECT_EQ(seen[1], wxEVT_KILL_FOCUS);
}

TEST_F(HexEditInputTest, AnOwnerThatTakesTheFocusEventLeavesTheCaretAlone)
{
    // The handler never calls Skip, so the control's own focus handling does not show the caret.
    edit->Bind(wxEVT_SET_FOCUS, [](wxFocusEvent&) {}); // processed, not skipped
    focus(edit);
    EXPECT_EQ(wxWindow::FindFocus(), edit->m_dataArea);
    EXPECT_FALSE(edit->m_caret->IsVisible());
}
