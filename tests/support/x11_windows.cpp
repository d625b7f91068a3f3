#include "x11_windows.hpp"

#include "x11_property.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>


namespace korvex_test {
namespace {

/// Length, in 32-bit items, of a process id property.
const long kPidPropertyLength = 1;
/// Longest title read, in 32-bit items (far more than any window here has).
const long kTitlePropertyLength = 256;
/// How deep below the root a window manager may put a program's window in frames of
/// its own (openbox: frame, then the program's window).
const int kFrameDepth = 3;
/// WM_STATE: the state item first, then the icon window.
const long kWmStatePropertyLength = 2;
const long kIconicState = 3;
/// _NET_FRAME_EXTENTS: left, right, top and bottom.
const long kFrameExtentsLength = 4;
/// _NET_CLOSE_WINDOW's source indication: a pager or task bar, acting for the user.
const long kSourcePager = 2;


/// Looks up the window's outermost holder below the root: the window manager's frame,
/// or the window itself. False when the server no longer knows a window on the way.
bool outermostOf(Display* display, Window window, Window& outermost)
{
    const Window rootWindow = DefaultRootWindow(display);
    outermost = window;
    for (;;) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, outermost, &root, &parent, &children, &count))
            return false;
        if (children != nullptr)
            XFree(children);
        if (parent == rootWindow || parent == 0)
            return true;
        outermost = parent;
    }
}

/// Turns X errors into a flag while it lives; Xlib's handler is process-wide, so the
/// toolkit's own is put back afterwards.
class ErrorTrap
{
public:
    ErrorTrap() : m_previous(XSetErrorHandler(&ErrorTrap::note)) { s_failed = false; }
    ~ErrorTrap() { XSetErrorHandler(m_previous); }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    /// Waits until the server has handled every request so far; true when none failed.
    bool succeeded(Display* display)
    {
        XSync(display, False);
        return !s_failed;
    }

private:
    static int note(Display*, XErrorEvent*)
    {
        s_failed = true;
        return 0;
    }

    static bool s_failed;
    XErrorHandler m_previous;
};

bool ErrorTrap::s_failed = false;

bool ownedBy(Display* display, Window window, Atom pidAtom, long pid)
{
    const WindowProperty owner = readProperty(display, window, pidAtom, XA_CARDINAL, kPidPropertyLength);
    return owner.words.size() == 1 && static_cast<long>(owner.words[0]) == pid;
}


/// Adds the windows of `pid` at or below `window` (at most `depth` levels down) to `found`:
/// a window the program made is taken, not looked into.
void collectWindowsOf(Display* display, Window window, Atom pidAtom, long pid, int depth,
                      std::vector<XWindowId>& found)
{
    if (ownedBy(display, window, pidAtom, pid)) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable)
            found.push_back(window);
        return;
    }
    if (depth == 0)
        return;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return;
    for (unsigned i = 0; i < count; ++i)
        collectWindowsOf(display, children[i], pidAtom, pid, depth - 1, found);
    if (children != nullptr)
        XFree(children);
}

/// Sends a client message of `type` about `window`, with its first two items, to
/// `destination` for the clients that select `mask` on it (none: the client that made
/// it); false when the server refused it.
bool sendClientMessage(Display* display, Window window, const char* type, long first, long second,
                       Window destination, long mask)
{
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, type, False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = first;
    event.xclient.data.l[1] = second;
    ErrorTrap trap;
    const Status sent = XSendEvent(display, destination, False, mask, &event);
    return trap.succeeded(display) && sent != 0;
}

} // namespace

std::vector<XWindowId> viewableWindowsOf(long pid)
{
    std::vector<XWindowId> found;
    DisplayConnection display = openDisplay();
    if (!display)
        return found;
    const Atom pidAtom = XInternAtom(display.get(), "_NET_WM_PID", False);
    ErrorTrap trap; // a window may go while it is looked at
    // The root belongs to no program: it is looked into, one level above the frames.
    collectWindowsOf(display.get(), DefaultRootWindow(display.get()), pidAtom, pid, kFrameDepth + 1, found);
    return found;
}

XWindowId viewableWindowTitled(long pid, const std::string& title, XWindowId except)
{
    for (XWindowId window : viewableWindowsOf(pid))
        if (window != except && windowTitle(window) == title)
            return window;
    return 0;
}

XWindowId transientFor(XWindowId window)
{
    DisplayConnection display = openDisplay();
    if (!display)
        return 0;
    ErrorTrap trap;
    Window owner = 0;
    if (!XGetTransientForHint(display.get(), window, &owner) || !trap.succeeded(display.get()))
        return 0;
    return owner;
}

bool screenRect(XWindowId window, ScreenRect& rect)
{
    DisplayConnection display = openDisplay();
    if (!display)
        return false;
    ErrorTrap trap;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display.get(), window, &attributes))
        return false;
    Window child = 0;
    int x = 0;
    int y = 0;
    if (!XTranslateCoordinates(display.get(), window, DefaultRootWindow(display.get()), 0, 0, &x, &y, &child) ||
        !trap.succeeded(display.get()))
        return false;
    rect.x = x;
    rect.y = y;
    rect.width = attributes.width;
    rect.height = attributes.height;
    return true;
}

