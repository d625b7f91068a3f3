// The main frame's Insert command on a file whose reading fails part way: a pseudo-
// terminal whose other side closes once its bytes have been read gives those bytes
// and then a real read error (EIO), with no special file system needed.

#include "fake_model.hpp"
#include "wx_test_support.hpp"

#include "app/wiring.hpp"
#include "hexedit/hex_edit_ctrl.hpp"
#include "ui/wx/gui.hpp"
#include "ui/wx/shell.hpp"

#include <gtest/gtest.h>

#include <wx/button.h>

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace {

namespace kui = vantrel::korvex::gui::ui::wx::_;
using korvex_test::DialogHook;
using korvex_test::FakeModel;
using korvex_test::settle;

constexpr int kInsertButtonId = 10011;
constexpr std::size_t kFileBytes = 5000;   // more than one read chunk of 4096
const char* const kReadErrorBox = "Error inserting data:\n\nread error; data may be truncated";

/// True while the thread tid sits in read(2) (system call 0 on this machine).
bool blockedInRead(pid_t tid)
{
    std::ifstream syscallFile("/proc/self/task/" + std::to_string(tid) + "/syscall");
    std::string number;
    return syscallFile >> number && number == std::to_string(SYS_read);
}

class InsertReadErrorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(getcwd(startDir, sizeof startDir), nullptr);
        // The terminal hangs up when its other side closes; that must not end the test.
        oldHangup = signal(SIGHUP, SIG_IGN);
        vantrel::korvex::gui::app::wireViewAndModel(gui, model);
        shell = new kui::_Shell(nullptr, kui::kShellWindowId, "Korvex Deskora");
        shell->gui = &gui;
        gui.shell = shell;
        shell->setConnected(false);
        shell->Show();
        settle(60);
    }

    void TearDown() override
    {
        if (gui.shell) gui.shell->Destroy();
        gui.shell = nullptr;
        settle(20);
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
    const std::string path = ttyname(slave);

    std::string sent(kFileBytes, '\0');
    for (std::size_t i = 0; i < sent.size(); ++i)
        sent[i] = static_cast<char>(i * 7 + 3);

    // The other side writes the bytes, waits until the frame has read them all and
    // waits for more, then closes: the frame's next read fails.
    const pid_t frameThread = static_cast<pid_t>(syscall(SYS_gettid));
    bool closedWhileReading = false;
    std::thread other([&] {
        std::size_t written = 0;
        while (written < sent.size()) {
            const ssize_t n = write(master, sent.data() + written, sent.size() - written);
            if (n <= 0) break;
            written += static_cast<std::size_t>(n);
        }
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < giveUp) {
            int queued = -1;
            if (ioctl(slave, FIONREAD, &queued) == 0 && queued == 0 && blockedInRead(frameThread)) {
                closedWhileReading = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        close(master);
    });

    shell->mosiEditor->m_data = "AB";
    shell->mosiEditor->DataChanged();
    shell->mosiEditor->m_caretPos = 1;
    dialogs.answerFile(path);
    dialogs.answerNext(wxID_OK);
    wxCommandEvent click(wxEVT_BUTTON, kInsertButtonId);
    wxWindow* insertButton = shell->FindWindow(kInsertButtonId);
    ASSERT_NE(insertButton, nullptr);
    click.SetEventObject(insertButton);
    insertButton->GetEventHandler()->ProcessEvent(click);
    other.join();
    close(slave);

    ASSERT_TRUE(closedWhileReading) << "the frame never waited on the terminal";
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].message, kReadErrorBox);
    EXPECT_EQ(shell->mosiEditor->m_data, "A" + sent + "B");
    EXPECT_EQ(dialogs.pendingAnswers(), 0u);
}

} // namespace
