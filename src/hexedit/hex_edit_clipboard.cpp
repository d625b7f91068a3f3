// wxHexEditCtrl: copy, cut and paste as text of hex byte pairs.

#include "hexedit/hex_edit_ctrl.hpp"

#include "hexedit/hex_clipboard_source.hpp"

#include <wx/clipbrd.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <utility>

void wxHexEditCtrl::CopySelectionToClipboard()
{
    const std::size_t first = static_cast<std::size_t>(m_selStart);
    const std::size_t count = std::min(static_cast<std::size_t>(m_selEnd - m_selStart + 1),
                                       m_data.size() - std::min(first, m_data.size()));
    wxClipboard* clipboard = wxTheClipboard;
    if (!clipboard->Open())
        return; // busy: nothing copied, nothing reported
    clipboard->Clear();
    // The clipboard owns the data object; it turns the bytes into text when read.
    clipboard->SetData(new wxHexClipboardSource(count > 0 ? m_data.substr(first, count) : std::string()));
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
    // Erased whether or not the clipboard took the text; the caret goes to the old
    // selection start.
    DeleteSelection();
    DataChanged();
    UpdateCaret();
    Refresh(true);
}

bool wxHexEditCtrl::ReadClipboardBytes(std::string& bytes, bool& valid)
{
    wxClipboard* clipboard = wxTheClipboard;
    if (!clipboard->Open())
        return false;
    bool read = false;
    if (clipboard->IsSupported(wxDF_UNICODETEXT) || clipboard->IsSupported(wxDF_TEXT)) {
        wxHexClipboardSource data((std::string()));
        if (clipboard->GetData(data)) {
            valid = data.Valid();
            bytes = data.TakeBytes();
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
    std::string bytes;
    bool valid = false;
    if (ReadClipboardBytes(bytes, valid)) {
        if (!valid) {
            wxMessageDialog box(this,
                                _("Invalid clipboard data format.\n\n"
                                  "Clipboard must contain hexadecimal bytes\n"
                                  "separated by spaces, tabs, or newlines.\n\n"
                                  "example:  01 02 03 41 42 45"),
                                _("Error"), wxOK | wxICON_ERROR);
            box.ShowModal();
        } else if (!bytes.empty()) {
            const std::size_t at = static_cast<std::size_t>(insertAt);
            const int pasted = static_cast<int>(bytes.size());
            if (m_pendingNibble != 0 && !m_overwrite && at < m_data.size()) {
                // The half-typed byte's placeholder gives way to the pasted bytes in one
                // move of the bytes after it.
                m_data.replace(at, 1, bytes);
                m_pendingNibble = 0;
            } else {
                DiscardPendingNibble();
                if (m_data.empty())
                    m_data.swap(bytes); // the same result without a copy
                else
                    m_data.insert(at, bytes);
            }
            SetCaretPos(insertAt + pasted, m_activeColumn);
            inserted = true;
        }
    }
    if (inserted || erased) {
        DataChanged();
        UpdateCaret();
        Refresh(true);
    }
}
