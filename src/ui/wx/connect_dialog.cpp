#include "ui/wx/connect_dialog.hpp"

#include "data/exception.hpp"
#include "ui/wx/display_text.hpp"
#include "ui/wx/gui.hpp"
#include "ui/wx/list_colours.hpp"
#include "ui/wx/list_resize_handler.hpp"
#include "ui/wx/shell.hpp"
#include "ui/wx/window_helpers.hpp"

#include <wx/button.h>
#include <wx/font.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <vector>

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

namespace {

/// The version the "Software version:" line shows, the same after every search.
constexpr int kSoftwareVersionMajor = 3;
constexpr int kSoftwareVersionMinor = 6;

/// Modal results of the dialog: Cancel and the close box give -1; an open gives the row.
constexpr int kCancelled = -1;

/// The list's size at the default text size, where it shows the four adapters of a
/// usual desk without scrolling; at a larger text size it grows to show as many.
const wxSize kDeviceListSize(300, 120);
constexpr int kDeviceRowsShown = 4;
const wxSize kVersionSpacer(1, 5);
constexpr int kBorder = 5;
constexpr int kVersionFontPoints = 8;

constexpr int kPortColumn = 0;
constexpr int kFirmwareColumn = 1;
constexpr int kHardwareColumn = 2;
constexpr int kSerialColumn = 3;
/// The texts the columns are as wide as, one a column from the first.
const std::vector<const char*> kColumnSamples = {"-Port-", "-IN-USE-", "-IN-USE-", "VTxxxx-xxxxxx"};

/// "major.minor" of a version word, the minor as at least two digits: 0x0264 is "2.100".
wxString versionWordText(unsigned word)
{
    return wxString::Format("%d.%02d", static_cast<int>(word >> 8), static_cast<int>(word & 0xFF));
}

wxFont versionFont()
{
    return wxFont(kVersionFontPoints, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL,
                  false, "Sans");
}

void showErrorBox(wxWindow* parent, const wxString& message)
{
    wxMessageDialog box(parent, message, _("Error"), wxOK | wxICON_ERROR, wxDefaultPosition);
    box.ShowModal();
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(_Connect, wxDialog);

wxBEGIN_EVENT_TABLE(_Connect, wxDialog)
    EVT_CLOSE(_Connect::onClose)
    EVT_LIST_ITEM_ACTIVATED(_Connect::ID_DEVICE_LIST, _Connect::onDeviceActivated)
    EVT_BUTTON(wxID_OPEN, _Connect::onOpen)
    EVT_BUTTON(wxID_REFRESH, _Connect::onRefresh)
    EVT_BUTTON(wxID_CANCEL, _Connect::onCancel)
wxEND_EVENT_TABLE()

_Connect::_Connect() : versionText(nullptr), deviceList(nullptr), openButton(nullptr)
{}

_Connect::_Connect(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                   const wxSize& size, long style)
    : _Connect()
{
    Create(parent, id, caption, pos, size, style);
}

_Connect::~_Connect() = default;

bool _Connect::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                      const wxSize& size, long style)
{
    versionText = nullptr;
    deviceList = nullptr;
    openButton = nullptr;

    createDialogWindow(this, parent, id, caption, pos, size, style);
    CreateControls();
    textFitting.fitWith([this] {
        deviceList->SetMinSize(listSizeForText(deviceList, kColumnSamples, kDeviceRowsShown, kDeviceListSize));
    });
    textFitting.onTextSizeChanged([this] { refitListForText(deviceListResizer, kColumnSamples); });
    textFitting.follow(this);
#ifdef __WXGTK__
    GTKConnectWidget("check-resize", TextFitting::layoutPassCallback());
#endif
    fitAndCentreDialog(this);
    return true;
}

void _Connect::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* title = new wxStaticText(this, wxID_STATIC, _("Select Korvex SPI Host Adapter"));
    top->Add(title, 0, wxALIGN_LEFT | wxALL, kBorder);

