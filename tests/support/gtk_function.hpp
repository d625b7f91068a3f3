#pragma once

// GTK's and GLib's functions for tests, looked up in the toolkit the program has
// loaded: their headers are not installed.

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace korvex_test {

/// The loaded function `name` as the type `Function`; null when it is not loaded.
template <class Function>
Function gtkFunction(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_DEFAULT, name));
}

/// The same for a function a test cannot do without: a failure of the test when it is
/// not loaded.
template <class Function>
Function neededGtkFunction(const char* name)
{
    auto* function = gtkFunction<Function>(name);
    if (!function)
        ADD_FAILURE() << "GTK's " << name << " is not loaded";
    return function;
}

} // namespace korvex_test
