#include "hexedit/hex_clipboard_source.hpp"

#include "hexedit/hex_text.hpp"

#include <utility>

wxHexClipboardSource::wxHexClipboardSource(std::string bytes) : m_bytes(std::move(bytes)) {}

size_t wxHexClipboardSource::GetTextLength() const
{
    return hexedit::clipboardTextLength(m_bytes.size()) + 1;
}

wxString wxHexClipboardSource::GetText() const
{
    const std::string text = hexedit::formatClipboardText(m_bytes, 0, m_bytes.size());
    return wxString::FromUTF8(text.data(), text.size());
}

std::string wxHexClipboardSource::TakeBytes()
{
    std::string bytes;
    bytes.swap(m_bytes);
    return bytes;
}

void wxHexClipboardSource::Parsed(bool valid, std::string& bytes)
{
    m_valid = valid;
    if (!valid)
        bytes.clear();
    m_bytes.swap(bytes);
}

void wxHexClipboardSource::SetText(const wxString& text)
{
    const std::string narrow = text.utf8_string();
    std::string bytes;
    Parsed(hexedit::parseClipboardText(narrow.data(), narrow.size(), bytes), bytes);
}

size_t wxHexClipboardSource::GetDataSize(const wxDataFormat&) const
{
    return hexedit::clipboardTextLength(m_bytes.size());
}

bool wxHexClipboardSource::GetDataHere(const wxDataFormat&, void* buffer) const
{
    if (!buffer)
        return false;
    hexedit::formatClipboardText(reinterpret_cast<const unsigned char*>(m_bytes.data()), m_bytes.size(),
                                 static_cast<char*>(buffer));
    return true;
}

bool wxHexClipboardSource::SetData(const wxDataFormat&, size_t length, const void* buffer)
{
    if (!buffer)
        return false;
    const char* text = static_cast<const char*>(buffer);
    // Some senders count the terminating zero in; it is not part of the text.
    while (length > 0 && text[length - 1] == '\0')
        --length;
    // Unicode text arrives as UTF-8, plain text in the locale's 8-bit form: either way
    // a hex digit is its ASCII byte, and anything else is a format error.
    std::string bytes;
    Parsed(hexedit::parseClipboardText(text, length, bytes), bytes);
    return true;
}
