// The main frame's connection commands, SPI setting controls, the three typed
// fields (bit rate, expected bytes, delay), their key filter and paste checks,
// close and quit.

#include "ui/wx/shell.hpp"

#include "data/exception.hpp"
#include "ui/wx/gui.hpp"
#include "ui/wx/message_boxes.hpp"
#include "ui/wx/numeric_field_gtk.hpp"
#include "ui/wx/numeric_text.hpp"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/menuitem.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <string>

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

namespace {

std::string utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

/// Emits one setting request; a refusal is shown and the control keeps the
/// user's choice (a failed adapter call has already disconnected the view).
template <class Request>
void commitSetting(wxWindow* owner, Request request)
{
    try {
        request();
    } catch (const data::_::_Exception& error) {
        showCommitError(owner, error.message);
    }
}

/// Sets a flag for the lifetime of the scope and restores its old value.
class FlagScope
{
public:
    explicit FlagScope(bool& flag, bool set = true) : m_flag(flag), m_old(flag) { m_flag = m_old || set; }
    ~FlagScope() { m_flag = m_old; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
    bool m_old;
};

/// Reads the selection a middle click pastes (X's primary selection) in place of
/// the clipboard for the lifetime of the scope.
class PrimarySelectionScope
{
public:
    PrimarySelectionScope() { wxTheClipboard->UsePrimarySelection(true); }
    ~PrimarySelectionScope() { wxTheClipboard->UsePrimarySelection(false); }
    PrimarySelectionScope(const PrimarySelectionScope&) = delete;
    PrimarySelectionScope& operator=(const PrimarySelectionScope&) = delete;
};

/// True when the clipboard holds text made of digits only (or empty text);
/// bell tells whether a refusal should ring. No text at all refuses silently.
bool clipboardHoldsDigits(bool& bell)
{
    bell = false;
    if (!wxTheClipboard->Open())
        return false;
    // An owner may offer its text as UTF-8 only (xclip does by default) or as plain
    // text only; the field pastes either, so either is read.
    if (!wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && !wxTheClipboard->IsSupported(wxDF_TEXT)) {
        wxTheClipboard->Close();
        return false;
    }
    wxTextDataObject text;
    const bool read = wxTheClipboard->GetData(text);
    wxTheClipboard->Close();
    if (!read)
        return false;
    if (isDigitsOnly(utf8(text.GetText())))
        return true;
    bell = true;
    return false;
}

/// Lets the event that would paste the clipboard go on to the field when it holds
/// digits, and refuses it otherwise (with the bell where the text is not digits).
void pasteOnlyDigits(wxEvent& event)
{
    bool bell = false;
    if (clipboardHoldsDigits(bell))
        event.Skip();
    else if (bell)
        wxBell();
}

} // namespace

// ---- Enable rules ----

void _Shell::setConnected(bool connected)
{
    // Moving the focus away from, or disabling, a focused numeric field sends it a
    // focus loss; its commit would reach a model that is no longer connected.
    FlagScope quiet(disconnecting, !connected);

    this->connected = connected;
    connectButton->Enable(!connected);
    if (!connected)
        connectButton->SetFocus();
    disconnectButton->Enable(connected);
    connectMenuItem->Enable(!connected);
    disconnectMenuItem->Enable(connected);

    wxWindow* const settings[] = {
        modeChoice,
        bitrateCombo,
        spiModePicture,
        bitorderRadio,
        ssPolarityRadio,
        ss0Check,
        ss1Check,
        ss2Check,
        outputEnableCheck,
        targetPowerCheck,
        delayLabel,
        delayText,
        delayUnitChoice,
    };
    for (wxWindow* control : settings)
        control->Enable(connected);

    updateSendControls(connected);
}

void _Shell::updateSendControls(bool enable)
{
    // Disabling the focused expected field sends it a focus loss, whose commit must
    // not come from here: with the outputs off it would reach the model, tick All
    // Bytes and bring Send back; with All Bytes ticked the count is already -1.
    FlagScope quiet(disconnecting);
    wxWindow* const focused = wxWindow::FindFocus();
    if (enable) {
        if (bitrateEditPending)
            return;
        sendButton->Enable(true);
        allBytesCheck->Enable(true);
        const bool typedCount = !allBytesCheck->GetValue();
        expectedLabel->Enable(typedCount);
        expectedText->Enable(typedCount);
    } else {
        sendButton->Enable(false);
        allBytesCheck->Enable(false);
        expectedLabel->Enable(false);
        expectedText->Enable(false);
    }
    keepFocusNear(focused, {sendButton, allBytesCheck, expectedText}, allBytesCheck);
}

bool _Shell::sendAllowed() const
{
    return connected && outputEnableCheck->GetValue();
}

void _Shell::keepFocusNear(wxWindow* focused, std::initializer_list<wxWindow*> disabled, wxWindow* nearest)
{
    if (!focused || focused->IsEnabled() || std::find(disabled.begin(), disabled.end(), focused) == disabled.end())
        return;
    if (nearest->CanAcceptFocusFromKeyboard()) {
        nearest->SetFocus();
        return;
    }
    // The panel's children are in creation order, which is the tab order.
    const wxWindowList& controls = mainPanel->GetChildren();
    wxWindowList::compatibility_iterator at = controls.Find(focused);
    if (!at)
        return;
    for (std::size_t step = 1; step < controls.GetCount(); ++step) {
        at = at->GetNext() ? at->GetNext() : controls.GetFirst();
        wxWindow* const next = at->GetData();
        if (next->CanAcceptFocusFromKeyboard()) {
            next->SetFocus();
            return;
        }
    }
}

void _Shell::updateSpiModePicture()
{
    const wxString name = wxString::Format(wxT("spi_mode%d.xpm"), modeChoice->GetSelection());
    spiModePicture->SetBitmap(GetBitmapResource(name));
}

// ---- Connection commands, close and quit ----

void _Shell::onConnect(wxCommandEvent& /*event*/)
{
    gui->showConnectDialog();
    if (sendButton->IsEnabled())
        sendButton->SetFocus();
    else
        connectButton->SetFocus();
}

void _Shell::onDisconnect(wxCommandEvent& /*event*/)
{
    try {
        gui->requestDisconnect();
    } catch (const data::_::_Exception& error) {
        showError(this, "%s", error.message.c_str());
    }
    if (connectButton->IsEnabled())
        connectButton->SetFocus();
    else
        sendButton->SetFocus();
}

void _Shell::onClose(wxCloseEvent& event)
{
    // Logging out or shutting down cannot wait for an answer: end at once rather
    // than leave the program running without its window.
    if (!event.CanVeto()) {
        if (gui)
            gui->onQuitConfirmed();
        else
            Destroy();
        return;
    }
    // Consumed without a veto: the frame ends only when the model confirms the quit.
    try {
        gui->requestQuit();
    } catch (const data::_::_Exception& error) {
        showError(this, "%s", error.message.c_str());
    }
}

void _Shell::onQuit(wxCommandEvent& /*event*/)
{
    try {
        gui->requestQuit();
    } catch (const data::_::_Exception& error) {
        showError(this, "%s", error.message.c_str());
    }
}

// ---- Setting controls ----

void _Shell::onSpiMode(wxCommandEvent& /*event*/)
{
    updateSpiModePicture();
    const DataSpiMode mode = static_cast<DataSpiMode>(modeChoice->GetSelection());
    commitSetting(this, [&] { gui->requestSpiMode(mode); });
}

void _Shell::onBitorder(wxCommandEvent& /*event*/)
{
    const KorvexSpiBitorder order = static_cast<KorvexSpiBitorder>(bitorderRadio->GetSelection());
    commitSetting(this, [&] { gui->requestBitorder(order); });
}

void _Shell::onSsPolarity(wxCommandEvent& /*event*/)
{
    const bool activeHigh = ssPolarityRadio->GetSelection() != 0;
    commitSetting(this, [&] { gui->requestSsPolarity(activeHigh); });
}

void _Shell::onSs0(wxCommandEvent& /*event*/) { commitSsMask(); }
void _Shell::onSs1(wxCommandEvent& /*event*/) { commitSsMask(); }
void _Shell::onSs2(wxCommandEvent& /*event*/) { commitSsMask(); }

void _Shell::commitSsMask()
{
    const unsigned char mask = static_cast<unsigned char>((ss0Check->GetValue() ? 1 : 0) |
                                                          (ss1Check->GetValue() ? 2 : 0) |
                                                          (ss2Check->GetValue() ? 4 : 0));
    commitSetting(this, [&] { gui->requestSsMask(mask); });
}

void _Shell::onOutputEnable(wxCommandEvent& /*event*/)
{
    const bool enabled = outputEnableCheck->GetValue();
    commitSetting(this, [&] { gui->requestOutputEnable(enabled); });
}

void _Shell::onTargetPower(wxCommandEvent& /*event*/)
{
    const unsigned char value = targetPowerCheck->GetValue() ? 1 : 0;
    commitSetting(this, [&] { gui->requestTargetPower(value); });
}

void _Shell::onDelayUnit(wxCommandEvent& /*event*/)
{
    commitDelayUnit();
}

void _Shell::commitDelayUnit()
{
    // Refused only while disconnected, when the choice is disabled; should it ever
    // fail, it is reported like every other setting.
    const DataDelayUnit unit = static_cast<DataDelayUnit>(delayUnitChoice->GetSelection());
    commitSetting(this, [&] { gui->requestDelayUnit(unit); });
}

// ---- Delay and expected bytes ----

void _Shell::onDelayEnter(wxCommandEvent& /*event*/)
{
    commitDelay();
}

void _Shell::onDelayKillFocus(wxFocusEvent& event)
{
    if (!disconnecting)
        commitDelay();
    // Passed on, as for the Expected field: the toolkit's own handling of the focus
    // change ends the field's focused look.
    event.Skip();
}

void _Shell::commitDelay()
{
    int value = 0;
    if (!delayText->IsEmpty() && !parseWholeNumber(utf8(delayText->GetValue()), value)) {
        value = 0;
        delayText->ChangeValue(wxT("0"));
    }
    commitSetting(this, [&] { gui->requestDelay(value); });
}

bool _Shell::commitFocusedField()
{
    // GTK fires a button's mnemonic without moving the focus, so a field that still
    // has it has not committed what it shows: it does so here, as on leaving it.
    wxWindow* const focused = wxWindow::FindFocus();
    if (focused != expectedText && focused != delayText)
        return false;
    wxFocusEvent leaving(wxEVT_KILL_FOCUS, focused->GetId());
    leaving.SetEventObject(focused);
    if (focused == expectedText)
        onExpectedKillFocus(leaving);
    else
        onDelayKillFocus(leaving);
    return true;
}

void _Shell::onExpectedEnter(wxCommandEvent& /*event*/)
{
    commitExpectedBytes();
}

void _Shell::onExpectedKillFocus(wxFocusEvent& event)
{
    if (!disconnecting) {
        if (expectedText->IsEmpty()) {
            allBytesCheck->SetValue(true);
            updateSendControls(true);
        }
        commitExpectedBytes();
    }
    event.Skip();
}

void _Shell::onAllBytes(wxCommandEvent& /*event*/)
{
    updateSendControls(true);
    commitExpectedBytes();
}

void _Shell::commitExpectedBytes()
{
    int value = -1;
    if (!allBytesCheck->GetValue() && !expectedText->IsEmpty()) {
        if (!parseWholeNumber(utf8(expectedText->GetValue()), value)) {
            value = -1;
            // Disabling the focused field sends it a focus loss; this commit already
            // covers it, so the field's own commit must not repeat the request.
            FlagScope quiet(disconnecting);
            wxWindow* const focused = wxWindow::FindFocus();
            expectedText->ChangeValue(wxEmptyString);
            allBytesCheck->SetValue(true);
            expectedText->Enable(false);
            expectedLabel->Enable(false);
            keepFocusNear(focused, {expectedText}, allBytesCheck);
        }
    }
    commitSetting(this, [&] { gui->requestExpectedBytes(value); });
}

// ---- Bit rate ----

void _Shell::setBitrateEditPending(bool pending)
{
    if (!pending)
        bitrateCombo->ChangeValue(wxString::Format(wxT("%d kHz"), bitrateKhz));
    if (bitrateEnterButton->IsThisEnabled() == pending)
        return;
    wxWindow* const focused = wxWindow::FindFocus();
    bitrateEditPending = pending;
    // Once the edit ends, the send group is as it would be without one: the
    // connection and the outputs decide, not the edit.
    updateSendControls(!pending && sendAllowed());
    bitrateEnterButton->Enable(pending);
    bitrateResetButton->Enable(pending);
    // The two buttons belong to the bit-rate field: the focus goes back to it.
    keepFocusNear(focused, {bitrateEnterButton, bitrateResetButton}, bitrateCombo);
}

void _Shell::onBitrateText(wxCommandEvent& /*event*/)
{
    if (!statusBar)
        return; // the combo box is still being built and filled
    setBitrateEditPending(true);
}

void _Shell::onBitrateSelected(wxCommandEvent& event)
{
    if (!statusBar)
        return;
    setBitrateEditPending(true);
    commitBitrate(event);
}

void _Shell::onBitrateReset(wxCommandEvent& /*event*/)
{
    setBitrateEditPending(false);
}

void _Shell::onBitrateKey(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_ESCAPE) {
        setBitrateEditPending(false);
        return;
    }
    event.Skip();
}

