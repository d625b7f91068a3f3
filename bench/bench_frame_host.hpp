#pragma once

// Hosts the real main frame for a benchmark: starts wx once (a display is needed,
// for example under xvfb-run), builds the view and its frame without a model.

#include "bench_report.hpp"

#include "ui/wx/gui.hpp"
#include "ui/wx/shell.hpp"

#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>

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

using bench::bestSeconds;

} // namespace bench_frame