    auto* versionRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(versionRow, 0, wxALIGN_LEFT | wxALL, kBorder);
    auto* versionLabel = new wxStaticText(this, wxID_STATIC, _("Software version:"));
    versionLabel->SetFont(versionFont());
    versionRow->Add(versionLabel, 0, wxALIGN_CENTER_VERTICAL, kBorder);
    versionRow->Add(kVersionSpacer.x, kVersionSpacer.y, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    versionText = new wxStaticText(this, wxID_STATIC, _("xx.xx"));
    versionText->SetFont(versionFont());
    versionRow->Add(versionText, 0, wxALIGN_CENTER_VERTICAL, kBorder);

    deviceList = new wxListCtrl(this, ID_DEVICE_LIST, wxDefaultPosition, kDeviceListSize,
                                wxLC_REPORT | wxLC_SINGLE_SEL | wxSUNKEN_BORDER);
    top->Add(deviceList, 0, wxGROW | wxALL, kBorder);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttonRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, kBorder);
    openButton = new wxButton(this, wxID_OPEN, _("&Open"));
    openButton->SetDefault();
    buttonRow->Add(openButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    auto* refreshButton = new wxButton(this, wxID_REFRESH, _("Refresh"));
    buttonRow->Add(refreshButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    auto* cancelButton = new wxButton(this, wxID_CANCEL, _("&Cancel"));
    buttonRow->Add(cancelButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);

    insertListColumn(deviceList, kPortColumn, "Port", wxLIST_FORMAT_LEFT);
    insertListColumn(deviceList, kFirmwareColumn, "FW", wxLIST_FORMAT_LEFT);
    insertListColumn(deviceList, kHardwareColumn, "HW", wxLIST_FORMAT_LEFT);
    insertListColumn(deviceList, kSerialColumn, "Serial Number", wxLIST_FORMAT_LEFT);
    sizeListColumns(deviceList, kColumnSamples);
    deviceListResizer = installListResizeHandler(deviceList);
    followSystemColours(deviceList);
}

void _Connect::refreshDeviceList()
{
    deviceList->DeleteAllItems();
    openButton->Disable();

    ui::_::_UserInterface::DeviceArray found;
    int count = gui->requestFindDevices(&found);
    if (!found)
        count = 0;
    gui->devices = found;

    for (int row = 0; row < count; ++row) {
        const data::_::_DataKorvexDevInfo& device = found[row];
        deviceList->InsertItem(row, wxString::Format("%d", static_cast<int>(device.port)));
        const wxString firmware = device.inUse ? _("IN USE") : versionWordText(device.firmwareVersion);
        const wxString hardware = device.inUse ? _("IN USE") : versionWordText(device.hardwareVersion);
        deviceList->SetItem(row, kFirmwareColumn, firmware);
        deviceList->SetItem(row, kHardwareColumn, hardware);
        deviceList->SetItem(row, kSerialColumn, displayText(device.serialNumber));
        if (row == 0) {
            const long state = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;
            deviceList->SetItemState(row, state, state);
        }
    }

    if (count > 0)
        openButton->Enable();
    deviceList->SetFocus();
    versionText->SetLabel(
        wxString::Format("%d.%02d", kSoftwareVersionMajor, kSoftwareVersionMinor));

    // The rows' height is known once there are rows: the list shows them all, and its
    // last column fills the width it has now, not only once its resizing settles.
    textFitting.update();
    deviceListResizer->resizeLastColumn();
    // Not yet shown, the dialog is fitted and centred for its new size, as its creation
    // did: the toolkit then fits it again as it shows it, once GTK measures the version
    // line in its own small font (until then it measures it in the dialog's font).
    if (!IsShown())
        fitAndCentreDialog(this);
}

void _Connect::openSelectedPort()
{
    // Enter on the list can raise both the row's activation and the default button;
    // once the dialog has ended, the second one must not open the port again.
    if (!IsModal())
        return;

    const long row = deviceList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (row < 0 || !gui->devices)
        return;

    const int port = gui->devices[row].port;
    try {
        gui->requestConnect(port);
    } catch (const data::_::_Exception&) {
        // The user learns which port failed; the model's own text adds nothing here.
        showErrorBox(this,
                     wxString::Format(_("Error opening port %d.\n\nClick refresh and try again."), port));
        return;
    }
    EndModal(static_cast<int>(row));
}

void _Connect::cancel()
{
    if (IsModal())
        EndModal(kCancelled);
}

bool _Connect::ShowToolTips() { return true; }

wxBitmap _Connect::GetBitmapResource(const wxString&) { return wxNullBitmap; }

wxIcon _Connect::GetIconResource(const wxString&) { return wxNullIcon; }

void _Connect::onClose(wxCloseEvent&)
{
    // The dialog belongs to showConnectDialog's scope: end the loop, never destroy.
    cancel();
}

void _Connect::onDeviceActivated(wxListEvent&) { openSelectedPort(); }

void _Connect::onOpen(wxCommandEvent&) { openSelectedPort(); }

void _Connect::onRefresh(wxCommandEvent&)
{
    try {
        refreshDeviceList();
    } catch (const data::_::_Exception& error) {
        showErrorBox(this, wxString::Format(_("Critical error refreshing list:\n\n%s"), displayText(error.message)));
    }
}

void _Connect::onCancel(wxCommandEvent&) { cancel(); }

void _Gui::showConnectDialog()
{
    _Connect dialog(shell, _Connect::ID_CONNECT_DIALOG, _("Connection"), wxDefaultPosition,
                    wxDefaultSize, _Connect::DIALOG_STYLE);
    dialog.gui = this;
    try {
        dialog.refreshDeviceList();
    } catch (const data::_::_Exception& error) {
        showErrorBox(shell, wxString::Format(_("Critical error:\n\n%s"), displayText(error.message)));
        return;
    }
    dialog.ShowModal();
}

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
