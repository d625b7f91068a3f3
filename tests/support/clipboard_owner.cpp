#include "clipboard_owner.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>
#include <unistd.h>

namespace korvex_test {
namespace {

Display* asDisplay(void* display) { return static_cast<Display*>(display); }

/// Answers one request for the selection: the text in an offered target, the list of
/// targets for TARGETS, a refusal for anything else.
void answer(Display* display, const XSelectionRequestEvent& request, const std::string& text,
            const std::vector<Atom>& offered)
{
    const Atom targetsAtom = XInternAtom(display, "TARGETS", False);
    // A requestor that names no property is an old one: the target serves as property.
    const Atom property = request.property != 0 ? request.property : request.target;
    XSelectionEvent reply = {};
    reply.type = SelectionNotify;
    reply.display = display;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    reply.property = 0;
    if (request.target == targetsAtom) {
        std::vector<Atom> list(1, targetsAtom);
        list.insert(list.end(), offered.begin(), offered.end());
        XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(list.data()), static_cast<int>(list.size()));
        reply.property = property;
    } else {
        for (Atom target : offered) {
            if (request.target != target)
                continue;
            XChangeProperty(display, request.requestor, property, target, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
            reply.property = property;
        }
    }
    XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    XFlush(display);
}

} // namespace

ClipboardOwner::ClipboardOwner(const std::string& text, const std::vector<std::string>& targets)
    : m_text(text), m_targets(targets)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display || ::pipe(m_stop) != 0) {
        if (display)
            XCloseDisplay(display);
        return;
    }
    m_display = display;
    m_window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    XSetSelectionOwner(display, clipboard, m_window, CurrentTime);
    m_owns = XGetSelectionOwner(display, clipboard) == m_window;
    if (m_owns)
        m_server = std::thread([this] { serve(); });
}

ClipboardOwner::~ClipboardOwner()
{
    if (m_server.joinable()) {
        const char stop = 's';
        while (::write(m_stop[1], &stop, 1) != 1) {
        }
        m_server.join();
    }
    for (int fd : m_stop)
        if (fd >= 0)
            ::close(fd);
    // Closing the connection destroys the window and with it gives up the selection.
    if (m_display)
        XCloseDisplay(asDisplay(m_display));
}

void ClipboardOwner::serve()
{
    Display* display = asDisplay(m_display);
    std::vector<Atom> offered;
    for (const std::string& target : m_targets)
        offered.push_back(XInternAtom(display, target.c_str(), False));
    pollfd watched[2] = {{ConnectionNumber(display), POLLIN, 0}, {m_stop[0], POLLIN, 0}};
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == SelectionRequest)
                answer(display, event.xselectionrequest, m_text, offered);
        }
        if (::poll(watched, 2, -1) < 0 || (watched[1].revents & POLLIN) != 0)
            return;
    }
}

} // namespace korvex_test
