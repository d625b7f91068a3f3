// Connection commands, the setting controls, the bit-rate edit and the commits of
// the expected-byte and delay fields.

#include "gtk_focus.hpp"
#include "gui_waits.hpp"
#include "managed_shell_fixture.hpp"
#include "shell_fixture.hpp"
#include "simulated_keys.hpp"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/menuitem.h>
#include <wx/msgdlg.h>
#include <wx/radiobox.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cstring>

namespace korvex_test {
namespace {

using SettingsTest = ShellFixture;

// The box text holds a literal %s that formatErrorText replaces; it is never passed to printf.
const char* const kFormatError =
    "Bitrate \"%s\" is not in the correct format.\n\nExamples:  5000, 1000 kHz, 2000k, 1 MHz, 20m.\n";

std::string formatErrorText(const std::string& typed)
{
    std::string text = kFormatError;
    // Replaces the first %s with the text exactly as typed, so "1.5m" yields "Bitrate \"1.5m\" is
    // not in the correct format..."; find always succeeds on this constant.
    return text.replace(text.find("%s"), 2, typed);
}

bool sameImage(const wxImage& a, const wxImage& b)
{
    // wxImage data is 3 bytes of RGB per pixel, and the size check runs before memcmp so both
    // buffers hold that many bytes.
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
           memcmp(a.GetData(), b.GetData(), 3u * a.GetWidth() * a.GetHeight()) == 0;
}

bool sendGroupEnabled(const kui::_Shell* shell)
{
    // IsThisEnabled reads each control's own flag, so a disabled parent does not hide the state
    // under test.
    return shell->sendButton->IsThisEnabled() && shell->allBytesCheck->IsThisEnabled();
}

// ---- Bit rate ----

TEST_F(SettingsTest, TypedBitRatesRequestTheirRateOrShowTheFormatBox)
{
    struct Case
    {
        const char* typed;
        // Any negative value marks a text that must raise the format box instead of a request.
        int requested; // -1: format error, no request
    };
    const Case cases[] = {
        {"5000", 5000},
        {"1000 kHz", 1000},
        {"2000k", 2000},
        {"1 MHz", 1000},
        {"20m", 20000},
        {"48000 KHZ", 48000},
        {"100   ", 100},
        {"k", 0},
        {"", 0},
        {" 100", -1},
        {"1.5m", -1},
        {"100 k hz", -1},
        {"100kHz.", -1},
        {"4294967296", -1},
        {"99999999999k", -1},
    };
    connect();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        // Both logs are cleared each round so that the checks see only this case's request and
        // dialog.
        model.clearRequests();
        dialogs.shown.clear();
        // Kept so a refused text can be shown to leave the rate untouched.
        const int before = shell->bitrateKhz;
        if (c.requested < 0)
            dialogs.answerNext(wxID_OK);
        typeBitrate(c.typed);
        EXPECT_TRUE(shell->bitrateEditPending);
        enter(shell->bitrateCombo);

        if (c.requested < 0) {
            EXPECT_TRUE(requests().empty());
            ASSERT_EQ(dialogs.shown.size(), 1u);
            EXPECT_EQ(dialogs.shown[0].message, formatErrorText(c.typed));
            EXPECT_EQ(dialogs.shown[0].caption, "Error");
            EXPECT_EQ(shell->bitrateKhz, before);
        } else {
            ASSERT_EQ(requests(), std::vector<std::string>{"setBitrate(" + std::to_string(c.requested) + ")"});
            EXPECT_TRUE(dialogs.shown.empty());
            EXPECT_EQ(shell->bitrateKhz, c.requested);
        }
        // Whatever the outcome, the combo box ends up showing the current rate as "%d kHz": ""
        // commits 0 and shows "0 kHz", and a refused text shows the rate from before.
        EXPECT_EQ(text(shell->bitrateCombo), std::to_string(shell->bitrateKhz) + " kHz");
        EXPECT_FALSE(shell->bitrateEditPending);
        EXPECT_FALSE(shell->bitrateEnterButton->IsThisEnabled());
        EXPECT_TRUE(sendGroupEnabled(shell));
    }
}

TEST_F(SettingsTest, FormatBoxQuotesTheTextAsTypedAndTheLastRateReturns)
{
    connect();
    // Checked first so that the text expected at the end is the connect rate.
    ASSERT_EQ(shell->bitrateKhz, FakeModel::kConnectBitrateKhz);
    dialogs.answerNext(wxID_OK);
    typeBitrate("1.5 MHz");
    // The check-mark button commits the edit the same way Enter does.
    press(shell->bitrateEnterButton);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message,
              "Bitrate \"1.5 MHz\" is not in the correct format.\n\nExamples:  5000, 1000 kHz, 2000k, 1 MHz, 20m.\n");
    // Masked, because the style may carry other flags besides the icon.
    EXPECT_EQ(dialogs.shown[0].style & wxICON_ERROR, wxICON_ERROR);
    EXPECT_EQ(text(shell->bitrateCombo), "100 kHz");
}

