/*
 * Provides main() for the test program: it starts wx once, before any test, through a GoogleTest
 * environment that also turns every wx assertion into a test failure. settle() runs the event loop
 * for a set time. DialogHook is registered for its whole lifetime and catches each modal dialog in
 * Enter, where it records what the dialog showed and answers it with the oldest queued answer.
 */
#include "wx_test_support.hpp"

#include "gui_waits.hpp"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/init.h>
#include <wx/msgdlg.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <cstdio>

namespace {

class TestApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

void failOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE() << "wx assertion " << cond.utf8_str() << " failed in " << func.utf8_str() << " at "
                  << file.utf8_str() << ":" << line << ": " << msg.utf8_str();
}

/// Starts wx once for the whole test program; tears it down only if it came up,
/// since tearing down a toolkit that never started crashes.
class WxEnvironment : public ::testing::Environment
{
public:
    WxEnvironment(int argc, char** argv) : m_argc(argc), m_argv(argv) {}

    void SetUp() override
    {
        // The handler is set before wxEntryStart, so assertions raised while wx starts are
        // reported too.
        wxSetAssertHandler(failOnAssert);
        if (!wxEntryStart(m_argc, m_argv))
            FAIL() << "wx could not start (is DISPLAY set?)";
        if (!wxTheApp->CallOnInit())
            FAIL() << "the test application did not initialise";
        // Set only once both steps succeeded; a FAIL above returns from SetUp early, and TearDown
        // then skips the cleanup.
        m_started = true;
        korvex_test::startWatchingEvents();
    }

    void TearDown() override
    {
        if (!m_started)
            return;
        korvex_test::stopWatchingEvents();
        wxTheApp->OnExit();
        wxEntryCleanup();
    }

private:
    int m_argc;
    char** m_argv;
    bool m_started = false;
};

} // namespace

wxIMPLEMENT_APP_NO_MAIN(TestApp);

namespace korvex_test {

void settle(int ms)
{
    wxStopWatch watch;
    while (watch.Time() < ms) {
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
    // One last pass handles events queued during the final sleep.
    wxTheApp->ProcessPendingEvents();
}

DialogHook::DialogHook() { Register(); }

DialogHook::~DialogHook() { Unregister(); }

void DialogHook::answerNext(Answer answer) { m_answers.push_back(std::move(answer)); }

void DialogHook::answerNext(int returnCode)
{
    m_answers.push_back([returnCode](wxDialog*) { return returnCode; });
}

void DialogHook::answerFile(const std::string& path)
{
    m_answers.push_back([path](wxDialog* dialog) {
        auto* files = dynamic_cast<wxFileDialog*>(dialog);
        EXPECT_NE(files, nullptr) << "expected a file dialog";
        if (files == nullptr)
            return static_cast<int>(wxID_CANCEL);
        files->SetPath(wxString::FromUTF8(path.c_str()));
        return static_cast<int>(wxID_OK);
    });
}

int DialogHook::Enter(wxDialog* dialog)
{
    RecordedDialog record;
    record.className = wxString(dialog->GetClassInfo()->GetClassName()).utf8_string();
    record.caption = dialog->GetTitle().utf8_string();
    // Only message dialogs have a message and style; for them the caption is taken from the
    // message box itself.
    if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
        record.message = box->GetMessage().utf8_string();
        record.caption = box->GetTitle().utf8_string();
        record.style = box->GetMessageDialogStyle();
    }
    shown.push_back(record);

    if (m_answers.empty()) {
        // Returning wxID_NONE lets wx show the dialog really modal instead of answering it here.
        if (m_passUnanswered)
            return wxID_NONE;
        ADD_FAILURE() << "unexpected modal dialog \"" << record.caption << "\": " << record.message;
        return wxID_CANCEL;
    }
    // Answers are used first in, first out: the first queued answers the first dialog caught.
    Answer answer = std::move(m_answers.front());
    m_answers.pop_front();
    return answer(dialog);
}

} // namespace korvex_test

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new WxEnvironment(argc, argv));
    // Ownership of the environment passed to GoogleTest by AddGlobalTestEnvironment.
    const int result = RUN_ALL_TESTS();
    // A failure outside every test (the toolkit's start or end) lists no failed test,
    // so a list of skipped tests would end the output and CTest would call the run
    // skipped: this line keeps the failure in sight.
    if (result != 0)
        std::printf("the test program failed\n");
    return result;
}
