#pragma once

// Waiting for the toolkit. Every wait is for a condition a test can name, polled while
// the event loop runs, and bounded by a watchdog that fails the test rather than hang
// it: a fixed pause passes on a quiet machine and fails on a loaded one.

#include <functional>

class wxColour;
class wxImage;
class wxWindow;

namespace korvex_test {

/// The longest any wait may take before the test fails. Generous: many copies of the
/// test programs may share a loaded machine, and only a failing wait ever takes it.
constexpr long kWaitTimeoutMs = 30000;

/// Runs the event loop until condition() holds. When it does not within kWaitTimeoutMs
/// the test fails, naming `what` (the condition awaited), and the result is false.
bool waitUntil(const std::function<bool()>& condition, const char* what);

/// Waits until the window has been painted once: it is on screen and laid out.
bool waitUntilPainted(wxWindow* window);

/// Paint events the window has had so far.
int paintsOf(wxWindow* window);

/// Waits until the window has had more paint events than `paintsBefore`: a change asked
/// of it before (a new size, a refresh) is on screen.
bool waitUntilPaintedAgain(wxWindow* window, int paintsBefore);

/// What the window's client area shows once the toolkit has laid out what it had
/// pending and the window has painted itself again.
wxImage paintedImage(wxWindow* window);

/// Colour of one pixel of a picture.
wxColour pixel(const wxImage& image, int x, int y);

/// Waits until the window has the keyboard focus for real: its top-level window is
/// the active one and the focus is on the window (or a window inside it), so typed
/// keys reach it.
bool waitForFocus(wxWindow* window);

/// True while some window of the program has the keyboard focus for real.
bool keyboardFocusIsOurs();

/// Waits until a destroyed top-level window has been deleted (the toolkit deletes it
/// when the event loop next runs idle).
bool waitUntilGone(wxWindow* window);

/// Returns once the X server has handled every request made so far and the program
/// has handled every event the server sent back, with nothing left in its own queue:
/// what a check that something did NOT happen must wait for.
void drainEvents();

/// Key presses (other than modifier keys) that windows of the program have handled.
int keyPressesHandled();

/// Installed by the wx test host for the whole program (wx_test_support.cpp): watches
/// the events the waits above look at.
void startWatchingEvents();
void stopWatchingEvents();

} // namespace korvex_test
