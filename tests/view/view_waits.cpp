#include "view_waits.hpp"

#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

namespace korvex_test {
namespace {

/// Pause between two looks at the condition, with the event loop run in between.
const unsigned long kPollMs = 2;

/// Notes the release of one key as the program receives it.
class KeyReleaseWatch : public wxEventFilter
{
public:
    // Key events carry a letter's upper-case code whatever the shift state.
    explicit KeyReleaseWatch(int keyCode) : m_keyCode(keyCode >= 'a' && keyCode <= 'z' ? keyCode - 'a' + 'A' : keyCode)
    {
        wxEvtHandler::AddFilter(this);
    }
    ~KeyReleaseWatch() override { wxEvtHandler::RemoveFilter(this); }
    KeyReleaseWatch(const KeyReleaseWatch&) = delete;
    KeyReleaseWatch& operator=(const KeyReleaseWatch&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_KEY_UP && static_cast<wxKeyEvent&>(event).GetKeyCode() == m_keyCode)
            released = true;
        return Event_Skip;
    }

    bool released = false;

private:
    int m_keyCode;
};

} // namespace

bool waitFor(const std::function<bool()>& condition, int limitMs)
{
    wxStopWatch watch;
    while (!condition())
    {
        if (watch.Time() >= limitMs)
            return condition();
        wxTheApp->Yield(true);
        wxMilliSleep(kPollMs);
    }
    return true;
}

bool typeAndWait(int keyCode, int modifiers)
{
    KeyReleaseWatch watch(keyCode);
    wxUIActionSimulator input;
    input.Char(keyCode, modifiers);
    return waitFor([&] { return watch.released; });
}

} // namespace korvex_test
