/*
 * Keeps clipboard text as the narrow bytes it arrived in, converting to a wide wxString only when
 * GetText or SetText is called, while the size, copy and set overrides pass the bytes through
 * unchanged.
 */
#include "hexedit/hex_clipboard_data.hpp"

#include <cstring>
#include <utility>

wxHexClipboardData::wxHexClipboardData(std::string text) : m_bytes(std::move(text)) {}

wxString wxHexClipboardData::GetText() const
{
    return wxString::FromUTF8(m_bytes.data(), m_bytes.size());
}

void wxHexClipboardData::SetText(const wxString& text)
{
    m_bytes = text.utf8_string();
}

size_t wxHexClipboardData::GetDataSize(const wxDataFormat&) const
{
    return m_bytes.size();
}

bool wxHexClipboardData::GetDataHere(const wxDataFormat&, void* buffer) const
{
    if (!buffer)
        return false;
    // Writes exactly the GetDataSize bytes, with no terminating zero of its own.
    std::memcpy(buffer, m_bytes.data(), m_bytes.size());
    return true;
}

bool wxHexClipboardData::SetData(const wxDataFormat&, size_t length, const void* buffer)
{
    if (!buffer)
        return false;
    const char* text = static_cast<const char*>(buffer);
    // Some senders count the terminating zero in; it is not part of the text.
    while (length > 0 && text[length - 1] == '\0')
        --length;
    // For example, a buffer "41 \0" of length 4 keeps the three bytes "41 ".
    m_bytes.assign(text, length);
    return true;
}
