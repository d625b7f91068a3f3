// The main frame's construction: menus, the panel with every control and sizer,
// the status bar, the run-time connections and the log list's columns.

#include "ui/wx/shell.hpp"

#include "hexedit/hex_edit_ctrl.hpp"
#include "resources/pictures.hpp"
#include "ui/wx/list_colours.hpp"
#include "ui/wx/shell_ids.hpp"
#include "ui/wx/window_helpers.hpp"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

// Registers _Shell with the wx run-time class information as a kind of wxFrame, so wx type checks
// and casts recognise it.
wxIMPLEMENT_CLASS(_Shell, wxFrame);

namespace {

/// Bold 10-point sans-serif for the three section captions.
wxFont sectionCaptionFont()
{
    return wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, wxT("Sans"));
}

/// A section's title row: the bold caption, then a line that takes the rest of the width.
void addSectionTitle(wxWindow* parent, wxSizer* section, const wxString& caption)
{
    wxBoxSizer* titleRow = new wxBoxSizer(wxHORIZONTAL);
    // Proportion 0 in the vertical section box, but wxGROW stretches the title row across the
    // section's full width.
    section->Add(titleRow, 0, wxGROW | wxALL, 0);
    wxStaticText* text = new wxStaticText(parent, wxID_STATIC, caption, wxDefaultPosition, wxDefaultSize, 0);
    text->SetFont(sectionCaptionFont());
    // Bottom alignment seats the caption on the row's lower edge; the line beside it is centred
    // instead.
    titleRow->Add(text, 0, wxALIGN_BOTTOM | wxALL, 3);
    wxStaticLine* line = new wxStaticLine(parent, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL);
    // Proportion 1 gives the line all the width the caption leaves over, so the rule runs from the
    // caption to the section's right edge.
    titleRow->Add(line, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, 5);
}

// Each text is translated when the list is built, and the order is kept, so an entry's index is
// its position in the call.
wxArrayString choices(std::initializer_list<const char*> texts)
{
    wxArrayString list;
    for (const char* text : texts)
        list.Add(wxGetTranslation(text));
    return list;
}

// Index i holds the key for SPI mode i; they are passed untranslated and go through choices().
const char* const kModeNames[] = {"Mode 0", "Mode 1", "Mode 2", "Mode 3"};

} // namespace

// For two-step creation: only resets the members, and Create must follow before the frame is used.
_Shell::_Shell()
{
    nullControlMembers();
}

_Shell::_Shell(wxWindow* parent, wxWindowID id, const wxString& caption,
               const wxPoint& pos, const wxSize& size, long style)
{
    nullControlMembers();
    Create(parent, id, caption, pos, size, style);
}

// Every control pointer is set to null and the bit-rate state to its start, so none holds an
// indeterminate value before CreateControls assigns it.
void _Shell::nullControlMembers()
{
    mainPanel = nullptr;
    topRowSizer = nullptr;
    connectButton = nullptr;
    disconnectButton = nullptr;
    modeChoice = nullptr;
    bitrateCombo = nullptr;
    bitrateEnterButton = nullptr;
    bitrateResetButton = nullptr;
    bitorderRadio = nullptr;
    spiModePicture = nullptr;
    ssPolarityRadio = nullptr;
    ss0Check = nullptr;
    ss1Check = nullptr;
    ss2Check = nullptr;
    outputEnableCheck = nullptr;
    targetPowerCheck = nullptr;
    sendButton = nullptr;
    expectedLabel = nullptr;
    expectedText = nullptr;
    allBytesCheck = nullptr;
    delayLabel = nullptr;
    delayText = nullptr;
    delayUnitChoice = nullptr;
    mosiEditor = nullptr;
    logList = nullptr;
    clearLogButton = nullptr;
    detailsButton = nullptr;
    saveLogButton = nullptr;
    statusBar = nullptr;
    connectMenuItem = nullptr;
    disconnectMenuItem = nullptr;
    logListResizer = nullptr;
    // Stands until the model reports a bit rate; it does not come from the combo box's text.
    bitrateKhz = shell_limit::initialBitrateKhz;
    bitrateEditPending = false;
}