TEST_F(SettingsTest, PickingAPresetRequestsOnceAndEndsTheEdit)
{
    connect();
    // A pick raises the text change first, then the selection.
    shell->bitrateCombo->ChangeValue("400 kHz");
    command(shell->bitrateCombo, wxEVT_TEXT);
    command(shell->bitrateCombo, wxEVT_COMBOBOX, 2);
    // The text change only starts an edit; the selection commits it, so exactly one request is
    // made.
    EXPECT_EQ(requests(), std::vector<std::string>{"setBitrate(400)"});
    EXPECT_FALSE(shell->bitrateEditPending);
    EXPECT_FALSE(shell->bitrateEnterButton->IsThisEnabled());
    EXPECT_FALSE(shell->bitrateResetButton->IsThisEnabled());
    EXPECT_TRUE(sendGroupEnabled(shell));
    EXPECT_EQ(text(shell->bitrateCombo), "400 kHz");
}

TEST_F(SettingsTest, TypingDisablesTheSendGroupAndEscEndsTheEdit)
{
    connect();
    // Unchecked without a click event, then updateSendControls(true) enables the expected field so
    // that its later disabling can be seen.
    shell->allBytesCheck->SetValue(false);
    shell->updateSendControls(true);
    ASSERT_TRUE(shell->expectedText->IsThisEnabled());

    shell->bitrateCombo->SetFocus();
    // A real key press only reaches the combo box once it truly has the focus.
    ASSERT_TRUE(waitForFocus(shell->bitrateCombo));
    SimulatedKeys keys;
    // One typed key is enough to start the edit and disable the whole send group, the expected
    // field and its label included.
    keys.press('7');
    EXPECT_TRUE(shell->bitrateEditPending);
    EXPECT_FALSE(shell->sendButton->IsThisEnabled());
    EXPECT_FALSE(shell->allBytesCheck->IsThisEnabled());
    EXPECT_FALSE(shell->expectedText->IsThisEnabled());
    EXPECT_FALSE(shell->expectedLabel->IsThisEnabled());
    EXPECT_TRUE(shell->bitrateEnterButton->IsThisEnabled());
    EXPECT_TRUE(shell->bitrateResetButton->IsThisEnabled());

    // Esc puts the shown rate back and sends no request.
    keys.press(WXK_ESCAPE);
    EXPECT_FALSE(shell->bitrateEditPending);
    EXPECT_EQ(text(shell->bitrateCombo), "100 kHz");
    EXPECT_TRUE(shell->sendButton->IsThisEnabled());
    EXPECT_TRUE(shell->expectedText->IsThisEnabled());
    EXPECT_FALSE(shell->bitrateEnterButton->IsThisEnabled());
    EXPECT_TRUE(requests().empty());
}

TEST_F(SettingsTest, ResetButtonAbandonsTheTypedRate)
{
    connect();
    typeBitrate("777");
    press(shell->bitrateResetButton);
    EXPECT_FALSE(shell->bitrateEditPending);
    EXPECT_EQ(text(shell->bitrateCombo), "100 kHz");
    EXPECT_TRUE(sendGroupEnabled(shell));
    EXPECT_TRUE(requests().empty());
}

TEST_F(SettingsTest, ModelReportsDoNotStartAnEdit)
{
    connect();
    // A rate reported by the model updates the value and the text but never counts as a user edit.
    gui.onBitrateChanged(2500);
    EXPECT_FALSE(shell->bitrateEditPending);
    EXPECT_EQ(text(shell->bitrateCombo), "2500 kHz");
    EXPECT_EQ(shell->bitrateKhz, 2500);
    EXPECT_TRUE(requests().empty());
}

