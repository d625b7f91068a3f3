// The view's steps of the quit protocol: the question, and the frame's end on Yes.

#include "view_fixture.hpp"
#include "wx_test_support.hpp"
#include "gui_waits.hpp"
#include "x11_windows.hpp"

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <unistd.h>

#include <algorithm>
#include <vector>

namespace korvex_test {
namespace {

class QuitTest : public ViewFixture
{
protected:
    bool frameExists() const
    {
        for (const wxWindow* top : wxTopLevelWindows)
            if (top == shell)
                return true;
        return false;
    }

    /// The frame is still there, shown, and not due to be destroyed when next idle.
    void expectFrameStays()
    {
        EXPECT_EQ(gui.shell, shell);
        EXPECT_TRUE(frameExists());
        EXPECT_TRUE(shell->IsShown());
        EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(shell));
    }

    DialogHook dialogs;
};

TEST_F(QuitTest, AsksWithTheQuestionBox)
{
    dialogs.answerNext(wxID_NO);
    gui.requestQuit();

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].className, "wxMessageDialog");
    EXPECT_EQ(dialogs.shown[0].message, "Quit Application - Are you sure?");
    EXPECT_EQ(dialogs.shown[0].caption, "Korvex");
    const long style = dialogs.shown[0].style;
    EXPECT_EQ(style & (wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    EXPECT_EQ(style & wxCANCEL, 0);
}

TEST_F(QuitTest, NoLeavesTheFrame)
{
    dialogs.answerNext(wxID_NO);
    gui.requestQuit();
    expectFrameStays();
}

/// The caption of the quit question, which is also its window's title.
const char* const kQuestionCaption = "Korvex";
/// How often the presser looks for the question box.
const int kPollMs = 10;

/// Presses Enter once, as soon as the question box is on screen and takes the keys.
/// Should that never happen, or the box stay after Enter, it closes the box as a
/// window manager would, so the test fails instead of hanging in the box's loop.
class PressEnterInQuestion : public wxTimer
{
public:
    PressEnterInQuestion() { Start(kPollMs); }

    void Notify() override
    {
        const std::vector<XWindowId> windows = viewableWindowsOf(getpid());
        const XWindowId box = questionBox(windows);
        // While the box is up its modal grab takes every key that reaches the program,
        // whichever of the program's windows the X server sends it to.
        const XWindowId keys = keyboardTopLevelWindow();
        const bool keysReachTheProgram = std::find(windows.begin(), windows.end(), keys) != windows.end();
        if (!pressed && box != 0 && keysReachTheProgram) {
            wxUIActionSimulator input;
            input.Char(WXK_RETURN);
            pressed = true;
        }
        if (m_watch.Time() < kWaitTimeoutMs)
            return;
        Stop();
        ADD_FAILURE() << (pressed ? "Enter left the question box open" : "the question box never took the keys");
        if (box != 0)
            sendCloseRequest(box);
    }

    bool pressed = false;

private:
    static XWindowId questionBox(const std::vector<XWindowId>& windows)
    {
        for (XWindowId window : windows)
            if (windowTitle(window) == kQuestionCaption)
                return window;
        return 0;
    }

    wxStopWatch m_watch;
};

// No is the default button, so Enter answers No.
TEST_F(QuitTest, EnterAnswersNoAndLeavesTheFrame)
{
    dialogs.passUnanswered(true);
    PressEnterInQuestion enter;
    gui.requestQuit();
    enter.Stop();
    EXPECT_TRUE(enter.pressed);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    expectFrameStays();
}

TEST_F(QuitTest, YesDestroysTheFrame)
{
    dialogs.answerNext(wxID_YES);
    gui.requestQuit();
    EXPECT_EQ(gui.shell, nullptr);
    EXPECT_TRUE(waitUntil([&] { return !frameExists(); }, "the frame to be gone"));
    shell = nullptr;
}

} // namespace
} // namespace korvex_test
