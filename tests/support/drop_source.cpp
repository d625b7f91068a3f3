#include "drop_source.hpp"

#include "x11_property.hpp"
#include "x11_selection.hpp"

#include <algorithm>
#include <chrono>
#include <vector>

namespace korvex_test {
namespace {

/// The longest the window under the point may take to answer one step of the drag.
constexpr auto kAnswerTimeout = std::chrono::seconds(30);
/// The protocol version this source speaks, the last one.
constexpr unsigned long kXdndVersion = 5;
/// Windows nested deeper than this under the root are not searched for a drop target.
constexpr int kMaxWindowDepth = 32;

Display* asDisplay(void* display) { return static_cast<Display*>(display); }

struct Atoms
{
    explicit Atoms(Display* display)
        : aware(XInternAtom(display, "XdndAware", False)),
          selection(XInternAtom(display, "XdndSelection", False)),
          enter(XInternAtom(display, "XdndEnter", False)),
          position(XInternAtom(display, "XdndPosition", False)),
          status(XInternAtom(display, "XdndStatus", False)),
          leave(XInternAtom(display, "XdndLeave", False)),
          drop(XInternAtom(display, "XdndDrop", False)),
          finished(XInternAtom(display, "XdndFinished", False)),
          copy(XInternAtom(display, "XdndActionCopy", False)),
          offered{XInternAtom(display, "UTF8_STRING", False),
                  XInternAtom(display, "text/plain;charset=utf-8", False),
                  XInternAtom(display, "text/plain", False)}
    {
    }

    Atom aware, selection, enter, position, status, leave, drop, finished, copy;
    std::vector<Atom> offered; // three: they fit into the enter message itself
};

void sendMessage(Display* display, Window target, Atom type, const std::vector<long>& data)
{
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.display = display;
    event.xclient.window = target;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    for (std::size_t i = 0; i < data.size() && i < 5; ++i)
        event.xclient.data.l[i] = data[i];
    XSendEvent(display, target, False, NoEventMask, &event);
    XFlush(display);
}

/// The innermost window under the screen point that takes drops (it has XdndAware),
/// with the protocol version it speaks; 0 for none.
Window dropTargetAt(Display* display, const Atoms& atoms, int x, int y, unsigned long& version)
{
    const Window root = DefaultRootWindow(display);
    Window found = 0;
    Window current = root;
    for (int depth = 0; depth < kMaxWindowDepth; ++depth) {
        if (current != root) {
            const WindowProperty aware = readProperty(display, current, atoms.aware, XA_ATOM, 1);
            if (aware.type == XA_ATOM && !aware.words.empty()) {
                found = current;
                version = aware.words[0];
            }
        }
        int inX = 0;
        int inY = 0;
        Window child = 0;
        if (!XTranslateCoordinates(display, root, current, x, y, &inX, &inY, &child) || child == 0)
            break;
        current = child;
    }
    return found;
}

} // namespace

DropSource::DropSource(const std::string& text, int x, int y) : m_text(text), m_x(x), m_y(y)
{
    if (m_peer.connected())
        m_peer.startWorker([this] { run(); });
    else
        fail("no connection to the X server");
}

// The peer stops the drag, and closing its connection gives up the drag's selection.
DropSource::~DropSource() = default;

std::string DropSource::problem() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_problem;
}

void DropSource::fail(const std::string& problem)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_problem = problem;
    }
    m_finished = true;
}

void DropSource::run()
{
    Display* display = asDisplay(m_peer.display());
    const Window window = m_peer.window();
    const Atoms atoms(display);
    XSetSelectionOwner(display, atoms.selection, window, CurrentTime);
    if (XGetSelectionOwner(display, atoms.selection) != window)
        return fail("the drag's selection could not be taken");

    unsigned long version = 0;
    const Window target = dropTargetAt(display, atoms, m_x, m_y, version);
    if (target == 0)
        return fail("no window under the point takes drops");
    version = std::min(version, kXdndVersion);

    // Serves requests for the dragged text until the target's answer of `type` comes,
    // and reads its yes or no (bit 0 of its second item: the drag accepted, the drop
    // taken); false when it does not come in time or the source is stopped.
    const auto waitForAnswer = [&](Atom type, bool& yes) {
        const auto deadline = std::chrono::steady_clock::now() + kAnswerTimeout;
        const auto isTheAnswer = [&](const XEvent& event) {
            if (event.type != ClientMessage || event.xclient.message_type != type)
                return false;
            yes = (event.xclient.data.l[1] & 1) != 0;
            return true;
        };
        for (;;) {
            if (answerPendingRequests(display, m_text, atoms.offered, isTheAnswer))
                return true;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !m_peer.waitForInput(static_cast<int>(left.count())))
                return false;
        }
    };

    const long source = static_cast<long>(window);
    sendMessage(display, target, atoms.enter,
                {source, static_cast<long>(version << 24), static_cast<long>(atoms.offered[0]),
                 static_cast<long>(atoms.offered[1]), static_cast<long>(atoms.offered[2])});
    sendMessage(display, target, atoms.position,
                {source, 0, (static_cast<long>(m_x) << 16) | m_y, CurrentTime, static_cast<long>(atoms.copy)});
    bool accepts = false;
    if (!waitForAnswer(atoms.status, accepts))
        return fail("the window under the point did not answer the drag");
    if (!accepts) {
        sendMessage(display, target, atoms.leave, {source});
        return fail("the window under the point turned the drag down");
    }

    sendMessage(display, target, atoms.drop, {source, 0, CurrentTime});
    bool taken = false;
    if (!waitForAnswer(atoms.finished, taken))
        return fail("the window under the point did not finish the drop");
    m_taken = taken;
    m_finished = true;
}

} // namespace korvex_test
