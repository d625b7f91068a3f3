#include "ui/wx/list_resize_handler.hpp"

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

ListResizeHandler::ListResizeHandler(wxListCtrl* servedList, int minimumWidth)
    : wxTimer(), list(servedList), minLastColumnWidth(minimumWidth)
{
}

ListResizeHandler::~ListResizeHandler()
{
    Stop();
}

void ListResizeHandler::Notify()
{
    resizeLastColumn();
}

void ListResizeHandler::onColumnEndDrag(wxListEvent& event)
{
    resizeLastColumn();
    event.Skip();
}

void ListResizeHandler::onItemCountChanged(wxListEvent& event)
{
    resizeLastColumn();
    event.Skip();
}

void ListResizeHandler::onSize(wxSizeEvent& event)
{
    // Starting a running timer restarts it: a burst of size events refits once.
    Start(kSizeSettleMs, wxTIMER_ONE_SHOT);
    event.Skip();
}

void ListResizeHandler::onDestroy(wxWindowDestroyEvent& event)
{
    event.Skip();
    // Only the list's own destruction ends the handler, not that of a window inside it.
    if (event.GetEventObject() == list)
        delete this;
}

void ListResizeHandler::resizeLastColumn()
{
    const int columns = list->GetColumnCount();
    if (columns == 0)
        return;
    int others = 0;
    for (int i = 0; i + 1 < columns; ++i)
        others += list->GetColumnWidth(i);
    int width = list->GetClientSize().x - others;
    if (width < minLastColumnWidth)
        width = minLastColumnWidth;
    list->SetColumnWidth(columns - 1, width);
}

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
