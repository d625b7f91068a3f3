#pragma once

#include <wx/defs.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>

class wxDialog;
class wxFrame;
class wxListCtrl;
class wxWindow;

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

class ListResizeHandler;

/// Moves the top-level window to the centre of the display that holds the mouse
/// pointer (the primary display when the pointer is on none); its size is unchanged.
void centreOnMouseDisplay(wxWindow* window);

/// The display that holds `point`: its index, or 0 (the primary display) when the
/// point lies on no display.
unsigned displayIndexAt(const wxPoint& point);

/// Where a window of full size `window` goes to be centred on `display`: each half
/// of the spare room is an integer division truncated toward zero, so a window larger
/// than the display gets a negative offset.
wxPoint centredPosition(const wxRect& display, const wxSize& window);

/// The longest a window manager may take to put a minimised frame back on screen
/// before a box is shown over it anyway.
const long kRestoreWaitMs = 2000;

/// Brings a minimised frame back before a box is shown over it, and returns once the
/// window manager has put it back where it was (or after kRestoreWaitMs): a box shown
/// while the frame is still minimised, or while the window manager still moves it
/// back, is placed where the frame was at that moment, away from it. Events other
/// than user input are handled meanwhile. A frame that is not minimised is left alone.
void restoreBeforeBox(wxFrame* frame);

/// Creates the dialog's own window, with the command events of its controls kept
/// inside the dialog so that none reaches the main frame.
void createDialogWindow(wxDialog* dialog, wxWindow* parent, wxWindowID id, const wxString& caption,
                        const wxPoint& pos, const wxSize& size, long style);

/// Once the controls are made: the dialog takes the size its sizer needs, that size
/// is also its smallest, and it is centred. A dialog without a sizer is only centred.
void fitAndCentreDialog(wxDialog* dialog);

/// Widens every spin control among the dialog's children that is narrower than the
/// toolkit needs to show its text and both buttons (GTK gives the toolkit's number
/// dialog too narrow a field), then fits and centres the dialog again.
void widenSpinControls(wxDialog* dialog);

/// The width every column starts with.
const int kInitialListColumnWidth = 50;

/// Inserts a report-list column at position `column` with the heading (through the
/// translation lookup; null gives the empty text), the alignment `format`
/// (wxLIST_FORMAT_LEFT, _RIGHT or _CENTRE) and the width 50.
void insertListColumn(wxListCtrl* list, int column, const char* heading, int format);

/// Sets each column's width to the width of its sample text (one per column from the
/// first), then gives the rest of the client width to the last column. A column with
/// a null sample, or without one (the eleventh and later), is sized automatically, and
/// then no column is widened. The heading gets the height of one made now (see
/// fitListHeading). A null list does nothing.
void sizeListColumns(wxListCtrl* list,
                     const char* sample0 = nullptr, const char* sample1 = nullptr,
                     const char* sample2 = nullptr, const char* sample3 = nullptr,
                     const char* sample4 = nullptr, const char* sample5 = nullptr,
                     const char* sample6 = nullptr, const char* sample7 = nullptr,
                     const char* sample8 = nullptr, const char* sample9 = nullptr);

/// The same with the samples in a list, one a column from the first: a column past its
/// end, or with a null sample, is sized automatically.
void sizeListColumns(wxListCtrl* list, const std::vector<const char*>& samples);

/// The width of a sample text as sizeListColumns measures it for a column of the list.
int listSampleWidth(wxListCtrl* list, const char* sample);

/// Keeps the list's last column filling its client width from now on, never narrower
/// than it is now (see ListResizeHandler). The handler belongs to the list and dies
/// with it; the pointer is returned only so a caller may watch it (null for a null
/// list, which does nothing).
ListResizeHandler* installListResizeHandler(wxListCtrl* list);

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
