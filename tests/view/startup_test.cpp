// Start-up: the splash screen's rule (the frame shown once, at the later of the end
// of the splash time and the view's readiness) and the frame's first state.

#include "probe_gui.hpp"
#include "wx_test_support.hpp"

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

namespace korvex_test {
namespace {

namespace kui = vantrel::korvex::gui::ui::wx::_;

/// Generous bound for waiting on the event loop; the rule itself is a lower bound.
const long kWaitLimitMs = 5000;
/// Longer than the splash time: readiness that comes late.
const unsigned long kSlowReadinessMs = 1500;

/// Runs the event loop until the probe has seen the frame shown (or the limit).
void settleUntilShown(const ProbeGui& gui)
{
    wxStopWatch watch;
    while (gui.showCount == 0 && watch.Time() < kWaitLimitMs)
        settle(20);
}

bool isTopLevel(const wxWindow* window)
{
    for (const wxWindow* top : wxTopLevelWindows)
        if (top == window)
            return true;
    return false;
}

/// Blocks the event loop once, as soon as the loop runs, for longer than the splash time.
class Stall : public wxTimer
{
public:
    void Notify() override { wxMilliSleep(kSlowReadinessMs); }
};

class StartupTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (gui.shell)
            gui.shell->Destroy();
        gui.shell = nullptr;
        settle(30);
    }

    /// The splash is over and gone: window destroyed, timer stopped.
    void expectSplashGone()
    {
        settle(50);
        ASSERT_NE(gui.splash, nullptr);
        EXPECT_EQ(gui.splash->frame, nullptr);
        EXPECT_FALSE(gui.splash->IsRunning());
        EXPECT_EQ(wxTopLevelWindows.GetCount(), 1u);
    }

    ProbeGui gui;
    FakeModel model;
};

TEST_F(StartupTest, FastReadinessShowsTheFrameOnceWhenTheSplashTimeIsOver)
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

    settleUntilShown(gui);
    EXPECT_EQ(gui.showCount, 1);
    EXPECT_GE(gui.shownAtMs, kui::kSplashMilliseconds);
    EXPECT_TRUE(gui.shownAfterCreateWindows);
    EXPECT_TRUE(gui.frameCompleteAtShow);
    EXPECT_TRUE(gui.shell->IsShown());
    expectSplashGone();
    settle(300);
    EXPECT_EQ(gui.showCount, 1);
}

// Readiness after the splash time: the frame is shown as soon as it is complete, by
// the view's own call at the end of createWindows.
TEST_F(StartupTest, SlowReadinessShowsTheFrameOnceWhenItIsComplete)
{
    Stall stall;
    stall.StartOnce(1);
    gui.createWindows();
    // The stall happened inside createWindows, so readiness came after the splash time.
    EXPECT_GE(gui.createWindowsMs, static_cast<long>(kSlowReadinessMs));
    EXPECT_EQ(gui.showCount, 1);
    EXPECT_TRUE(gui.frameCompleteAtShow);
    EXPECT_GE(gui.shownAtMs, static_cast<long>(kSlowReadinessMs));
    settleUntilShown(gui);
    expectSplashGone();
    settle(300);
    EXPECT_EQ(gui.showCount, 1);
}

TEST_F(StartupTest, TheFirstFrameIsDisconnected)
{
    vantrel::korvex::gui::app::wireViewAndModel(gui, model);
    gui.createWindows();
    settleUntilShown(gui);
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
    settle(100);
    wxUIActionSimulator input;
    input.Char('d', wxMOD_CONTROL);
    settle(150);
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
    kui::_SplashScreen* makeSplash(int milliseconds)
    {
        gui.splash = new kui::_SplashScreen(kui::splashPicture(), milliseconds, &gui);
        gui.splash->frame->Show();
        settle(30);
        return gui.splash;
    }
};

TEST_F(SplashTest, ReadyBeforeTheTimeEndsShowsAtTheEndOfTheTime)
{
    kui::_SplashScreen* splash = makeSplash(400);
    splash->guiReady = true;
    splash->Notify();
    EXPECT_EQ(gui.showCount, 0);
    EXPECT_TRUE(isTopLevel(splash->frame));
    settleUntilShown(gui);
    EXPECT_EQ(gui.showCount, 1);
    settle(50);
    EXPECT_EQ(splash->frame, nullptr);
}

TEST_F(SplashTest, TimeOverBeforeReadyShowsOnTheDirectCall)
{
    kui::_SplashScreen* splash = makeSplash(100);
    settle(300);
    EXPECT_FALSE(splash->IsRunning());
    EXPECT_EQ(gui.showCount, 0);
    EXPECT_NE(splash->frame, nullptr);

    splash->guiReady = true;
    splash->Notify();
    EXPECT_EQ(gui.showCount, 1);
    settle(100);
    EXPECT_EQ(splash->frame, nullptr);
    splash->Notify();
    EXPECT_EQ(gui.showCount, 1);
}

TEST_F(SplashTest, TimeOverButNotYetDeliveredShowsOnTheTimersCall)
{
    kui::_SplashScreen* splash = makeSplash(100);
    wxMilliSleep(300);   // the time is over, but the loop has not delivered it
    splash->guiReady = true;
    splash->Notify();
    EXPECT_EQ(gui.showCount, 0);
    settleUntilShown(gui);
    EXPECT_EQ(gui.showCount, 1);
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
    settle(30);
}

TEST_F(SplashTest, DeletingTheEndedSplashTouchesNothingAndFiresNoMore)
{
    kui::_SplashScreen* splash = makeSplash(50);
    splash->guiReady = true;
    settleUntilShown(gui);
    settle(50);
    ASSERT_EQ(splash->frame, nullptr);
    delete splash;
    gui.splash = nullptr;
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
