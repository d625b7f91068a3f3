// Send with its cursor and error box, and the MOSI editor's four buttons.

#include "shell_fixture.hpp"
#include "support/fifo_watchdog.hpp"
#include "support/peak_memory.hpp"
#include "support/standard_error_capture.hpp"
#include "support/temp_dir.hpp"
#include "support/watchdog.hpp"
#include "gui_waits.hpp"

#include "hexedit/hex_edit_ctrl.hpp"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/numdlg.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <pty.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace korvex_test {
namespace {

/// A listening Unix socket at a path, which open(2) cannot open.
class BoundSocket
{
public:
    // A failed socket() leaves fd_ at -1, which bound_ and the destructor check.
    explicit BoundSocket(const std::string& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Copies at most one byte short of sun_path, so the zero left by value-initialisation
        // stays as the terminator; a longer path is cut.
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        // True only if socket, bind and listen all succeed.
        bound_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                 ::listen(fd_, 1) == 0;
    }
    ~BoundSocket()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // Copying is deleted, so only one object ever closes the descriptor.
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;
    bool bound() const { return bound_; }

private:
    int fd_;
    bool bound_ = false;
};

/// More than the Insert command takes for a small file; far less than any device read
/// up to the editor's limit would.
constexpr std::size_t kInsertMemoryBound = 64 * 1024 * 1024;

// Adds to ShellFixture a temporary folder for the test's files and the kept working folder that
// the file-dialog tests restore.
class DataTest : public ShellFixture
{
protected:
    void TearDown() override
    {
        // The file dialogs change the working folder; put it back.
        ASSERT_TRUE(startFolder.restore());
        ShellFixture::TearDown();
    }

    /// Writes bytes to a file of that name in the test's folder; returns its path.
    std::string writeFile(const std::string& name, const std::string& bytes)
    {
        const std::string path = folder.file(name);
        korvex_test::writeFile(path, bytes);
        return path;
    }

    // Caret 1 in "AB" puts inserted bytes between the two letters, which the "A" + bytes + "B"
    // checks rely on.
    void setEditor(const std::string& bytes, int caret)
    {
        shell->mosiEditor->m_data = bytes;
        shell->mosiEditor->DataChanged();
        shell->mosiEditor->m_caretPos = caret;
    }

    /// Lets the number dialog run and enters count into it from inside its modal loop.
    void answerNumber(long count)
    {
        // The answer is called for the dialog about to run modally. Returning wxID_NONE lets its
        // own modal loop run, and CallAfter queues the filling to run inside that loop. A dialog
        // of any other type is refused with cancel.
        dialogs.answerNext([count](wxDialog* dialog) {
            auto* numbers = dynamic_cast<wxNumberEntryDialog*>(dialog);
            EXPECT_NE(numbers, nullptr);
            if (!numbers)
                return static_cast<int>(wxID_CANCEL);
            numbers->CallAfter([numbers, count] {
                for (wxWindow* child : numbers->GetChildren())
                    if (auto* spin = dynamic_cast<wxSpinCtrl*>(child))
                        spin->SetValue(static_cast<int>(count));
                wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                // Calling OnOK directly makes the dialog read the spin value and end with OK, as a
                // click on its button would.
                numbers->OnOK(ok);
            });
            return static_cast<int>(wxID_NONE);
        });
    }

    void pressButton(int id) { press(shell->FindWindow(id)); }

