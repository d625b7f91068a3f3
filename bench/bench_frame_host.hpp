#pragma once

// Hosts the real main frame for a benchmark: starts wx once (a display is needed,
// for example under xvfb-run), builds the view and its frame without a model.

#include "ui/wx/gui.hpp"
#include "ui/wx/shell.hpp"

#include <wx/app.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <functional>

namespace bench_frame {

namespace kui = vantrel::korvex::gui::ui::wx::_;

/// wx with one hidden-less frame; false when the toolkit cannot start (no display).
inline bool startToolkit(int& argc, char** argv)
{
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return false;
    return wxTheApp->CallOnInit();
}

inline kui::_Shell* makeShell(kui::_Gui& gui)
{
    kui::_Shell* shell = new kui::_Shell(nullptr, kui::kShellWindowId, "Korvex Deskora");
    shell->gui = &gui;
    gui.shell = shell;
    shell->Show();
    return shell;
}

inline void settle()
{
    for (int i = 0; i < 20; ++i)
        wxTheApp->Yield(true);
}

/// The best of rounds runs of work, in seconds; prepare runs untimed before each.
inline double bestSeconds(int rounds, const std::function<void()>& prepare, const std::function<void()>& work)
{
    double best = 1e30;
    for (int round = 0; round < rounds; ++round) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (took.count() < best)
            best = took.count();
    }
    return best;
}

}  // namespace bench_frame