TEST_F(SettingsTest, AnotherRateThanAskedIsNamedInOneWarning)
{
    connect();
    // The fake model answers the next rate request with 1987 rather than the rate asked for.
    model.bitrateAnswers.push_back(1987);
    dialogs.answerNext(wxID_OK);
    typeBitrate("2000");
    enter(shell->bitrateCombo);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Warning");
    // The warning names both the requested rate and the one that was actually set.
    EXPECT_EQ(dialogs.shown[0].message, "Bitrate 2000 kHz is unavailable.\n\nActual bitrate set to 1987 kHz.\n");
    EXPECT_EQ(shell->bitrateKhz, 1987);
    EXPECT_EQ(text(shell->bitrateCombo), "1987 kHz");
}

TEST_F(SettingsTest, FailedBitRateRequestKeepsTheOldRate)
{
    connect();
    // The next rate request fails with this message, and the connect button being enabled
    // afterwards shows that the frame has disconnected.
    model.failNextDisconnecting("setBitrate", "bad rate; device disconnected.");
    dialogs.answerNext(wxID_OK);
    typeBitrate("3000");
    enter(shell->bitrateCombo);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, "Error when committing setting:\n\nbad rate; device disconnected.");
    EXPECT_EQ(shell->bitrateKhz, 100);
    EXPECT_EQ(text(shell->bitrateCombo), "100 kHz");
    EXPECT_FALSE(shell->bitrateEditPending);
    EXPECT_TRUE(shell->connectButton->IsThisEnabled());
}

TEST_F(SettingsTest, DisconnectingDuringAnEditLeavesItPendingUntilReset)
{
    connect();
    typeBitrate("300");
    model.emitDisconnect();
    // The edit survives the disconnect: the combo box is disabled, but its two buttons stay on so
    // the edit can still be ended.
    EXPECT_TRUE(shell->bitrateEditPending);
    EXPECT_TRUE(shell->bitrateEnterButton->IsThisEnabled());
    EXPECT_TRUE(shell->bitrateResetButton->IsThisEnabled());
    EXPECT_FALSE(shell->bitrateCombo->IsThisEnabled());
    EXPECT_FALSE(shell->sendButton->IsThisEnabled());

    press(shell->bitrateResetButton);
    EXPECT_FALSE(shell->bitrateEditPending);
    EXPECT_FALSE(shell->bitrateEnterButton->IsThisEnabled());
    EXPECT_FALSE(shell->bitrateResetButton->IsThisEnabled());
    // Ending the edit does not bring back a send group that no adapter could serve.
    EXPECT_FALSE(shell->sendButton->IsThisEnabled());
    EXPECT_FALSE(shell->allBytesCheck->IsThisEnabled());
    // Both outcomes are accepted: no request, or the single disconnect() request.
    EXPECT_TRUE(requests() == std::vector<std::string>{"disconnect()"} || requests().empty());
}

// The frame on a desktop: under a window manager, which activates it.
using DesktopSettingsTest = ManagedShellFixture;