    // The folder is removed with the fixture; dir is its path, taken once.
    TempDir folder{"shell-data-"};
    const std::string dir = folder.path();
    // Records the working folder at construction; TearDown puts it back.
    KeptWorkingFolder startFolder;
};

// ---- Send ----

TEST_F(DataTest, SendStoresTheBytesThenTransactsUnderTheHourglass)
{
    connect();
    setEditor("\xA1\xB2", 0);
    bool hourglassDuringTransfer = false;
    // The hook sees each request by receiver name. Sampling the cursor at "transact" shows the
    // hourglass during the transfer, and the IsOk check below shows that no cursor remains
    // afterwards.
    model.onRequest = [&](const std::string& receiver) {
        if (receiver == "transact")
            hourglassDuringTransfer = shell->GetCursor().IsSameAs(*wxHOURGLASS_CURSOR);
    };
    press(shell->sendButton);
    model.onRequest = nullptr;
    EXPECT_EQ(requests(), (std::vector<std::string>{"setData([A1 B2])", "transact()"}));
    EXPECT_TRUE(hourglassDuringTransfer);
    EXPECT_FALSE(shell->GetCursor().IsOk());
    ASSERT_EQ(shell->logList->GetItemCount(), 2); // the connection line and the transaction
    EXPECT_EQ(shell->logList->GetItemText(1, 3), "A1/A1 B2/B2 ");
}

TEST_F(DataTest, FailingSendKeepsTheHourglassWhileTheBoxIsOpenAndAddsNoRow)
{
    connect();
    setEditor("\x01", 0);
    // The next transact fails with this text. The box answer then expects the connect button
    // already enabled, that is, the frame shown as disconnected before the box opens.
    model.failNextDisconnecting("transact", "shift failed; device disconnected.");
    bool hourglassDuringBox = false;
    bool disconnectedBeforeBox = false;
    // Runs while the box is open, so it captures cursor and button state at that moment.
    dialogs.answerNext([&](wxDialog*) {
        hourglassDuringBox = shell->GetCursor().IsSameAs(*wxHOURGLASS_CURSOR);
        disconnectedBeforeBox = shell->connectButton->IsThisEnabled();
        return static_cast<int>(wxID_OK);
    });
    const int rowsBefore = shell->logList->GetItemCount();
    press(shell->sendButton);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Error");
    EXPECT_EQ(dialogs.shown[0].message, "Error when sending data:\n\nshift failed; device disconnected.");
    EXPECT_TRUE(hourglassDuringBox);
    EXPECT_TRUE(disconnectedBeforeBox);
    EXPECT_FALSE(shell->GetCursor().IsOk());
    // A failed send leaves the editor's bytes as they were.
    EXPECT_EQ(shell->mosiEditor->m_data, "\x01");
    // Only the disconnection line was added; no transaction row.
    ASSERT_EQ(shell->logList->GetItemCount(), rowsBefore + 1);
    for (const auto& record : gui.transactionLog)
        EXPECT_TRUE(record.isMessage);
}

// GTK fires Send's mnemonic (Alt+S) without moving the focus: the field that has it
// commits what it shows first, as its focus loss does, and the log shows the setting
// before the transaction.
TEST_F(DataTest, SendCommitsTheFocusedFieldFirst)
{
    const std::string five = "\x01\x02\x03\x04\x05";
    const std::vector<std::string> sendRequests = {"setData([01 02 03 04 05])", "transact()"};
    const auto withCommit = [&](const std::string& commit) {
        std::vector<std::string> all{commit};
        all.insert(all.end(), sendRequests.begin(), sendRequests.end());
        return all;
    };
    // Each case focuses one control showing a value not yet committed. Send must commit it before
    // its own requests. An empty Expected commits -1 and ticks All bytes, and an empty Delay
    // commits 0. The editor has nothing to commit. Only Expected set to 2 logs a message line.
    const struct
    {
        const char* what;
        wxWindow* focused;
        const char* shown;
        std::vector<std::string> requests;
        const char* logLine; ///< the message before the transaction row, or null
        bool allBytesAfter;
    } cases[] = {
        {"Expected", shell->expectedText, "2", withCommit("setExpectedBytes(2)"), "Expected bytes set to 2.", false},
        {"Expected left empty", shell->expectedText, "", withCommit("setExpectedBytes(-1)"), nullptr, true},
        {"Delay", shell->delayText, "500", withCommit("setDelay(500)"), nullptr, false},
        {"Delay left empty", shell->delayText, "", withCommit("setDelay(0)"), nullptr, false},
        {"the editor", shell->mosiEditor, "", sendRequests, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case reconnects and resets Expected and All bytes, so every case starts from the
        // same state.
        connect();
        shell->expectedText->ChangeValue(wxEmptyString);
        click(shell->allBytesCheck, false);
        setEditor(five, 0);
        if (auto* field = dynamic_cast<wxTextCtrl*>(c.focused))
            field->ChangeValue(c.shown);
        c.focused->SetFocus();
        // The press must come while the control holds the focus, so the test waits until the focus
        // is confirmed.
        ASSERT_TRUE(waitForFocus(c.focused));
        // Drops the requests from connecting and setup, so requests() holds only what Send caused.
        model.clearRequests();
        const std::size_t recordsBefore = gui.transactionLog.size();

        press(shell->sendButton);
        EXPECT_EQ(requests(), c.requests);
        EXPECT_EQ(shell->allBytesCheck->GetValue(), c.allBytesAfter);
        // The Expected case adds its message record before the transaction row; every other case
        // adds the row only.
        const std::size_t added = c.logLine ? 2 : 1;
        ASSERT_EQ(gui.transactionLog.size(), recordsBefore + added);
        EXPECT_FALSE(gui.transactionLog.back().isMessage);
        if (c.logLine) {
            EXPECT_TRUE(gui.transactionLog[recordsBefore].isMessage);
            EXPECT_EQ(gui.transactionLog[recordsBefore].message, c.logLine);
        }
    }
    // No case shows any box.
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(DataTest, SendAfterACommitThatDisconnectedSendsNothing)
{
    connect();
    click(shell->allBytesCheck, false);
    setEditor("\x01", 0);
    shell->expectedText->ChangeValue("2");
    shell->expectedText->SetFocus();
    ASSERT_TRUE(waitForFocus(shell->expectedText));
    model.clearRequests();
    // The commit Send makes first fails and disconnects. Send must then stop: no setData or
    // transact follows, and Send is disabled.
    model.failNextDisconnecting("setExpectedBytes", "bad count; device disconnected.");
    dialogs.answerNext(wxID_OK);

    press(shell->sendButton);
    EXPECT_EQ(requests(), std::vector<std::string>{"setExpectedBytes(2)"});
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, "Error when committing setting:\n\nbad count; device disconnected.");
    EXPECT_FALSE(shell->sendButton->IsEnabled());
}

// ---- Editor buttons ----

TEST_F(DataTest, ClearEmptiesTheEditor)
{
    setEditor("\x01\x02\x03", 2);
    shell->mosiEditor->m_hasSelection = true;
    pressButton(10010);
    EXPECT_TRUE(shell->mosiEditor->m_data.empty());
    EXPECT_FALSE(shell->mosiEditor->m_hasSelection);
}

// The bytes vary by block as well as by position. Byte 0 is 0 and byte 256 is (1792 + 1) & 0xFF =
// 1, so a 256-byte block landing in the wrong place would not match.
TEST_F(DataTest, InsertedFileLandsAtTheCaretInFileOrder)
{
    std::string bytes;
    for (int i = 0; i < 10000; ++i)
        bytes += static_cast<char>((i * 7 + i / 256) & 0xFF);
    const std::string path = writeFile("data.bin", bytes);
    setEditor("AB", 1);
    FileDialogSeen seen;
    answerFileDialog(path, seen);
    pressButton(10011);
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, "Insert Data");
    EXPECT_EQ(seen.wildcard, "Binary (*.bin)|*.bin");
    // Masks the style so that only these three bits must all be set.
    EXPECT_EQ(seen.style & (wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR),
              wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR);
    EXPECT_EQ(shell->mosiEditor->m_data, "A" + bytes + "B");
    // The caret stays before the inserted bytes.
    EXPECT_EQ(shell->mosiEditor->m_caretPos, 1);
}

TEST_F(DataTest, EmptyFileInsertsNothingAndReportsNothing)
{
    setEditor("AB", 1);
    dialogs.answerFile(writeFile("empty.bin", ""));
    pressButton(10011);
    // Only the file dialog was shown; an empty file raises no box.
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(shell->mosiEditor->m_data, "AB");
}

TEST_F(DataTest, InsertFailuresShowTheirReasonAndChangeNothing)
{
    setEditor("AB", 1);
    dialogs.answerNext(wxID_CANCEL);
    // Cancelling the file dialog shows nothing further.
    pressButton(10011);
    EXPECT_EQ(dialogs.shown.size(), 1u);

    dialogs.answerFile(dir + "/missing.bin");
    dialogs.answerNext(wxID_OK);
    pressButton(10011);
    // File dialog plus error box: two more, three in all.
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[2].message, "Error inserting data:\n\nfile open error");

