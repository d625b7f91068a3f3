// The numbers typed into the expected-byte and delay fields: a text is read the way
// the C library's base-10 conversion reads a whole text, and only a number from 0 to
// 2147483647 is ever accepted. The digits-only check of a paste agrees with it.

#include "fuzz/fuzz_check.hpp"
#include "ui/wx/numeric_text.hpp"

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

namespace ui = vantrel::korvex::gui::ui::wx::_;

/// strtoll over the whole text (the text holds no zero byte).
bool referenceNumber(const std::string& text, long long& value)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(begin, &end, 10);
    if (end == begin || end != begin + text.size() || errno == ERANGE) return false;
    return value >= 0 && value <= INT_MAX;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int untouched = -12345;
    int value = untouched;
    const bool accepted = ui::parseWholeNumber(text, value);

    if (text.find('\0') != std::string::npos) {
        // A field's text never holds a zero byte; anything after it is still text.
        FUZZ_CHECK(!accepted);
    } else {
        long long expected = 0;
        const bool valid = referenceNumber(text, expected);
        FUZZ_CHECK(accepted == valid);
        if (valid) FUZZ_CHECK(value == expected);
    }
    if (accepted)
        FUZZ_CHECK(value >= 0);
    else
        FUZZ_CHECK(value == untouched);

    bool digitsOnly = true;
    for (char c : text) digitsOnly = digitsOnly && c >= '0' && c <= '9';
    FUZZ_CHECK(ui::isDigitsOnly(text) == digitsOnly);
    if (digitsOnly && !text.empty()) {
        // A pasted run of digits is a number unless it is too large.
        const std::size_t first = text.find_first_not_of('0');
        const bool fits = first == std::string::npos || text.size() - first < 10 ||
                          (text.size() - first == 10 && text.compare(first, 10, "2147483647") <= 0);
        FUZZ_CHECK(accepted == fits);
    }
    return 0;
}
