#include "ui/wx/transaction_dialog.hpp"

#include "data/timestamp.hpp"
#include "hexedit/hex_edit_ctrl.hpp"
#include "ui/wx/gui.hpp"
#include "ui/wx/message_boxes.hpp"
#include "ui/wx/shell.hpp"
#include "ui/wx/window_helpers.hpp"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <string>

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

namespace {

/// Modal result of Cancel and of the close box.
constexpr int kClosed = 0;

const wxSize kLabelSize(100, -1);
const wxSize kValueSize(200, -1);
const wxSize kViewerSize(550, 150);
constexpr int kBorder = 5;

/// Rows of the top column: the info grid, the MOSI section, the MISO section, the buttons.
/// The two byte sections share any extra height equally.
constexpr size_t kMosiRow = 1;
constexpr size_t kMisoRow = 2;
constexpr int kInfoRows = 3;
constexpr int kInfoColumns = 2;

/// A read-only viewer with the heading above it, both in a column of their own.
wxHexEditCtrl* addViewer(wxWindow* dialog, wxSizer* top, wxWindowID id, const wxString& heading)
{
    // No vertical alignment flag beside wxGROW: in a grid cell it would keep the
    // section at its minimum height instead of letting it take the row's extra height.
    auto* section = new wxBoxSizer(wxVERTICAL);
    top->Add(section, 0, wxGROW | wxALL, kBorder);

    auto* label = new wxStaticText(dialog, wxID_STATIC, heading);
    section->Add(label, 0, wxRIGHT | wxTOP | wxBOTTOM, kBorder);

    auto* viewer = new wxHexEditCtrl;
    viewer->Create(dialog, id, wxDefaultPosition, kViewerSize, wxSUNKEN_BORDER, wxDefaultValidator,
                   "panel");
    section->Add(viewer, 1, wxGROW | wxALL, 0);
    return viewer;
}

/// Shows a copy of bytes in the viewer; the history's record stays untouched.
void showBytes(wxHexEditCtrl* viewer, const std::string& bytes)
{
    viewer->DiscardPendingNibble();
    viewer->m_data = bytes;
    viewer->m_hasSelection = false;
    viewer->DataChanged();
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(_Transaction, wxDialog);

wxBEGIN_EVENT_TABLE(_Transaction, wxDialog)
    EVT_CLOSE(_Transaction::onClose)
    EVT_BUTTON(wxID_CANCEL, _Transaction::onCancel)
    EVT_BUTTON(_Transaction::ID_SAVE_MOSI, _Transaction::onSaveMosi)
    EVT_BUTTON(_Transaction::ID_SAVE_MISO, _Transaction::onSaveMiso)
wxEND_EVENT_TABLE()

_Transaction::_Transaction()
    : indexText(nullptr), timestampText(nullptr), lengthText(nullptr), mosiView(nullptr), misoView(nullptr)
{
}

_Transaction::_Transaction(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                           const wxSize& size, long style)
    : _Transaction()
{
    Create(parent, id, caption, pos, size, style);
}

_Transaction::~_Transaction() = default;

bool _Transaction::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                          const wxSize& size, long style)
{
    indexText = nullptr;
    timestampText = nullptr;
    lengthText = nullptr;
    mosiView = nullptr;
    misoView = nullptr;

    createDialogWindow(this, parent, id, caption, pos, size, style);
    CreateControls();
    textFitting.follow(this);
#ifdef __WXGTK__
    GTKConnectWidget("check-resize", TextFitting::layoutPassCallback());
#endif
    fitAndCentreDialog(this);

    mosiView->SetReadOnly(true);
    misoView->SetReadOnly(true);
    return true;
}

void _Transaction::CreateControls()
{
    // One column with a row per item; a grid declared with fewer rows than items
    // cannot hold them all.
    auto* top = new wxFlexGridSizer(0, 1, 0, 0);
    SetSizer(top);

    auto* info = new wxFlexGridSizer(kInfoRows, kInfoColumns, 0, 0);
    top->Add(info, 0, wxGROW | wxALL, 0);
    indexText = addInfoRow(info, _("Index"));
    timestampText = addInfoRow(info, _("Timestamp"));
    lengthText = addInfoRow(info, _("Length"));

    mosiView = addViewer(this, top, ID_MOSI_VIEW, _("MOSI (Master -> Slave)"));
    misoView = addViewer(this, top, ID_MISO_VIEW, _("MISO (Slave -> Master)"));
    // The sizer sizes an item by its minimum, not by its creation size: the viewers'
    // size is their minimum, and it widens to their columns where a larger text needs
    // more (the viewer's best size), so that the ASCII column always shows whole.
    textFitting.fit(mosiView, kViewerSize);
    textFitting.fit(misoView, kViewerSize);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttonRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    auto* cancelButton = new wxButton(this, wxID_CANCEL, _("&Cancel"));
    cancelButton->SetDefault();
    buttonRow->Add(cancelButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    auto* saveMosi = new wxButton(this, ID_SAVE_MOSI, _("Save M&OSI..."));
    buttonRow->Add(saveMosi, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    auto* saveMiso = new wxButton(this, ID_SAVE_MISO, _("Save M&ISO..."));
    buttonRow->Add(saveMiso, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);

    // Growable rows are declared once the rows exist.
    top->AddGrowableRow(kMosiRow);
    top->AddGrowableRow(kMisoRow);
    top->AddGrowableCol(0);
}

wxStaticText* _Transaction::addInfoRow(wxSizer* grid, const wxString& label)
{
    // The sizes hold the texts at the default text size; a text that needs more gets it.
    auto* caption = new wxStaticText(this, wxID_STATIC, label, wxDefaultPosition, kLabelSize);
    grid->Add(caption, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    textFitting.fit(caption, kLabelSize);
    auto* value = new wxStaticText(this, wxID_STATIC, wxEmptyString, wxDefaultPosition, kValueSize);
    grid->Add(value, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    textFitting.fit(value, kValueSize);
    return value;
}

void _Transaction::setRecord(const data::_::TransactionRecord& record)
{
    indexText->SetLabel(wxString::Format("%d", record.index));
    timestampText->SetLabel(wxString::FromUTF8(data::formatTimestamp(record.timestamp).c_str()));
    lengthText->SetLabel(std::to_string(record.mosi.size()) + "/" + std::to_string(record.miso.size()));
    textFitting.update();
    // Not yet shown, the dialog is centred for its new size, as its creation centred it.
    if (!IsShown())
        Centre(wxBOTH);
    showBytes(misoView, record.miso);
    showBytes(mosiView, record.mosi);
}

bool _Transaction::ShowToolTips() { return true; }

wxBitmap _Transaction::GetBitmapResource(const wxString&) { return wxNullBitmap; }

wxIcon _Transaction::GetIconResource(const wxString&) { return wxNullIcon; }

void _Transaction::onClose(wxCloseEvent&)
{
    // The dialog belongs to showTransactionDetails' scope: end the loop, never destroy.
    if (IsModal())
        EndModal(kClosed);
}

void _Transaction::onCancel(wxCommandEvent&)
{
    if (IsModal())
        EndModal(kClosed);
}

void _Transaction::onSaveMosi(wxCommandEvent&)
{
    saveDataDialog(this, mosiView->m_data);
}

void _Transaction::onSaveMiso(wxCommandEvent&)
{
    saveDataDialog(this, misoView->m_data);
}

void _Gui::showTransactionDetails(int index)
{
    // The caller passes a row of the log list; a stale row must not read past the history.
    if (index < 0 || static_cast<size_t>(index) >= transactionLog.size())
        return;

    _Transaction dialog(shell, _Transaction::ID_TRANSACTION_DIALOG, _("Transaction Details"),
                        wxDefaultPosition, wxDefaultSize, _Transaction::DIALOG_STYLE);
    dialog.setRecord(transactionLog[static_cast<size_t>(index)]);
    dialog.ShowModal();
}

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
