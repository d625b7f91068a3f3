#pragma once

// For test programs that run the view's own main loop with the program's application
// class: a hook that answers the modal boxes, a watchdog that ends a loop that will
// not end, and a main that turns the toolkit's assertions into test failures.

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

#include <deque>
#include <string>
#include <vector>

namespace korvex_test {

/// Answers each modal dialog from a queue, recording its caption and message text.
/// A dialog with no answer queued fails the test and is cancelled.
class AnsweringHook : public wxModalDialogHook
{
public:
    std::deque<int> answers;
    std::vector<std::string> captions;
    std::vector<std::string> messages;

protected:
    int Enter(wxDialog* dialog) override
    {
        captions.push_back(dialog->GetTitle().utf8_string());
        auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
        messages.push_back(box ? box->GetMessage().utf8_string() : std::string());
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected dialog";
            return wxID_CANCEL;
        }
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void Exit(wxDialog*) override {}
};

/// Fails the test with its text and ends the main loop when it fires.
class MainLoopWatchdog : public wxTimer
{
public:
    explicit MainLoopWatchdog(const char* failure) : m_failure(failure) {}

    void Notify() override
    {
        ADD_FAILURE() << m_failure;
        wxTheApp->ExitMainLoop();
    }

private:
    const char* m_failure;
};

inline void failOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                         const wxString& msg)
{
    ADD_FAILURE() << "wx assertion " << cond.utf8_str() << " failed in " << func.utf8_str() << " at "
                  << file.utf8_str() << ":" << line << ": " << msg.utf8_str();
}

/// The test program's main: the toolkit starts inside each test's run.
inline int runTestsWithOwnMainLoop(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    wxSetAssertHandler(failOnAssert);
    return RUN_ALL_TESTS();
}

} // namespace korvex_test
