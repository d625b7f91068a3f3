// The stand-in's configuration reader against its rule as standin/README.md states
// it, worked out here again from that text: an input is either accepted with exactly
// the adapters and target the rule gives, or refused with exactly the text of its
// first fault, and an error text is always short and free of control bytes.

#include "fuzz/fuzz_check.hpp"
#include "standin/config_file.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

namespace kxs = korvex_standin;

const std::string kPath = "/tmp/adapters.txt";
const std::string kErrorStart = "configuration file " + kPath + ", line ";
/// The longest fault text: a fixed part and a quoted word of 40 escaped bytes and "...".
constexpr std::size_t kLongestFault = 100 + 40 * 4 + 3;

struct Expected
{
    bool ok = true;
    std::vector<kxs::AdapterSpec> adapters;
    bool hasTarget = false;
    kxs::TargetResponse target;
    std::string error;
};

/// A fault of a line, as the README words it.
struct Fault
{
    std::string text;
};

bool isBlankByte(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

/// The hex digit's value, or -1 ("either case").
int hexValue(unsigned char c)
{
    const std::string digits = "0123456789abcdef";
    const std::size_t lower = digits.find(static_cast<char>(c >= 'A' && c <= 'F' ? c + ('a' - 'A') : c));
    return lower != std::string::npos ? static_cast<int>(lower) : -1;
}

/// The README's quoting: the word as written, cut after 40 bytes (moved back over at
/// most three continuation bytes 0x80-0xBF) with "..." after it, each byte 0x00-0x1F
/// or 0x7F as \xHH.
std::string quoted(const std::string& word)
{
    std::size_t kept = word.size();
    if (kept > 40) {
        kept = 40;
        for (int step = 0; step < 3 && kept > 0; ++step) {
            const unsigned char next = static_cast<unsigned char>(word[kept]);
            if (next < 0x80 || next > 0xBF) break;
            --kept;
        }
    }
    const char* const upperHex = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < kept; ++i) {
        const unsigned char c = static_cast<unsigned char>(word[i]);
        if (c <= 0x1F || c == 0x7F) {
            text += "\\x";
            text += upperHex[c >> 4];
            text += upperHex[c & 0xF];
        } else {
            text += static_cast<char>(c);
        }
    }
    if (kept < word.size()) text += "...";
    return text;
}

/// The README's number: decimal digits, or 0x / 0X and hex digits; no sign. Throws
/// the fault when the word is no number or lies outside 0..high.
unsigned long long number(const std::string& word, const std::string& field, unsigned long long high)
{
    const bool hex = word.size() >= 3 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
    const std::string digits = hex ? word.substr(2) : word;
    bool valid = !digits.empty();
    for (unsigned char c : digits)
        valid = valid && (hex ? hexValue(c) >= 0 : (c >= '0' && c <= '9'));
    if (!valid) throw Fault{field + " '" + quoted(word) + "' is not a number"};
    const std::size_t firstSignificant = digits.find_first_not_of('0');
    const std::string significant = firstSignificant == std::string::npos ? "0" : digits.substr(firstSignificant);
    // Sixteen digits hold more than any field allows, and still fit 64 bits.
    const unsigned long long value =
        significant.size() > 16 ? high + 1 : std::strtoull(significant.c_str(), nullptr, hex ? 16 : 10);
    if (value > high)
        throw Fault{field + " " + quoted(word) + " is out of range 0.." + std::to_string(high)};
    return value;
}

kxs::AdapterSpec adapterLine(const std::vector<std::string>& words, const std::vector<kxs::AdapterSpec>& before)
{
    if (words.size() != 7) throw Fault{"'adapter' needs port, state, unique id, firmware, hardware and speed"};
    kxs::AdapterSpec spec{};
    spec.port = static_cast<int>(number(words[1], "port", 255));
    for (const kxs::AdapterSpec& earlier : before)
        if (earlier.port == spec.port) throw Fault{"port " + quoted(words[1]) + " is listed twice"};
    if (words[2] != "free" && words[2] != "busy" && words[2] != "broken")
        throw Fault{"state '" + quoted(words[2]) + "' is not free, busy or broken"};
    spec.inUseByOther = words[2] == "busy";
    spec.openFails = words[2] == "broken";
    spec.uniqueId = static_cast<std::uint32_t>(number(words[3], "unique id", 4294967295ull));
    spec.firmware = static_cast<std::uint16_t>(number(words[4], "firmware version", 65535));
    spec.hardware = static_cast<std::uint16_t>(number(words[5], "hardware version", 65535));
    spec.hostSpeed = static_cast<int>(number(words[6], "speed", 2147483647));
    return spec;
}

