#pragma once

// The hex editor's clipboard text as a wxTextDataObject that keeps its characters as
// the narrow bytes they are. The text is plain ASCII, so it is valid UTF-8 and valid in
// any 8-bit locale as it stands: handing it to the clipboard and taking it back needs no
// conversion to wide characters (which for a 16 MiB selection would mean copying close
// to 200 MB several times).

#include <wx/dataobj.h>

#include <string>
#include <utility>

class wxHexClipboardData : public wxTextDataObject
{
public:
    explicit wxHexClipboardData(std::string text = std::string());

    /// The text as received or given, in bytes (UTF-8 or the locale's 8-bit text).
    const std::string& Bytes() const { return m_bytes; }
    /// Hands the text over, leaving the object empty.
    std::string TakeBytes() { return std::move(m_bytes); }

    size_t GetTextLength() const override { return m_bytes.size() + 1; }
    wxString GetText() const override;
    void SetText(const wxString& text) override;

    using wxTextDataObject::GetDataHere;
    using wxTextDataObject::GetDataSize;
    using wxTextDataObject::SetData;
    size_t GetDataSize(const wxDataFormat& format) const override;
    bool GetDataHere(const wxDataFormat& format, void* buffer) const override;
    bool SetData(const wxDataFormat& format, size_t length, const void* buffer) override;

private:
    std::string m_bytes;
};
