#include "ui/user_interface.hpp"
#include "ui/wx/application.hpp"
#include "ui/wx/gui.hpp"

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace _ {

namespace {
const char* const kWxViewKind = "wx";
}

_UserInterface* createUserInterface(const std::string& kind)
{
    if (kind != kWxViewKind)
        return nullptr;
    // The program reaches the wx view only through here, so this is what brings the
    // toolkit's application class into it.
    wx::_::linkApplicationClass();
    return new wx::_::_Gui;
}

}}}}} // namespace vantrel::korvex::gui::ui::_
