// Event routing of the main frame: the static table for the command events that
// propagate from the panel, and the run-time connections for the field events
// that do not (and for the text that GTK itself would put into the numeric fields).

#include "ui/wx/shell.hpp"

#include "ui/wx/numeric_field_gtk.hpp"
#include "ui/wx/shell_ids.hpp"

#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

wxBEGIN_EVENT_TABLE(_Shell, wxFrame)
    EVT_CLOSE(_Shell::onClose)
    EVT_MENU(shell_id::menuConnect, _Shell::onConnect)
    EVT_MENU(shell_id::menuDisconnect, _Shell::onDisconnect)
    EVT_MENU(shell_id::menuQuit, _Shell::onQuit)
    EVT_MENU(shell_id::menuManual, _Shell::onManual)
    EVT_MENU(shell_id::menuDatasheet, _Shell::onDatasheet)
    EVT_MENU(shell_id::menuWebsite, _Shell::onWebsite)
    EVT_MENU(shell_id::menuAbout, _Shell::onAbout)
    EVT_BUTTON(shell_id::connectButton, _Shell::onConnect)
    EVT_BUTTON(shell_id::disconnectButton, _Shell::onDisconnect)
    EVT_CHOICE(shell_id::modeChoice, _Shell::onSpiMode)
    EVT_COMBOBOX(shell_id::bitrateCombo, _Shell::onBitrateSelected)
    EVT_TEXT(shell_id::bitrateCombo, _Shell::onBitrateText)
    EVT_TEXT_ENTER(shell_id::bitrateCombo, _Shell::commitBitrate)
    EVT_BUTTON(shell_id::bitrateEnterButton, _Shell::commitBitrate)
    EVT_BUTTON(shell_id::bitrateResetButton, _Shell::onBitrateReset)
    EVT_RADIOBOX(shell_id::bitorderRadio, _Shell::onBitorder)
    EVT_RADIOBOX(shell_id::ssPolarityRadio, _Shell::onSsPolarity)
    EVT_CHECKBOX(shell_id::ss0Check, _Shell::onSs0)
    EVT_CHECKBOX(shell_id::ss1Check, _Shell::onSs1)
    EVT_CHECKBOX(shell_id::ss2Check, _Shell::onSs2)
    EVT_CHECKBOX(shell_id::outputEnableCheck, _Shell::onOutputEnable)
    EVT_CHECKBOX(shell_id::targetPowerCheck, _Shell::onTargetPower)
    EVT_BUTTON(shell_id::sendButton, _Shell::onSend)
    EVT_TEXT_ENTER(shell_id::expectedText, _Shell::onExpectedEnter)
    EVT_CHECKBOX(shell_id::allBytesCheck, _Shell::onAllBytes)
    EVT_TEXT_ENTER(shell_id::delayText, _Shell::onDelayEnter)
    EVT_CHOICE(shell_id::delayUnitChoice, _Shell::onDelayUnit)
    EVT_BUTTON(shell_id::clearDataButton, _Shell::onClearData)
    EVT_BUTTON(shell_id::insertZerosButton, _Shell::onInsertZeros)
    EVT_BUTTON(shell_id::insertDataButton, _Shell::onInsertData)
    EVT_BUTTON(shell_id::saveDataButton, _Shell::onSaveData)
    EVT_LIST_ITEM_SELECTED(shell_id::logList, _Shell::onLogItemSelected)
    EVT_LIST_ITEM_ACTIVATED(shell_id::logList, _Shell::onLogItemActivated)
    EVT_BUTTON(shell_id::clearLogButton, _Shell::onClearLog)
    EVT_BUTTON(shell_id::detailsButton, _Shell::onDetails)
    EVT_BUTTON(shell_id::saveLogButton, _Shell::onSaveLog)
wxEND_EVENT_TABLE()

void _Shell::connectRuntimeEvents()
{
    delayText->Bind(wxEVT_KILL_FOCUS, &_Shell::onDelayKillFocus, this, shell_id::delayText);
    expectedText->Bind(wxEVT_CHAR, &_Shell::numericKeyFilter, this);
    expectedText->Bind(wxEVT_KILL_FOCUS, &_Shell::onExpectedKillFocus, this);
    delayText->Bind(wxEVT_CHAR, &_Shell::numericKeyFilter, this);
    bitrateCombo->Bind(wxEVT_CHAR, &_Shell::onBitrateKey, this);
    for (wxTextCtrl* field : {expectedText, delayText}) {
        field->Bind(wxEVT_TEXT_PASTE, &_Shell::numericPasteCheck, this);
        field->Bind(wxEVT_MIDDLE_DOWN, &_Shell::numericMiddleClick, this);
        keepDropsAndEmojiToDigits(field);
    }
}

void _Shell::disconnectRuntimeEvents()
{
    if (!delayText)
        return; // never created
    delayText->Unbind(wxEVT_KILL_FOCUS, &_Shell::onDelayKillFocus, this, shell_id::delayText);
    expectedText->Unbind(wxEVT_CHAR, &_Shell::numericKeyFilter, this);
    expectedText->Unbind(wxEVT_KILL_FOCUS, &_Shell::onExpectedKillFocus, this);
    delayText->Unbind(wxEVT_CHAR, &_Shell::numericKeyFilter, this);
    bitrateCombo->Unbind(wxEVT_CHAR, &_Shell::onBitrateKey, this);
    for (wxTextCtrl* field : {expectedText, delayText}) {
        field->Unbind(wxEVT_TEXT_PASTE, &_Shell::numericPasteCheck, this);
        field->Unbind(wxEVT_MIDDLE_DOWN, &_Shell::numericMiddleClick, this);
    }
}

// The base class destroys the children only after this destructor: a focused field
// then loses its focus and would call a commit handler on a frame that is no longer
// a _Shell, perhaps sending a request during shutdown.
_Shell::~_Shell()
{
    disconnectRuntimeEvents();
}

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
