// Start-up: the splash screen's rule (the frame shown once, at the later of the end
// of the splash time and the view's readiness) and the frame's first state.

#include "probe_gui.hpp"
#include "wx_test_support.hpp"
#include "gui_waits.hpp"
#include "simulated_keys.hpp"
#include "x11_windows.hpp"

#include "app/wiring.hpp"
#include "fake_model.hpp"
#include "resources/pictures.hpp"
#include "ui/wx/shell.hpp"
#include "ui/wx/splash_screen.hpp"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/menuitem.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <unistd.h>

#include <chrono>
#include <thread>

namespace korvex_test {
namespace {

namespace kui = vantrel::korvex::gui::ui::wx::_;

/// A splash time that a test outlasts on purpose.
const int kShortSplashMs = 100;
/// A splash time that a test's own steps stay well inside.
const int kLongSplashMs = 1000;
/// How often a clock is read while a test waits for time to pass.
const auto kClockPoll = std::chrono::milliseconds(2);

bool isTopLevel(const wxWindow* window)
{
    for (const wxWindow* top : wxTopLevelWindows)
        if (top == window)
            return true;
    return false;
}

/// Returns once `milliseconds` have passed since `start` on the monotonic clock that
/// the toolkit's timers follow, without running the event loop: a timer started no
/// later than `start` is then due, but not yet delivered.
void letTimePass(std::chrono::steady_clock::time_point start, int milliseconds)
{
    while (std::chrono::steady_clock::now() - start <= std::chrono::milliseconds(milliseconds))
        std::this_thread::sleep_for(kClockPoll);
}

/// Blocks the event loop the first time it runs inside createWindows, until the
/// splash time is over: the view becomes ready only after the time.
class Stall : public wxTimer
{
public:
    explicit Stall(const ProbeGui& gui) : m_gui(gui) {}

    void Notify() override
    {
        // The splash timer was started before the loop first ran, so it is due when
        // the splash time has passed from here.
        const auto now = std::chrono::steady_clock::now();
        if (m_gui.splash == nullptr)
            ADD_FAILURE() << "the loop ran before the splash timer was started";
        letTimePass(now, kui::kSplashMilliseconds);
    }

private:
    const ProbeGui& m_gui;
};

/// How the splash window goes: by the splash's own rule, or closed early by the user
/// through the window manager (Alt+F4, WM_DELETE_WINDOW) before the splash is over.
enum class Closing
{
    bySplash,
    byWindowManager
};

std::string closingName(const ::testing::TestParamInfo<Closing>& info)
{
    return info.param == Closing::bySplash ? "bySplash" : "closedEarly";
}

class StartupTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (gui.shell)
            gui.shell->Destroy();
        gui.shell = nullptr;
        if (gui.splash && gui.splash->frame)
            gui.splash->frame->Destroy();
        EXPECT_TRUE(waitUntil([] { return wxTopLevelWindows.IsEmpty(); }, "every window of the test to be gone"));
    }

    void waitUntilShown()
    {
        ASSERT_TRUE(waitUntil([&] { return gui.showCount > 0; }, "the main frame was never shown"));
    }

    /// The splash is over and gone: window destroyed, timer stopped; a further call
    /// of its rule shows nothing again.
    void expectSplashGone()
    {
        ASSERT_NE(gui.splash, nullptr);
        ASSERT_TRUE(waitUntil([&] { return gui.splash->frame == nullptr; }, "the splash window stayed"));
        EXPECT_FALSE(gui.splash->IsRunning());
        EXPECT_EQ(wxTopLevelWindows.GetCount(), gui.shell ? 1u : 0u);
        const int shown = gui.showCount;
        gui.splash->Notify();
        EXPECT_EQ(gui.showCount, shown);
    }

    /// The user closes the splash window through the window manager: its close
    /// request through the X server. Returns once the toolkit has destroyed it.
    void closeSplashFromWindowManager()
    {
        std::vector<XWindowId> windows;
        ASSERT_TRUE(waitUntil([&] {
            windows = viewableWindowsOf(getpid());
            return !windows.empty();
        },
                              "the splash window never came on screen"));
        ASSERT_EQ(windows.size(), 1u) << "only the splash window is on screen";
        ASSERT_TRUE(sendCloseRequest(windows[0]));
        ASSERT_TRUE(waitUntil([&] { return gui.splash->frame == nullptr; }, "the close request left the splash"));
    }

    /// The frame is the one window on screen, the keys go to it and its focus is inside.
    bool frameTakesTheKeys(const wxWindow* frame)
    {
        const std::vector<XWindowId> windows = viewableWindowsOf(getpid());
        const wxWindow* focus = wxWindow::FindFocus();
        return windows.size() == 1 && keyboardTopLevelWindow() == windows[0] && focus != nullptr &&
               wxGetTopLevelParent(const_cast<wxWindow*>(focus)) == frame;
    }

    ProbeGui gui;
    FakeModel model;
};

