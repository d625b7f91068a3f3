// The keyboard focus as a user sees it, under a window manager and with real focus
// changes: leaving the Delay field ends its focused look, and a command that disables
// the control holding the focus hands it to the nearest control that stays enabled.

#include "gtk_focus.hpp"
#include "gui_waits.hpp"
#include "managed_shell_fixture.hpp"
#include "simulated_keys.hpp"

#include "hexedit/hex_edit_ctrl.hpp"
#include "ui/wx/shell_ids.hpp"

#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>
#include <vector>

namespace korvex_test {
namespace {

class FocusTest : public ManagedShellFixture
{
protected:
    void SetUp() override
    {
        ManagedShellFixture::SetUp();
        if (HasFatalFailure())
            return;
        connect();
    }

    /// Shows another top-level window, which the window manager activates, runs
    /// `meanwhile` and closes it again; the frame is then active once more.
    void activateAnotherWindow(const std::function<void()>& meanwhile)
    {
        auto* other = new wxFrame(nullptr, wxID_ANY, "Another program", wxDefaultPosition, wxSize(200, 150));
        other->Show();
        const bool active = waitUntil([other] { return other->IsActive(); }, "the other window is active");
        if (active)
            meanwhile();
        other->Destroy();
        waitUntilGone(other);
        ASSERT_TRUE(active);
        ASSERT_TRUE(waitUntil([this] { return shell->IsActive(); }, "the frame is active again"));
    }

    /// Opens a modal dialog over the frame, runs `meanwhile` while it is active and
    /// closes it.
    void openAndCloseDialog(const std::function<void()>& meanwhile)
    {
        dialogs.passUnanswered(true);
        wxDialog dialog(shell, wxID_ANY, "A dialog", wxDefaultPosition, wxSize(200, 150));
        dialog.CallAfter([&] {
            if (waitUntil([&] { return dialog.IsActive(); }, "the dialog is active"))
                meanwhile();
            dialog.EndModal(wxID_OK);
        });
        dialog.ShowModal();
        dialogs.passUnanswered(false);
        ASSERT_TRUE(waitUntil([this] { return shell->IsActive(); }, "the frame is active again"));
    }

    /// Clicks into the MOSI editor and waits until the click has given it the focus.
    void clickIntoTheEditor()
    {
        // Each click lands beside the one before, so that two are never a double click.
        const wxRect area = shell->mosiEditor->GetScreenRect();
        const int x = area.GetWidth() / 4 + (clicks++ % kClickPlaces) * kClickStep;
        mouse.MouseMove(area.GetPosition() + wxPoint(x, area.GetHeight() / 2));
        mouse.MouseClick();
        waitForRealFocus(shell->mosiEditor);
    }

    static constexpr int kClickPlaces = 8;
    static constexpr int kClickStep = 20; // pixels, beyond GTK's double-click distance
    int clicks = 0;

    SimulatedKeys keys;
    wxUIActionSimulator mouse;
};

// ---- Leaving the Delay field ----

enum class Leave
{
    shiftTab,    // to All Bytes, the control before it
    clickEditor, // a click into the MOSI editor
    otherWindow, // the frame deactivated by another window and activated again
    dialog       // a dialog opened over the frame and closed
};

enum class Holder
{
    allBytes,
    editor,
    delay
};

/// Counts the focus losses of one window that every handler passed on: wx hands such
/// an event to the application object last.
class PassedOnFocusLosses
{
public:
    explicit PassedOnFocusLosses(wxWindow* window) : m_window(window)
    {
        wxTheApp->Bind(wxEVT_KILL_FOCUS, &PassedOnFocusLosses::seen, this);
    }
    ~PassedOnFocusLosses() { wxTheApp->Unbind(wxEVT_KILL_FOCUS, &PassedOnFocusLosses::seen, this); }
    PassedOnFocusLosses(const PassedOnFocusLosses&) = delete;
    PassedOnFocusLosses& operator=(const PassedOnFocusLosses&) = delete;

    int count = 0;

private:
    void seen(wxFocusEvent& event)
    {
        if (event.GetEventObject() == m_window)
            ++count;
        event.Skip();
    }

