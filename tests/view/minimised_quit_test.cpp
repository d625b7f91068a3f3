// The quit question asked of a minimised frame, as a task bar's Close asks it, under a
// real window manager: the frame comes back first, and the question opens over it. A
// second Close, while the frame comes back or while the question is up, asks nothing
// more: the one question takes the keys, and its answer holds.

#include "desktop_session.hpp"
#include "gui_waits.hpp"
#include "timer_poll.hpp"
#include "view_fixture.hpp"
#include "wx_test_support.hpp"
#include "x11_windows.hpp"

#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include <unistd.h>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>


namespace korvex_test {
namespace {

const char* const kFrameTitle = "Korvex Deskora";
/// The question's caption, which is also its window's title.
const char* const kQuestionTitle = "Korvex";
/// How far the question's centre may lie from the frame's: the window manager's title
/// bar and borders around the question. One placed away from the frame, where the
/// frame was hidden or on its way back, lies hundreds of pixels off.
const int kCentreTolerance = 30;

int centreX(const ScreenRect& r) { return r.x + r.width / 2; }
int centreY(const ScreenRect& r) { return r.y + r.height / 2; }

/// What the question showed: looked for while it is open, then closed as a window
/// manager does (the answer No).
struct QuestionSeen
{
    XWindowId box = 0;
    XWindowId owner = 0;
    bool frameViewable = false;
    bool frameIconic = true;
    bool placed = false;
    ScreenRect boxRect;
    ScreenRect frameRect;

    /// One look: true once the question was found, noted and closed.
    bool look(XWindowId frame)
    {
        box = viewableWindowTitled(getpid(), kQuestionTitle);
        if (box == 0)
            return false;
        owner = transientFor(box);
        frameViewable = isViewable(frame);
        frameIconic = isIconic(frame);
        placed = screenRect(box, boxRect) && screenRect(frame, frameRect);
        sendCloseRequest(box);
        return true;
    }
};

class MinimisedQuit : public ViewFixture
{
protected:
    /// Waits for the frame on screen, minimises it and waits until the window manager
    /// and the frame know it is.
    void minimise()
    {
        ASSERT_TRUE(manager.running()) << "openbox did not take the X server";
        ASSERT_TRUE(waitUntil([&] { return (frame = viewableWindowTitled(getpid(), kFrameTitle)) != 0; },
                              "the frame on screen"));
        drainEvents();
        ASSERT_TRUE(screenRect(frame, home));
        shell->Iconize(true);
        ASSERT_TRUE(waitUntil([&] { return isIconic(frame); }, "the window manager to have minimised the frame"));
        ASSERT_TRUE(waitUntil([&] { return shell->IsIconized(); }, "the frame to know it is minimised"));
    }

    // Started before the fixture opens the frame, so the frame is managed from its start.
    WindowManager manager;
    XWindowId frame = 0;
    ScreenRect home;
};

TEST_F(MinimisedQuit, TheFrameComesBackAndTheQuestionOpensOverIt)
{
    ASSERT_NO_FATAL_FAILURE(minimise());

    QuestionSeen seen;
    TimerPoll questionLook([&] { return seen.look(frame); });
    ASSERT_TRUE(sendCloseRequest(frame)) << "the task bar's Close";
    ASSERT_TRUE(waitUntil([&] { return !questionLook.IsRunning(); }, "the quit question"));

    EXPECT_EQ(seen.owner, frame) << "the question belongs to the frame";
    EXPECT_TRUE(seen.frameViewable && !seen.frameIconic) << "the frame is back before the question opens";
    ASSERT_TRUE(seen.placed);
    EXPECT_EQ(seen.frameRect.x, home.x) << "the frame is back where it was";
    EXPECT_EQ(seen.frameRect.y, home.y);
    EXPECT_NEAR(centreX(seen.boxRect), centreX(seen.frameRect), kCentreTolerance)
        << "the question at x " << seen.boxRect.x << ", the frame at x " << seen.frameRect.x;
    EXPECT_NEAR(centreY(seen.boxRect), centreY(seen.frameRect), kCentreTolerance)
        << "the question at y " << seen.boxRect.y << ", the frame at y " << seen.frameRect.y;

    // Closing the question answers No: the program goes on.
    EXPECT_EQ(gui.shell, shell);
    EXPECT_TRUE(waitUntil([&] { return isViewable(frame); }, "the frame to stay"));
}

// ---- A second close ----

/// When the second close comes: as a user clicks a task bar's Close again because
/// nothing seemed to happen, or once the question is on screen.
enum class SecondClose
{
    rightAfterTheFirst,
    whileTheQuestionIsUp
};

struct TwoClosesCase
{
    SecondClose second;
    bool yes; ///< the answer typed: Alt+Y for Yes, Enter for No (the default button)
};

std::ostream& operator<<(std::ostream& out, const TwoClosesCase& c)
{
    return out << (c.second == SecondClose::rightAfterTheFirst ? "RightAfterTheFirst" : "WhileTheQuestionIsUp")
               << (c.yes ? "AnsweredYes" : "AnsweredNo");
}

/// How long the question may take to open: the first box a program shows is slow to
/// open on a loaded machine, the more so in the sanitizer build. The test's own waits are not checked
/// while the question's loop runs inside them, so these times are the watchdog there.
const long kQuestionOpensMs = 3 * kWaitTimeoutMs;
/// How long the open question may take to take the keys, and then the typed answer.
const long kQuestionStepMs = kWaitTimeoutMs;

/// Looks at the program's windows on a timer, also inside modal loops: counts the
/// questions on screen at once, sends the second close once a question is up when
/// the case asks for that, and types the answer once the question takes the keys.
/// Should that never happen it closes every question as a window manager does, so
/// the test fails instead of hanging in a question's loop.
class QuestionAnswerer : public wxTimer
{
public:
    QuestionAnswerer(XWindowId frame, const TwoClosesCase& c) : m_frame(frame), m_case(c) { Start(kLookMs); }