class ClosingStartupTest : public StartupTest, public ::testing::WithParamInterface<Closing>
{
};

// Closed early or not, the frame comes once, when the splash time is over.
TEST_P(ClosingStartupTest, FastReadinessShowsTheFrameOnceWhenTheSplashTimeIsOver)
{
    vantrel::korvex::gui::app::wireViewAndModel(gui, model);
    gui.createWindows();
    ASSERT_NE(gui.shell, nullptr);
    EXPECT_EQ(gui.showCount, 0);
    EXPECT_FALSE(gui.shell->IsShown());
    ASSERT_NE(gui.splash, nullptr);
    ASSERT_NE(gui.splash->frame, nullptr);
    EXPECT_TRUE(gui.splash->frame->IsShown());
    EXPECT_TRUE(gui.splash->painted);
    if (GetParam() == Closing::byWindowManager) {
        ASSERT_NO_FATAL_FAILURE(closeSplashFromWindowManager());
        // On a loaded machine the close can land only after the splash time, when
        // the frame may rightly be up already; an early close must not bring it.
        if (gui.clock.Time() < kui::kSplashMilliseconds) {
            EXPECT_EQ(gui.showCount, 0);
        }
    }

    ASSERT_NO_FATAL_FAILURE(waitUntilShown());
    EXPECT_EQ(gui.showCount, 1);
    EXPECT_GE(gui.shownAtMs, kui::kSplashMilliseconds);
    EXPECT_TRUE(gui.shownAfterCreateWindows);
    EXPECT_TRUE(gui.frameCompleteAtShow);
    EXPECT_TRUE(gui.shell->IsShown());
    expectSplashGone();
}

INSTANTIATE_TEST_SUITE_P(Splash, ClosingStartupTest, ::testing::Values(Closing::bySplash, Closing::byWindowManager),
                         closingName);

// Readiness after the splash time: the frame is shown as soon as it is complete, by
// the view's own call at the end of createWindows.
TEST_F(StartupTest, SlowReadinessShowsTheFrameOnceWhenItIsComplete)
{
    Stall stall(gui);
    stall.StartOnce(1);
    gui.createWindows();
    // The stall happened inside createWindows, so readiness came after the splash time.
    EXPECT_GE(gui.createWindowsMs, static_cast<long>(kui::kSplashMilliseconds));
    EXPECT_EQ(gui.showCount, 1);
    EXPECT_TRUE(gui.frameCompleteAtShow);
    EXPECT_GE(gui.shownAtMs, static_cast<long>(kui::kSplashMilliseconds));
    expectSplashGone();
}

TEST_F(StartupTest, TheFirstFrameIsDisconnected)
{
    vantrel::korvex::gui::app::wireViewAndModel(gui, model);
    gui.createWindows();
    ASSERT_NO_FATAL_FAILURE(waitUntilShown());
    kui::_Shell* shell = gui.shell;
    ASSERT_NE(shell, nullptr);

    EXPECT_EQ(shell->GetId(), kui::kShellWindowId);
    EXPECT_EQ(shell->GetTitle(), "Korvex Deskora");
    EXPECT_EQ(wxTheApp->GetTopWindow(), shell);
    EXPECT_EQ(shell->gui, &gui);
    EXPECT_FALSE(gui.isConnected);
    EXPECT_EQ(shell->statusBar->GetStatusText(0), "Disconnected.");
    EXPECT_TRUE(shell->connectButton->IsEnabled());
    EXPECT_TRUE(shell->connectMenuItem->IsEnabled());
    EXPECT_FALSE(shell->disconnectButton->IsEnabled());
    EXPECT_FALSE(shell->disconnectMenuItem->IsEnabled());
    for (wxWindow* control : std::initializer_list<wxWindow*>{
             shell->modeChoice, shell->bitrateCombo,
             shell->bitorderRadio, shell->ssPolarityRadio,
             shell->ss0Check, shell->outputEnableCheck,
             shell->targetPowerCheck, shell->delayText,
             shell->sendButton})
        EXPECT_FALSE(control->IsEnabled()) << control->GetName();

    // The accelerator of the disabled Disconnect item does nothing.
    shell->Raise();
    shell->SetFocus();
    ASSERT_TRUE(waitUntil([&] { return frameTakesTheKeys(shell); }, "the frame never took the keys"));
    SimulatedKeys().press('d', wxMOD_CONTROL);
    EXPECT_TRUE(model.requests.empty()) << model.requests.front();

    // Centred on the display under the pointer (the one display here).
    wxRect display = wxDisplay(0u).GetGeometry();
    wxRect frame = shell->GetRect();
    EXPECT_NEAR(frame.x, display.x + (display.width - frame.width) / 2, 1);
    EXPECT_NEAR(frame.y, display.y + (display.height - frame.height) / 2, 1);
}

