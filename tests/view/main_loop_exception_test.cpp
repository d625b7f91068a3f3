// The program's application class as the last line of defence: a handler that runs
// out of memory brings a plain error box, and the program goes on to quit normally.

#include "fake_model.hpp"

#include "app/wiring.hpp"
#include "ui/wx/application.hpp"
#include "ui/wx/gui.hpp"
#include "ui/wx/shell.hpp"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

#include <deque>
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

struct SeenBox
{
    std::string caption;
    std::string message;
};

/// Records each message box and answers it from a queue.
class BoxHook : public wxModalDialogHook
{
public:
    std::deque<int> answers;
    std::vector<SeenBox> seen;

protected:
    int Enter(wxDialog* dialog) override
    {
        SeenBox box{dialog->GetTitle().utf8_string(), ""};
        if (auto* message = dynamic_cast<wxMessageDialogBase*>(dialog))
            box = {message->GetTitle().utf8_string(), message->GetMessage().utf8_string()};
        seen.push_back(box);
        if (answers.empty())
            return wxID_CANCEL;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void Exit(wxDialog*) override {}
};

class Watchdog : public wxTimer
{
public:
    void Notify() override
    {
        ADD_FAILURE() << "the program did not quit after the handler's failure";
        wxTheApp->ExitMainLoop();
    }
};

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
        watchdog.reset(new Watchdog);
        watchdog->StartOnce(kWatchdogMs);
        shell->CallAfter([this] { script(); });
    }

    void script()
    {
        hook.Register();
        hook.answers = {wxID_OK, wxID_YES};
        shell->Bind(wxEVT_BUTTON, [](wxCommandEvent&) { throw std::bad_alloc(); }, kStarvedCommand);
        // Delivered as the toolkit delivers a click.
        wxCommandEvent click(wxEVT_BUTTON, kStarvedCommand);
        shell->HandleWindowEvent(click);
        frameAfterFailure = shell != nullptr && shell->IsShown();
        requestQuit();
        hook.Unregister();
    }

    BoxHook hook;
    std::unique_ptr<Watchdog> watchdog;   ///< made once the toolkit runs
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
    ASSERT_EQ(gui.hook.seen.size(), 2u);
    EXPECT_EQ(gui.hook.seen[0].caption, "Error");
    EXPECT_EQ(gui.hook.seen[0].message, "out of memory");
    EXPECT_EQ(gui.hook.seen[1].message, "Quit Application - Are you sure?");
    EXPECT_EQ(model.requests, (std::vector<std::string>{"quit()"}));
}

void failOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE() << "wx assertion " << cond.utf8_str() << " failed in " << func.utf8_str() << " at "
                  << file.utf8_str() << ":" << line << ": " << msg.utf8_str();
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    wxSetAssertHandler(failOnAssert);
    return RUN_ALL_TESTS();
}
