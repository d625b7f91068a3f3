// wxHexEditCtrl: copy, cut and paste as text of hex byte pairs.

#include "hexedit/hex_edit_ctrl.hpp"

#include "hexedit/hex_text.hpp"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

void wxHexEditCtrl::CopySelectionToClipboard()
{
    const std::size_t first = static_cast<std::size_t>(m_selStart);
    const std::size_t count = std::min(static_cast<std::size_t>(m_selEnd - m_selStart + 1),
                                       m_data.size() - std::min(first, m_data.size()));
    const std::string text = hexedit::formatClipboardText(m_data, first, count);
    wxClipboard* clipboard = wxTheClipboard;
    if (!clipboard->Open())
        return;  // busy: nothing copied, nothing reported
    clipboard->Clear();
    clipboard->SetData(new wxTextDataObject(wxString::FromAscii(text.data(), text.size())));
    clipboard->Close();
}

void wxHexEditCtrl::Copy()
{
    if (!m_hasSelection)
        return;
    DiscardPendingNibble();
    CopySelectionToClipboard();
    UpdateCaret();
    Refresh(true);
}

void wxHexEditCtrl::Cut()
{
    if (!m_hasSelection)
        return;
    DiscardPendingNibble();
    CopySelectionToClipboard();
    const int start = m_selStart;
    DeleteSelection();  // erased whether or not the clipboard took the text
    SetCaretPos(start, m_activeColumn);
    DataChanged();
    UpdateCaret();
    Refresh(true);
}

bool wxHexEditCtrl::ReadClipboardText(wxString& text)
{
    wxClipboard* clipboard = wxTheClipboard;
    if (!clipboard->Open())
        return false;
    bool read = false;
    if (clipboard->IsSupported(wxDF_UNICODETEXT) || clipboard->IsSupported(wxDF_TEXT)) {
        wxTextDataObject data;
        if (clipboard->GetData(data)) {
            text = data.GetText();
            read = true;
        }
    }
    clipboard->Close();
    return read;
}

void wxHexEditCtrl::Paste()
{
    // The selection goes first, even when the clipboard then yields nothing.
    const bool erased = m_hasSelection;
    if (erased)
        DeleteSelection();
    const int insertAt = m_caretPos;

    bool inserted = false;
    wxString text;
    if (ReadClipboardText(text)) {
        std::string bytes;
        // wxString holds wide characters here: parse them in place, no conversion.
        const std::wstring& wide = text.ToStdWstring();
        if (!hexedit::parseClipboardText(wide.data(), wide.size(), bytes)) {
            wxMessageDialog box(this,
                                _("Invalid clipboard data format.\n\n"
                                  "Clipboard must contain hexadecimal bytes\n"
                                  "separated by spaces, tabs, or newlines.\n\n"
                                  "example:  01 02 03 41 42 45"),
                                _("Error"), wxOK | wxICON_ERROR);
            box.ShowModal();
        } else if (!bytes.empty()) {
            const std::size_t at = static_cast<std::size_t>(insertAt);
            if (m_pendingNibble != 0 && !m_overwrite && at < m_data.size()) {
                // The half-typed byte's placeholder gives way to the pasted bytes in one
                // move of the bytes after it.
                m_data.replace(at, 1, bytes);
                m_pendingNibble = 0;
            } else {
                DiscardPendingNibble();
                m_data.insert(at, bytes);
            }
            SetCaretPos(insertAt + static_cast<int>(bytes.size()), m_activeColumn);
            inserted = true;
        }
    }
    if (inserted || erased) {
        DataChanged();
        UpdateCaret();
        Refresh(true);
    }
}
