#pragma once

// GTK's and GLib's functions, looked up in the running program: it is built without
// their headers, and the toolkit has loaded them long before any window exists.

#include <dlfcn.h>

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

/// The loaded function `name` as the type `Function`; null when it is not loaded.
template <class Function>
Function gtkFunction(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_DEFAULT, name));
}

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
