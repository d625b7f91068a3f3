// The bit-rate text of the main frame: a text is accepted only in one of the
// accepted forms (digits, optional blanks, no unit or k, khz, m, mhz in any case),
// and then gives exactly the rate those digits name: never negative, never wrapped.

#include "fuzz/fuzz_check.hpp"
#include "ui/wx/numeric_text.hpp"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <regex>
#include <string>

namespace {

using vantrel::korvex::gui::ui::wx::_::parseBitrateText;

const std::regex kAcceptedForm("([0-9]*)[ \\t\\n\\v\\f\\r]*(|k|khz|m|mhz)", std::regex::icase);

/// The rate the digits and unit name, or -1 when it does not fit a signed 32-bit int.
long long expectedRate(const std::string& digits, bool mega)
{
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return 0;
    if (digits.size() - first > 10) return -1;
    long long value = std::stoll(digits.substr(first));
    if (mega) value *= 1000;
    return value > std::numeric_limits<int>::max() ? -1 : value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int untouched = -12345;
    int kHz = untouched;
    const bool accepted = parseBitrateText(text, kHz);

    std::smatch form;
    long long expected = -1;
    if (std::regex_match(text, form, kAcceptedForm)) {
        const std::string unit = form[2].str();
        expected = expectedRate(form[1].str(), !unit.empty() && (unit[0] == 'm' || unit[0] == 'M'));
    }
    FUZZ_CHECK(accepted == (expected >= 0));
    if (accepted) {
        FUZZ_CHECK(kHz >= 0);
        FUZZ_CHECK(kHz == expected);
    } else {
        FUZZ_CHECK(kHz == untouched);
    }
    return 0;
}