void _Shell::commitBitrate(wxCommandEvent& /*event*/)
{
    // A box shown below has the focus while it is open, and the frame takes it back
    // only after the box has closed: the control that had it before counts.
    wxWindow* const focused = wxWindow::FindFocus();
    const std::string typed = utf8(bitrateCombo->GetValue());
    int kHz = 0;
    if (!parseBitrateText(typed, kHz)) {
        const std::string format = utf8(wxGetTranslation(
            "Bitrate \"%s\" is not in the correct format.\n\nExamples:  5000, 1000 kHz, 2000k, 1 MHz, 20m.\n"));
        showError(this, format.c_str(), typed.c_str());
    } else {
        try {
            const int actual = gui->requestBitrate(kHz);
            if (actual != kHz) {
                const std::string format = utf8(wxGetTranslation(
                    "Bitrate %d kHz is unavailable.\n\nActual bitrate set to %d kHz.\n"));
                showWarning(this, format.c_str(), kHz, actual);
            }
            bitrateKhz = actual;
        } catch (const data::_::_Exception& error) {
            showCommitError(this, error.message);
        }
    }
    setBitrateEditPending(false);
    keepFocusNear(focused, {bitrateEnterButton, bitrateResetButton}, bitrateCombo);
}

// ---- Key filter of the numeric fields ----

void _Shell::numericKeyFilter(wxKeyEvent& event)
{
    switch (classifyNumericKey(event.GetKeyCode(), event.ControlDown(), event.AltDown())) {
    case NumericKeyVerdict::pass:
        event.Skip();
        return;
    case NumericKeyVerdict::pasteCheck:
        pasteOnlyDigits(event);
        return;
    case NumericKeyVerdict::bell:
        wxBell();
        return;
    }
}

// Text comes into the numeric fields in other ways than typed keys and Ctrl+V, and
// each gets the same check before the field changes: a refusal keeps the field's
// text and selection. GTK deletes a selection before it inserts what replaces it, so
// a check of the insertion alone would come too late to keep them.
void _Shell::numericPasteCheck(wxClipboardTextEvent& event)
{
    pasteOnlyDigits(event);
}

void _Shell::numericMiddleClick(wxMouseEvent& event)
{
    if (!middleClickPastes()) {
        event.Skip();
        return;
    }
    PrimarySelectionScope primary;
    pasteOnlyDigits(event);
}

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
