// Each notification's control updates and log text, the connected state of the view
// and the transaction history.

#include "view_fixture.hpp"

#include "gui_waits.hpp"
#include "wx_test_support.hpp"

#include "ui/wx/clock.hpp"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/menuitem.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include <functional>

namespace korvex_test {
namespace {

using Emit = std::function<void(FakeModel&, kui::_Shell&)>;
using Check = std::function<void(const kui::_Gui&, const kui::_Shell&)>;

// One row of the parameterized notification table: the fake model's call, the text it should log
// while connected, and the control state it should leave whether connected or not.
struct NotificationCase
{
    // Becomes the test's name suffix through the generator in INSTANTIATE_TEST_SUITE_P, so each
    // row needs a distinct name made only of letters, digits and underscores.
    const char* name;
    // Receives the shell as well, so a row can first put a control in the opposite state and prove
    // that the notification moves it, not merely that a default already matched.
    Emit emit;
    const char* logText; ///< null: the notification logs nothing
    // Runs after pending events are drained. It takes the view too, because some rows (data)
    // change a field of _Gui rather than a control.
    Check check;
};

const NotificationCase kNotificationCases[] = {
    {"mask5", [](FakeModel& m, kui::_Shell&) { m.ssMaskChanged(5); }, "SS0=enabled; SS1=disabled; SS2=enabled",
     [](const kui::_Gui&, const kui::_Shell& s) {
         // 5 is binary 101: bits 0 and 2 are set, so SS0 and SS2 are ticked and SS1 is not,
         // matching the logged text.
         EXPECT_TRUE(s.ss0Check->GetValue());
         EXPECT_FALSE(s.ss1Check->GetValue());
         EXPECT_TRUE(s.ss2Check->GetValue());
     }},
    {"mask2", [](FakeModel& m, kui::_Shell&) { m.ssMaskChanged(2); }, "SS0=disabled; SS1=enabled; SS2=disabled",
     [](const kui::_Gui&, const kui::_Shell& s) {
         // 2 is binary 010, the opposite of 5 on the three low bits, so every box is the reverse
         // of the mask5 row.
         EXPECT_FALSE(s.ss0Check->GetValue());
         EXPECT_TRUE(s.ss1Check->GetValue());
         EXPECT_FALSE(s.ss2Check->GetValue());
     }},
    {"mode2", [](FakeModel& m, kui::_Shell&) { m.spiModeChanged(DATA_SPI_MODE2); }, "Interface configured for mode 2.",
     [](const kui::_Gui&, const kui::_Shell& s) { EXPECT_EQ(s.modeChoice->GetSelection(), 2); }},
    {"lsb", [](FakeModel& m, kui::_Shell&) { m.bitorderChanged(KORVEX_SPI_LSB_FIRST); }, "Bitorder set to LSB.",
     [](const kui::_Gui&, const kui::_Shell& s) { EXPECT_EQ(s.bitorderRadio->GetSelection(), 1); }},
    {"msb",
     [](FakeModel& m, kui::_Shell& s) {
         // Preselects item 1 (LSB), so the MSB notification has to move the radio back to item 0.
         s.bitorderRadio->SetSelection(1);
         m.bitorderChanged(KORVEX_SPI_MSB_FIRST);
     },
     "Bitorder set to MSB.", [](const kui::_Gui&, const kui::_Shell& s) { EXPECT_EQ(s.bitorderRadio->GetSelection(), 0); }},
    {"powerOn", [](FakeModel& m, kui::_Shell&) { m.targetPowerChanged(1); }, "Target power on.",
     [](const kui::_Gui&, const kui::_Shell& s) { EXPECT_TRUE(s.targetPowerCheck->GetValue()); }},
    {"powerOff",
     [](FakeModel& m, kui::_Shell& s) {
         // Ticks the box first, so the power-off notification has to untick it.
         s.targetPowerCheck->SetValue(true);
         m.targetPowerChanged(0);
     },
     "Target power off.", [](const kui::_Gui&, const kui::_Shell& s) { EXPECT_FALSE(s.targetPowerCheck->GetValue()); }},
    {"activeHigh", [](FakeModel& m, kui::_Shell&) { m.ssPolarityChanged(true); }, "SS polarity set to active high.",
     [](const kui::_Gui&, const kui::_Shell& s) { EXPECT_EQ(s.ssPolarityRadio->GetSelection(), 1); }},
    {"activeLow",
     [](FakeModel& m, kui::_Shell& s) {
         // Preselects active high, so active low has to move the radio back to item 0.
         s.ssPolarityRadio->SetSelection(1);
         m.ssPolarityChanged(false);
     },
     "SS polarity set to active low.", [](const kui::_Gui&, const kui::_Shell& s) { EXPECT_EQ(s.ssPolarityRadio->GetSelection(), 0); }},
    {"outputsOff", [](FakeModel& m, kui::_Shell&) { m.outputEnableChanged(false); }, "Outputs disconnected.",
     [](const kui::_Gui&, const kui::_Shell& s) {
         EXPECT_FALSE(s.outputEnableCheck->GetValue());
         EXPECT_FALSE(s.sendButton->IsEnabled());
         EXPECT_FALSE(s.expectedText->IsEnabled());
     }},
    {"outputsOn",
     [](FakeModel& m, kui::_Shell& s) {
         // Starts with the outputs off and the send controls disabled, so the notification itself
         // has to re-enable Send and All Bytes.
         s.outputEnableCheck->SetValue(false);
         s.updateSendControls(false);
         m.outputEnableChanged(true);
     },
     "Outputs enabled.",
     [](const kui::_Gui&, const kui::_Shell& s) {
         EXPECT_TRUE(s.outputEnableCheck->GetValue());
         EXPECT_TRUE(s.sendButton->IsEnabled());
         EXPECT_TRUE(s.allBytesCheck->IsEnabled());
     }},
    {"expected12",
     [](FakeModel& m, kui::_Shell& s) {
         // Ticks All Bytes first: a concrete count must untick it as well as fill the field.
         s.allBytesCheck->SetValue(true);
         m.expectedBytesChanged(12);
     },
     "Expected bytes set to 12.",
     [](const kui::_Gui&, const kui::_Shell& s) {
         EXPECT_EQ(s.expectedText->GetValue(), "12");
         EXPECT_FALSE(s.allBytesCheck->GetValue());
     }},
    {"expectedZero", [](FakeModel& m, kui::_Shell&) { m.expectedBytesChanged(0); }, "Expected bytes set to 0.",
     [](const kui::_Gui&, const kui::_Shell& s) { EXPECT_EQ(s.expectedText->GetValue(), "0"); }},
    // All bytes keeps the number last shown, so it returns when the box is unticked.
    {"expectedAll",
     [](FakeModel& m, kui::_Shell& s) {
         // ChangeValue sets the text without sending a text event, so the model hears of nothing
         // here. The value -1 on the next line is the one logged as ALL.
         s.expectedText->ChangeValue("34");
         m.expectedBytesChanged(-1);
     },
     "Expected bytes set to ALL.",
     [](const kui::_Gui&, const kui::_Shell& s) {
         // The field still shows "34" rather than being cleared.
         EXPECT_EQ(s.expectedText->GetValue(), "34");
         EXPECT_TRUE(s.allBytesCheck->GetValue());
     }},
    {"delay", [](FakeModel& m, kui::_Shell&) { m.delayChanged(25); }, nullptr,
     [](const kui::_Gui&, const kui::_Shell& s) { EXPECT_EQ(s.delayText->GetValue(), "25"); }},
    {"delayUnit", [](FakeModel& m, kui::_Shell&) { m.delayUnitChanged(DATA_DELAY_MS); }, nullptr,
     [](const kui::_Gui&, const kui::_Shell& s) { EXPECT_EQ(s.delayUnitChoice->GetSelection(), 3); }},
    {"appliedCycles", [](FakeModel& m, kui::_Shell&) { m.delayApplied(9992, DATA_DELAY_CYCLES); }, "Delay set to 9992 cycles.",
     [](const kui::_Gui&, const kui::_Shell& s) {
         // The unit choice's items are ordered cycles 0, nanoseconds 1, microseconds 2,
         // milliseconds 3, as these four rows show.
         EXPECT_EQ(s.delayText->GetValue(), "9992");
         EXPECT_EQ(s.delayUnitChoice->GetSelection(), 0);
     }},
    {"appliedNs", [](FakeModel& m, kui::_Shell&) { m.delayApplied(40, DATA_DELAY_NS); }, "Delay set to 40 nanoseconds.",
     [](const kui::_Gui&, const kui::_Shell& s) {
         EXPECT_EQ(s.delayText->GetValue(), "40");
         EXPECT_EQ(s.delayUnitChoice->GetSelection(), 1);
     }},
    {"appliedUs", [](FakeModel& m, kui::_Shell&) { m.delayApplied(3, DATA_DELAY_US); }, "Delay set to 3 microseconds.",
     [](const kui::_Gui&, const kui::_Shell& s) {
         EXPECT_EQ(s.delayText->GetValue(), "3");
         EXPECT_EQ(s.delayUnitChoice->GetSelection(), 2);
     }},
    {"appliedMs", [](FakeModel& m, kui::_Shell&) { m.delayApplied(2000, DATA_DELAY_MS); }, "Delay set to 2000 milliseconds.",
     [](const kui::_Gui&, const kui::_Shell& s) {
         EXPECT_EQ(s.delayText->GetValue(), "2000");
         EXPECT_EQ(s.delayUnitChoice->GetSelection(), 3);
     }},
    {"bitrate", [](FakeModel& m, kui::_Shell&) { m.bitrateChanged(400); }, "Bit rate set to 400 kHz.",
     [](const kui::_Gui&, const kui::_Shell& s) {
         // The shell keeps the numeric rate in bitrateKhz, while the combo shows it with a " kHz"
         // suffix.
         EXPECT_EQ(s.bitrateKhz, 400);
         EXPECT_EQ(s.bitrateCombo->GetValue(), "400 kHz");
     }},
    {"data", [](FakeModel& m, kui::_Shell&) { m.dataChanged(std::string("\x01\xA2", 2)); }, nullptr,
     [](const kui::_Gui& g, const kui::_Shell&) { EXPECT_EQ(g.mosiData, std::string("\x01\xA2", 2)); }},
};

// Each table row runs through both TEST_Ps below, once connected and once not.
class NotificationTest : public ViewFixture, public ::testing::WithParamInterface<NotificationCase>
{
};

// While connected: the controls follow, the text is logged once, and no programmatic
// update comes back as a request or starts a bit-rate edit.
TEST_P(NotificationTest, UpdatesControlsAndLogsWhileConnected)
{
    const NotificationCase& c = GetParam();
    // Connecting logs the connection message, so the log already holds one record before the
    // notification.
    connect();
    // The expected message list below starts with that record, so the test stops here if it is
    // missing.
    ASSERT_EQ(gui.transactionLog.size(), 1u);

    c.emit(model, *shell);
    // Processes queued events, so that any update or request the notification posts is visible
    // before the checks.
    drainEvents();

    c.check(gui, *shell);
    std::vector<std::string> expected = {"Connected to VT0001-000002 on port 3 (USB 2.0)."};
    // A null logText means only the connection message is expected.
    if (c.logText)
        expected.push_back(c.logText);
    EXPECT_EQ(messages(), expected);
    // The list shows one row per record, so its row count must equal the number of records.
    EXPECT_EQ(shell->logList->GetItemCount(), static_cast<int>(expected.size()));
    // The streamed text is evaluated only when the expectation fails, so front() is read only when
    // at least one request exists.
    EXPECT_TRUE(model.requests.empty()) << model.requests.front();
    // Setting the combo from code must not count as the user starting an edit of the bit rate.
    EXPECT_FALSE(shell->bitrateEditPending);
}

// The same notifications and control checks, but with no connection: the notifications are kept
// out of the history.
TEST_P(NotificationTest, UpdatesControlsButLogsNothingWhileDisconnected)
{
    const NotificationCase& c = GetParam();
    c.emit(model, *shell);
    drainEvents();

    c.check(gui, *shell);
    // Message records are not added while disconnected; HistoryTest shows that transaction records
    // still are.
    EXPECT_TRUE(gui.transactionLog.empty());
    EXPECT_EQ(shell->logList->GetItemCount(), 0);
    EXPECT_TRUE(model.requests.empty()) << model.requests.front();
    EXPECT_FALSE(shell->bitrateEditPending);
}

INSTANTIATE_TEST_SUITE_P(Notifications, NotificationTest, ::testing::ValuesIn(kNotificationCases),
                         [](const ::testing::TestParamInfo<NotificationCase>& info) { return std::string(info.param.name); });

class ViewConnectionTest : public ViewFixture
{
};

TEST_F(ViewConnectionTest, ConnectingAddsExactlyOneRecordAndFillsTheStatusBar)
{
    // Calls the model directly rather than the fixture's helper, so the request list checked at
    // the end holds exactly this one connect(3).
    model.connect(3);

    ASSERT_EQ(gui.transactionLog.size(), 1u);
    const auto& record = gui.transactionLog[0];
    EXPECT_TRUE(record.isMessage);
    EXPECT_EQ(record.index, 0);
    // The fixture's record clock returns this fixed time, so the stamp can be compared exactly.
    EXPECT_EQ(record.timestamp, fixedRecordTime());
    EXPECT_EQ(record.message, "Connected to VT2237-001234 on port 3 (USB 2.0).");
    EXPECT_TRUE(record.mosi.empty());
    EXPECT_TRUE(record.miso.empty());
    EXPECT_TRUE(gui.isConnected);
    // Status fields: 0 holds the state, 1 the serial, 2 the port.
    EXPECT_EQ(status(0), "Connected.");
    EXPECT_EQ(status(1), "VT2237-001234");
    EXPECT_EQ(status(2), "Port 3");
    EXPECT_TRUE(shell->disconnectButton->IsEnabled());
    EXPECT_FALSE(shell->connectButton->IsEnabled());
    EXPECT_TRUE(shell->modeChoice->IsEnabled());
    // The connection's settings reached the controls without being logged.
    EXPECT_EQ(shell->bitrateCombo->GetValue(), "100 kHz");
    // All Bytes is ticked and the unit choice is on item 1 (nanoseconds, by the order seen in the
    // delay rows).
    EXPECT_TRUE(shell->allBytesCheck->GetValue());
    EXPECT_EQ(shell->delayUnitChoice->GetSelection(), 1);
    // Loading the connection's settings into the controls sent nothing back to the model.
    EXPECT_EQ(model.requests, std::vector<std::string>{"connect(3)"});
}

TEST_F(ViewConnectionTest, UsbSpeedTexts)
{
    struct SpeedCase
    {
        int speed;
        const char* text;
    };
    // Only speed 0 reads USB 1.1; every other value, negatives and the smallest int included,
    // reads USB 2.0. The smallest int is written as -2147483647 - 1 because 2147483648 does not
    // fit in an int.
    const SpeedCase cases[] = {
        {0, "Connected to VT0001-000002 on port 3 (USB 1.1)."},
        {1, "Connected to VT0001-000002 on port 3 (USB 2.0)."},
        {2, "Connected to VT0001-000002 on port 3 (USB 2.0)."},
        {-1, "Connected to VT0001-000002 on port 3 (USB 2.0)."},
        {-2147483647 - 1, "Connected to VT0001-000002 on port 3 (USB 2.0)."},
    };
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(c.speed);
        // Clearing the log and the connected flag makes each pass a fresh connection, so
        // messages() holds exactly one entry.
        gui.transactionLog.clear();
        gui.isConnected = false;
        model.connected(3, "VT0001-000002", c.speed);
        EXPECT_EQ(messages(), std::vector<std::string>{c.text});
    }
}

// The record keeps the adapter's bytes; what the windows show of them is Latin-1.
TEST_F(ViewConnectionTest, ASerialThatIsNotUtf8ShowsAsLatin1InTheStatusBarAndTheLog)
{
    // The serial holds the lone byte 0xE9, which is not valid UTF-8 on its own.
    connect(3, "VT\xE9-000001", 1);
    // The record keeps the raw byte unchanged.
    EXPECT_EQ(messages(), std::vector<std::string>{"Connected to VT\xE9-000001 on port 3 (USB 2.0)."});
    // The status bar shows that byte as its Latin-1 character, which comes back as UTF-8 bytes C3
    // A9.
    EXPECT_EQ(status(1), "VT\xC3\xA9-000001");
    ASSERT_EQ(shell->logList->GetItemCount(), 1);
    // Column 3 of the log list holds the message text.
    EXPECT_EQ(shell->logList->GetItemText(0, 3).utf8_string(), "Connected to VT\xC3\xA9-000001 on port 3 (USB 2.0).");
}

TEST_F(ViewConnectionTest, NegativePortsAreWrittenWithTheirSign)
{
    // Notifications sent without a prior connect(). The port -4 and speed 0 show up in the text as
    // "-4" and "USB 1.1".
    model.connected(-4, "VT0000-000000", 0);
    model.disconnected(-4);
    EXPECT_EQ(messages(), (std::vector<std::string>{"Connected to VT0000-000000 on port -4 (USB 1.1).",
                                                    "Disconnected from port -4."}));
}

TEST_F(ViewConnectionTest, DisconnectingLogsResetsTheStatusBarAndDisablesTheControls)
{
    connect(3);
    // Goes through the model's disconnect, which sends the view its disconnected notice.
    model.disconnect();

    EXPECT_EQ(messages(), (std::vector<std::string>{"Connected to VT0001-000002 on port 3 (USB 2.0).",
                                                    "Disconnected from port 3."}));
    EXPECT_FALSE(gui.isConnected);
    EXPECT_EQ(status(0), "Disconnected.");
    // The serial and port fields are emptied, not left with the old values.
    EXPECT_EQ(status(1), "");
    EXPECT_EQ(status(2), "");
    EXPECT_TRUE(shell->connectButton->IsEnabled());
    EXPECT_FALSE(shell->disconnectButton->IsEnabled());
    EXPECT_FALSE(shell->modeChoice->IsEnabled());
    // Send is disabled along with the other connection controls.
    EXPECT_FALSE(shell->sendButton->IsEnabled());
}

TEST_F(ViewConnectionTest, DisconnectNoticeWhileNotConnectedOnlyResetsTheStatusBar)
{
    // Fills every status field and enables Disconnect, so the test can see what the stray notice
    // resets and what it leaves alone.
    shell->setStatusText("x", 0);
    shell->setStatusText("y", 1);
    shell->setStatusText("z", 2);
    shell->disconnectButton->Enable(true);

    // A notice for port 5 while nothing was connected.
    model.disconnected(5);

    EXPECT_EQ(status(0), "Disconnected.");
    EXPECT_EQ(status(1), "");
    EXPECT_EQ(status(2), "");
    EXPECT_TRUE(gui.transactionLog.empty());
    // Disconnect stays enabled: the controls are left as they were, and only the status bar
    // changes.
    EXPECT_TRUE(shell->disconnectButton->IsEnabled());
    EXPECT_FALSE(gui.isConnected);
}

TEST_F(ViewConnectionTest, ASecondDisconnectNoticeLogsNothing)
{
    connect(3);
    model.disconnected(3);
    model.disconnected(3);
    // Two messages: the connection and the first disconnect. The duplicate notice adds nothing.
    EXPECT_EQ(messages().size(), 2u);
}

class HistoryTest : public ViewFixture
{
};

TEST_F(HistoryTest, TransactionRecordsAreAddedWhileDisconnectedMessageRecordsAreNot)
{
    // The MOSI bytes are reported first. The mask change on the next line would be a message
    // record, which is not kept while disconnected.
    model.setData(std::string("\xA1\xB2", 2));
    model.ssMaskChanged(3);
    // The received MISO completes the transaction and produces its record.
    model.dataReceived(std::string("\x5A", 1));

    ASSERT_EQ(gui.transactionLog.size(), 1u);
    const auto& record = gui.transactionLog[0];
    EXPECT_FALSE(record.isMessage);
    EXPECT_EQ(record.index, 0);
    EXPECT_EQ(record.timestamp, fixedRecordTime());
    // A transaction record carries bytes and an empty message.
    EXPECT_TRUE(record.message.empty());
    EXPECT_EQ(record.mosi, std::string("\xA1\xB2", 2));
    EXPECT_EQ(record.miso, std::string("\x5A", 1));
    EXPECT_EQ(shell->logList->GetItemCount(), 1);
}

TEST_F(HistoryTest, ATransactionPairsTheLastReportedMosiWithItsMiso)
{
    // The connection message takes index 0, so the two transactions get indices 1 and 2.
    connect();
    model.setData("abc");
    std::string miso;
    // With this fake model, the recorded MISO equals the MOSI that was sent ("abc"), as the checks
    // below show.
    model.transact(&miso);
    // The second transaction must pair with this newer MOSI, not the first one.
    model.setData("de");
    model.transact(&miso);

    ASSERT_EQ(gui.transactionLog.size(), 3u);
    EXPECT_EQ(gui.transactionLog[1].index, 1);
    EXPECT_EQ(gui.transactionLog[1].mosi, "abc");
    EXPECT_EQ(gui.transactionLog[1].miso, "abc");
    EXPECT_EQ(gui.transactionLog[2].index, 2);
    EXPECT_EQ(gui.transactionLog[2].mosi, "de");
    EXPECT_EQ(shell->logList->GetItemCount(), 3);
}

TEST_F(HistoryTest, IndicesStartAgainAtZeroAfterTheLogIsCleared)
{
    connect();
    model.bitrateChanged(200);
    ASSERT_EQ(gui.transactionLog.size(), 2u);

    // Calls the clear handler directly, with a button event that carries the Clear button's id.
    wxCommandEvent clear(wxEVT_BUTTON, shell->clearLogButton->GetId());
    shell->onClearLog(clear);
    ASSERT_TRUE(gui.transactionLog.empty());

    // A message record and then a transaction record share one index counter: 0, then 1.
    model.bitrateChanged(300);
    model.dataReceived("x");
    ASSERT_EQ(gui.transactionLog.size(), 2u);
    EXPECT_EQ(gui.transactionLog[0].index, 0);
    EXPECT_EQ(gui.transactionLog[0].message, "Bit rate set to 300 kHz.");
    EXPECT_EQ(gui.transactionLog[1].index, 1);
    EXPECT_EQ(shell->logList->GetItemCount(), 2);
}

// Time stamps follow the wall clock: a clock set back gives an earlier stamp.
TEST_F(HistoryTest, TimeStampsFollowTheClockNotTheOrderOfRecords)
{
    using namespace boost::posix_time;
    const ptime later = fixedRecordTime();
    const ptime earlier = later - hours(1);
    // Replaces the clock used for stamping records, so each record takes whatever time the current
    // clock returns.
    kui::setRecordClock([&] { return later; });
    model.dataReceived("a");
    kui::setRecordClock([&] { return earlier; });
    // This record is added after the first one but stamped an hour earlier; no ordering is imposed
    // on the stamps.
    model.dataReceived("b");
    ASSERT_EQ(gui.transactionLog.size(), 2u);
    EXPECT_EQ(gui.transactionLog[0].timestamp, later);
    EXPECT_EQ(gui.transactionLog[1].timestamp, earlier);
}

// Switching the outputs off disables the expected-byte field; GTK then sends the
// focused field a focus loss, whose commit must not reach the model, tick All Bytes
// or bring Send back while the outputs are off.
TEST_F(ViewConnectionTest, OutputsSwitchedOffWhileTheExpectedFieldHasTheFocusCommitNothing)
{
    // Both an empty field and a typed count must stay uncommitted.
    for (const char* typed : {"", "12"}) {
        SCOPED_TRACE(std::string("typed \"") + typed + "\"");
        connect();
        // All Bytes is unticked and the send controls are enabled, so a commit would show as a
        // tick, a request or Send becoming enabled.
        shell->allBytesCheck->SetValue(false);
        shell->updateSendControls(true);
        shell->expectedText->ChangeValue(typed);
        // Raising the frame lets it become active, so the field can hold the real focus.
        shell->Raise();
        shell->expectedText->SetFocus();
        // Only a field in the active window really has the focus (and gets the loss).
        ASSERT_TRUE(waitUntil([&] { return shell->IsActive() && wxWindow::FindFocus() == shell->expectedText; }, "the expected-byte field never took the focus"));
        // Clears the connect request, so that only requests caused by the focus loss could remain.
        model.clearRequests();

        // Disabling the focused field delivers its focus loss at once.
        model.outputEnableChanged(false);

        EXPECT_TRUE(model.requests.empty()) << model.requests.front();
        EXPECT_FALSE(shell->allBytesCheck->GetValue());
        // The typed text stays in the field as it was.
        EXPECT_EQ(shell->expectedText->GetValue(), typed);
        EXPECT_FALSE(shell->sendButton->IsEnabled());
        EXPECT_FALSE(shell->allBytesCheck->IsEnabled());
        EXPECT_FALSE(shell->expectedText->IsEnabled());
        EXPECT_EQ(messages().back(), "Outputs disconnected.");
        // Disconnects, so the next pass's connect() starts from a disconnected view.
        model.emitDisconnect();
    }
}

} // namespace
} // namespace korvex_test