kxs::TargetResponse targetLine(const std::vector<std::string>& words)
{
    kxs::TargetResponse target;
    if (words.size() == 2 && words[1] == "loopback") return target;
    if (words.size() == 2 && words[1] == "invert") {
        target.kind = kxs::TargetResponse::Invert;
        return target;
    }
    if (words.size() < 3 || words[1] != "pattern")
        throw Fault{"'target' must be followed by loopback, invert, or pattern and hex bytes"};
    target.kind = kxs::TargetResponse::Pattern;
    for (std::size_t i = 2; i < words.size(); ++i) {
        const std::string& byte = words[i];
        if (byte.size() != 2 || hexValue(byte[0]) < 0 || hexValue(byte[1]) < 0)
            throw Fault{"pattern byte '" + quoted(byte) + "' is not two hex digits"};
        target.pattern.push_back(static_cast<std::uint8_t>(hexValue(byte[0]) * 16 + hexValue(byte[1])));
    }
    return target;
}

Expected expectedOf(const std::string& text)
{
    Expected expected;
    // Lines end at LF; a last line without one still counts.
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    if (lines.back().empty()) lines.pop_back();

    for (std::size_t n = 0; n < lines.size(); ++n) {
        std::vector<std::string> words;
        bool inWord = false;
        for (char c : lines[n]) {
            if (c == '#') break;
            if (isBlankByte(static_cast<unsigned char>(c))) {
                inWord = false;
            } else {
                if (!inWord) words.emplace_back();
                words.back() += c;
                inWord = true;
            }
        }
        if (words.empty()) continue;
        try {
            if (words[0] == "adapter") {
                expected.adapters.push_back(adapterLine(words, expected.adapters));
            } else if (words[0] == "target") {
                expected.target = targetLine(words); // the last one counts
                expected.hasTarget = true;
            } else {
                throw Fault{"unknown keyword '" + quoted(words[0]) + "'"};
            }
        } catch (const Fault& fault) {
            expected.ok = false;
            expected.error = kErrorStart + std::to_string(n + 1) + ": " + fault.text;
            return expected;
        }
    }
    return expected;
}

bool sameAdapter(const kxs::AdapterSpec& a, const kxs::AdapterSpec& b)
{
    return a.port == b.port && a.inUseByOther == b.inUseByOther && a.uniqueId == b.uniqueId &&
           a.firmware == b.firmware && a.hardware == b.hardware && a.hostSpeed == b.hostSpeed &&
           a.openFails == b.openFails;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const kxs::ConfigResult result = kxs::parseConfig(text, kPath);
    const Expected expected = expectedOf(text);

    FUZZ_CHECK(result.ok == expected.ok);
    if (expected.ok) {
        FUZZ_CHECK(result.error.empty());
        const std::vector<kxs::AdapterSpec>& adapters = result.configuration.adapters;
        FUZZ_CHECK(adapters.size() == expected.adapters.size());
        for (std::size_t i = 0; i < adapters.size(); ++i)
            FUZZ_CHECK(sameAdapter(adapters[i], expected.adapters[i]));
        FUZZ_CHECK(result.configuration.target.has_value() == expected.hasTarget);
        if (expected.hasTarget) {
            FUZZ_CHECK(result.configuration.target->kind == expected.target.kind);
            FUZZ_CHECK(result.configuration.target->pattern == expected.target.pattern);
        }
    } else {
        FUZZ_CHECK(result.error == expected.error);
        FUZZ_CHECK(result.error.size() <= kErrorStart.size() + 20 + kLongestFault);
        for (unsigned char c : result.error)
            FUZZ_CHECK(c > 0x1F && c != 0x7F);
    }
    return 0;
}
