#pragma once

// The tests' own connection to the X server, and window properties read through it
// without Xlib's out-parameters and buffers to free.

#include <X11/Xlib.h>

#include <memory>
#include <string>
#include <vector>

namespace korvex_test {

struct DisplayCloser
{
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayConnection = std::unique_ptr<Display, DisplayCloser>;

/// A connection of its own to the test's X server; empty when there is none.
inline DisplayConnection openDisplay()
{
    return DisplayConnection(XOpenDisplay(nullptr));
}

/// A window property as the server holds it now.
struct WindowProperty
{
    /// None when the window lacks the property or it could not be read; a property of
    /// another type than asked for comes with its type but no items.
    Atom type = None;
    /// The items of a property of format 32.
    std::vector<unsigned long> words;
    /// The items of a property of format 8.
    std::string bytes;
};

/// Reads at most `longLength` 32-bit units of the property, of type `type`
/// (AnyPropertyType for any).
inline WindowProperty readProperty(Display* display, Window window, Atom property, Atom type, long longLength)
{
    WindowProperty read;
    int format = 0;
    unsigned long items = 0;
    unsigned long remaining = 0;
    unsigned char* value = nullptr;
    const int status = XGetWindowProperty(display, window, property, 0, longLength, False, type, &read.type,
                                          &format, &items, &remaining, &value);
    if (status != Success) {
        read = WindowProperty();
    } else if (value != nullptr && format == 32) {
        const auto* words = reinterpret_cast<const unsigned long*>(value);
        read.words.assign(words, words + items);
    } else if (value != nullptr && format == 8) {
        read.bytes.assign(reinterpret_cast<const char*>(value), items);
    }
    if (value != nullptr)
        XFree(value);
    return read;
}

} // namespace korvex_test
