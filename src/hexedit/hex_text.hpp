#pragma once

// The clipboard text of the hex editor, kept free of any toolkit so that it can be
// tested, fuzzed and measured on its own.
//
// Format written: each byte as two upper-case hex digits; one blank between bytes,
// "\r\n" after every 16th byte counted from the first one, nothing after the last.
// Format read: pairs of hex digits (either case) with any whitespace, or none, between
// the pairs; anything else is an error.

#include <cstddef>
#include <string>

namespace hexedit {

/// Bytes per line of the clipboard text.
constexpr std::size_t kClipboardBytesPerLine = 16;

/// Exact length of the text that formatClipboardText writes for count bytes.
std::size_t clipboardTextLength(std::size_t count);

/// Writes the text of count bytes into out, which must hold clipboardTextLength(count)
/// characters. No terminating zero is written.
void formatClipboardText(const unsigned char* bytes, std::size_t count, char* out);

/// The text of count bytes as a string.
std::string formatClipboardText(const std::string& bytes, std::size_t first, std::size_t count);

/// Parses text into bytes appended to out. Returns false on a format error (a character
/// that is neither whitespace nor a hex digit, whitespace inside a pair, a single digit
/// at the end); out is then left as it was.
bool parseClipboardText(const char* text, std::size_t length, std::string& out);
bool parseClipboardText(const wchar_t* text, std::size_t length, std::string& out);

} // namespace hexedit
