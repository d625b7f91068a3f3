// The hex editor's clipboard text: any text is either refused (the target string
// untouched) or read into exactly the bytes its digit pairs name; those bytes written
// in Copy's format read back to the same bytes; Copy's format has its fixed layout.

#include "fuzz/fuzz_check.hpp"
#include "hexedit/hex_text.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

const std::string kPrefix("\x01\xFE", 2);

bool isBlank(std::uint32_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

int digitValue(std::uint32_t c)
{
    if (c >= '0' && c <= '9') return int(c - '0');
    if (c >= 'a' && c <= 'f') return int(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return int(c - 'A' + 10);
    return -1;
}

/// What the text must read as, worked out by words: every run of non-blank
/// characters is an even number of hex digits.
bool expectedBytes(const std::vector<std::uint32_t>& text, std::string& bytes)
{
    std::size_t i = 0;
    while (i < text.size()) {
        if (isBlank(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && !isBlank(text[end])) ++end;
        if ((end - i) % 2 != 0) return false;
        for (std::size_t k = i; k < end; k += 2) {
            const int high = digitValue(text[k]);
            const int low = digitValue(text[k + 1]);
            if (high < 0 || low < 0) return false;
            bytes.push_back(char(high * 16 + low));
        }
        i = end;
    }
    return true;
}

void checkCopyFormat(const std::string& bytes)
{
    const std::string text = hexedit::formatClipboardText(bytes, 0, bytes.size());
    FUZZ_CHECK(text.size() == hexedit::clipboardTextLength(bytes.size()));
    static const char kDigits[] = "0123456789ABCDEF";
    std::size_t pos = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        FUZZ_CHECK(pos + 2 <= text.size());
        FUZZ_CHECK(text[pos] == kDigits[b >> 4] && text[pos + 1] == kDigits[b & 15]);
        pos += 2;
        if (i + 1 == bytes.size()) break;
        if (i % hexedit::kClipboardBytesPerLine == hexedit::kClipboardBytesPerLine - 1) {
            FUZZ_CHECK(text.compare(pos, 2, "\r\n") == 0);
            pos += 2;
        } else {
            FUZZ_CHECK(text[pos] == ' ');
            pos += 1;
        }
    }
    FUZZ_CHECK(pos == text.size());

    // Copy's text pastes back as the very same bytes, narrow and wide.
    std::string back;
    FUZZ_CHECK(hexedit::parseClipboardText(text.data(), text.size(), back));
    FUZZ_CHECK(back == bytes);
    const std::wstring wide(text.begin(), text.end());
    std::string wideBack;
    FUZZ_CHECK(hexedit::parseClipboardText(wide.data(), wide.size(), wideBack));
    FUZZ_CHECK(wideBack == bytes);
}

template <typename CharT>
void checkPaste(const std::vector<CharT>& text, const std::vector<std::uint32_t>& codes)
{
    std::string out = kPrefix;
    const bool accepted = hexedit::parseClipboardText(text.data(), text.size(), out);
    std::string expected;
    const bool valid = expectedBytes(codes, expected);
    FUZZ_CHECK(accepted == valid);
    if (!accepted) {
        FUZZ_CHECK(out == kPrefix);
        return;
    }
    FUZZ_CHECK(out == kPrefix + expected);
    checkCopyFormat(expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const std::uint8_t mode = data[0] % 3;
    ++data;
    --size;
    if (mode == 0) {
        // Narrow text as the clipboard hands it over.
        std::vector<char> text(data, data + size);
        std::vector<std::uint32_t> codes(data, data + size);
        checkPaste(text, codes);
    } else if (mode == 1) {
        // Wide text: two input bytes a character, so characters past 8 bits (and
        // their low byte looking like a digit) are met too.
        std::vector<wchar_t> text;
        std::vector<std::uint32_t> codes;
        for (std::size_t i = 0; i + 1 < size; i += 2) {
            std::uint32_t c = data[i] | (std::uint32_t(data[i + 1]) << 8);
            if ((c >> 8) == 0xFF) c = 0xFFFFFF00u | (c & 0xFF); // negative wchar_t
            text.push_back(static_cast<wchar_t>(c));
            codes.push_back(c);
        }
        checkPaste(text, codes);
    } else {
        // Any bytes through Copy's format and back.
        checkCopyFormat(std::string(reinterpret_cast<const char*>(data), size));
    }
    return 0;
}
