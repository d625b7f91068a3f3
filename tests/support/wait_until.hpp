#pragma once

// Waiting in GUI tests on a condition rather than for a fixed time.

#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

namespace korvex_test {

/// Runs the event loop until `done()` holds; false when `timeoutMs` passed first,
/// so a test that waits in vain fails instead of hanging.
template <class Condition>
bool waitUntil(Condition done, long timeoutMs = 20000)
{
    const wxStopWatch watch;
    while (!done()) {
        if (watch.Time() > timeoutMs) return false;
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
    return true;
}

} // namespace korvex_test