// The splash object on its own, with a short time, in the three orders of events.
class SplashTest : public StartupTest
{
protected:
    /// A new splash, its window shown; the event loop has not run since.
    kui::_SplashScreen* makeSplash(int milliseconds)
    {
        gui.splash = new kui::_SplashScreen(kui::splashPicture(), milliseconds, &gui);
        gui.splash->frame->Show();
        return gui.splash;
    }
};

class ClosingSplashTest : public SplashTest, public ::testing::WithParamInterface<Closing>
{
};

TEST_P(ClosingSplashTest, ReadyBeforeTheTimeEndsShowsAtTheEndOfTheTime)
{
    kui::_SplashScreen* splash = makeSplash(kLongSplashMs);
    splash->guiReady = true;
    splash->Notify();
    EXPECT_EQ(gui.showCount, 0);
    if (GetParam() == Closing::byWindowManager) {
        ASSERT_NO_FATAL_FAILURE(closeSplashFromWindowManager());
        ASSERT_TRUE(splash->IsRunning()) << "the close request came too late to be early";
        EXPECT_EQ(gui.showCount, 0);
    } else {
        EXPECT_TRUE(isTopLevel(splash->frame));
    }

    ASSERT_NO_FATAL_FAILURE(waitUntilShown());
    EXPECT_EQ(gui.showCount, 1);
    EXPECT_GE(gui.shownAtMs, kLongSplashMs);
    expectSplashGone();
}

TEST_P(ClosingSplashTest, TimeOverBeforeReadyShowsOnTheDirectCall)
{
    kui::_SplashScreen* splash = makeSplash(kShortSplashMs);
    ASSERT_TRUE(waitUntil([&] { return !splash->IsRunning(); }, "the splash timer never ended"));
    EXPECT_EQ(gui.showCount, 0);
    EXPECT_NE(splash->frame, nullptr);
    if (GetParam() == Closing::byWindowManager) {
        ASSERT_NO_FATAL_FAILURE(closeSplashFromWindowManager());
    }

    splash->guiReady = true;
    splash->Notify();
    EXPECT_EQ(gui.showCount, 1);
    expectSplashGone();
}

INSTANTIATE_TEST_SUITE_P(Splash, ClosingSplashTest, ::testing::Values(Closing::bySplash, Closing::byWindowManager),
                         closingName);

TEST_F(SplashTest, TimeOverButNotYetDeliveredShowsOnTheTimersCall)
{
    kui::_SplashScreen* splash = makeSplash(kShortSplashMs);
    letTimePass(std::chrono::steady_clock::now(), kShortSplashMs);
    ASSERT_TRUE(splash->IsRunning()) << "only the event loop ends the timer";
    splash->guiReady = true;
    splash->Notify();
    EXPECT_EQ(gui.showCount, 0);
    ASSERT_NO_FATAL_FAILURE(waitUntilShown());
    EXPECT_EQ(gui.showCount, 1);
    expectSplashGone();
}

TEST_F(SplashTest, WindowIsBorderlessOnTopWithoutTaskbarButtonAndCentred)
{
    kui::_SplashScreen* splash = makeSplash(10000);
    wxFrame* frame = splash->frame;
    EXPECT_TRUE(frame->HasFlag(wxBORDER_NONE));
    EXPECT_TRUE(frame->HasFlag(wxSTAY_ON_TOP));
    EXPECT_TRUE(frame->HasFlag(wxFRAME_NO_TASKBAR));
    EXPECT_FALSE(frame->HasFlag(wxCAPTION));
    EXPECT_EQ(frame->GetClientSize(), wxSize(300, 200));
    EXPECT_EQ(frame->GetTitle(), "");
    wxRect display = wxDisplay(0u).GetGeometry();
    EXPECT_EQ(frame->GetPosition(), wxPoint(display.x + (display.width - 300) / 2, display.y + (display.height - 200) / 2));
    EXPECT_TRUE(splash->IsRunning());
    EXPECT_TRUE(splash->IsOneShot());
    frame->Destroy();
    EXPECT_TRUE(waitUntil([&] { return splash->frame == nullptr; }, "the destroyed splash window to be forgotten"));
}

TEST_F(SplashTest, DeletingTheEndedSplashTouchesNothingAndFiresNoMore)
{
    kui::_SplashScreen* splash = makeSplash(50);
    splash->guiReady = true;
    ASSERT_NO_FATAL_FAILURE(waitUntilShown());
    ASSERT_TRUE(waitUntil([&] { return splash->frame == nullptr; }, "the ended splash window to be gone"));
    delete splash;
    gui.splash = nullptr;
    // Nothing to wait for: the loop runs for three times the timer's time, in which
    // a timer still armed would have fired.
    settle(150);
    EXPECT_EQ(gui.showCount, 1);
}

TEST(ViewLifetimeTest, DestroyingAViewWhoseWindowsNeverExistedIsHarmless)
{
    auto* gui = new kui::_Gui;
    EXPECT_EQ(gui->shell, nullptr);
    EXPECT_EQ(gui->splash, nullptr);
    delete gui;
}

} // namespace
} // namespace korvex_test
