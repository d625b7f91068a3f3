#pragma once

// Another X client that drags a text onto a point of the test's X server (the one
// DISPLAY names) and drops it there, as a text editor or a browser does: the XDND
// protocol, with the text offered as UTF-8 and as plain text. It runs the drag from a
// thread of its own on a connection of its own, so the program under test takes the
// drop as it takes one from any other program. Xlib stays out of this header (see
// x11_windows.hpp).

#include "x11_peer.hpp"

#include <atomic>
#include <mutex>
#include <string>

namespace korvex_test {

class DropSource
{
public:
    /// Starts dragging `text` to the screen point (x, y), in the window that takes drops
    /// there, and drops it once that window has answered the drag.
    DropSource(const std::string& text, int x, int y);
    /// Stops and gives the drag's selection up, finished or not.
    ~DropSource();
    DropSource(const DropSource&) = delete;
    DropSource& operator=(const DropSource&) = delete;

    /// True once the drop has ended: the window there has finished it, or it went wrong.
    bool finished() const { return m_finished; }
    /// Once finished: the window there took the text in.
    bool taken() const { return m_taken; }
    /// Once finished: what went wrong, empty when the drop ran to its end.
    std::string problem() const;

private:
    void run();
    void fail(const std::string& problem);

    std::string m_text;
    int m_x;
    int m_y;
    std::atomic<bool> m_finished{false};
    std::atomic<bool> m_taken{false};
    mutable std::mutex m_mutex;
    std::string m_problem;
    X11Peer m_peer; // last: it stops the drag before the state the drag writes goes
};

} // namespace korvex_test