// However a bit-rate edit ends, the send group is then as it is without an edit:
// enabled only while connected with the outputs on; and Alt+S sends only then.
TEST_F(DesktopSettingsTest, EndingABitRateEditLeavesTheSendGroupAsTheConnectionAndOutputsHaveIt)
{
    // What the user does while the edit is still pending.
    enum class During
    {
        nothing,
        disconnect, // Ctrl+D
        outputsOff, // Alt+O
        outputsOn
    };
    struct State
    {
        const char* name;
        bool outputsBefore; // the outputs' state when the edit starts
        During during;      // done while the edit is pending
        bool sendAfter;     // the send group is enabled once the edit has ended
    };
    // sendAfter is true only where the frame ends up connected with the outputs on.
    const State states[] = {
        {"connected with the outputs on", true, During::nothing, true},
        {"disconnected with Ctrl+D while the edit was pending", true, During::disconnect, false},
        {"connected with the outputs off", false, During::nothing, false},
        {"the outputs switched off while the edit was pending", true, During::outputsOff, false},
        {"the outputs switched on while the edit was pending", false, During::outputsOn, true},
    };
    enum class End
    {
        enter,
        checkMark,
        cross,
        esc
    };
    struct Ending
    {
        const char* name;
        End end;
    };
    // Each of the five states is run with each of the four endings, 20 runs in all.
    const Ending endings[] = {
        {"Enter", End::enter}, {"the check mark", End::checkMark}, {"the cross", End::cross}, {"Esc", End::esc}};

    SimulatedKeys keys;
    wxUIActionSimulator mouse;
    const auto clickOn = [&](wxWindow* button) {
        // The button takes the press once it has seen the pointer come in.
        mouse.MouseMove(button->GetScreenRect().GetPosition() + button->GetSize() / 2);
        drainEvents();
        mouse.MouseClick();
    };
    // The mnemonic gives the box the focus, which the user then takes back to the combo box.
    const auto switchOutputs = [&](bool on) {
        // Alt+O moves the focus to the check box; after it switches, the focus goes back to the
        // combo box so typing lands there.
        keys.press('o', wxMOD_ALT);
        ASSERT_TRUE(waitUntil([&] { return shell->outputEnableCheck->GetValue() == on; }, "Alt+O switches the outputs"));
        shell->bitrateCombo->SetFocus();
        ASSERT_TRUE(waitForRealFocus(shell->bitrateCombo));
    };

    for (const State& state : states) {
        for (const Ending& ending : endings) {
            SCOPED_TRACE(std::string(state.name) + ", then " + ending.name);
            // Each run starts connected and ends with the disconnect at its bottom, so runs do not
            // affect each other.
            connect();
            // All bytes is turned off so that the expected field and its label follow the send
            // rule in the checks below.
            click(shell->allBytesCheck, false);
            shell->bitrateCombo->SetFocus();
            ASSERT_TRUE(waitForRealFocus(shell->bitrateCombo));
            if (!state.outputsBefore) {
                ASSERT_NO_FATAL_FAILURE(switchOutputs(false));
            }
            // Everything is selected first so that typing "200" replaces the shown rate.
            shell->bitrateCombo->SelectAll();
            keys.type("200");
            ASSERT_TRUE(shell->bitrateEditPending);
            ASSERT_FALSE(shell->sendButton->IsThisEnabled());

            switch (state.during) {
            case During::nothing:
                break;
            case During::disconnect:
                keys.press('d', wxMOD_CONTROL);
                ASSERT_TRUE(waitUntil([&] { return shell->connectButton->IsThisEnabled(); }, "Ctrl+D disconnects"));
                ASSERT_TRUE(shell->bitrateEditPending);
                break;
            case During::outputsOff:
                ASSERT_NO_FATAL_FAILURE(switchOutputs(false));
                break;
            case During::outputsOn:
                ASSERT_NO_FATAL_FAILURE(switchOutputs(true));
                break;
            }
            ASSERT_TRUE(shell->bitrateEditPending);
            ASSERT_FALSE(shell->sendButton->IsThisEnabled());

            // The disabled combo box takes no keys: while disconnected, Enter and Esc
            // arrive as the events the box raises for them.
            const bool connected = state.during != During::disconnect;
            const bool commits = ending.end == End::enter || ending.end == End::checkMark;
            // A commit while disconnected opens an error box, so its answer is queued before the
            // commit.
            if (commits && !connected)
                dialogs.answerNext(wxID_OK);
            dialogs.shown.clear();
            model.clearRequests();
            switch (ending.end) {
            case End::enter:
                if (connected)
                    keys.press(WXK_RETURN);
                else
                    enter(shell->bitrateCombo);
                break;
            case End::checkMark:
                clickOn(shell->bitrateEnterButton);
                break;
            case End::cross:
                clickOn(shell->bitrateResetButton);
                break;
            case End::esc:
                if (connected) {
                    keys.press(WXK_ESCAPE);
                } else {
                    // A synthetic Escape character event goes to the combo box's own handler,
                    // since the disabled box gets no real key press.
                    wxKeyEvent esc(wxEVT_CHAR);
                    esc.m_keyCode = WXK_ESCAPE;
                    esc.SetEventObject(shell->bitrateCombo);
                    shell->bitrateCombo->GetEventHandler()->ProcessEvent(esc);
                }
                break;
            }
            // Real input arrives asynchronously, so the test waits for the edit to end instead of
            // checking at once.
            ASSERT_TRUE(waitUntil([&] { return !shell->bitrateEditPending; }, "the edit has ended"));
            drainEvents();

            // A commit reaches the model even while disconnected; the model refuses it with the
            // "not connected" message checked below.
            EXPECT_EQ(model.count("setBitrate"), commits ? 1 : 0);
            if (commits && !connected) {
                ASSERT_EQ(dialogs.shown.size(), 1u);
                EXPECT_EQ(dialogs.shown[0].message, "Error when committing setting:\n\nnot connected");
            } else {
                EXPECT_TRUE(dialogs.shown.empty());
            }
            EXPECT_FALSE(shell->bitrateEnterButton->IsThisEnabled());
            EXPECT_FALSE(shell->bitrateResetButton->IsThisEnabled());
            EXPECT_EQ(shell->sendButton->IsThisEnabled(), state.sendAfter);
            EXPECT_EQ(shell->allBytesCheck->IsThisEnabled(), state.sendAfter);
            EXPECT_EQ(shell->expectedText->IsThisEnabled(), state.sendAfter);
            EXPECT_EQ(shell->expectedLabel->IsThisEnabled(), state.sendAfter);

            // The end of an edit that has already ended changes nothing.
            shell->setBitrateEditPending(false);
            EXPECT_EQ(shell->sendButton->IsThisEnabled(), state.sendAfter);
            EXPECT_EQ(shell->allBytesCheck->IsThisEnabled(), state.sendAfter);

            // The Alt+S mnemonic only works while the frame holds the keyboard focus.
            ASSERT_TRUE(waitUntil(keyboardFocusIsOurs, "the frame has the keyboard focus"));
            dialogs.shown.clear();
            model.clearRequests();
            keys.press('s', wxMOD_ALT);
            drainEvents();
            // GTK presses a button for its mnemonic at once and lets it go a moment later.
            if (state.sendAfter)
                EXPECT_TRUE(waitUntil([&] { return model.count("transact") == 1; }, "Alt+S sends"));
            else
                EXPECT_FALSE(gtkShowsPressed(shell->sendButton)) << "Alt+S presses the disabled Send";
            drainEvents();
            EXPECT_EQ(model.count("transact"), state.sendAfter ? 1 : 0);
            EXPECT_TRUE(dialogs.shown.empty());
            EXPECT_FALSE(shell->bitrateEditPending);

            model.emitDisconnect();
        }
    }
}