bool _Shell::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                    const wxPoint& pos, const wxSize& size, long style)
{
    // Repeated here so that a Create called after the default constructor also starts from null
    // controls.
    nullControlMembers();
    // The frame window must exist first: CreateControls makes it the parent of the menu bar, panel
    // and status bar.
    wxFrame::Create(parent, id, caption, pos, size, style, wxT("frame"));
    CreateControls();
    followTextSize();
    // Once every control is in place, this sets the frame's minimum size from what its sizer needs
    // and fits the frame to it; the call passes through DoSetSizeHints below.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    setFrameIcon(this);
    bitrateKhz = shell_limit::initialBitrateKhz;
    bitrateEditPending = false;
    return true;
}

// Every size-hint call on the frame, including the one in Create, comes here:
// minimumOverDecorations adjusts the minimum width and height before wxFrame applies the hints.
void _Shell::DoSetSizeHints(int minW, int minH, int maxW, int maxH, int incW, int incH)
{
    minimumOverDecorations.adjust(this, minW, minH);
    wxFrame::DoSetSizeHints(minW, minH, maxW, maxH, incW, incH);
}

// CreateControls reads this once; when it returns false, none of the tooltips are set.
bool _Shell::ShowToolTips()
{
    return true;
}

// Bitmaps are looked up by file-style name, such as "spi_mode0.xpm", through shellPicture.
wxBitmap _Shell::GetBitmapResource(const wxString& name)
{
    return shellPicture(name);
}

// Returns no icon for any name; Create sets the frame's icon through setFrameIcon instead.
wxIcon _Shell::GetIconResource(const wxString& /*name*/)
{
    return wxNullIcon;
}

