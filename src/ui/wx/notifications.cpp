// The view's side of the model's notifications: control updates, status texts and
// the transaction history. Control values are set without change events, so a value
// the model reports never comes back as a request or starts a bit-rate edit.

#include "ui/wx/gui.hpp"

#include "data/exception.hpp"
#include "ui/wx/clock.hpp"
#include "ui/wx/display_text.hpp"
#include "ui/wx/shell.hpp"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include <new>
#include <sstream>
#include <utility>

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

namespace {

enum StatusField
{
    kStatusConnection = 0,
    kStatusSerial = 1,
    kStatusPort = 2
};

/// USB speed value of a full-speed (USB 1.1) host interface.
const int kFullSpeedUsb = 0;
const int kSsPolarityActiveLow = 0;
const int kSsPolarityActiveHigh = 1;

const char* const kDelayUnitNames[] = {"cycles", "nanoseconds", "microseconds", "milliseconds"};

const char* delayUnitName(DataDelayUnit unit)
{
    const int index = static_cast<int>(unit);
    const int count = static_cast<int>(sizeof kDelayUnitNames / sizeof kDelayUnitNames[0]);
    return (index >= 0 && index < count) ? kDelayUnitNames[index] : "";
}

const char* lineState(unsigned char mask, int bit) { return (mask >> bit) & 1 ? "enabled" : "disabled"; }

wxString decimal(int value) { return wxString::Format("%d", value); }

/// Appends the next record to the history, whole or, when memory runs out
/// (std::bad_alloc), not at all.
void appendRecord(std::vector<data::_::TransactionRecord>& history, bool isMessage, const std::string& message,
                  const std::string& mosi, const std::string& miso)
{
    data::_::TransactionRecord record;
    record.index = static_cast<int>(history.size());
    record.timestamp = recordTime();
    record.isMessage = isMessage;
    record.message = message;
    record.mosi = mosi;
    record.miso = miso;
    history.push_back(std::move(record));
}

/// Appends the next record and its log row, both or, when memory runs out
/// (std::bad_alloc), neither: a row shows the record at its own position.
void appendRecordAndRow(std::vector<data::_::TransactionRecord>& history, _Shell* shell, bool isMessage,
                        const std::string& message, const std::string& mosi, const std::string& miso)
{
    appendRecord(history, isMessage, message, mosi, miso);
    if (!shell)
        return;
    try {
        shell->addLogRow(history.back());
    } catch (const std::bad_alloc&) {
        history.pop_back();
        throw;
    }
}

} // namespace

void _Gui::logMessage(const std::string& text)
{
    if (!isConnected)
        return;
    // Out of memory the line is dropped, not thrown: the notification that logs it
    // still has controls to update, and the request it tells of went through.
    try {
        appendRecordAndRow(transactionLog, shell, true, text, std::string(), std::string());
    } catch (const std::bad_alloc&) {
    }
}

// The controls are enabled and the state set before the line is logged, so the
// connection line is always recorded.
void _Gui::onConnected(int port, std::string serial, int speed)
{
    if (shell) {
        shell->setConnected(true);
        shell->setStatusText(_("Connected."), kStatusConnection);
        shell->setStatusText(displayText(serial), kStatusSerial);
        shell->setStatusText(wxString::Format(_("Port %d"), port), kStatusPort);
    }
    isConnected = true;
    std::ostringstream text;
    text << "Connected to " << serial << " on port " << port
         << (speed == kFullSpeedUsb ? " (USB 1.1)" : " (USB 2.0)") << ".";
    logMessage(text.str());
}

// A second notice while already disconnected only resets the status bar.
void _Gui::onDisconnected(int port)
{
    if (shell) {
        shell->setStatusText(_("Disconnected."), kStatusConnection);
        shell->setStatusText(wxEmptyString, kStatusSerial);
        shell->setStatusText(wxEmptyString, kStatusPort);
    }
    if (isConnected) {
        std::ostringstream text;
        text << "Disconnected from port " << port << ".";
        logMessage(text.str());
        if (shell)
            shell->setConnected(false);
    }
    isConnected = false;
}