// ---- Enable rules ----

TEST_F(SettingsTest, EnableRulesOverConnectionOutputsAndEdit)
{
    struct Case
    {
        bool connected;
        bool outputs;
        bool pending;
        bool allBytes;
    };
    // Eight of the sixteen combinations of the four flags are tested.
    const Case cases[] = {
        {true, true, false, true},
        {true, true, false, false},
        {true, true, true, true},
        {true, false, false, true},
        {true, false, true, false},
        {false, true, false, true},
        {false, true, true, true},
        {false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "connected " << c.connected << " outputs " << c.outputs << " pending "
                                        << c.pending << " allBytes " << c.allBytes);
        connect();
        if (!c.allBytes)
            click(shell->allBytesCheck, false);
        if (!c.outputs)
            click(shell->outputEnableCheck, false);
        if (c.pending)
            typeBitrate("123");
        if (!c.connected)
            model.emitDisconnect();

        // Send and all bytes need a connection, outputs on and no pending edit; the expected field
        // and its label also need all bytes off.
        const bool send = c.connected && c.outputs && !c.pending;
        EXPECT_EQ(shell->sendButton->IsThisEnabled(), send);
        EXPECT_EQ(shell->allBytesCheck->IsThisEnabled(), send);
        EXPECT_EQ(shell->expectedText->IsThisEnabled(), send && !c.allBytes);
        EXPECT_EQ(shell->expectedLabel->IsThisEnabled(), send && !c.allBytes);
        EXPECT_EQ(shell->bitrateEnterButton->IsThisEnabled(), c.pending);
        EXPECT_EQ(shell->bitrateResetButton->IsThisEnabled(), c.pending);
        EXPECT_EQ(shell->bitrateEditPending, c.pending);
        // These settings follow only the connection, whatever the outputs or the edit are doing.
        for (wxWindow* setting : {static_cast<wxWindow*>(shell->modeChoice), static_cast<wxWindow*>(shell->bitrateCombo),
                                  static_cast<wxWindow*>(shell->delayText), static_cast<wxWindow*>(shell->ss2Check),
                                  static_cast<wxWindow*>(shell->targetPowerCheck)})
            EXPECT_EQ(setting->IsThisEnabled(), c.connected);
        EXPECT_EQ(shell->disconnectButton->IsThisEnabled(), c.connected);
        EXPECT_EQ(shell->connectButton->IsThisEnabled(), !c.connected);
        EXPECT_EQ(shell->disconnectMenuItem->IsEnabled(), c.connected);
        EXPECT_EQ(shell->connectMenuItem->IsEnabled(), !c.connected);

        // Back to a plain disconnected frame for the next case.
        if (c.pending)
            press(shell->bitrateResetButton);
        model.emitDisconnect();
        // SetValue raises no event, so the check boxes are put back without sending any requests.
        shell->allBytesCheck->SetValue(true);
        shell->outputEnableCheck->SetValue(true);
    }
}

