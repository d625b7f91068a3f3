#pragma once

// The hex editor's clipboard contents as the bytes themselves. Put on the clipboard,
// they become hex text only when a reader asks, straight into the toolkit's buffer:
// holding the bytes instead of the text keeps a third of the memory, and Copy need not
// write (and fault in) a text three times the selection's size that no one may ever
// read. Taken from the clipboard, the text is parsed straight out of the toolkit's
// buffer, with no copy of the text in between.

#include <wx/dataobj.h>

#include <string>

class wxHexClipboardSource : public wxTextDataObject
{
public:
    explicit wxHexClipboardSource(std::string bytes);

    size_t GetTextLength() const override;
    wxString GetText() const override;
    /// Text set or received is kept as its parsed bytes; text that is not hex byte
    /// pairs leaves the object empty and not Valid.
    void SetText(const wxString& text) override;

    bool Valid() const { return m_valid; }
    /// Hands the bytes over, leaving the object empty.
    std::string TakeBytes();

    using wxTextDataObject::GetDataHere;
    using wxTextDataObject::GetDataSize;
    using wxTextDataObject::SetData;
    size_t GetDataSize(const wxDataFormat& format) const override;
    bool GetDataHere(const wxDataFormat& format, void* buffer) const override;
    bool SetData(const wxDataFormat& format, size_t length, const void* buffer) override;

private:
    void Parsed(bool valid, std::string& bytes);

    std::string m_bytes;
    bool m_valid = true;
};
