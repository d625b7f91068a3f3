// The quit question asked of a minimised frame, as a task bar's Close asks it, under a
// real window manager: the frame comes back first, and the question opens over it.

#include "desktop_session.hpp"
#include "gui_waits.hpp"
#include "view_fixture.hpp"
#include "x11_windows.hpp"

#include <wx/timer.h>

#include <unistd.h>


namespace korvex_test {
namespace {

const char* const kFrameTitle = "Korvex Deskora";
/// The question's caption, which is also its window's title.
const char* const kQuestionTitle = "Korvex";
/// How often the question is looked for; the wait it runs in handles timers too, so
/// the look must leave it time for the rest.
const int kLookMs = 20;
/// How far the question's centre may lie from the frame's: the window manager's title
/// bar and borders around the question. One placed away from the frame, where the
/// frame was hidden or on its way back, lies hundreds of pixels off.
const int kCentreTolerance = 30;

int centreX(const ScreenRect& r) { return r.x + r.width / 2; }
int centreY(const ScreenRect& r) { return r.y + r.height / 2; }

/// Looks for the question while it is open, notes where it is, whom it belongs to and
/// how the frame stands, then closes it as a window manager does (the answer No).
class QuestionReader : public wxTimer
{
public:
    explicit QuestionReader(XWindowId frame) : m_frame(frame) { Start(kLookMs); }

    void Notify() override
    {
        box = viewableWindowTitled(getpid(), kQuestionTitle);
        if (box == 0)
            return;
        Stop();
        owner = transientFor(box);
        frameViewable = isViewable(m_frame);
        frameIconic = isIconic(m_frame);
        placed = screenRect(box, boxRect) && screenRect(m_frame, frameRect);
        sendCloseRequest(box);
    }

    XWindowId box = 0;
    XWindowId owner = 0;
    bool frameViewable = false;
    bool frameIconic = true;
    bool placed = false;
    ScreenRect boxRect;
    ScreenRect frameRect;

private:
    XWindowId m_frame;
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

    QuestionReader reader(frame);
    ASSERT_TRUE(sendCloseRequest(frame)) << "the task bar's Close";
    ASSERT_TRUE(waitUntil([&] { return !reader.IsRunning(); }, "the quit question"));

    EXPECT_EQ(reader.owner, frame) << "the question belongs to the frame";
    EXPECT_TRUE(reader.frameViewable && !reader.frameIconic) << "the frame is back before the question opens";
    ASSERT_TRUE(reader.placed);
    EXPECT_EQ(reader.frameRect.x, home.x) << "the frame is back where it was";
    EXPECT_EQ(reader.frameRect.y, home.y);
    EXPECT_NEAR(centreX(reader.boxRect), centreX(reader.frameRect), kCentreTolerance)
        << "the question at x " << reader.boxRect.x << ", the frame at x " << reader.frameRect.x;
    EXPECT_NEAR(centreY(reader.boxRect), centreY(reader.frameRect), kCentreTolerance)
        << "the question at y " << reader.boxRect.y << ", the frame at y " << reader.frameRect.y;

    // Closing the question answers No: the program goes on.
    EXPECT_EQ(gui.shell, shell);
    EXPECT_TRUE(waitUntil([&] { return isViewable(frame); }, "the frame to stay"));
}

} // namespace
} // namespace korvex_test