// ---- Setting controls ----

TEST_F(SettingsTest, EachControlRequestsItsSetting)
{
    connect();
    // SetSelection raises no event, so each change is followed by its command event.
    shell->modeChoice->SetSelection(2);
    command(shell->modeChoice, wxEVT_CHOICE, 2);
    shell->bitorderRadio->SetSelection(1);
    command(shell->bitorderRadio, wxEVT_RADIOBOX, 1);
    shell->ssPolarityRadio->SetSelection(1);
    command(shell->ssPolarityRadio, wxEVT_RADIOBOX, 1);
    click(shell->outputEnableCheck, false);
    click(shell->targetPowerCheck, true);
    shell->delayUnitChoice->SetSelection(3);
    command(shell->delayUnitChoice, wxEVT_CHOICE, 3);
    // Each SS check is one bit (ss0 1, ss1 2, ss2 4), and every click sends the whole mask. From a
    // start of 1, checking ss2 gives 5, checking ss1 gives 7 and unchecking ss0 gives 6.
    click(shell->ss2Check, true);
    click(shell->ss1Check, true);
    click(shell->ss0Check, false);

    const std::vector<std::string> expected = {
        "setSpiMode(2)",
        "setBitorder(1)",
        "setSsPolarity(1)",
        "setOutputEnable(0)",
        "setTargetPower(1)",
        "setDelayUnit(3)",
        "setSsMask(5)",
        "setSsMask(7)",
        "setSsMask(6)",
    };
    EXPECT_EQ(requests(), expected);
}

TEST_F(SettingsTest, ModeChoiceSwapsThePictureBeforeTheRequest)
{
    connect();
    // Reference image that the mode picture must match by the time the request is made.
    const wxImage mode3 = shell->GetBitmapResource("spi_mode3.xpm").ConvertToImage();
    bool swappedBeforeRequest = false;
    // The hook runs as the model receives each request, so it captures the picture as it was at
    // that moment.
    model.onRequest = [&](const std::string& receiver) {
        if (receiver == "setSpiMode")
            swappedBeforeRequest = sameImage(shell->spiModePicture->GetBitmap().ConvertToImage(), mode3);
    };
    shell->modeChoice->SetSelection(3);
    command(shell->modeChoice, wxEVT_CHOICE, 3);
    // The hook is removed so later requests do not run it after this test's locals are gone.
    model.onRequest = nullptr;
    EXPECT_TRUE(swappedBeforeRequest);
    EXPECT_EQ(requests(), std::vector<std::string>{"setSpiMode(3)"});
}

TEST_F(SettingsTest, RefusedSettingShowsTheCommitErrorAndKeepsTheChoice)
{
    connect();
    model.failNextDisconnecting("setSpiMode", "adapter gone; device disconnected.");
    // The handler runs while the error box is open, so it sees the frame's state at that moment.
    dialogs.answerNext([this](wxDialog*) {
        // The model disconnected the view before its error arrived here.
        EXPECT_FALSE(shell->modeChoice->IsThisEnabled());
        return static_cast<int>(wxID_OK);
    });
    shell->modeChoice->SetSelection(1);
    command(shell->modeChoice, wxEVT_CHOICE, 1);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Error");
    EXPECT_EQ(dialogs.shown[0].message, "Error when committing setting:\n\nadapter gone; device disconnected.");
    // The refused choice stays selected rather than being put back.
    EXPECT_EQ(shell->modeChoice->GetSelection(), 1);
    EXPECT_TRUE(shell->connectButton->IsThisEnabled());
}

