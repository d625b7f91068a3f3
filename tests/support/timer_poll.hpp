#pragma once

// A look repeated on a timer while a modal loop runs, where a test cannot wait itself:
// the modal loops handle timers in their waits too.

#include <wx/timer.h>

#include <functional>
#include <utility>

namespace korvex_test {

/// How often a look runs: long enough to leave the loop time for the rest.
constexpr int kLookMs = 20;

/// Runs `look` every kLookMs until it returns true; IsRunning() is false from then on.
class TimerPoll : public wxTimer
{
public:
    explicit TimerPoll(std::function<bool()> look) : m_look(std::move(look)) { Start(kLookMs); }
    void Notify() override
    {
        if (m_look())
            Stop();
    }

private:
    std::function<bool()> m_look;
};

} // namespace korvex_test
