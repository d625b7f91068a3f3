#pragma once

// Key strokes through the X server, as a user types them. Each call returns only once
// the program has handled every key it sent, or fails the test after the watchdog, so
// the check that follows sees their whole effect: also that a key changed nothing.

#include <wx/defs.h>
#include <wx/uiaction.h>

namespace korvex_test {

class SimulatedKeys
{
public:
    /// One key with its modifiers (wxMOD_CONTROL, ...), typed into the window that has
    /// the keyboard focus.
    void press(int key, int modifiers = wxMOD_NONE);

    /// Each character of text as one key without modifiers.
    void type(const char* text);

private:
    wxUIActionSimulator m_simulator;
};

} // namespace korvex_test