void _Shell::CreateControls()
{
    // Step 1: the menu bar.
    wxMenuBar* menuBar = new wxMenuBar;
    wxMenu* fileMenu = new wxMenu;
    // The text after the tab is the accelerator. The id is the shell_id value that the frame's
    // handlers are bound to.
    fileMenu->Append(shell_id::menuConnect, _("&Connect...\tCtrl+O"), wxEmptyString, wxITEM_NORMAL);
    fileMenu->Append(shell_id::menuDisconnect, _("&Disconnect\tCtrl+D"), wxEmptyString, wxITEM_NORMAL);
    fileMenu->AppendSeparator();
    fileMenu->Append(shell_id::menuQuit, _("&Quit\tCtrl+Q"), wxEmptyString, wxITEM_NORMAL);
    menuBar->Append(fileMenu, _("&File"));
    wxMenu* helpMenu = new wxMenu;
    helpMenu->Append(shell_id::menuManual, _("&Manual\tF1"), wxEmptyString, wxITEM_NORMAL);
    helpMenu->Append(shell_id::menuDatasheet, _("&Datasheet\tF2"), wxEmptyString, wxITEM_NORMAL);
    helpMenu->Append(shell_id::menuWebsite, _("&Vantrel Website\tF3"), wxEmptyString, wxITEM_NORMAL);
    helpMenu->AppendSeparator();
    helpMenu->Append(shell_id::menuAbout, _("&About..."), wxEmptyString, wxITEM_NORMAL);
    menuBar->Append(helpMenu, _("&Help"));
    SetMenuBar(menuBar);

    // Step 2: the frame's sizer and the one panel.
    wxBoxSizer* frameSizer = new wxBoxSizer(wxVERTICAL);
    // Set before the panel is added; the status bar is appended to this same sizer in step 4,
    // below the panel.
    SetSizer(frameSizer);
    mainPanel = new wxPanel(this, shell_id::mainPanel, wxDefaultPosition, wxDefaultSize,
                            wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    // Proportion 1 gives the panel all the height the status bar leaves.
    frameSizer->Add(mainPanel, 1, wxGROW | wxALL, 0);

    // Step 3: the panel's layout; creation order is also the tab order.
    const bool tips = ShowToolTips();
    wxWindow* const p = mainPanel;

    // Two rows in one column: row 0 is the button and logo row, and row 1 holds the sections and
    // is the only row that grows. Column 0 grows with the frame's width.
    wxFlexGridSizer* panelSizer = new wxFlexGridSizer(2, 1, 0, 0);
    panelSizer->AddGrowableRow(1, 0);
    panelSizer->AddGrowableCol(0, 0);
    mainPanel->SetSizer(panelSizer);

    // Top row: Connect, Disconnect and the logo at the right end.
    topRowSizer = new wxFlexGridSizer(1, 4, 0, 0);
    topRowSizer->AddGrowableCol(2, 0);
    panelSizer->Add(topRowSizer, 0, wxGROW | wxALL, 5);

    connectButton = new wxButton(p, shell_id::connectButton, _("Connect..."), wxDefaultPosition, wxDefaultSize, 0);
    topRowSizer->Add(connectButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, 5);
    disconnectButton = new wxButton(p, shell_id::disconnectButton, _("Disconnect"), wxDefaultPosition, wxDefaultSize, 0);
    disconnectButton->Enable(false);
    topRowSizer->Add(disconnectButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL, 5);

    wxBoxSizer* logoSizer = new wxBoxSizer(wxVERTICAL);
    topRowSizer->Add(logoSizer, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 0);
    // A 5×4 spacer above the logo lowers it by 4 pixels against the buttons.
    logoSizer->Add(5, 4, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 0);
    wxStaticBitmap* logo = new wxStaticBitmap(p, wxID_STATIC, GetBitmapResource(wxT("vantrel.xpm")),
                                              wxDefaultPosition, wxSize(200, 41), wxNO_BORDER);
    logoSizer->Add(logo, 0, wxALIGN_RIGHT | wxALL, 0);

    // The three sections; rows 1 and 2 (editor and log) share the extra height.
    // A section fills its cell both ways: since wx 3.1 a vertical alignment flag
    // would override wxGROW vertically and keep the editor and the list from growing.
    wxFlexGridSizer* sectionsSizer = new wxFlexGridSizer(4, 1, 10, 0);
    sectionsSizer->AddGrowableRow(1, 0);
    sectionsSizer->AddGrowableRow(2, 0);
    sectionsSizer->AddGrowableCol(0, 0);
    panelSizer->Add(sectionsSizer, 0, wxGROW | wxALL, 0);

    // SPI Control.
    wxBoxSizer* spiSection = new wxBoxSizer(wxVERTICAL);
    sectionsSizer->Add(spiSection, 0, wxGROW | wxALL, 0);
    addSectionTitle(p, spiSection, _("SPI Control"));

    wxBoxSizer* spiRow = new wxBoxSizer(wxHORIZONTAL);
    // Without wxGROW, the row keeps its natural width and stays at the left.
    spiSection->Add(spiRow, 0, wxALL, 0);

    wxBoxSizer* modeColumn = new wxBoxSizer(wxVERTICAL);
    spiRow->Add(modeColumn, 0, wxALL, 0);
    // The width is fixed and the height is the default (-1). Entry i selects SPI mode i.
    modeChoice = new wxChoice(p, shell_id::modeChoice, wxDefaultPosition,
                              wxSize(shell_limit::modeChoiceWidth, -1),
                              choices({kModeNames[0], kModeNames[1], kModeNames[2], kModeNames[3]}), 0);
    // This matches because choices() translated the same key, so the selection holds in any
    // language.
    modeChoice->SetStringSelection(_("Mode 0"));
    modeColumn->Add(modeChoice, 0, wxALL, 5);
    modeColumn->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    wxBoxSizer* bitrateRow = new wxBoxSizer(wxHORIZONTAL);
    modeColumn->Add(bitrateRow, 0, wxALL, 0);
    // Editable drop-down; Enter in its text must reach commitBitrate, which GTK
    // raises only with wxTE_PROCESS_ENTER.
    bitrateCombo = new wxComboBox(p, shell_id::bitrateCombo, _("100 kHz"), wxDefaultPosition,
                                  wxSize(shell_limit::bitrateComboWidth, -1),
                                  choices({"100 kHz", "200 kHz", "400 kHz", "800 kHz", "1000 kHz", "2000 kHz",
                                           "4000 kHz", "8000 kHz", "16000 kHz", "20000 kHz", "25000 kHz",
                                           "32000 kHz", "40000 kHz", "48000 kHz", "50000 kHz"}),
                                  wxTE_PROCESS_ENTER);
    bitrateCombo->SetStringSelection(_("100 kHz"));
    bitrateRow->Add(bitrateCombo, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    bitrateRow->Add(1, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 0);
    // The bitmap for the disabled state is set separately, so the button shows the off picture
    // while disabled. Both bit-rate buttons start disabled.
    bitrateEnterButton = new wxBitmapButton(p, shell_id::bitrateEnterButton,
                                            GetBitmapResource(wxT("rate_enter_on.xpm")),
                                            wxDefaultPosition, wxDefaultSize, wxNO_BORDER);
    bitrateEnterButton->SetBitmapDisabled(GetBitmapResource(wxT("rate_enter_off.xpm")));
    bitrateEnterButton->Enable(false);
    bitrateRow->Add(bitrateEnterButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 0);
    bitrateRow->Add(2, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 0);
    bitrateResetButton = new wxBitmapButton(p, shell_id::bitrateResetButton,
                                            GetBitmapResource(wxT("rate_reset_on.xpm")),
                                            wxDefaultPosition, wxDefaultSize, wxNO_BORDER);
    bitrateResetButton->SetBitmapDisabled(GetBitmapResource(wxT("rate_reset_off.xpm")));
    bitrateResetButton->Enable(false);
    bitrateRow->Add(bitrateResetButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 0);
    bitrateRow->Add(3, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // A single column stacks MSB above LSB; selection 0 is MSB.
    bitorderRadio = new wxRadioBox(p, shell_id::bitorderRadio, _("Bit Order"), wxDefaultPosition, wxDefaultSize,
                                   choices({"MSB", "LSB"}), 1, wxRA_SPECIFY_COLS);
    bitorderRadio->SetSelection(0);
    modeColumn->Add(bitorderRadio, 0, wxALL, 5);

    wxBoxSizer* pictureColumn = new wxBoxSizer(wxVERTICAL);
    spiRow->Add(pictureColumn, 0, wxALIGN_CENTER_VERTICAL | wxALL, 0);
    // Starts on the mode 0 picture to match the initial Mode 0 selection, at a fixed 100×100 size.
    spiModePicture = new wxStaticBitmap(p, wxID_STATIC, GetBitmapResource(wxT("spi_mode0.xpm")),
                                        wxDefaultPosition, wxSize(100, 100), wxSIMPLE_BORDER);
    if (tips)
        spiModePicture->SetToolTip(_("SCK Polarity with indicated sampling edge."));
    pictureColumn->Add(spiModePicture, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    wxStaticText* sckCaption = new wxStaticText(p, wxID_STATIC, _("SCK Polarity"), wxDefaultPosition, wxDefaultSize, 0);
    pictureColumn->Add(sckCaption, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    spiRow->Add(10, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxStaticLine* divider = new wxStaticLine(p, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL);
    // wxGROW stretches the vertical line over the full height of spiRow, dividing the picture from
    // the slave-select column.
    spiRow->Add(divider, 0, wxGROW | wxALL, 5);
    spiRow->Add(10, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    wxBoxSizer* ssColumn = new wxBoxSizer(wxVERTICAL);
    spiRow->Add(ssColumn, 0, wxALL, 0);
    // A single row sets Active Low and Active High side by side; selection 0 is Active Low.
    ssPolarityRadio = new wxRadioBox(p, shell_id::ssPolarityRadio, _("SS Polarity"), wxDefaultPosition,
                                     wxDefaultSize, choices({"Active Low", "Active High"}), 1, wxRA_SPECIFY_ROWS);
    ssPolarityRadio->SetSelection(0);
    ssColumn->Add(ssPolarityRadio, 0, wxALL, 5);
    ssColumn->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 0);

    wxBoxSizer* ssRow = new wxBoxSizer(wxHORIZONTAL);
    ssColumn->Add(ssRow, 0, wxALL, 0);
    // Only SS0 starts checked.
    ss0Check = new wxCheckBox(p, shell_id::ss0Check, _("SS0"), wxDefaultPosition, wxDefaultSize, 0);
    ss0Check->SetValue(true);
    ssRow->Add(ss0Check, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    ss1Check = new wxCheckBox(p, shell_id::ss1Check, _("SS1"), wxDefaultPosition, wxDefaultSize, 0);
    ss1Check->SetValue(false);
    ssRow->Add(ss1Check, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    ss2Check = new wxCheckBox(p, shell_id::ss2Check, _("SS2"), wxDefaultPosition, wxDefaultSize, 0);
    ss2Check->SetValue(false);
    ssRow->Add(ss2Check, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    ssColumn->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    wxBoxSizer* outputRow = new wxBoxSizer(wxHORIZONTAL);
    ssColumn->Add(outputRow, 0, wxALL, 0);
    // The ampersand marks O as the mnemonic; Target Power uses T the same way.
    outputEnableCheck = new wxCheckBox(p, shell_id::outputEnableCheck, _("&Output Enable"), wxDefaultPosition,
                                       wxDefaultSize, 0);
    outputEnableCheck->SetValue(true);
    outputRow->Add(outputEnableCheck, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    targetPowerCheck = new wxCheckBox(p, shell_id::targetPowerCheck, _("&Target Power"), wxDefaultPosition,
                                      wxDefaultSize, 0);
    targetPowerCheck->SetValue(false);
    outputRow->Add(targetPowerCheck, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // MOSI Message.
    wxBoxSizer* mosiSection = new wxBoxSizer(wxVERTICAL);
    sectionsSizer->Add(mosiSection, 0, wxGROW | wxALL, 0);
    addSectionTitle(p, mosiSection, _("MOSI Message"));

    wxBoxSizer* mosiControlRow = new wxBoxSizer(wxHORIZONTAL);
    mosiSection->Add(mosiControlRow, 0, wxALL, 0);
    sendButton = new wxButton(p, shell_id::sendButton, _("&Send"), wxDefaultPosition, wxDefaultSize, 0);
    mosiControlRow->Add(sendButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    mosiControlRow->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The label starts disabled together with its field; All Bytes starts checked.
    expectedLabel = new wxStaticText(p, wxID_STATIC, _("Expected"), wxDefaultPosition, wxDefaultSize, 0);
    expectedLabel->Enable(false);
    mosiControlRow->Add(expectedLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    expectedText = new wxTextCtrl(p, shell_id::expectedText, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                  wxTE_PROCESS_ENTER | wxTE_RIGHT);
    if (tips)
        expectedText->SetToolTip(_("The number of bytes expected.\nPast this number, bytes will be ignored."));
    expectedText->Enable(false);
    mosiControlRow->Add(expectedText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    allBytesCheck = new wxCheckBox(p, shell_id::allBytesCheck, _("All Bytes"), wxDefaultPosition, wxDefaultSize, 0);
    allBytesCheck->SetValue(true);
    if (tips)
        allBytesCheck->SetToolTip(_("Receive all bytes regardless\nof the value of the input field."));
    mosiControlRow->Add(allBytesCheck, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    mosiControlRow->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    delayLabel = new wxStaticText(p, wxID_STATIC, _("Delay"), wxDefaultPosition, wxDefaultSize, 0);
    delayLabel->Enable(false);
    mosiControlRow->Add(delayLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    delayText = new wxTextCtrl(p, shell_id::delayText, _("0"), wxDefaultPosition,
                               wxSize(shell_limit::delayTextWidth, -1), wxTE_PROCESS_ENTER | wxTE_RIGHT);
    // Caps the field at 4 characters, so "9999" is the largest whole number that can be typed.
    delayText->SetMaxLength(shell_limit::delayTextMaxLength);
    if (tips)
        delayText->SetToolTip(_("Amount of delay to insert between: the slave select assertion to the first "
                                "byte, between each byte, and the last byte to slave select deassertion.  "
                                "The delay value is rounded up to the nearest 8 cycle clock boundary."));
    // The delay field, its label and its unit choice all start disabled.
    delayText->Enable(false);
    mosiControlRow->Add(delayText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    delayUnitChoice = new wxChoice(p, shell_id::delayUnitChoice, wxDefaultPosition, wxDefaultSize,
                                   choices({"cycles", "ns", "us", "ms"}), 0);
    // The unit starts at ns, entry 1 of the list.
    delayUnitChoice->SetStringSelection(_("ns"));
    if (tips)
        delayUnitChoice->SetToolTip(_("Change the unit of delay."));
    delayUnitChoice->Enable(false);
    mosiControlRow->Add(delayUnitChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // Created in two steps: the bare object first, then Create with the parent, a 600×100 initial
    // size and the window name "panel".
    mosiEditor = new wxHexEditCtrl;
    mosiEditor->Create(p, shell_id::mosiEditor, wxDefaultPosition, wxSize(600, 100), wxSUNKEN_BORDER,
                       wxDefaultValidator, wxT("panel"));
    // Proportion 1 in the vertical section box lets the editor take the section's extra height,
    // and wxGROW lets it take the full width.
    mosiSection->Add(mosiEditor, 1, wxGROW | wxALL, 5);

    wxBoxSizer* mosiButtonRow = new wxBoxSizer(wxHORIZONTAL);
    mosiSection->Add(mosiButtonRow, 0, wxALL, 0);
    // A table of the four editor buttons: an id and an untranslated label, translated when each
    // button is created. No member keeps these buttons, so they are known only by their ids.
    const struct
    {
        int id;
        const char* label;
    } editorButtons[] = {
        {shell_id::clearDataButton, "Cl&ear"},
        {shell_id::insertZerosButton, "&Zeros..."},
        {shell_id::insertDataButton, "&Insert..."},
        {shell_id::saveDataButton, "S&ave..."},
    };
    for (const auto& button : editorButtons)
        mosiButtonRow->Add(new wxButton(p, button.id, wxGetTranslation(button.label), wxDefaultPosition,
                                        wxDefaultSize, 0),
                           0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // Transaction Log.
    wxBoxSizer* logSection = new wxBoxSizer(wxVERTICAL);
    sectionsSizer->Add(logSection, 0, wxGROW | wxALL, 0);
    addSectionTitle(p, logSection, _("Transaction Log"));
    // Report mode with single selection; the columns are added in step 6.
    logList = new wxListCtrl(p, shell_id::logList, wxDefaultPosition, wxSize(100, 100),
                             wxLC_REPORT | wxLC_SINGLE_SEL | wxSUNKEN_BORDER);
    logSection->Add(logList, 1, wxGROW | wxALL, 5);

    wxBoxSizer* logButtonRow = new wxBoxSizer(wxHORIZONTAL);
    logSection->Add(logButtonRow, 0, wxALL, 0);
    clearLogButton = new wxButton(p, shell_id::clearLogButton, _("Clea&r"), wxDefaultPosition, wxDefaultSize, 0);
    clearLogButton->Enable(false);
    logButtonRow->Add(clearLogButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    detailsButton = new wxButton(p, shell_id::detailsButton, _("&Details..."), wxDefaultPosition, wxDefaultSize, 0);
    detailsButton->Enable(false);
    logButtonRow->Add(detailsButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    saveLogButton = new wxButton(p, shell_id::saveLogButton, _("Save Lo&g..."), wxDefaultPosition, wxDefaultSize, 0);
    saveLogButton->Enable(false);
    logButtonRow->Add(saveLogButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // Fills the fourth row that the sections sizer was declared with.
    sectionsSizer->Add(1, 1, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL, 0);

    // Step 4: the status bar, laid out under the panel by the frame's sizer.
    statusBar = new wxStatusBar(this, shell_id::statusBar, wxST_SIZEGRIP | wxNO_BORDER);
    statusBar->SetFieldsCount(3);
    // The first field takes whatever width is left (-1); the others get fixed widths for the
    // serial number and port.
    const int statusWidths[3] = {-1, shell_limit::statusFieldSerialWidth, shell_limit::statusFieldPortWidth};
    statusBar->SetStatusWidths(3, statusWidths);
    frameSizer->Add(statusBar, 0, wxGROW | wxBOTTOM, 0);

    // Steps 5 to 7: run-time connections, the log columns, the menu items.
    connectRuntimeEvents();

    // The column order 0 to 3 must match the samples in shell_text::logColumnSamples, which
    // sizeListColumns applies by position.
    insertListColumn(logList, 0, "Index", wxLIST_FORMAT_LEFT);
    insertListColumn(logList, 1, "Timestamp", wxLIST_FORMAT_LEFT);
    insertListColumn(logList, 2, "Length", wxLIST_FORMAT_LEFT);
    insertListColumn(logList, 3, "Summary", wxLIST_FORMAT_LEFT);
    sizeListColumns(logList, shell_text::logColumnSamples);
    // The handler that installListResizeHandler returns is kept in logListResizer.
    logListResizer = installListResizeHandler(logList);
    followSystemColours(logList);

    // The menu bar owns these items; the members only point at them.
    connectMenuItem = menuBar->FindItem(shell_id::menuConnect);
    disconnectMenuItem = menuBar->FindItem(shell_id::menuDisconnect);
}

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
