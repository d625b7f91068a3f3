#pragma once

// What a window manager sees of the program's windows, and the close request it
// sends, through the X server named by DISPLAY. Xlib stays out of this header: its
// macros (None, Bool, Status...) clash with the toolkit's and the test framework's.

#include <string>
#include <vector>

namespace korvex_test {

/// An X window id.
using XWindowId = unsigned long;

/// The viewable top-level windows of the process `pid` (as its _NET_WM_PID names it).
std::vector<XWindowId> viewableWindowsOf(long pid);

/// The window's title as a window manager shows it (UTF-8), empty when it has none.
std::string windowTitle(XWindowId window);

/// The top-level window that key presses go to now: the one holding the keyboard
/// focus, or the one under the pointer while the focus follows the pointer (an X
/// server without a window manager starts so); 0 for none or no X server.
XWindowId keyboardTopLevelWindow();

/// Sends `window` the close request a window manager sends for Alt+F4 or the title
/// bar's close box: a WM_PROTOCOLS client message with WM_DELETE_WINDOW, delivered to
/// the client that made the window. False when there is no X server or no such window.
bool sendCloseRequest(XWindowId window);

} // namespace korvex_test
