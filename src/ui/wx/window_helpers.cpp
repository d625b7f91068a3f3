#include "ui/wx/window_helpers.hpp"

#include "ui/wx/list_heading.hpp"
#include "ui/wx/list_resize_handler.hpp"

#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

namespace {

const unsigned kPrimaryDisplay = 0;
/// Pause between two looks at the frame while the window manager puts it back.
const unsigned long kRestorePollMs = 5;

wxString headingText(const char* heading)
{
    if (heading == nullptr || *heading == '\0')
        return wxString(); // the lookup of "" would give a catalogue's header
    return wxGetTranslation(wxString::FromUTF8(heading));
}

/// The frame is on screen where the window manager last said it put it. While it
/// brings a frame back the manager may move it from its icon to its place without
/// saying so (openbox animates it); the toolkit keeps the place the manager last
/// reported, while the menu bar's screen position is asked of the X server now.
bool atItsPlace(wxFrame* frame)
{
    if (frame->IsIconized() || !frame->IsShownOnScreen())
        return false;
#ifdef __WXGTK__
    const wxMenuBar* menuBar = frame->GetMenuBar();
    if (menuBar == nullptr)
        return true;
    // The menu bar has no window of its own: its origin is the frame's inside corner,
    // which lies the manager's left and top decorations off the frame's position.
    const wxPoint now = menuBar->ClientToScreen(wxPoint(0, 0));
    const wxPoint reported =
        frame->GetPosition() + wxPoint(frame->m_decorSize.left, frame->m_decorSize.top);
    return now == reported;
#else
    return true;
#endif
}

} // namespace

void restoreBeforeBox(wxFrame* frame)
{
    if (frame == nullptr || !frame->IsIconized())
        return;
    frame->Iconize(false);
    // Outside a running event loop there is none to yield to: one is made for the wait.
    const wxEventLoopGuarantor loopForTheWait;
    wxStopWatch waited;
    while (!atItsPlace(frame) && waited.Time() < kRestoreWaitMs) {
        // Update sends the toolkit's requests to the X server and waits until it has
        // handled them, so the request to come back and the manager's answers move.
        frame->Update();
        // Only the toolkit's own events: a click or a key now must not start a command.
        wxEventLoopBase::GetActive()->YieldFor(wxEVT_CATEGORY_UI);
        if (!atItsPlace(frame))
            wxMilliSleep(kRestorePollMs);
    }
}

void createDialogWindow(wxDialog* dialog, wxWindow* parent, wxWindowID id, const wxString& caption,
                        const wxPoint& pos, const wxSize& size, long style)
{
    dialog->SetExtraStyle(dialog->GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    dialog->Create(parent, id, caption, pos, size, style);
}

void fitAndCentreDialog(wxDialog* dialog)
{
    if (wxSizer* sizer = dialog->GetSizer()) {
        sizer->Fit(dialog);
        sizer->SetSizeHints(dialog);
    }
    dialog->Centre(wxBOTH);
}

void widenSpinControls(wxDialog* dialog)
{
    bool widened = false;
    for (wxWindow* child : dialog->GetChildren()) {
        auto* spin = dynamic_cast<wxSpinCtrl*>(child);
        if (spin == nullptr)
            continue;
        const int needed = spin->GetBestSize().x;
        if (spin->GetSize().x >= needed)
            continue;
        spin->SetMinSize(wxSize(needed, spin->GetMinSize().y));
        widened = true;
    }
    if (widened)
        fitAndCentreDialog(dialog);
}

unsigned displayIndexAt(const wxPoint& point)
{
    const int index = wxDisplay::GetFromPoint(point);
    return index == wxNOT_FOUND ? kPrimaryDisplay : static_cast<unsigned>(index);
}

wxPoint centredPosition(const wxRect& display, const wxSize& window)
{
    // C++ integer division truncates toward zero, also for a negative spare room.
    return wxPoint(display.x + (display.width - window.x) / 2,
                   display.y + (display.height - window.y) / 2);
}

void centreOnMouseDisplay(wxWindow* window)
{
    if (window == nullptr)
        return;
    const wxDisplay display(displayIndexAt(wxGetMousePosition()));
    window->Move(centredPosition(display.GetGeometry(), window->GetSize()));
}

void insertListColumn(wxListCtrl* list, int column, const char* heading, int format)
{
    if (list == nullptr)
        return;
    wxListItem item;
    item.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_FORMAT | wxLIST_MASK_WIDTH);
    item.SetText(headingText(heading));
    item.SetAlign(static_cast<wxListColumnFormat>(format));
    item.SetWidth(kInitialListColumnWidth);
    list->InsertColumn(column, item);
}

