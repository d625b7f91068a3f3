/*
 * Sets up the peer's own X connection, stop pipe and 1 x 1 window, and shuts them down again. The
 * destructor wakes the worker's poll through the pipe before closing anything.
 */
#include "x11_peer.hpp"

#include <X11/Xlib.h>

#include <poll.h>
#include <unistd.h>

#include <utility>

namespace korvex_test {

X11Peer::X11Peer()
{
    Display* display = XOpenDisplay(nullptr);
    // On either failure nothing is kept, so connected() reports false.
    if (!display || ::pipe(m_stop) != 0) {
        if (display)
            XCloseDisplay(display);
        return;
    }
    m_display = display;
    m_window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
}

X11Peer::~X11Peer()
{
    if (m_worker.joinable()) {
        const char stop = 's';
        // The write is retried until the byte goes in, since join() below would wait forever if
        // the worker never saw it.
        while (::write(m_stop[1], &stop, 1) != 1) {
        }
        m_worker.join();
    }
    for (int fd : m_stop)
        if (fd >= 0)
            ::close(fd);
    if (m_display)
        XCloseDisplay(static_cast<Display*>(m_display));
}

void X11Peer::startWorker(std::function<void()> work)
{
    m_worker = std::thread(std::move(work));
}

bool X11Peer::waitForInput(int timeoutMs) const
{
    pollfd watched[2] = {{ConnectionNumber(static_cast<Display*>(m_display)), POLLIN, 0}, {m_stop[0], POLLIN, 0}};
    // A byte on the stop pipe gives false even if X input came at the same time.
    return ::poll(watched, 2, timeoutMs) >= 0 && (watched[1].revents & POLLIN) == 0;
}

} // namespace korvex_test