bool minimumSizeHint(XWindowId window, int& width, int& height)
{
    DisplayConnection display = openDisplay();
    if (!display)
        return false;
    ErrorTrap trap;
    XSizeHints hints = {};
    long supplied = 0;
    if (!XGetWMNormalHints(display.get(), window, &hints, &supplied) || !trap.succeeded(display.get()) ||
        (hints.flags & PMinSize) == 0)
        return false;
    width = hints.min_width;
    height = hints.min_height;
    return true;
}

bool frameExtents(XWindowId window, FrameExtents& extents)
{
    DisplayConnection display = openDisplay();
    if (!display)
        return false;
    const Atom extentsAtom = XInternAtom(display.get(), "_NET_FRAME_EXTENTS", False);
    ErrorTrap trap;
    const WindowProperty read = readProperty(display.get(), window, extentsAtom, XA_CARDINAL, kFrameExtentsLength);
    if (!trap.succeeded(display.get()) || read.words.size() != static_cast<std::size_t>(kFrameExtentsLength))
        return false;
    extents.left = static_cast<long>(read.words[0]);
    extents.right = static_cast<long>(read.words[1]);
    extents.top = static_cast<long>(read.words[2]);
    extents.bottom = static_cast<long>(read.words[3]);
    return true;
}

bool isViewable(XWindowId window)
{
    DisplayConnection display = openDisplay();
    if (!display)
        return false;
    ErrorTrap trap;
    XWindowAttributes attributes;
    return XGetWindowAttributes(display.get(), window, &attributes) && trap.succeeded(display.get()) &&
           attributes.map_state == IsViewable;
}

bool isIconic(XWindowId window)
{
    DisplayConnection display = openDisplay();
    if (!display)
        return false;
    const Atom stateAtom = XInternAtom(display.get(), "WM_STATE", False);
    ErrorTrap trap;
    const WindowProperty state = readProperty(display.get(), window, stateAtom, stateAtom, kWmStatePropertyLength);
    if (state.words.empty() || static_cast<long>(state.words[0]) != kIconicState)
        return false;
    // A minimised window's frame is unmapped with it.
    Window outermost = 0;
    if (!outermostOf(display.get(), window, outermost))
        return false;
    XWindowAttributes attributes;
    return XGetWindowAttributes(display.get(), outermost, &attributes) && trap.succeeded(display.get()) &&
           attributes.map_state == IsUnmapped;
}

std::string windowTitle(XWindowId window)
{
    DisplayConnection display = openDisplay();
    if (!display)
        return std::string();
    const Atom nameAtom = XInternAtom(display.get(), "_NET_WM_NAME", False);
    const Atom utf8Atom = XInternAtom(display.get(), "UTF8_STRING", False);
    ErrorTrap trap;
    return readProperty(display.get(), window, nameAtom, utf8Atom, kTitlePropertyLength).bytes;
}

XWindowId keyboardTopLevelWindow()
{
    DisplayConnection display = openDisplay();
    if (!display)
        return 0;
    const Window rootWindow = DefaultRootWindow(display.get());
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display.get(), &focus, &revert);
    if (focus == PointerRoot) {
        Window root = 0;
        Window underPointer = 0;
        int rootX = 0, rootY = 0, x = 0, y = 0;
        unsigned buttons = 0;
        if (!XQueryPointer(display.get(), rootWindow, &root, &underPointer, &rootX, &rootY, &x, &y, &buttons))
            return 0;
        return underPointer;
    }
    if (focus == None || focus == rootWindow)
        return 0;
    ErrorTrap trap; // the focused window may go while its ancestors are looked up
    Window topLevel = 0;
    return outermostOf(display.get(), focus, topLevel) ? topLevel : 0;
}

bool takesTheKeys(XWindowId window)
{
    const XWindowId keys = keyboardTopLevelWindow();
    if (keys == 0)
        return false;
    DisplayConnection display = openDisplay();
    if (!display)
        return false;
    // The keys go to a window below the root, the window's own or its frame.
    ErrorTrap trap;
    Window outermost = 0;
    return outermostOf(display.get(), window, outermost) && outermost == keys;
}

bool sendCloseRequest(XWindowId window)
{
    DisplayConnection display = openDisplay();
    if (!display)
        return false;
    // No event mask: the event goes to the client that made the window, as a window
    // manager's does.
    return sendClientMessage(display.get(), window, "WM_PROTOCOLS",
                             static_cast<long>(XInternAtom(display.get(), "WM_DELETE_WINDOW", False)), CurrentTime,
                             window, NoEventMask);
}

bool askWindowManagerToClose(XWindowId window)
{
    DisplayConnection display = openDisplay();
    if (!display)
        return false;
    return sendClientMessage(display.get(), window, "_NET_CLOSE_WINDOW", CurrentTime, kSourcePager,
                             DefaultRootWindow(display.get()), SubstructureRedirectMask | SubstructureNotifyMask);
}

} // namespace korvex_test
