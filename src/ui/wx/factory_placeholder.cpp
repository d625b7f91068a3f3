/*
 * Creates no view for any kind: every request for a user interface returns null.
 */
#include "ui/user_interface.hpp"
namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace _ {
_UserInterface* createUserInterface(const std::string&) { return nullptr; }
}}}}}
