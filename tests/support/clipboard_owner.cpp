#include "clipboard_owner.hpp"

#include "x11_selection.hpp"

#include <poll.h>
#include <unistd.h>

namespace korvex_test {
namespace {

Display* asDisplay(void* display) { return static_cast<Display*>(display); }

} // namespace

ClipboardOwner::ClipboardOwner(const std::string& text, const std::vector<std::string>& targets,
                               const std::string& selection)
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
    const Atom taken = XInternAtom(display, selection.c_str(), False);
    XSetSelectionOwner(display, taken, m_window, CurrentTime);
    m_owns = XGetSelectionOwner(display, taken) == m_window;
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
                answerSelectionRequest(display, event.xselectionrequest, m_text, offered);
        }
        if (::poll(watched, 2, -1) < 0 || (watched[1].revents & POLLIN) != 0)
            return;
    }
}

} // namespace korvex_test
