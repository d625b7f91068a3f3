/*
 * Parses the numeric fields' texts and classifies typed keys for their filter, using no toolkit
 * types. readDigits is the digit reader both parsers share. It accumulates into a 64-bit value and
 * stops as soon as the value passes the int maximum, so neither parser can overflow.
 * parseBitrateText then applies an optional unit multiplier, and parseWholeNumber applies its sign
 * and end-of-text rules. The character tests are written out for ASCII, so results do not depend
 * on the current locale.
 */
#include "ui/wx/numeric_text.hpp"

#include <cstdint>
#include <limits>

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

namespace {

constexpr std::int64_t kMaxInt = std::numeric_limits<int>::max();

// Key codes the filter lets through unchanged (the toolkit's WXK_ values).
constexpr int kKeyBack = 8;
constexpr int kKeyTab = 9;
constexpr int kKeyReturn = 13;
constexpr int kKeyEscape = 27;
constexpr int kKeyDelete = 127;
/// WXK_START - 1: every special key (cursor keys, Home, function keys...) lies above.
constexpr int kLastPlainCode = 299;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The C library's white-space set in the "C" locale.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

/// Reads the decimal digits from pos on into value and leaves pos after them;
/// false as soon as the number passes the int range.
bool readDigits(const std::string& text, std::size_t& pos, std::int64_t& value)
{
    value = 0;
    while (pos < text.size() && isDigit(text[pos])) {
        // Before this step the value is at most kMaxInt, so value * 10 + 9 stays well within
        // int64. For example, "2147483648" fails on its last digit.
        value = value * 10 + (text[pos] - '0');
        if (value > kMaxInt)
            return false;
        ++pos;
    }
    return true;
}

} // namespace

bool parseBitrateText(const std::string& text, int& kHz)
{
    std::size_t pos = 0;
    std::int64_t value = 0;
    if (!readDigits(text, pos, value))
        return false;
    while (pos < text.size() && isSpace(text[pos]))
        ++pos;

    // Everything after the spaces is lowercased and must match one of the units exactly. "2M"
    // gives unit "m" and 2000 kHz, a bare "k" gives 0, and "5 kHz " with a trailing space fails.
    std::string unit;
    for (; pos < text.size(); ++pos)
        unit += lower(text[pos]);

    std::int64_t multiplier = 0;
    if (unit.empty() || unit == "k" || unit == "khz")
        multiplier = 1;
    else if (unit == "m" || unit == "mhz")
        multiplier = 1000;
    else
        return false;

    // The value is at most kMaxInt and the multiplier at most 1000, so the product fits int64.
    // "3000000 m" gives 3000000000, which is over the limit, so the parse fails.
    const std::int64_t product = value * multiplier;
    if (product > kMaxInt)
        return false;
    kHz = static_cast<int>(product);
    return true;
}

bool parseWholeNumber(const std::string& text, int& value)
{
    std::size_t pos = 0;
    while (pos < text.size() && isSpace(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    const std::size_t firstDigit = pos;
    std::int64_t number = 0;
    if (!readDigits(text, pos, number))
        return false;
    // At least one digit is needed, with nothing after it: "+" alone or "12 " fails.
    if (pos == firstDigit || pos != text.size())
        return false;
    // "-0" reads as 0; every other negative number fails.
    if (negative && number != 0)
        return false;
    value = static_cast<int>(number);
    return true;
}

bool isDigitsOnly(const std::string& text)
{
    for (char c : text)
        if (!isDigit(c))
            return false;
    return true;
}

NumericKeyVerdict classifyNumericKey(int keyCode, bool ctrl, bool alt)
{
    if (keyCode >= '0' && keyCode <= '9')
        return NumericKeyVerdict::pass;
    switch (keyCode) {
    case kKeyBack:
    case kKeyTab:
    case kKeyReturn:
    case kKeyEscape:
    case kKeyDelete:
        return NumericKeyVerdict::pass;
    default:
        break;
    }
    // Any code above kLastPlainCode passes whatever the modifiers.
    if (keyCode > kLastPlainCode)
        return NumericKeyVerdict::pass;
    // Only a lowercase 'v' or code 22 starts the paste check. Ctrl+Shift+V arrives as 'V' (86),
    // matches neither, and passes at the Ctrl test below.
    if (ctrl && (keyCode == 'v' || keyCode == kControlVCode))
        return NumericKeyVerdict::pasteCheck;
    if (ctrl || alt)
        return NumericKeyVerdict::pass;
    // A plain printable key that is not a digit, such as 'a' or '-', reaches this line and is
    // dropped with the bell.
    return NumericKeyVerdict::bell;
}

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