// ---- Expected bytes and delay ----

enum class Commit
{
    enter,
    focusLoss
};

// Raises the text-enter or the kill-focus event directly on the field; for focus loss, the Send
// button is named as the window that gains the focus.
void commitField(ShellFixture& f, kui::_Shell* shell, wxTextCtrl* field, Commit how)
{
    if (how == Commit::enter) {
        wxCommandEvent event(wxEVT_TEXT_ENTER, field->GetId());
        event.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(event);
    } else {
        wxFocusEvent event(wxEVT_KILL_FOCUS, field->GetId());
        event.SetEventObject(field);
        event.SetWindow(shell->sendButton);
        field->GetEventHandler()->ProcessEvent(event);
    }
    (void)f;
}

TEST_F(SettingsTest, ExpectedByteCommits)
{
    // requested is the value the single setExpectedBytes request must carry; -1 goes with all
    // bytes.
    struct Case
    {
        bool allBytes;
        const char* typed;
        Commit how;
        int requested;
        const char* textAfter;
        bool allBytesAfter;
    };
    // With all bytes on, or with text that is not a number from 0 to INT_MAX, -1 is sent. Bad text
    // also clears the field and checks all bytes again. An empty field sends -1, but only a focus
    // loss, not Enter, checks all bytes again.
    const Case cases[] = {
        {true, "12", Commit::enter, -1, "12", true},
        {false, "", Commit::enter, -1, "", false},
        {false, "12", Commit::enter, 12, "12", false},
        {false, "0", Commit::enter, 0, "0", false},
        {false, "2147483647", Commit::enter, 2147483647, "2147483647", false},
        {false, "abc", Commit::enter, -1, "", true},
        {false, "2147483648", Commit::enter, -1, "", true},
        {false, "99999999999", Commit::enter, -1, "", true},
        {false, "-5", Commit::enter, -1, "", true},
        {false, "34", Commit::focusLoss, 34, "34", false},
        {false, "", Commit::focusLoss, -1, "", true},
        {true, "", Commit::focusLoss, -1, "", true},
    };
    connect();
    // Without notifications back, the checked state is only what the frame itself did.
    model.publish = false; // the frame's own handling only; no notifications back
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"" + (c.how == Commit::enter ? " enter" : " focus loss") +
                     (c.allBytes ? " all bytes" : ""));
        click(shell->allBytesCheck, c.allBytes);
        shell->expectedText->ChangeValue(c.typed);
        model.clearRequests();

        // Every commit, accepted or refused, sends exactly one request.
        commitField(*this, shell, shell->expectedText, c.how);
        EXPECT_EQ(requests(), std::vector<std::string>{"setExpectedBytes(" + std::to_string(c.requested) + ")"});
        EXPECT_EQ(text(shell->expectedText), c.textAfter);
        EXPECT_EQ(shell->allBytesCheck->GetValue(), c.allBytesAfter);
        EXPECT_EQ(shell->expectedText->IsThisEnabled(), !c.allBytesAfter);
        EXPECT_EQ(shell->expectedLabel->IsThisEnabled(), !c.allBytesAfter);
    }
}

TEST_F(SettingsTest, AllBytesClickUpdatesTheFieldThenCommits)
{
    connect();
    // Set without an event, so unchecking all bytes commits 8, and checking it again commits -1.
    shell->expectedText->ChangeValue("8");
    click(shell->allBytesCheck, false);
    EXPECT_TRUE(shell->expectedText->IsThisEnabled());
    click(shell->allBytesCheck, true);
    EXPECT_FALSE(shell->expectedText->IsThisEnabled());
    EXPECT_EQ(requests(), (std::vector<std::string>{"setExpectedBytes(8)", "setExpectedBytes(-1)"}));
}

TEST_F(SettingsTest, DelayCommits)
{
    struct Case
    {
        const char* typed;
        Commit how;
        int requested;
        const char* textAfter;
    };
    // An empty field sends 0 and stays empty; text that is not a number sends 0 and is replaced by
    // "0"; valid numbers are sent as typed.
    const Case cases[] = {
        {"", Commit::enter, 0, ""},
        {"25", Commit::enter, 25, "25"},
        {"0", Commit::enter, 0, "0"},
        {"abc", Commit::enter, 0, "0"},
        {"-3", Commit::enter, 0, "0"},
        {"9999", Commit::focusLoss, 9999, "9999"},
        {"", Commit::focusLoss, 0, ""},
        {"1x", Commit::focusLoss, 0, "0"},
    };
    connect();
    model.publish = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        shell->delayText->ChangeValue(c.typed);
        model.clearRequests();
        commitField(*this, shell, shell->delayText, c.how);
        EXPECT_EQ(requests(), std::vector<std::string>{"setDelay(" + std::to_string(c.requested) + ")"});
        EXPECT_EQ(text(shell->delayText), c.textAfter);
    }
}

