#pragma once

// Another X client that holds a text on the clipboard (or in the primary selection) of
// the test's X server (the one DISPLAY names) and offers it in exactly the targets it
// is given, as `xclip -t` offers one: "UTF8_STRING" alone (xclip's default), "STRING" alone, or both. It
// answers from a thread of its own on a connection of its own, so the program under
// test asks it across the X server as it asks any other program. Xlib stays out of
// this header (see x11_windows.hpp).

#include "x11_peer.hpp"

#include <string>
#include <vector>

namespace korvex_test {

class ClipboardOwner
{
public:
    /// Takes the selection named (CLIPBOARD, or PRIMARY: the text last selected, which a
    /// middle click pastes) with `text`, offered as each of `targets` (and, as every
    /// owner does, the list of them, TARGETS); owns() tells whether it took it.
    ClipboardOwner(const std::string& text, const std::vector<std::string>& targets,
                   const std::string& selection = "CLIPBOARD");
    /// Stops answering and gives the selection up.
    ~ClipboardOwner();
    ClipboardOwner(const ClipboardOwner&) = delete;
    ClipboardOwner& operator=(const ClipboardOwner&) = delete;

    /// True once the X server reports this client as the clipboard's owner.
    bool owns() const { return m_owns; }

private:
    void serve();

    std::string m_text;
    std::vector<std::string> m_targets;
    bool m_owns = false;
    X11Peer m_peer; // last: it stops the server before the text it serves goes
};

} // namespace korvex_test