    void Notify() override
    {
        const std::vector<XWindowId> windows = viewableWindowsOf(getpid());
        std::vector<XWindowId> questions;
        for (XWindowId window : windows)
            if (windowTitle(window) == kQuestionTitle)
                questions.push_back(window);
        mostAtOnce = std::max(mostAtOnce, static_cast<int>(questions.size()));
        if (!questions.empty() && !m_opened) {
            m_opened = true;
            m_watch.Start(); // each step gets its own time
        }
        if (gaveUp || m_watch.Time() >= (m_opened ? kQuestionStepMs : kQuestionOpensMs)) {
            gaveUp = true;
            for (XWindowId question : questions)
                sendCloseRequest(question);
            return;
        }
        if (questions.empty() || typed)
            return;
        if (m_case.second == SecondClose::whileTheQuestionIsUp && !secondSent) {
            // The close request as the window manager sends it: the X server hands it
            // to the program before the answer typed after it.
            secondSent = sendCloseRequest(m_frame);
            return;
        }
        // While a question is up its modal grab takes every key that reaches the
        // program, whichever of the program's windows the X server sends it to.
        const bool keysReachTheProgram =
            std::any_of(windows.begin(), windows.end(), [](XWindowId window) { return takesTheKeys(window); });
        if (!keysReachTheProgram)
            return;
        wxUIActionSimulator input;
        if (m_case.yes)
            input.Char('y', wxMOD_ALT);
        else
            input.Char(WXK_RETURN);
        typed = true;
        m_watch.Start();
    }

    int mostAtOnce = 0;
    bool secondSent = false;
    bool typed = false;
    bool gaveUp = false;

private:
    XWindowId m_frame;
    TwoClosesCase m_case;
    bool m_opened = false;
    wxStopWatch m_watch;
};

class MinimisedTwoCloses : public MinimisedQuit, public ::testing::WithParamInterface<TwoClosesCase>
{
protected:
    bool frameExists() const
    {
        return std::find(wxTopLevelWindows.begin(), wxTopLevelWindows.end(), shell) != wxTopLevelWindows.end();
    }

    DialogHook dialogs;
};

TEST_P(MinimisedTwoCloses, OneQuestionTakesTheKeysAndItsAnswerHolds)
{
    ASSERT_NO_FATAL_FAILURE(minimise());
    dialogs.passUnanswered(true);

    QuestionAnswerer answerer(frame, GetParam());
    ASSERT_TRUE(askWindowManagerToClose(frame)) << "the task bar's Close";
    if (GetParam().second == SecondClose::rightAfterTheFirst) {
        ASSERT_TRUE(askWindowManagerToClose(frame)) << "the task bar's Close again";
    }
    const bool answered = waitUntil(
        [&] {
            return answerer.gaveUp ||
                   (answerer.typed && viewableWindowTitled(getpid(), kQuestionTitle) == 0 &&
                    (!GetParam().yes || !frameExists()));
        },
        "the question answered");
    // Whatever else is still to come from the two closes.
    drainEvents();
    answerer.Stop();
    EXPECT_TRUE(answered);
    EXPECT_FALSE(answerer.gaveUp) << (answerer.typed ? "the typed answer left the question open"
                                                     : "the question never took the keys");
    EXPECT_EQ(answerer.mostAtOnce, 1) << "questions on screen at once";
    EXPECT_EQ(dialogs.shown.size(), 1u) << "questions asked";
    if (GetParam().second == SecondClose::whileTheQuestionIsUp) {
        EXPECT_TRUE(answerer.secondSent);
    }

    if (GetParam().yes) {
        EXPECT_EQ(gui.shell, nullptr) << "Yes ends the program";
        EXPECT_TRUE(waitUntil([&] { return !frameExists(); }, "the frame to be gone"));
        shell = nullptr;
    } else {
        EXPECT_EQ(gui.shell, shell) << "No leaves the program running";
        EXPECT_TRUE(frameExists());
        EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(shell));
        EXPECT_TRUE(waitUntil([&] { return isViewable(frame) && !isIconic(frame); }, "the frame on screen"));
        // Answered, the question is over: the next Close asks again.
        dialogs.answerNext(wxID_NO);
        ASSERT_TRUE(askWindowManagerToClose(frame));
        EXPECT_TRUE(waitUntil([&] { return dialogs.shown.size() == 2; }, "the question asked again"));
        EXPECT_EQ(gui.shell, shell);
    }
}

INSTANTIATE_TEST_SUITE_P(Quit, MinimisedTwoCloses,
                         ::testing::Values(TwoClosesCase{SecondClose::rightAfterTheFirst, false},
                                           TwoClosesCase{SecondClose::rightAfterTheFirst, true},
                                           TwoClosesCase{SecondClose::whileTheQuestionIsUp, false},
                                           TwoClosesCase{SecondClose::whileTheQuestionIsUp, true}),
                         [](const ::testing::TestParamInfo<TwoClosesCase>& info) {
                             std::ostringstream name;
                             name << info.param;
                             return name.str();
                         });

} // namespace
} // namespace korvex_test
