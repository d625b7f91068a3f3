#pragma once

#include "ui/wx/panel.hpp"
#include "ui/wx/text_fitting.hpp"

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/icon.h>

class wxButton;
class wxCommandEvent;
class wxCloseEvent;
class wxListCtrl;
class wxListEvent;
class wxStaticText;

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

class ListResizeHandler;

/// The modal dialog in which the user picks one of the attached adapters and opens it.
/// It reaches the view's device search, device array and connect request through
/// `gui`, which its creator sets before the first search. It never deletes itself.
class _Connect : public wxDialog, public _Panel
{
    wxDECLARE_DYNAMIC_CLASS(_Connect);
    wxDECLARE_EVENT_TABLE();

public:
    /// Window ids of the dialog and of its adapter list.
    enum
    {
        ID_CONNECT_DIALOG = 20000,
        ID_DEVICE_LIST = 20001
    };

    /// The style the view opens the dialog with: a caption with a close box, no resize border.
    static constexpr long DIALOG_STYLE = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX;

    _Connect();
    _Connect(wxWindow* parent, wxWindowID id, const wxString& caption,
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
             long style = DIALOG_STYLE);
    ~_Connect() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = DIALOG_STYLE);
    void CreateControls();

    /// Searches for adapters through the view and refills the list; row 0 is selected.
    /// A data::_::_Exception from the search passes to the caller, leaving the list
    /// empty, Open disabled, and the view's devices and the version text unchanged.
    void refreshDeviceList();
    /// Asks the model to open the adapter of the selected row and ends the dialog with
    /// that row; shows the open error box (and stays open) when the request fails.
    void openSelectedPort();
    /// Ends the dialog with -1; no request is made.
    void cancel();

    static bool ShowToolTips();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    wxStaticText* versionText; ///< the value of the "Software version:" line
    wxListCtrl* deviceList;    ///< one row per record of the view's devices, same order
    wxButton* openButton;      ///< "&Open", the default button; enabled only with rows

private:
    void onClose(wxCloseEvent& event);
    void onDeviceActivated(wxListEvent& event);
    void onOpen(wxCommandEvent& event);
    void onRefresh(wxCommandEvent& event);
    void onCancel(wxCommandEvent& event);

    /// The list and the texts sized for their texts, also when their size changes.
    TextFitting textFitting;
    /// Keeps the list's last column filling the list.
    ListResizeHandler* deviceListResizer = nullptr;
};

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
