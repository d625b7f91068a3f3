#pragma once

// What a window manager sees of the program's windows, and the close request it
// sends, through the X server named by DISPLAY. Xlib stays out of this header: its
// macros (None, Bool, Status...) clash with the toolkit's and the test framework's.

#include <string>
#include <vector>

namespace korvex_test {

/// An X window id.
using XWindowId = unsigned long;

/// The viewable top-level windows of the process `pid` (as its _NET_WM_PID names it):
/// the windows the program made, also where a window manager has put them into frames
/// of its own.
std::vector<XWindowId> viewableWindowsOf(long pid);

/// The first of viewableWindowsOf(pid) whose title is `title`, other than `except`;
/// 0 for none.
XWindowId viewableWindowTitled(long pid, const std::string& title, XWindowId except = 0);

/// The window `window` is transient for (its WM_TRANSIENT_FOR): the window that owns
/// it, over which a window manager keeps it; 0 for none.
XWindowId transientFor(XWindowId window);

/// A window's place and size on the screen, its window manager's frame not included.
struct ScreenRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// Where the window is on the screen; false when there is no such window.
bool screenRect(XWindowId window, ScreenRect& rect);

/// The smallest size a window manager lets the user make the window: the minimum of
/// its WM_NORMAL_HINTS, its frame not included. False when it sets none.
bool minimumSizeHint(XWindowId window, int& width, int& height);

/// The room a window manager's frame takes around the window, as its
/// _NET_FRAME_EXTENTS says.
struct FrameExtents
{
    long left = 0;
    long right = 0;
    long top = 0;
    long bottom = 0;
};

/// The window's frame extents; false while the window manager has set none.
bool frameExtents(XWindowId window, FrameExtents& extents);

/// The window is viewable: mapped, and so are the windows it lies in.
bool isViewable(XWindowId window);

/// The window manager keeps the window iconic (minimised) and has finished hiding it:
/// its WM_STATE says so, and nothing that holds it (the manager's frame) is mapped, so
/// no animation of the minimising runs any more.
bool isIconic(XWindowId window);

/// The window's title as a window manager shows it (UTF-8), empty when it has none.
std::string windowTitle(XWindowId window);

/// The top-level window that key presses go to now: the one holding the keyboard
/// focus, or the one under the pointer while the focus follows the pointer (an X
/// server without a window manager starts so); 0 for none or no X server.
XWindowId keyboardTopLevelWindow();

/// Key presses go to `window` now: keyboardTopLevelWindow() is the window, or the
/// window manager's frame that holds it.
bool takesTheKeys(XWindowId window);

/// Sends `window` the close request a window manager sends for Alt+F4 or the title
/// bar's close box: a WM_PROTOCOLS client message with WM_DELETE_WINDOW, delivered to
/// the client that made the window. False when there is no X server or no such window.
bool sendCloseRequest(XWindowId window);

/// Asks the window manager to close `window`, as a task bar's Close and `wmctrl -c` do
/// (_NET_CLOSE_WINDOW): the manager then sends the window its close request, with the
/// time of now, as it does for its own close box. False when there is no X server.
bool askWindowManagerToClose(XWindowId window);

} // namespace korvex_test
