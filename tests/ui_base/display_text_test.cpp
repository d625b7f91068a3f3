// Text from the adapter library and from file names, as the windows show it.

#include "ui/wx/display_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using vantrel::korvex::gui::ui::wx::_::displayText;

// A string that is valid UTF-8 comes out byte for byte. Any other string is read as Latin-1, so
// each byte of 0x80 or above becomes two UTF-8 bytes. For example, 0xE9 becomes C3 A9, and the
// lone 0xC3 in "ab\xC3" becomes C3 83.
TEST(DisplayText, Utf8AsItIsAnythingElseAsLatin1)
{
    struct Case
    {
        // Printed with a failing case, so the failure can be told apart from the others.
        const char* name;
        std::string text;
        std::string shownAsUtf8;
    };
    // The NUL cases build their strings with explicit lengths, so the bytes after the NUL stay
    // part of both the input and the expected text.
    const Case cases[] = {
        {"empty", "", ""},
        {"ASCII serial", "VT2237-001234", "VT2237-001234"},
        {"UTF-8", "M\xC3\xBCller", "M\xC3\xBCller"},
        {"Latin-1 serial", "VT\xE9-000001", "VT\xC3\xA9-000001"},
        {"a file's first bytes", "\xFF\xFE"
                                 "5",
         "\xC3\xBF\xC3\xBE"
         "5"},
        {"UTF-8 cut short", "ab\xC3", "ab\xC3\x83"},
        {"a NUL inside", std::string("5\0junk", 6), std::string("5\0junk", 6)},
        {"a NUL and Latin-1", std::string("\xE9\0", 2), std::string("\xC3\xA9\0", 3)},
    };
    // utf8_string() gives the wxString back as UTF-8 bytes, so this compares exact bytes, embedded
    // NULs included.
    for (const Case& c : cases)
        EXPECT_EQ(displayText(c.text).utf8_string(), c.shownAsUtf8) << c.name;
}

} // namespace
