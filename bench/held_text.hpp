#pragma once

// A clipboard text served as it is, straight from a buffer that outlives it: what an
// owner needs at the least, without formatting or converting anything.

#include <wx/dataobj.h>

#include <algorithm>
#include <string>

namespace bench {

class HeldText : public wxTextDataObject
{
public:
    explicit HeldText(const std::string& text) : m_text(text) {}

    using wxTextDataObject::GetDataHere;
    using wxTextDataObject::GetDataSize;
    size_t GetDataSize(const wxDataFormat&) const override { return m_text.size(); }
    bool GetDataHere(const wxDataFormat&, void* buffer) const override
    {
        std::copy(m_text.begin(), m_text.end(), static_cast<char*>(buffer));
        return true;
    }
    size_t GetTextLength() const override { return m_text.size() + 1; }
    wxString GetText() const override { return wxString::FromUTF8(m_text.data(), m_text.size()); }

private:
    const std::string& m_text;
};

} // namespace bench