    // A folder opens but cannot be read.
    dialogs.answerFile(dir);
    dialogs.answerNext(wxID_OK);
    pressButton(10011);
    // Two more again; the folder's read error arrives after a successful open.
    ASSERT_EQ(dialogs.shown.size(), 5u);
    EXPECT_EQ(dialogs.shown[4].message, "Error inserting data:\n\nread error; data may be truncated");
    EXPECT_EQ(shell->mosiEditor->m_data, "AB");
}

// Opening a FIFO that no one writes waits until someone does, and the frame with it.
TEST_F(DataTest, InsertRefusesAFifoWithoutWaitingForAWriter)
{
    setEditor("AB", 1);
    FifoWatchdog fifo(dir + "/pipe.bin", FifoWatchdog::Blocked::reader);
    dialogs.answerFile(fifo.path());
    dialogs.answerNext(wxID_OK);
    pressButton(10011);
    // Going by the message, the watchdog fires only if it had to free an open that waited for a
    // writer.
    EXPECT_FALSE(fifo.fired()) << "the frame waited for a writer";
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].caption, "Error");
    EXPECT_EQ(dialogs.shown[1].message, "Error inserting data:\n\nfile open error");
    EXPECT_EQ(shell->mosiEditor->m_data, "AB");
}

// Insert reads regular files only. A terminal or a serial adapter would hold the frame
// until it sends something; /dev/zero and /dev/urandom would be read up to the editor's
// limit, gigabytes. Each is refused at once, with the command's open error; a regular
// file past the limit is refused from its size. Memory does not grow meanwhile.
TEST_F(DataTest, InsertReadsRegularFilesOnly)
{
    // The too-large message contains the editor's own limit.
    const std::size_t limit = shell->mosiEditor->GetMaxDataLength();
    const std::string tooLarge = "Error inserting data:\n\nthe data would exceed " + std::to_string(limit) + " bytes";
    const std::string openError = "Error inserting data:\n\nfile open error";

    int master = -1;
    int terminalSide = -1;
    // Only the terminal side's path is given to Insert, and that descriptor is closed at once. The
    // master stays open so the terminal exists. Closing the master hangs the terminal up, which
    // frees a read waiting on it.
    ASSERT_EQ(::openpty(&master, &terminalSide, nullptr, nullptr, nullptr), 0);
    // Atomic with exchange(-1), so the master is closed once, whether by the watchdog's unblock or
    // at the end of the test.
    std::atomic<int> terminal{master};
    const std::string terminalPath = ::ttyname(terminalSide);
    ::close(terminalSide);
    // The terminal hangs up when the watchdog closes it; that must not end the test.
    const sighandler_t oldHangup = ::signal(SIGHUP, SIG_IGN);
    const std::string fifoPath = dir + "/pipe.bin";
    BoundSocket socket(dir + "/socket.bin");
    ASSERT_TRUE(socket.bound());
    const std::string sparse = writeFile("sparse.bin", "");
    // Makes a file one byte past the limit without writing its data.
    ASSERT_EQ(::truncate(sparse.c_str(), static_cast<off_t>(limit + 1)), 0);

    const struct
    {
        const char* what;
        std::string path;
        std::string box; ///< the error box, "" when the bytes are inserted
        std::function<void()> unblock;
    } cases[] = {
        {"a regular file", writeFile("data.bin", "0123"), "", nullptr},
        {"a terminal", terminalPath, openError, [&terminal] { ::close(terminal.exchange(-1)); }},
        {"/dev/zero", "/dev/zero", openError, nullptr},
        {"/dev/urandom", "/dev/urandom", openError, nullptr},
        {"a FIFO", fifoPath, openError, nullptr},
        {"a socket", dir + "/socket.bin", openError, nullptr},
        {"a sparse file past the limit", sparse, tooLarge, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // No one writes the FIFO; should its open wait, this watchdog frees it.
        std::unique_ptr<FifoWatchdog> fifo;
        if (c.path == fifoPath)
            fifo.reset(new FifoWatchdog(fifoPath, FifoWatchdog::Blocked::reader));
        setEditor("AB", 1);
        dialogs.shown.clear();
        dialogs.answerFile(c.path);
        // Error cases need a second answer, for the error box; success answers only the file
        // dialog.
        if (!c.box.empty())
            dialogs.answerNext(wxID_OK);
        const std::size_t before = startPeakMemory();
        {
            // Scoped to the press, so it ends right after; on timeout it runs the case's unblock.
            Watchdog watchdog(c.unblock);
            pressButton(10011);
            EXPECT_FALSE(watchdog.fired()) << "the command was still reading after the watchdog's time";
        }
        if (fifo) {
            EXPECT_FALSE(fifo->fired()) << "the frame waited for a writer";
        }
        // min keeps the unsigned difference from wrapping if the peak reads below the baseline.
        EXPECT_LT(peakMemory() - std::min(peakMemory(), before), kInsertMemoryBound);
        if (c.box.empty()) {
            EXPECT_EQ(dialogs.shown.size(), 1u);
            EXPECT_EQ(shell->mosiEditor->m_data, "A0123B");
        } else {
            ASSERT_EQ(dialogs.shown.size(), 2u);
            EXPECT_EQ(dialogs.shown[1].message, c.box);
            EXPECT_EQ(shell->mosiEditor->m_data, "AB");
        }
    }
    if (terminal >= 0)
        ::close(terminal.exchange(-1));
    ::signal(SIGHUP, oldHangup);
}

TEST_F(DataTest, InsertZeros)
{
    setEditor("AB", 1);
    // Three zeros go in at caret 1, between A and B.
    answerNumber(3);
    pressButton(10030);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Insert Zeros");
    EXPECT_EQ(shell->mosiEditor->m_data, std::string("A\0\0\0B", 5));

    // A count of 0, and then a cancel, both leave the bytes unchanged.
    answerNumber(0);
    pressButton(10030);
    dialogs.answerNext(wxID_CANCEL);
    pressButton(10030);
    EXPECT_EQ(shell->mosiEditor->m_data, std::string("A\0\0\0B", 5));
}

// Too narrow a count field hides its "+" button, and GTK says so on every opening.
TEST_F(DataTest, InsertZerosCountFieldIsAsWideAsTheToolkitNeeds)
{
    // Collects standard error during the test so toolkit messages can be searched.
    StandardErrorCapture toolkitMessages;
    int spinControls = 0;
    dialogs.answerNext([&spinControls](wxDialog* dialog) {
        // Shared, so the flag outlives this answer for both the paint handler and the queued
        // check.
        auto painted = std::make_shared<bool>(false);
        dialog->Bind(wxEVT_PAINT, [painted](wxPaintEvent& event) {
            *painted = true;
            event.Skip();
        });
        dialog->CallAfter([dialog, painted, &spinControls] {
            // Sizes are compared only after the dialog's first paint.
            EXPECT_TRUE(waitUntil([&] { return *painted; }, "the dialog to be drawn"));
            for (wxWindow* child : dialog->GetChildren())
                if (auto* spin = dynamic_cast<wxSpinCtrl*>(child)) {
                    ++spinControls;
                    EXPECT_GE(spin->GetSize().x, spin->GetBestSize().x);
                }
            // Cancels, so nothing is inserted.
            dialog->EndModal(wxID_CANCEL);
        });
        return static_cast<int>(wxID_NONE);
    });
    pressButton(10030);
    EXPECT_EQ(spinControls, 1);
    const std::string messages = toolkitMessages.text();
    EXPECT_EQ(messages.find("gtk_box_gadget_distribute"), std::string::npos) << messages;
}

TEST_F(DataTest, InsertsNeverGrowTheEditorPastWhatItCanScrollTo)
{
    // The editor's limit lies below the int range: its rows must fit the toolkit's
    // pixel height. One byte past it is refused without reading or allocating.
    const std::size_t limit = shell->mosiEditor->GetMaxDataLength();
    // The first case must lie beyond the limit, so the limit has to stay below the int maximum.
    ASSERT_LT(limit, 2147483647u);
    const std::string reason = "the data would exceed " + std::to_string(limit) + " bytes";
    const std::string path = folder.file("one-past.bin");
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        // Sparse: the size without the disk space.
        ASSERT_EQ(::ftruncate(::fileno(file), static_cast<off_t>(limit - 1)), 0);
        std::fclose(file);
    }
    struct Case
    {
        const char* what;
        long count; ///< zeros to insert; 0 inserts the file instead
        const char* leadIn;
    };
    // With "AB" already in the editor, limit - 1 new bytes make limit + 1, one past. The file case
    // adds its limit - 1 bytes the same way.
    const Case cases[] = {
        {"zeros up to the int limit", 2147483647L, "Error inserting zeros:"},
        {"zeros one past the editor's limit", static_cast<long>(limit - 1), "Error inserting zeros:"},
        {"a file one past the editor's limit", 0, "Error inserting data:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.shown.clear();
        setEditor("AB", 1);
        // A positive count uses the Insert Zeros dialog; 0 uses the file instead.
        if (c.count > 0)
            answerNumber(c.count);
        else
            dialogs.answerFile(path);
        // Answers the error box that each case expects.
        dialogs.answerNext(wxID_OK);
        pressButton(c.count > 0 ? 10030 : 10011);
        ASSERT_EQ(dialogs.shown.size(), 2u);
        EXPECT_EQ(dialogs.shown[1].caption, "Error");
        EXPECT_EQ(dialogs.shown[1].message, std::string(c.leadIn) + "\n\n" + reason);
        EXPECT_EQ(shell->mosiEditor->m_data, "AB");
    }
}

TEST_F(DataTest, SaveWritesTheEditorBytes)
{
    // The length 3 keeps the embedded zero byte, and readFile compares the exact bytes written.
    setEditor(std::string("\x00\xFF\x10", 3), 0);
    const std::string path = dir + "/out.bin";
    FileDialogSeen seen;
    answerFileDialog(path, seen);
    pressButton(10012);
    EXPECT_EQ(seen.title, "Save Data");
    EXPECT_EQ(readFile(path), std::string("\x00\xFF\x10", 3));
}

} // namespace
} // namespace korvex_test
