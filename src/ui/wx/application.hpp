#pragma once

#include <wx/app.h>

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

/// The program as the toolkit sees it: its start-up hands over to the view, which
/// builds the splash screen and the main frame. Registered with the toolkit without a
/// main of its own, since the program has one.
class _Application : public wxApp
{
    wxDECLARE_CLASS(_Application);
    wxDECLARE_EVENT_TABLE();

public:
    ~_Application() override;

    /// Registers the image handlers and builds the view's windows through theGui.
    bool OnInit() override;
    int OnExit() override;
    /// The last line of defence for a handler that ran out of memory: a plain error
    /// box, and the program goes on with its data. Any other exception ends the main
    /// loop as the toolkit does by default.
    bool OnExceptionInMainLoop() override;
};

/// Referencing this links the application class's registration into the program.
/// Only the view factory does: test programs that build a view directly keep their
/// own application class.
void linkApplicationClass();

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
