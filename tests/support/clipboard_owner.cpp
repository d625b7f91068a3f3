/*
 * Takes the named selection on the peer's connection and, only if the server confirms ownership,
 * starts a worker thread. The worker interns the target names once, then answers pending
 * conversion requests with the stored text, blocking for more input until the peer stops it.
 */
#include "clipboard_owner.hpp"

#include "x11_selection.hpp"

namespace korvex_test {
namespace {

Display* asDisplay(void* display) { return static_cast<Display*>(display); }

} // namespace

ClipboardOwner::ClipboardOwner(const std::string& text, const std::vector<std::string>& targets,
                               const std::string& selection)
    : m_text(text), m_targets(targets)
{
    if (!m_peer.connected())
        return;
    Display* display = asDisplay(m_peer.display());
    const Atom taken = XInternAtom(display, selection.c_str(), False);
    XSetSelectionOwner(display, taken, m_peer.window(), CurrentTime);
    // Ownership is read back from the server rather than assumed; without it no worker starts and
    // owns() stays false.
    m_owns = XGetSelectionOwner(display, taken) == m_peer.window();
    if (m_owns)
        m_peer.startWorker([this] { serve(); });
}

// The peer stops the server, and closing its connection gives up the selection.
ClipboardOwner::~ClipboardOwner() = default;

void ClipboardOwner::serve()
{
    Display* display = asDisplay(m_peer.display());
    std::vector<Atom> offered;
    for (const std::string& target : m_targets)
        offered.push_back(XInternAtom(display, target.c_str(), False));
    // Other events (the window's own) need nothing.
    const auto takesNone = [](const XEvent&) { return false; };
    // Requests already queued are answered before the first wait for input.
    do {
        answerPendingRequests(display, m_text, offered, takesNone);
    } while (m_peer.waitForInput(-1));
}

} // namespace korvex_test
