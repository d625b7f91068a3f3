#pragma once

#include <wx/listctrl.h>
#include <wx/timer.h>

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

/// Keeps the last column of one report list filling the list's client width while
/// the list is resized, filled, emptied or its columns dragged. Row changes and the
/// end of a column drag refit at once; a burst of size events refits once, 200 ms
/// after the last one (the timer notifies the object itself). Created by
/// installListResizeHandler; deletes itself when its list is destroyed.
class ListResizeHandler : public wxTimer
{
public:
    /// How long after the last size event the last column is refitted.
    static const int kSizeSettleMs = 200;

    ListResizeHandler(wxListCtrl* list, int minLastColumnWidth);
    ~ListResizeHandler() override;

    void Notify() override;

    void onColumnEndDrag(wxListEvent& event);
    void onItemCountChanged(wxListEvent& event);
    void onSize(wxSizeEvent& event);
    void onDestroy(wxWindowDestroyEvent& event);

    /// Sets the last column to the client width left by the other columns, but never
    /// narrower than `minLastColumnWidth`. A list without columns is left alone.
    void resizeLastColumn();

    /// The list it serves.
    wxListCtrl* list;
    /// The last column's width at installation; the last column never gets narrower.
    int minLastColumnWidth;
};

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
