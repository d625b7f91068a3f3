#pragma once

// What each other X client a test talks to stands on: a connection of its own to the
// test's X server (the one DISPLAY names), a 1 x 1 window of its own to own selections
// with, and a worker thread that answers on that connection until a pipe tells it to
// stop. Xlib stays out of this header (see x11_windows.hpp).

#include <functional>
#include <thread>

namespace korvex_test {

class X11Peer
{
public:
    /// Opens the connection, the stop pipe and the window; connected() tells whether it
    /// could.
    X11Peer();
    /// Stops the worker, if one runs, then closes the connection, which destroys the
    /// window and with it gives up every selection it owns.
    ~X11Peer();
    X11Peer(const X11Peer&) = delete;
    X11Peer& operator=(const X11Peer&) = delete;

    bool connected() const { return m_display != nullptr; }
    /// The connection (a Display*), null when not connected.
    void* display() const { return m_display; }
    /// The peer's own window.
    unsigned long window() const { return m_window; }

    /// Runs `work` on the worker thread, once, while connected.
    void startWorker(std::function<void()> work);
    /// For the worker: waits until the connection has input, at most `timeoutMs`
    /// milliseconds (-1: without a limit). False once the worker is to stop or the wait
    /// failed; true when input came or the time ran out.
    bool waitForInput(int timeoutMs) const;

private:
    void* m_display = nullptr; // Display*
    unsigned long m_window = 0;
    int m_stop[2] = {-1, -1};
    std::thread m_worker;
};

} // namespace korvex_test