    wxWindow* m_window;
};

TEST_F(FocusTest, LeavingTheDelayFieldEndsItsFocusedLookAndKeysGoWhereTheFocusIs)
{
    struct Case
    {
        const char* how;
        std::vector<Leave> steps;
        Holder holder; // the control with the focus afterwards
    };
    const Case cases[] = {
        {"Shift+Tab", {Leave::shiftTab}, Holder::allBytes},
        {"a click on the editor", {Leave::clickEditor}, Holder::editor},
        {"the window deactivated and activated again", {Leave::otherWindow}, Holder::delay},
        {"a dialog opened and closed", {Leave::dialog}, Holder::delay},
        {"a click on the editor, then the window deactivated and activated again",
         {Leave::clickEditor, Leave::otherWindow},
         Holder::editor},
        {"a click on the editor, then a dialog opened and closed", {Leave::clickEditor, Leave::dialog}, Holder::editor},
    };
    wxTextCtrl* const delay = shell->delayText;
    PassedOnFocusLosses passedOn(delay);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        delay->ChangeValue("12");
        shell->mosiEditor->m_data.clear();
        shell->mosiEditor->DataChanged();
        shell->allBytesCheck->SetFocus();
        ASSERT_TRUE(waitForRealFocus(shell->allBytesCheck));
        keys.press(WXK_TAB);
        ASSERT_TRUE(waitForRealFocus(delay));
        ASSERT_TRUE(gtkShowsFocus(delay));
        model.clearRequests();
        passedOn.count = 0;

        const auto awayFromDelay = [&] {
            drainEvents();
            EXPECT_FALSE(gtkShowsFocus(delay)) << "the Delay field looks focused while another window is active";
        };
        for (Leave step : c.steps) {
            switch (step) {
            case Leave::shiftTab:
                keys.press(WXK_TAB, wxMOD_SHIFT);
                break;
            case Leave::clickEditor:
                clickIntoTheEditor();
                break;
            case Leave::otherWindow:
                activateAnotherWindow(awayFromDelay);
                break;
            case Leave::dialog:
                openAndCloseDialog(awayFromDelay);
                break;
            }
        }
        wxWindow* const focused = c.holder == Holder::allBytes ? static_cast<wxWindow*>(shell->allBytesCheck)
                                  : c.holder == Holder::editor ? static_cast<wxWindow*>(shell->mosiEditor)
                                                               : static_cast<wxWindow*>(delay);
        ASSERT_TRUE(waitForRealFocus(focused));
        drainEvents();
        EXPECT_EQ(gtkShowsFocus(delay), c.holder == Holder::delay);
        // One commit for the one time the field lost the focus, and the event went on.
        EXPECT_EQ(model.count("setDelay"), 1);
        EXPECT_EQ(passedOn.count, 1) << "the Delay field's focus loss was not passed on";

        switch (c.holder) {
        case Holder::allBytes: {
            const bool ticked = shell->allBytesCheck->GetValue();
            keys.press(WXK_SPACE);
            EXPECT_TRUE(waitUntil([&] { return shell->allBytesCheck->GetValue() != ticked; }, "Space toggles All Bytes"));
            EXPECT_EQ(text(delay), "12");
            break;
        }
        case Holder::editor:
            keys.type("7A");
            EXPECT_EQ(shell->mosiEditor->m_data, "\x7A");
            EXPECT_EQ(text(delay), "12");
            break;
        case Holder::delay:
            keys.press(WXK_END);
            keys.type("7");
            EXPECT_EQ(text(delay), "127");
            EXPECT_TRUE(shell->mosiEditor->m_data.empty());
            break;
        }
    }
}

// ---- A command that disables the focused control ----

TEST_F(FocusTest, ACommandThatDisablesTheFocusedControlHandsTheFocusToTheNearestEnabledOne)
{
    wxWindow* const saveDataButton = shell->FindWindow(kui::shell_id::saveDataButton);
    ASSERT_NE(saveDataButton, nullptr);
    constexpr int kOtherRateKhz = 1987;
    struct Case
    {
        const char* command;
        std::function<void()> prepare; // leaves the focus on the control the command disables
        std::function<void()> run;     // the user's key
        std::function<bool()> done;    // the command has run
        wxWindow* nearest;             // takes the focus
        int nextKey;
        int nextModifiers;
        wxWindow* next; // has the keyboard focus after the next key
    };
    // Types `rate` into the bit-rate box and moves the focus on to its check-mark button.
    const auto typeRateOnCheckMark = [&](const char* rate) {
        return [&, rate] {
            shell->bitrateCombo->SetFocus();
            ASSERT_TRUE(waitForRealFocus(shell->bitrateCombo));
            shell->bitrateCombo->SelectAll();
            keys.type(rate);
            shell->bitrateEnterButton->SetFocus();
            ASSERT_TRUE(waitForRealFocus(shell->bitrateEnterButton));
        };
    };
    const Case cases[] = {
        {"the check-mark button sets the typed bit rate",
         typeRateOnCheckMark("2000"),
         [&] { keys.press(WXK_SPACE); },
         [&] { return !shell->bitrateEnterButton->IsThisEnabled() && shell->bitrateKhz == 2000; },
         shell->bitrateCombo,
         // Tab would go on to the field's own drop-down button; Shift+Tab leaves the field.
         WXK_TAB, wxMOD_SHIFT, shell->modeChoice},
        {"the check-mark button sets another rate than typed, after the warning box",
         [&] {
             model.bitrateAnswers.push_back(kOtherRateKhz);
             typeRateOnCheckMark("3000")();
         },
         [&] {
             // The box runs truly modal and takes the focus until Enter closes it.
             dialogs.answerNext([this](wxDialog*) {
                 wxTheApp->CallAfter([this] {
                     if (waitUntil([this] { return !shell->IsActive(); }, "the warning box has the focus"))
                         mouse.Char(WXK_RETURN); // the box is GTK's own: wx records no focus in it
                 });
                 return static_cast<int>(wxID_NONE);
             });
             keys.press(WXK_SPACE);
         },
         [&] { return !shell->bitrateEnterButton->IsThisEnabled() && shell->bitrateKhz == kOtherRateKhz; },
         shell->bitrateCombo,
         WXK_TAB, wxMOD_SHIFT, shell->modeChoice},
        {"Clear empties the log",
         [&] {
             ASSERT_TRUE(shell->clearLogButton->IsThisEnabled()) << "connecting logged no row";
             shell->clearLogButton->SetFocus();
             ASSERT_TRUE(waitForRealFocus(shell->clearLogButton));
         },
         [&] { keys.press(WXK_SPACE); },
         [&] { return shell->logList->GetItemCount() == 0 && !shell->clearLogButton->IsThisEnabled(); },
         shell->logList,
         // The list is the last control that takes the focus: Tab from it rightly starts
         // over, so Shift+Tab shows where the focus goes on from.
         WXK_TAB, wxMOD_SHIFT, saveDataButton},
        {"Alt+S ticks All Bytes for the empty Expected field",
         [&] {
             click(shell->allBytesCheck, false);
             shell->expectedText->ChangeValue("");
             shell->expectedText->SetFocus();
             ASSERT_TRUE(waitForRealFocus(shell->expectedText));
         },
         [&] { keys.press('s', wxMOD_ALT); },
         [&] { return shell->allBytesCheck->GetValue() && !shell->expectedText->IsThisEnabled(); },
         shell->allBytesCheck,
         WXK_TAB, wxMOD_NONE, shell->delayText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_NO_FATAL_FAILURE(c.prepare());
        c.run();
        ASSERT_TRUE(waitUntil(c.done, "the command has run"));
        EXPECT_TRUE(waitForRealFocus(c.nearest)) << "the focus went nowhere";
        keys.press(c.nextKey, c.nextModifiers);
        EXPECT_TRUE(waitUntil([&] { return gtkFocusIsIn(c.next); }, "the next key moves the focus on from there"));
        EXPECT_FALSE(gtkFocusIsIn(shell->disconnectButton));
    }
    EXPECT_EQ(model.count("transact"), 1);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Warning");
}

} // namespace
} // namespace korvex_test
