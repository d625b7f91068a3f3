// The main frame's Insert command on a file whose reading fails part way: a pseudo-
// terminal whose other side closes once its bytes have been read gives those bytes
// and then a real read error (EIO), with no special file system needed.

#include "fake_model.hpp"
#include "gui_waits.hpp"
#include "main_frame.hpp"
#include "wx_test_support.hpp"

#include "hexedit/hex_edit_ctrl.hpp"
#include "ui/wx/gui.hpp"
#include "ui/wx/shell.hpp"

#include <gtest/gtest.h>

#include <wx/button.h>

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace {

namespace kui = vantrel::korvex::gui::ui::wx::_;
using korvex_test::DialogHook;
using korvex_test::FakeModel;

constexpr int kInsertButtonId = 10011;
constexpr std::size_t kFileBytes = 5000; // more than one read chunk of 4096
const char* const kReadErrorBox = "Error inserting data:\n\nread error; data may be truncated";
constexpr auto kPoll = std::chrono::milliseconds(1);

std::string procTaskFile(pid_t tid, const char* name)
{
    return "/proc/self/task/" + std::to_string(tid) + "/" + name;
}

/// The file descriptor that thread tid is blocked reading from, or -1 when it is not
/// in read(2). /proc gives the system call's number and then its arguments in hex.
int fdBeingRead(pid_t tid)
{
    std::ifstream syscallFile(procTaskFile(tid, "syscall"));
    std::string number;
    std::string firstArgument;
    if (!(syscallFile >> number >> firstArgument) || number != std::to_string(SYS_read))
        return -1;
    return static_cast<int>(std::stol(firstArgument, nullptr, 16));
}

/// Bytes that thread tid has read so far, from every file (its I/O account).
long long bytesReadBy(pid_t tid)
{
    std::ifstream io(procTaskFile(tid, "io"));
    std::string key;
    long long value = -1;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return -1;
}

/// True when fd is open on the file at path.
bool fdIsOn(int fd, const std::string& path)
{
    char target[4096];
    const ssize_t length = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target);
    return length > 0 && std::string(target, static_cast<std::size_t>(length)) == path;
}

/// The terminal's other side: waits until thread `reader` has opened the terminal (a
/// descriptor of its own) and waits in read(2) on it, writes the bytes, waits until the
/// reader has read them all and waits for more, then returns, and the caller closes.
/// Every wait has a watchdog and ends early once `readerDone` is set. Returns "" when
/// all went as planned, else the condition it stopped waiting for.
std::string feedUntilAllRead(int master, int slave, const std::string& path, const std::string& bytes,
                             pid_t reader, const std::atomic<bool>& readerDone)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(korvex_test::kWaitTimeoutMs);
    const auto waitFor = [&](const std::function<bool()>& condition) {
        while (!condition()) {
            if (readerDone || std::chrono::steady_clock::now() > giveUp)
                return false;
            std::this_thread::sleep_for(kPoll);
        }
        return true;
    };

    int readerFd = -1;
    if (!waitFor([&] {
            readerFd = fdBeingRead(reader);
            return readerFd >= 0 && readerFd != slave && fdIsOn(readerFd, path);
        }))
        return "the frame opens the terminal and reads from it";
    // Nothing is written yet, so none of these bytes came from the terminal.
    const long long readBefore = bytesReadBy(reader);
    if (readBefore < 0)
        return "the frame thread's I/O account can be read";

    std::size_t written = 0;
    if (!waitFor([&] {
            const ssize_t n = write(master, bytes.data() + written, bytes.size() - written);
            if (n > 0)
                written += static_cast<std::size_t>(n);
            return written == bytes.size();
        }))
        return "the terminal takes every byte";

    if (!waitFor([&] {
            return bytesReadBy(reader) - readBefore >= static_cast<long long>(bytes.size()) &&
                   fdBeingRead(reader) == readerFd;
        }))
        return "the frame has read every byte and waits for more";
    return "";
}

class InsertReadErrorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(getcwd(startDir, sizeof startDir), nullptr);
        // The terminal hangs up when its other side closes; that must not end the test.
        oldHangup = signal(SIGHUP, SIG_IGN);
        shell = korvex_test::openMainFrame(gui, model);
    }

    void TearDown() override
    {
        korvex_test::closeMainFrame(gui);
        // The insert dialog changes the working folder to the file's.
        EXPECT_EQ(chdir(startDir), 0);
        signal(SIGHUP, oldHangup);
    }

    FakeModel model;
    kui::_Gui gui;
    kui::_Shell* shell = nullptr;
    DialogHook dialogs;
    char startDir[4096] = {};
    sighandler_t oldHangup = SIG_DFL;
};

TEST_F(InsertReadErrorTest, BytesBeforeAReadErrorStayInsertedAndTheErrorIsShown)
{
    int master = -1;
    int slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    termios raw{};
    ASSERT_EQ(tcgetattr(slave, &raw), 0);
    cfmakeraw(&raw);
    ASSERT_EQ(tcsetattr(slave, TCSANOW, &raw), 0);
    ASSERT_EQ(fcntl(master, F_SETFL, O_NONBLOCK), 0);
    const std::string path = ttyname(slave);

    std::string sent(kFileBytes, '\0');
    for (std::size_t i = 0; i < sent.size(); ++i)
        sent[i] = static_cast<char>(i * 7 + 3);

    wxWindow* insertButton = shell->FindWindow(kInsertButtonId);
    ASSERT_NE(insertButton, nullptr);

    // Closed only once the frame has read everything and waits for more, so its next
    // read fails; written non-blocking, so a frame that stops reading cannot hang it.
    const pid_t frameThread = static_cast<pid_t>(syscall(SYS_gettid));
    std::atomic<bool> commandDone{false};
    std::string stoppedAt;
    std::thread other([&] {
        stoppedAt = feedUntilAllRead(master, slave, path, sent, frameThread, commandDone);
        close(master);
    });

    shell->mosiEditor->m_data = "AB";
    shell->mosiEditor->DataChanged();
    shell->mosiEditor->m_caretPos = 1;
    dialogs.answerFile(path);
    dialogs.answerNext(wxID_OK);
    wxCommandEvent click(wxEVT_BUTTON, kInsertButtonId);
    click.SetEventObject(insertButton);
    insertButton->GetEventHandler()->ProcessEvent(click);
    commandDone = true;
    other.join();
    close(slave);

    ASSERT_EQ(stoppedAt, "") << "the other side gave up waiting until this held";
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].message, kReadErrorBox);
    EXPECT_EQ(shell->mosiEditor->m_data, "A" + sent + "B");
    EXPECT_EQ(dialogs.pendingAnswers(), 0u);
}

} // namespace