TEST_F(SettingsTest, DisconnectingWhileAFieldHasTheFocusCommitsNothing)
{
    for (wxTextCtrl* field : {shell->expectedText, shell->delayText}) {
        connect();
        // All bytes is turned off so that the expected field is enabled and can take the focus.
        click(shell->allBytesCheck, false);
        field->ChangeValue("12");
        field->SetFocus();
        ASSERT_TRUE(waitForFocus(field));
        model.clearRequests();

        // The disconnect disables the focused field and moves the focus to Connect; the focus loss
        // that follows must commit nothing.
        model.emitDisconnect();
        waitForFocus(shell->connectButton);
        EXPECT_EQ(model.count("setExpectedBytes"), 0);
        EXPECT_EQ(model.count("setDelay"), 0);
        EXPECT_EQ(wxWindow::FindFocus(), shell->connectButton);
        EXPECT_TRUE(dialogs.shown.empty());
    }
}

// ---- Connection commands, close and quit ----

TEST_F(SettingsTest, ConnectRunsTheDialogThenFocusesSendOrConnect)
{
    // Pressed while disconnected: the dialog runs once and the focus ends on Connect.
    press(shell->connectButton);
    EXPECT_EQ(gui.connectDialogs, 1);
    EXPECT_EQ(wxWindow::FindFocus(), shell->connectButton);

    // The hook connects while the dialog is open, so the menu command with id 10001 opens the
    // dialog a second time and the focus then moves to Send.
    gui.duringConnectDialog = [this] { model.emitConnectSequence(2, "VT", 1); };
    wxCommandEvent menu(wxEVT_MENU, 10001);
    shell->GetEventHandler()->ProcessEvent(menu);
    EXPECT_EQ(gui.connectDialogs, 2);
    waitUntil([this] { return wxWindow::FindFocus() == shell->sendButton; }, "the Send button has the focus");
}

TEST_F(SettingsTest, DisconnectRequestsAndFocusesConnect)
{
    connect();
    press(shell->disconnectButton);
    EXPECT_EQ(requests(), std::vector<std::string>{"disconnect()"});
    EXPECT_TRUE(shell->connectButton->IsThisEnabled());
    EXPECT_EQ(wxWindow::FindFocus(), shell->connectButton);
}

TEST_F(SettingsTest, ClosingAndAnsweringNoLeavesTheFrameAsItWas)
{
    connect();
    dialogs.answerNext(wxID_NO);
    // Close(false) can be vetoed: a quit() request is made and the confirmation box shown, and
    // answering No keeps the frame and its connection.
    shell->Close(false);
    drainEvents();
    EXPECT_EQ(requests(), std::vector<std::string>{"quit()"});
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, "Quit Application - Are you sure?");
    EXPECT_EQ(gui.shell, shell);
    EXPECT_TRUE(shell->IsShown());
    EXPECT_TRUE(shell->disconnectButton->IsThisEnabled());

    dialogs.answerNext(wxID_NO);
    // The menu command with id 10003 goes through the same quit path and is refused the same way.
    wxCommandEvent quit(wxEVT_MENU, 10003);
    shell->GetEventHandler()->ProcessEvent(quit);
    EXPECT_EQ(model.count("quit"), 2);
    EXPECT_TRUE(shell->IsShown());
}

TEST_F(SettingsTest, ACloseThatCannotBeVetoedQuitsWithoutAsking)
{
    // A forced close asks nothing and requests no quit; the frame drops its shell pointer at once
    // and is destroyed later, which waitUntilGone waits for.
    shell->Close(true);
    EXPECT_EQ(gui.shell, nullptr);
    EXPECT_EQ(model.count("quit"), 0);
    EXPECT_TRUE(dialogs.shown.empty());
    waitUntilGone(shell);
}

} // namespace
} // namespace korvex_test
