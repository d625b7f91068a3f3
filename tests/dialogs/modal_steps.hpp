#pragma once

// Driving the program's own dialogs while they run truly modal: a step scheduled with
// CallAfter before ShowModal runs inside the dialog's modal loop, finds the dialog and
// works it like a user.

#include "gui_waits.hpp"
#include "simulated_keys.hpp"
#include "wx_test_support.hpp"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/toplevel.h>

#include <functional>
#include <ostream>

/// Readable sizes in test failures.
inline void PrintTo(const wxSize& size, std::ostream* out) { *out << size.x << "x" << size.y; }

namespace dialogs_test {

/// The shown top-level window of type T, or null.
template <class T>
T* findShown()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* found = dynamic_cast<T*>(window); found != nullptr && !found->IsBeingDeleted())
            return found;
    return nullptr;
}

/// Schedules `step` to run inside the modal loop of the next dialog of type T, once the
/// dialog is on screen. When the dialog is still open after the step and the watchdog,
/// it is ended with wxID_ABORT and the test fails, so a broken step never hangs the
/// test program.
template <class T>
void duringModal(std::function<void(T&)> step)
{
    wxTheApp->CallAfter([step] {
        T* dialog = findShown<T>();
        if (dialog == nullptr || !dialog->IsModal()) {
            ADD_FAILURE() << "the dialog is not running modal";
            return;
        }
        korvex_test::waitUntilPainted(dialog);
        step(*dialog);
        if (!korvex_test::waitUntil([dialog] { return !dialog->IsModal(); }, "the step has ended the dialog"))
            dialog->EndModal(wxID_ABORT);
    });
}

/// Presses the button with `id` as a click does: only an enabled button can be pressed.
inline void press(wxWindow& dialog, wxWindowID id)
{
    auto* button = dynamic_cast<wxButton*>(dialog.FindWindow(id));
    ASSERT_NE(button, nullptr) << "no button " << id;
    ASSERT_TRUE(button->IsEnabled()) << "button " << id << " is disabled";
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

/// Types one key at the window that has the focus, through the X server.
inline void typeKey(int key)
{
    korvex_test::SimulatedKeys().press(key);
}

} // namespace dialogs_test
