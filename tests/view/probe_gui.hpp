#pragma once

#include "ui/wx/gui.hpp"
#include "ui/wx/shell.hpp"
#include "ui/wx/splash_screen.hpp"

#include <wx/button.h>
#include <wx/statusbr.h>

#include <wx/stopwatch.h>

namespace korvex_test {

/// A real view that notes when, how often and in which state the main frame is shown.
class ProbeGui : public vantrel::korvex::gui::ui::wx::_::_Gui
{
public:
    void createWindows() override
    {
        clock.Start();
        _Gui::createWindows();
        createWindowsMs = clock.Time();
        createWindowsDone = true;
    }

    void showShell(bool show) override
    {
        ++showCount;
        shownAtMs = clock.Time();
        shownAfterCreateWindows = createWindowsDone;
        // Everything createWindows does to the frame is done before it is shown.
        frameCompleteAtShow = shell && splash && splash->guiReady &&
                              shell->statusBar->GetStatusText(0) == "Disconnected." &&
                              !shell->disconnectButton->IsEnabled() && shell->gui == this;
        _Gui::showShell(show);
    }

    wxStopWatch clock; ///< started when createWindows begins
    bool createWindowsDone = false;
    long createWindowsMs = -1; ///< how long createWindows took
    int showCount = 0;
    long shownAtMs = -1;
    bool shownAfterCreateWindows = false;
    bool frameCompleteAtShow = false;
};

} // namespace korvex_test
