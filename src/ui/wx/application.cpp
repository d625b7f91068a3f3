#include "ui/wx/application.hpp"

#include "data/exception.hpp"
#include "ui/wx/gui.hpp"
#include "ui/wx/message_boxes.hpp"

#include <wx/image.h>

#include <new>

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

wxIMPLEMENT_CLASS(_Application, wxApp);

wxBEGIN_EVENT_TABLE(_Application, wxApp)
wxEND_EVENT_TABLE()

_Application::~_Application() = default;

// There is no module handle to set on this platform. Without a view there would be
// no window to end the main loop, so the start is refused instead.
bool _Application::OnInit()
{
    wxInitAllImageHandlers();
    if (!theGui)
        return false;
    theGui->createWindows();
    return true;
}

int _Application::OnExit() { return wxApp::OnExit(); }

// Called while the handler's exception is still being handled, so it can be rethrown
// to be looked at; one that is not caught here leaves as the toolkit's own would.
bool _Application::OnExceptionInMainLoop()
{
    try {
        throw;
    } catch (const std::bad_alloc&) {
        // With memory this short even the box can fail; the program goes on without it.
        // No window is known to have asked, so the toolkit picks the box's owner.
        try {
            showError(nullptr, "%s", data::kOutOfMemoryText);
        } catch (const std::bad_alloc&) {
        }
        return true;
    }
}

void linkApplicationClass() {}

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_

// The toolkit's factory (with its build-options check), initializer and accessor.
using vantrel::korvex::gui::ui::wx::_::_Application;
wxIMPLEMENT_APP_NO_MAIN(_Application);
