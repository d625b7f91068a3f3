/*
 * Formats bytes as hex clipboard text and parses that text back into bytes, using two tables built
 * at compile time: one holds the two digits of each byte value, the other sorts each character
 * into digit value, whitespace or neither. Formatting first computes the exact text length, so it
 * can write straight into a buffer of that size. Parsing appends to the caller's string, sizes it
 * for the largest possible result, then trims it on success or restores the old size on any error.
 */
#include "hexedit/hex_text.hpp"

#include <array>
#include <type_traits>

namespace hexedit {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr int kNotHex = -1;
// Both markers are negative, so a single `cls < 0` test rejects every non-digit.
constexpr int kWhitespace = -2;

// Two upper-case digits for every byte value, so formatting is one table read per byte.
struct PairTable
{
    std::array<char, 512> chars{};
    constexpr PairTable()
    {
        for (int value = 0; value < 256; ++value) {
            chars[2 * value] = kHexDigits[value >> 4];
            chars[2 * value + 1] = kHexDigits[value & 15];
        }
    }
};
constexpr PairTable kPairs;

// Digit value, kWhitespace or kNotHex for every 8-bit character.
struct ClassTable
{
    std::array<signed char, 256> classes{};
    constexpr ClassTable()
    {
        for (int c = 0; c < 256; ++c)
            classes[c] = kNotHex;
        for (int c = '0'; c <= '9'; ++c)
            classes[c] = static_cast<signed char>(c - '0');
        for (int c = 'A'; c <= 'F'; ++c)
            classes[c] = static_cast<signed char>(c - 'A' + 10);
        for (int c = 'a'; c <= 'f'; ++c)
            classes[c] = static_cast<signed char>(c - 'a' + 10);
        for (char c : {' ', '\t', '\n', '\r', '\v', '\f'})
            classes[static_cast<unsigned char>(c)] = kWhitespace;
    }
};
constexpr ClassTable kClasses;

template <typename CharT>
int classify(CharT c)
{
    using Unsigned = std::make_unsigned_t<CharT>;
    const auto code = static_cast<Unsigned>(c);
    // Making the type unsigned stops char bytes above 127 from indexing below the table; wide
    // characters from 256 up are never digits or whitespace.
    return code < 256 ? kClasses.classes[code] : kNotHex;
}

template <typename CharT>
bool parse(const CharT* text, std::size_t length, std::string& out)
{
    const std::size_t oldSize = out.size();
    // Each output byte needs at least two input characters, so half the length is enough space:
    // "AB CD" (5 characters) reserves 2 bytes and writes 2.
    out.resize(oldSize + length / 2);
    char* write = &out[0] + oldSize;
    int high = kNotHex; // first digit of the pair being read, kNotHex between pairs
    for (std::size_t i = 0; i < length; ++i) {
        const int cls = classify(text[i]);
        if (high < 0) {
            if (cls == kWhitespace)
                continue;
            if (cls < 0) {
                out.resize(oldSize);
                return false;
            }
            high = cls;
        } else {
            // Whitespace is skipped only between pairs; between the two digits of a pair it fails
            // like any other non-digit.
            if (cls < 0) {
                out.resize(oldSize);
                return false;
            }
            *write++ = static_cast<char>(high * 16 + cls);
            high = kNotHex;
        }
    }
    if (high >= 0) {
        out.resize(oldSize);
        return false;
    }
    // Cuts off the reserved bytes that skipped whitespace left unused.
    out.resize(static_cast<std::size_t>(write - out.data()));
    return true;
}

} // namespace

std::size_t clipboardTextLength(std::size_t count)
{
    if (count == 0)
        return 0;
    // Two digits per byte, one separator between bytes, one extra character for each
    // separator that is a line break instead of a blank.
    return 3 * count - 1 + (count - 1) / kClipboardBytesPerLine;
}

void formatClipboardText(const unsigned char* bytes, std::size_t count, char* out)
{
    for (std::size_t i = 0; i < count; ++i) {
        const char* pair = &kPairs.chars[2 * bytes[i]];
        *out++ = pair[0];
        *out++ = pair[1];
        if (i + 1 == count)
            break;
        // The mask gives i modulo 16 because the line width is a power of two, so bytes 15, 31 and
        // so on end a line.
        if ((i & (kClipboardBytesPerLine - 1)) == kClipboardBytesPerLine - 1) {
            *out++ = '\r';
            *out++ = '\n';
        } else {
            *out++ = ' ';
        }
    }
}

std::string formatClipboardText(const std::string& bytes, std::size_t first, std::size_t count)
{
    std::string text(clipboardTextLength(count), '\0');
    // With zero bytes the string is empty, so the buffer and the source range are never touched.
    if (count > 0)
        formatClipboardText(reinterpret_cast<const unsigned char*>(bytes.data() + first), count,
                            &text[0]);
    return text;
}

bool parseClipboardText(const char* text, std::size_t length, std::string& out)
{
    return parse(text, length, out);
}

bool parseClipboardText(const wchar_t* text, std::size_t length, std::string& out)
{
    return parse(text, length, out);
}

} // namespace hexedit