void _Gui::onSsMaskChanged(unsigned char mask)
{
    if (shell) {
        shell->ss0Check->SetValue((mask & 1) != 0);
        shell->ss1Check->SetValue((mask & 2) != 0);
        shell->ss2Check->SetValue((mask & 4) != 0);
    }
    std::ostringstream text;
    text << "SS0=" << lineState(mask, 0) << "; SS1=" << lineState(mask, 1) << "; SS2=" << lineState(mask, 2);
    logMessage(text.str());
}

void _Gui::onSpiModeChanged(DataSpiMode mode)
{
    if (shell) {
        shell->modeChoice->SetSelection(static_cast<int>(mode));
        shell->updateSpiModePicture();
    }
    std::ostringstream text;
    text << "Interface configured for mode " << static_cast<int>(mode) << ".";
    logMessage(text.str());
}

void _Gui::onBitorderChanged(KorvexSpiBitorder order)
{
    if (shell)
        shell->bitorderRadio->SetSelection(static_cast<int>(order));
    std::ostringstream text;
    text << "Bitorder set to " << (order == KORVEX_SPI_MSB_FIRST ? "MSB" : "LSB") << ".";
    logMessage(text.str());
}

void _Gui::onTargetPowerChanged(unsigned char value)
{
    if (shell)
        shell->targetPowerCheck->SetValue(value != 0);
    std::ostringstream text;
    text << "Target power " << (value != 0 ? "on" : "off") << ".";
    logMessage(text.str());
}

void _Gui::onSsPolarityChanged(bool activeHigh)
{
    if (shell)
        shell->ssPolarityRadio->SetSelection(activeHigh ? kSsPolarityActiveHigh : kSsPolarityActiveLow);
    std::ostringstream text;
    text << "SS polarity set to active " << (activeHigh ? "high" : "low") << ".";
    logMessage(text.str());
}

void _Gui::onOutputEnableChanged(bool enabled)
{
    if (shell) {
        shell->outputEnableCheck->SetValue(enabled);
        shell->updateSendControls(enabled);
    }
    std::ostringstream text;
    text << "Outputs " << (enabled ? "enabled" : "disconnected") << ".";
    logMessage(text.str());
}

// "All bytes" keeps the number last typed in the field, so it comes back when unticked.
void _Gui::onExpectedBytesChanged(int count)
{
    if (shell) {
        if (count >= 0)
            shell->expectedText->ChangeValue(decimal(count));
        shell->allBytesCheck->SetValue(count < 0);
    }
    std::ostringstream text;
    text << "Expected bytes set to ";
    if (count < 0)
        text << "ALL";
    else
        text << count;
    text << ".";
    logMessage(text.str());
}

void _Gui::onDelayChanged(int delay)
{
    if (shell)
        shell->delayText->ChangeValue(decimal(delay));
}

void _Gui::onDelayUnitChanged(DataDelayUnit unit)
{
    if (shell)
        shell->delayUnitChoice->SetSelection(static_cast<int>(unit));
}

void _Gui::onDelayApplied(int delay, DataDelayUnit unit)
{
    if (shell) {
        shell->delayText->ChangeValue(decimal(delay));
        shell->delayUnitChoice->SetSelection(static_cast<int>(unit));
    }
    std::ostringstream text;
    text << "Delay set to " << delay << " " << delayUnitName(unit) << ".";
    logMessage(text.str());
}

void _Gui::onBitrateChanged(int kHz)
{
    if (shell) {
        shell->bitrateKhz = kHz;
        shell->bitrateCombo->ChangeValue(wxString::Format("%d kHz", kHz));
    }
    std::ostringstream text;
    text << "Bit rate set to " << kHz << " kHz.";
    logMessage(text.str());
}

// The copies of the bytes are the view's largest allocations: running out of memory
// there fails the request with the core's own error, which its command shows, and
// leaves the copy and the history as they were.
void _Gui::onDataChanged(const std::string& mosi)
{
    try {
        mosiData = mosi;
    } catch (const std::bad_alloc&) {
        throw data::_::_Exception(data::kOutOfMemoryText);
    }
}

// Not gated by the connected state: a response is history even if a disconnection
// notice came first.
void _Gui::onDataReceived(const std::string& miso)
{
    try {
        appendRecordAndRow(transactionLog, shell, false, std::string(), mosiData, miso);
    } catch (const std::bad_alloc&) {
        throw data::_::_Exception(data::kOutOfMemoryText);
    }
}

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
