#include "ui/wx/minimum_over_decorations.hpp"

#include <wx/toplevel.h>

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

namespace {

/// The client side of one outer minimum side, or no minimum.
int clientSide(int outer, int room)
{
    return outer == wxDefaultCoord ? wxDefaultCoord : outer - room;
}

/// The outer side that holds a client side, or no minimum.
int outerSide(int client, int room)
{
    return client == wxDefaultCoord ? wxDefaultCoord : client + room;
}

} // namespace

void MinimumOverDecorations::adjust(const wxTopLevelWindow* window, int& minWidth, int& minHeight)
{
    const Decorations now = decorationsOf(window);
    // wx takes new decorations in first and then hands on the outer minimum it holds;
    // anything else that sets a minimum passes a new one, or the same with the same
    // decorations.
    const bool handedOn =
        m_seen && !(now == m_decorations) && wxSize(minWidth, minHeight) == window->GetMinSize();
    m_decorations = now;
    m_seen = true;
    // Outside the client area: the decorations and the menu bar.
    const wxSize room = window->GetSize() - window->GetClientSize();
    if (handedOn) {
        minWidth = outerSide(m_clientMinimum.x, room.x);
        minHeight = outerSide(m_clientMinimum.y, room.y);
        return;
    }
    m_clientMinimum = wxSize(clientSide(minWidth, room.x), clientSide(minHeight, room.y));
}

MinimumOverDecorations::Decorations MinimumOverDecorations::decorationsOf(const wxTopLevelWindow* window)
{
    Decorations room;
#ifdef __WXGTK__
    room.left = window->m_decorSize.left;
    room.right = window->m_decorSize.right;
    room.top = window->m_decorSize.top;
    room.bottom = window->m_decorSize.bottom;
#else
    (void)window;
#endif
    return room;
}

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
