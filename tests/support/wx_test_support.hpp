#pragma once

// Support for GoogleTest programs that run real wx windows under Xvfb.
// Link the target `korvex_wx_test_support`: it provides main(), starts wx once for the
// whole program and turns every wx assertion into a test failure.

#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace korvex_test {

/// Runs the event loop for about `ms` milliseconds, so that shows, focus changes and
/// simulated input take effect before the test looks.
void settle(int ms = 120);

/// What a modal dialog showed when the hook caught it.
struct RecordedDialog
{
    std::string className; ///< the dialog's wx class name, e.g. "wxMessageDialog"
    std::string message;   ///< message dialogs: the message text (UTF-8)
    std::string caption;   ///< the dialog's title (UTF-8)
    long style = 0;        ///< message dialogs: their style bits
};

/// Catches every modal dialog while it exists: records it and answers it from a queue
/// of scripted answers without showing it. A dialog with no answer queued fails the
/// test and is answered wxID_CANCEL.
class DialogHook : public wxModalDialogHook
{
public:
    using Answer = std::function<int(wxDialog*)>;

    DialogHook();
    ~DialogHook() override;

    /// Queues an answer for the next dialog.
    void answerNext(Answer answer);
    /// Queues a plain return code (wxID_YES, wxID_NO, wxID_OK, wxID_CANCEL...).
    void answerNext(int returnCode);
    /// Queues an answer for a file dialog: sets its path and returns wxID_OK.
    void answerFile(const std::string& path);

    /// Lets dialogs with no queued answer run really modal (for tests that drive
    /// their own dialogs with CallAfter steps).
    void passUnanswered(bool pass) { m_passUnanswered = pass; }

    std::vector<RecordedDialog> shown;
    std::size_t pendingAnswers() const { return m_answers.size(); }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}

private:
    std::deque<Answer> m_answers;
    bool m_passUnanswered = false;
};

} // namespace korvex_test
