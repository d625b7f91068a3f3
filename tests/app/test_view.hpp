#pragma once

// A view for start-up tests: the executable's own createUserInterface makes it
// for the kinds "wx" and "fake" and makes nothing for any other kind.

#include "support/noting_view.hpp"
#include "ui/user_interface.hpp"

#include <functional>
#include <string>
#include <vector>

namespace app_test {

using View = vantrel::korvex::gui::ui::_::_UserInterface;

/// Records notifications as "onName(args)" (bytes as they are) and run's arguments.
class TestView : public korvex_test::NotingView
{
public:
    TestView();
    ~TestView() override;

    int run(int argc, char** argv) override;

    std::vector<std::string> notes;

private:
    void note(const std::string& text) override { notes.push_back(text); }
};

/// What the factory and the views did, shared by the whole test executable.
struct Record
{
    std::vector<std::string> factoryKinds; ///< every kind asked for
    TestView* lastView = nullptr;          ///< the view made last, null once destroyed
    std::vector<std::string> runArguments; ///< run's argument vector
    int runCalls = 0;
    /// Slots left on the view's quit request when the view is destroyed.
    int requestSlotsAtDestruction = -1;
    /// The result run returns.
    int runResult = 0;
    /// Called by the factory, to look at the process as the view is made.
    std::function<void()> atCreation;
    /// Called by run, to look at the process from inside the main loop.
    std::function<void()> insideRun;
};

Record& record();

} // namespace app_test
