#pragma once

#include "data/transaction_record.hpp"
#include "ui/wx/text_fitting.hpp"

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/icon.h>

class wxCloseEvent;
class wxCommandEvent;
class wxHexEditCtrl;
class wxSizer;
class wxStaticText;

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

/// The modal, resizable dialog that shows one transaction record: its index, time
/// stamp, byte counts and its MOSI and MISO bytes in two read-only hex viewers, each
/// of which can be saved as a data file. The record itself is never changed.
class _Transaction : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(_Transaction);
    wxDECLARE_EVENT_TABLE();

public:
    /// Window ids of the dialog, its two viewers and their save buttons.
    enum
    {
        ID_TRANSACTION_DIALOG = 30000,
        ID_MOSI_VIEW = 30001,
        ID_SAVE_MOSI = 30002,
        ID_MISO_VIEW = 30003,
        ID_SAVE_MISO = 30004
    };

    /// The style the view opens the dialog with: resizable, with a close box.
    static constexpr long DIALOG_STYLE = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX;

    _Transaction();
    _Transaction(wxWindow* parent, wxWindowID id, const wxString& caption,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = DIALOG_STYLE);
    ~_Transaction() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = DIALOG_STYLE);
    void CreateControls();

    /// Shows the record: index, time-stamp text, "mosi/miso" byte counts, and a copy
    /// of each byte string in its viewer.
    void setRecord(const data::_::TransactionRecord& record);

    static bool ShowToolTips();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    wxStaticText* indexText;
    wxStaticText* timestampText;
    wxStaticText* lengthText;
    wxHexEditCtrl* mosiView; ///< read-only viewer of the MOSI bytes
    wxHexEditCtrl* misoView; ///< read-only viewer of the MISO bytes

private:
    void onClose(wxCloseEvent& event);
    void onCancel(wxCommandEvent& event);
    void onSaveMosi(wxCommandEvent& event);
    void onSaveMiso(wxCommandEvent& event);

    /// Adds one "label  value" row to the info grid and returns the value text.
    wxStaticText* addInfoRow(wxSizer* grid, const wxString& label);

    /// The info texts sized for their texts, also when these or their size change.
    TextFitting textFitting;
};

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
