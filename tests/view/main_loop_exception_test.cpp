// The program's application class as the last line of defence: a handler that runs
// out of memory brings a plain error box, and the program goes on to quit normally.

#include "fake_model.hpp"
#include "main_loop_support.hpp"

#include "app/wiring.hpp"
#include "ui/wx/application.hpp"
#include "ui/wx/gui.hpp"
#include "ui/wx/shell.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

namespace kui = vantrel::korvex::gui::ui::wx::_;

/// Longest the scripted run may take before it is stopped as a failure.
const int kWatchdogMs = 15000;
/// The command whose handler runs out of memory.
const int kStarvedCommand = wxID_HIGHEST + 1;

/// The real view; once its frame is shown, a handler runs out of memory, then the
/// user quits.
class StarvedGui : public kui::_Gui
{
public:
    void showShell(bool show) override
    {
        _Gui::showShell(show);
        if (!show || watchdog)
            return;
        watchdog.reset(new korvex_test::MainLoopWatchdog("the program did not quit after the handler's failure"));
        watchdog->StartOnce(kWatchdogMs);
        shell->CallAfter([this] { script(); });
    }

    void script()
    {
        hook.Register();
        hook.answers = {wxID_OK, wxID_YES};
        shell->Bind(
            wxEVT_BUTTON, [](wxCommandEvent&) { throw std::bad_alloc(); }, kStarvedCommand);
        // Delivered as the toolkit delivers a click.
        wxCommandEvent click(wxEVT_BUTTON, kStarvedCommand);
        shell->HandleWindowEvent(click);
        frameAfterFailure = shell != nullptr && shell->IsShown();
        requestQuit();
        hook.Unregister();
    }

    korvex_test::AnsweringHook hook;
    std::unique_ptr<korvex_test::MainLoopWatchdog> watchdog; ///< made once the toolkit runs
    bool frameAfterFailure = false;
};

TEST(MainLoopExceptionTest, RunningOutOfMemoryInAHandlerShowsABoxAndTheProgramGoesOn)
{
    kui::linkApplicationClass();
    korvex_test::FakeModel model;
    StarvedGui gui;
    vantrel::korvex::gui::app::wireViewAndModel(gui, model);

    char* argv[] = {nullptr};
    EXPECT_EQ(gui.run(0, argv), 0);
    gui.watchdog.reset();

    EXPECT_TRUE(gui.frameAfterFailure);
    EXPECT_EQ(gui.hook.captions.at(0), "Error");
    EXPECT_EQ(gui.hook.messages,
              (std::vector<std::string>{"out of memory", "Quit Application - Are you sure?"}));
    EXPECT_EQ(model.requests, (std::vector<std::string>{"quit()"}));
}

} // namespace

int main(int argc, char** argv)
{
    return korvex_test::runTestsWithOwnMainLoop(argc, argv);
}
