/*
 * Reads a configuration file into a list of adapter descriptions and an optional SPI target
 * response, and reports the first problem as one text naming the file and line. readConfigFile
 * gets the bytes through readRegularFile and passes them to parseConfig. parseConfig cuts the text
 * into lines, drops everything from '#' on, splits the rest into blank-separated words and hands
 * each line to parseAdapter or parseTarget according to its first word. Those helpers and
 * parseNumber report a problem by throwing ConfigError, which parseConfig catches to fill the
 * result's error; ok is set only when every line gets through. Words quoted in error texts pass
 * through shown, so a message stays short and printable.
 */
#include "config_file.hpp"

#include "regular_file.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdio>

namespace korvex_standin {

namespace {

constexpr char kCommentMark = '#';
constexpr std::size_t kAdapterValues = 6; // port, state, id, firmware, hardware, speed
constexpr std::size_t kBytesPerMiB = std::size_t(1) << 20;
constexpr std::size_t kMaxUtf8ContinuationBytes = 3;
constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;
constexpr unsigned kDecimalBase = 10;
constexpr unsigned kHexBase = 16;

// Thrown only inside this file and caught in parseConfig, which puts the file and line in front of
// its text. It does not derive from std::exception, so a catch for std::exception does not take
// it.
class ConfigError
{
public:
    explicit ConfigError(std::string what) : what_(std::move(what)) {}
    const std::string& what() const { return what_; }

private:
    std::string what_;
};

/// A word as an error text shows it: at most kMaxQuotedWordBytes of it, cut before a
/// UTF-8 character the cut would split and then followed by "...", control bytes as
/// \xHH. Whatever the file holds, the message box gets a short, readable line.
std::string shown(const std::string& word)
{
    std::size_t end = word.size();
    const bool cut = end > kMaxQuotedWordBytes;
    if (cut) {
        end = kMaxQuotedWordBytes;
        const auto isContinuation = [&](std::size_t i) { return (word[i] & 0xC0) == 0x80; };
        // When the cut lands on a continuation byte, end moves back to that character's lead byte,
        // and the lead byte is dropped with the rest. For a three-byte character at positions
        // max-1 to max+1, word[max] is a continuation, so end becomes max-1 and the text keeps
        // bytes 0 to max-2.
        for (std::size_t back = 0; back < kMaxUtf8ContinuationBytes && end > 0 && isContinuation(end); ++back)
            --end;
    }
    std::string text;
    for (std::size_t i = 0; i < end; ++i) {
        const unsigned char c = static_cast<unsigned char>(word[i]);
        // Bytes below 0x20 and 0x7F become four characters, so a tab shows as \x09. Bytes from
        // 0x80 up pass unchanged, which keeps UTF-8 text readable.
        if (c < kFirstPrintable || c == kDelete) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            text += escaped;
        } else {
            text += static_cast<char>(c);
        }
    }
    return cut ? text + "..." : text;
}

/// The digit's value in base 10 or 16, or -1.
int digitValue(char c, unsigned base)
{
    // Letters count only in base 16, so an 'a' in a decimal word gives -1 and parseNumber rejects
    // the word.
    if (c >= '0' && c <= '9')
        return c - '0';
    if (base == kHexBase && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (base == kHexBase && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

/// A whole number within [low, high]: decimal digits ("010" is ten, as it reads), or
/// 0x and hex digits. No sign: nothing in the file is ever negative.
long long parseNumber(const std::string& word, const char* field, long long low, long long high)
{
    if (word.empty())
        throw ConfigError(std::string(field) + " '' is not a number");
    // The prefix needs at least one digit after it, so "0x" alone is read as decimal and fails at
    // the 'x'. As examples, "0x1F" reads 31 and "010" reads 10.
    const bool hex = word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
    const unsigned base = hex ? kHexBase : kDecimalBase;
    unsigned long long value = 0;
    bool tooLarge = false;
    for (std::size_t i = hex ? 2 : 0; i < word.size(); ++i) {
        const int digit = digitValue(word[i], base);
        // Every character is checked even after tooLarge is set, so "99999999999x" is reported as
        // not a number rather than as out of range.
        if (digit < 0)
            throw ConfigError(std::string(field) + " '" + shown(word) + "' is not a number");
        // Once past high the value only grows; stop adding before it could overflow.
        if (!tooLarge) {
            value = value * base + static_cast<unsigned>(digit);
            // value is at most high before each multiply, so the product stays below high * 16 +
            // 16, which fits in unsigned long long for highs far below its range.
            tooLarge = value > static_cast<unsigned long long>(high);
        }
    }
    // low is compared only after the loop, since value only grows while digits are added.
    if (tooLarge || static_cast<long long>(value) < low)
        throw ConfigError(std::string(field) + " " + shown(word) + " is out of range " + std::to_string(low) +
                          ".." + std::to_string(high));
    return static_cast<long long>(value);
}

AdapterSpec parseAdapter(const std::vector<std::string>& words, const std::vector<AdapterSpec>& known)
{
    // A valid line has seven words: the keyword and then port, state, unique id, firmware,
    // hardware and speed, in that order.
    if (words.size() != kAdapterValues + 1)
        throw ConfigError("'adapter' needs port, state, unique id, firmware, hardware and speed");
    AdapterSpec spec{};
    spec.port = static_cast<int>(parseNumber(words[1], "port", 0, kMaxPort));
    // known holds only the adapters from earlier lines, so the error is reported on the second
    // line that names the port.
    for (const AdapterSpec& other : known) {
        if (other.port == spec.port)
            throw ConfigError("port " + shown(words[1]) + " is listed twice");
    }
    const std::string& state = words[2];
    // "free" leaves both flags false, while "busy" and "broken" each set one flag.
    if (state == "busy")
        spec.inUseByOther = true;
    else if (state == "broken")
        spec.openFails = true;
    else if (state != "free")
        throw ConfigError("state '" + shown(state) + "' is not free, busy or broken");
    // Each range matches its field's type, so the narrowing casts keep the value.
    spec.uniqueId = static_cast<std::uint32_t>(parseNumber(words[3], "unique id", 0, 0xFFFFFFFFll));
    spec.firmware = static_cast<std::uint16_t>(parseNumber(words[4], "firmware version", 0, 0xFFFF));
    spec.hardware = static_cast<std::uint16_t>(parseNumber(words[5], "hardware version", 0, 0xFFFF));
    spec.hostSpeed = static_cast<int>(parseNumber(words[6], "speed", 0, 0x7FFFFFFF));
    return spec;
}

// parseConfig assigns the optional on every target line, so a later target line replaces an
// earlier one.
TargetResponse parseTarget(const std::vector<std::string>& words)
{
    TargetResponse target;
    // A bare "target" line compares an empty kind and falls through to the error.
    const std::string kind = words.size() > 1 ? words[1] : std::string();
    if (kind == "loopback" && words.size() == 2) {
        target.kind = TargetResponse::Loopback;
    } else if (kind == "invert" && words.size() == 2) {
        target.kind = TargetResponse::Invert;
    } else if (kind == "pattern" && words.size() > 2) {
        target.kind = TargetResponse::Pattern;
        for (std::size_t i = 2; i < words.size(); ++i) {
            const std::string& word = words[i];
            // A pattern byte must be exactly two hex digits in either case, so "a5 0F" gives 0xA5
            // and 0x0F, while "5" and "0x5" are rejected.
            const int highNibble = word.size() == 2 ? digitValue(word[0], kHexBase) : -1;
            const int lowNibble = word.size() == 2 ? digitValue(word[1], kHexBase) : -1;
            if (highNibble < 0 || lowNibble < 0)
                throw ConfigError("pattern byte '" + shown(word) + "' is not two hex digits");
            target.pattern.push_back(static_cast<std::uint8_t>(highNibble * kHexBase + lowNibble));
        }
    } else {
        throw ConfigError("'target' must be followed by loopback, invert, or pattern and hex bytes");
    }
    return target;
}

/// Blanks between words; CR is one, so a file with CR LF line ends reads the same.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

/// The words of the line text[pos, lineEnd) up to its comment.
void splitWords(const std::string& text, std::size_t pos, std::size_t lineEnd, std::vector<std::string>& words)
{
    words.clear();
    const auto lineBegin = text.begin() + static_cast<std::ptrdiff_t>(pos);
    // The line stops at the first '#', even inside a word, so "adapter 1#x" gives the words
    // adapter and 1.
    const auto comment = std::find(lineBegin, text.begin() + static_cast<std::ptrdiff_t>(lineEnd), kCommentMark);
    const std::size_t end = static_cast<std::size_t>(comment - text.begin());
    for (;;) {
        while (pos < end && isBlank(text[pos]))
            ++pos;
        if (pos == end)
            return;
        const std::size_t start = pos;
        while (pos < end && !isBlank(text[pos]))
            ++pos;
        words.emplace_back(text, start, pos - start);
    }
}

} // namespace

ConfigResult parseConfig(const std::string& text, const std::string& path)
{
    ConfigResult result;
    std::vector<std::string> words;
    int lineNumber = 0;
    // Only ConfigError is caught here; std::bad_alloc leaves parseConfig as an exception instead
    // of becoming an error text.
    try {
        // Split by hand: a stream would take running out of memory for the end of
        // the text and accept the lines read so far.
        for (std::size_t begin = 0; begin < text.size();) {
            // On a last line without a newline, find gives npos and min turns it into the text's
            // end. begin then passes size() and the loop stops, so a final newline adds no empty
            // line, and empty text gives ok with no adapters.
            const std::size_t lineEnd = std::min(text.find('\n', begin), text.size());
            // The counter goes up before the line is parsed, so an error names the current line,
            // counting from 1.
            ++lineNumber;
            splitWords(text, begin, lineEnd, words);
            begin = lineEnd + 1;
            if (words.empty())
                continue;
            if (words[0] == "adapter")
                result.configuration.adapters.push_back(parseAdapter(words, result.configuration.adapters));
            else if (words[0] == "target")
                result.configuration.target = parseTarget(words);
            else
                throw ConfigError("unknown keyword '" + shown(words[0]) + "'");
        }
    } catch (const ConfigError& error) {
        result.error = "configuration file " + path + ", line " + std::to_string(lineNumber) + ": " + error.what();
        return result;
    }
    result.ok = true;
    return result;
}

ConfigResult readConfigFile(const std::string& path)
{
    // The static_assert keeps the MiB figure in the too-large text exact.
    static_assert(kMaxConfigFileBytes % kBytesPerMiB == 0, "the limit's text counts whole MiB");
    std::string text;
    ConfigResult result;
    // Any outcome other than Done leaves ok false and the configuration empty.
    switch (readRegularFile(path, kMaxConfigFileBytes, text)) {
    case FileRead::Done:
        return parseConfig(text, path);
    case FileRead::TooLarge:
        result.error = "configuration file " + path + " is larger than " +
                       std::to_string(kMaxConfigFileBytes / kBytesPerMiB) + " MiB";
        break;
    case FileRead::CannotRead:
        result.error = "configuration file " + path + " cannot be read";
        break;
    }
    return result;
}

} // namespace korvex_standin
