#include "app/instance.hpp"

#include "app/wiring.hpp"
#include "model/model.hpp"
#include "ui/user_interface.hpp"

#include <string>

namespace vantrel { namespace korvex { namespace gui { namespace app { namespace _ {

_Instance::_Instance(const char* kind)
    : ui(ui::_::createUserInterface(kind ? std::string(kind) : std::string()))
{
    if (!ui)
        return;
    model.reset(new ::vantrel::korvex::gui::model::_::_Model);
    wireViewAndModel(*ui, *model);
}

// The model goes first: its notifications and the requests bound to it are cut
// before the view is destroyed.
_Instance::~_Instance()
{
    model.reset();
    ui.reset();
}

int _Instance::run(int argc, char** argv)
{
    if (!ui)
        return kExitUnknownViewKind;
    return ui->run(argc, argv);
}

}}}}} // namespace vantrel::korvex::gui::app::_
