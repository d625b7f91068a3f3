// The view's run with the program's own application class: the toolkit started with
// the program's name first, the windows built from OnInit, the quit question answered
// No and then Yes, and run returning 0 with nothing left behind.

#include "fake_model.hpp"
#include "main_loop_support.hpp"

#include "app/wiring.hpp"
#include "ui/user_interface.hpp"
#include "ui/wx/gui.hpp"
#include "ui/wx/shell.hpp"
#include "ui/wx/splash_screen.hpp"

#include <gtest/gtest.h>

#include <wx/app.h>

#include <cerrno>
#include <memory>

namespace {

namespace kui = vantrel::korvex::gui::ui::wx::_;
namespace kif = vantrel::korvex::gui::ui::_;

/// Longest the scripted run may take before it is stopped as a failure.
const int kWatchdogMs = 15000;

/// The real view, which runs a short script once its frame is shown.
class ScriptedGui : public kui::_Gui
{
public:
    void showShell(bool show) override
    {
        _Gui::showShell(show);
        ++showCount;
        if (!show || showCount != 1)
            return;
        watchdog.reset(new korvex_test::MainLoopWatchdog("the main loop did not end after Yes"));
        watchdog->StartOnce(kWatchdogMs);
        shell->CallAfter([this] { script(); });
    }

    void script()
    {
        arguments.clear();
        for (int i = 0; i < wxTheApp->argc; ++i)
            arguments.push_back(wxTheApp->argv[i].utf8_string());
        frameAfterNo = false;
        hook.Register();
        hook.answers = {wxID_NO, wxID_YES};
        requestQuit(); // answered No: the frame stays
        frameAfterNo = shell != nullptr && shell->IsShown();
        requestQuit(); // answered Yes: the frame goes, the loop ends
        hook.Unregister();
    }

    korvex_test::AnsweringHook hook;
    std::unique_ptr<korvex_test::MainLoopWatchdog> watchdog; ///< made once the toolkit runs
    int showCount = 0;
    bool frameAfterNo = false;
    std::vector<std::string> arguments;
};

TEST(ViewRunTest, RunsUntilTheQuitIsConfirmedAndReturnsZero)
{
    korvex_test::FakeModel model;
    ScriptedGui gui;
    vantrel::korvex::gui::app::wireViewAndModel(gui, model);

    char extra[] = "--korvex-extra";
    char* argv[] = {extra, nullptr};
    int result = gui.run(1, argv);

    EXPECT_EQ(result, 0);
    gui.watchdog.reset();
    EXPECT_EQ(kui::theGui, &gui);
    EXPECT_EQ(gui.showCount, 1);
    EXPECT_TRUE(gui.frameAfterNo);
    EXPECT_EQ(gui.hook.messages, (std::vector<std::string>{"Quit Application - Are you sure?",
                                                           "Quit Application - Are you sure?"}));
    EXPECT_EQ(model.requests, (std::vector<std::string>{"quit()", "quit()"}));
    EXPECT_EQ(gui.arguments, (std::vector<std::string>{program_invocation_name, "--korvex-extra"}));
    // Nothing left behind: the splash window was destroyed and its timer is stopped.
    EXPECT_EQ(gui.shell, nullptr);
    ASSERT_NE(gui.splash, nullptr);
    EXPECT_EQ(gui.splash->frame, nullptr);
    EXPECT_FALSE(gui.splash->IsRunning());
    EXPECT_TRUE(wxTopLevelWindows.IsEmpty());
}

TEST(ViewFactoryTest, OnlyTheExactKindWxMakesAView)
{
    std::unique_ptr<kif::_UserInterface> view(kif::createUserInterface("wx"));
    ASSERT_NE(view, nullptr);
    EXPECT_NE(dynamic_cast<kui::_Gui*>(view.get()), nullptr);
    for (const char* kind : {"WX", "wx ", " wx", "", "w", "wxx"})
        EXPECT_EQ(kif::createUserInterface(kind), nullptr) << '"' << kind << '"';
}

} // namespace

int main(int argc, char** argv)
{
    return korvex_test::runTestsWithOwnMainLoop(argc, argv);
}
