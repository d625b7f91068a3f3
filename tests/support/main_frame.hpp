#pragma once

// The real main frame wired to the fake model, for tests of the frame and the view.

#include "fake_model.hpp"
#include "gui_waits.hpp"
#include "wx_test_support.hpp"

#include "app/wiring.hpp"
#include "ui/wx/gui.hpp"
#include "ui/wx/shell.hpp"

namespace korvex_test {

/// Wires gui to model as the program does and opens the main frame as the view's
/// start-up leaves it (no adapter, "Disconnected."), without the splash screen.
inline vantrel::korvex::gui::ui::wx::_::_Shell* openMainFrame(vantrel::korvex::gui::ui::wx::_::_Gui& gui,
                                                              FakeModel& model)
{
    namespace kui = vantrel::korvex::gui::ui::wx::_;
    vantrel::korvex::gui::app::wireViewAndModel(gui, model);
    auto* shell = new kui::_Shell(nullptr, kui::kShellWindowId, "Korvex Deskora");
    shell->gui = &gui;
    gui.shell = shell;
    shell->setStatusText("Disconnected.", 0);
    shell->setConnected(false);
    shell->Show();
    waitUntilPainted(shell);
    return shell;
}

/// Destroys the main frame the view still holds, if any, and waits until it is deleted.
inline void closeMainFrame(vantrel::korvex::gui::ui::wx::_::_Gui& gui)
{
    wxWindow* shell = gui.shell;
    if (shell)
        shell->Destroy();
    gui.shell = nullptr;
    waitUntilGone(shell);
}

} // namespace korvex_test
