/*
 * Opens a separate X connection and asks the keyboard extension for bell notifications on the core
 * keyboard, keeping the connection only if both steps succeed. rings() then reads every queued
 * event on it and adds each bell notification to a running count, which the destructor's close
 * ends.
 */
#include "bell_watch.hpp"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace korvex_test {

BellWatch::BellWatch()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    int opcode = 0;
    int errorBase = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    if (!XkbQueryExtension(display, &opcode, &m_eventBase, &errorBase, &major, &minor) ||
        !XkbSelectEvents(display, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask)) {
        XCloseDisplay(display);
        return;
    }
    // The round trip applies the event selection before the constructor returns, so bells rung
    // afterwards are counted.
    XSync(display, False);
    m_display = display;
}

BellWatch::~BellWatch()
{
    if (m_display)
        XCloseDisplay(static_cast<Display*>(m_display));
}

int BellWatch::rings()
{
    Display* display = static_cast<Display*>(m_display);
    if (!display)
        return 0;
    // The round trip brings in every notification the server sent before it.
    XSync(display, False);
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == m_eventBase && reinterpret_cast<XkbAnyEvent&>(event).xkb_type == XkbBellNotify)
            ++m_rings;
    }
    return m_rings;
}

} // namespace korvex_test
