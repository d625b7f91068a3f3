// The quit question asked of a minimised frame, as a task bar's Close asks it, under a
// real window manager: the frame comes back first, and the question opens over it.

#include "desktop_session.hpp"
#include "gui_waits.hpp"
#include "timer_poll.hpp"
#include "view_fixture.hpp"
#include "x11_windows.hpp"


#include <unistd.h>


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
    // Started before the fixture opens the frame, so the frame is managed from its start.
    WindowManager manager;
};

TEST_F(MinimisedQuit, TheFrameComesBackAndTheQuestionOpensOverIt)
{
    ASSERT_TRUE(manager.running()) << "openbox did not take the X server";
    XWindowId frame = 0;
    ASSERT_TRUE(waitUntil([&] { return (frame = viewableWindowTitled(getpid(), kFrameTitle)) != 0; },
                          "the frame on screen"));
    drainEvents();
    ScreenRect home;
    ASSERT_TRUE(screenRect(frame, home));

    shell->Iconize(true);
    ASSERT_TRUE(waitUntil([&] { return isIconic(frame); }, "the window manager to have minimised the frame"));
    ASSERT_TRUE(waitUntil([&] { return shell->IsIconized(); }, "the frame to know it is minimised"));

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

} // namespace
} // namespace korvex_test