void sizeListColumns(wxListCtrl* list, const char* sample0, const char* sample1,
                     const char* sample2, const char* sample3, const char* sample4,
                     const char* sample5, const char* sample6, const char* sample7,
                     const char* sample8, const char* sample9)
{
    sizeListColumns(list, {sample0, sample1, sample2, sample3, sample4, sample5, sample6, sample7, sample8, sample9});
}

void sizeListColumns(wxListCtrl* list, const std::vector<const char*>& samples)
{
    if (list == nullptr)
        return;
    const int columns = list->GetColumnCount();
    if (columns == 0)
        return;

    // The heading's text grows with the samples' text.
    fitListHeading(list);
    int sum = 0;
    bool autoSized = false;
    for (int i = 0; i < columns; ++i) {
        const char* sample = static_cast<std::size_t>(i) < samples.size() ? samples[static_cast<std::size_t>(i)] : nullptr;
        if (sample == nullptr) {
            list->SetColumnWidth(i, wxLIST_AUTOSIZE);
            autoSized = true;
            continue;
        }
        const int width = listSampleWidth(list, sample);
        list->SetColumnWidth(i, width);
        sum += width;
    }
    // A column sized by the toolkit has no known share of the width to hand out.
    if (autoSized)
        return;
    const int clientWidth = list->GetClientSize().x;
    if (sum < clientWidth)
        list->SetColumnWidth(columns - 1, list->GetColumnWidth(columns - 1) + clientWidth - sum);
}

int listSampleWidth(wxListCtrl* list, const char* sample)
{
    wxClientDC dc(list);
    return dc.GetTextExtent(wxString::FromUTF8(sample)).x;
}

ListResizeHandler* installListResizeHandler(wxListCtrl* list)
{
    if (list == nullptr)
        return nullptr;
    const int columns = list->GetColumnCount();
    const int minimum = columns > 0 ? list->GetColumnWidth(columns - 1) : 0;
    auto* handler = new ListResizeHandler(list, minimum);

    // A list has one size gatherer: an earlier handler's is let go.
    list->Disconnect(wxEVT_SIZE, wxSizeEventHandler(ListResizeHandler::onSize));

    list->Connect(wxID_ANY, wxEVT_SIZE, wxSizeEventHandler(ListResizeHandler::onSize),
                  nullptr, handler);
    list->Connect(wxID_ANY, wxEVT_LIST_INSERT_ITEM,
                  wxListEventHandler(ListResizeHandler::onItemCountChanged), nullptr, handler);
    list->Connect(wxID_ANY, wxEVT_LIST_DELETE_ITEM,
                  wxListEventHandler(ListResizeHandler::onItemCountChanged), nullptr, handler);
    list->Connect(wxID_ANY, wxEVT_LIST_DELETE_ALL_ITEMS,
                  wxListEventHandler(ListResizeHandler::onItemCountChanged), nullptr, handler);
    list->Connect(wxID_ANY, wxEVT_LIST_COL_END_DRAG,
                  wxListEventHandler(ListResizeHandler::onColumnEndDrag), nullptr, handler);
    list->Connect(wxID_ANY, wxEVT_DESTROY,
                  wxWindowDestroyEventHandler(ListResizeHandler::onDestroy), nullptr, handler);
    return handler;
}

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
