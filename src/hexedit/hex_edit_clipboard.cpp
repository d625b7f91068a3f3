// wxHexEditCtrl: copy, cut and paste as text of hex byte pairs.

#include "hexedit/hex_edit_ctrl.hpp"

#include "hexedit/hex_clipboard_data.hpp"
#include "hexedit/hex_text.hpp"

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
    std::string text = hexedit::formatClipboardText(m_data, first, count);
    wxClipboard* clipboard = wxTheClipboard;
    if (!clipboard->Open())
        return;  // busy: nothing copied, nothing reported
    clipboard->Clear();
    clipboard->SetData(new wxHexClipboardData(std::move(text)));  // the clipboard owns it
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

bool wxHexEditCtrl::ReadClipboardText(std::string& text)
{
    wxClipboard* clipboard = wxTheClipboard;
    if (!clipboard->Open())
        return false;
    bool read = false;
    if (clipboard->IsSupported(wxDF_UNICODETEXT) || clipboard->IsSupported(wxDF_TEXT)) {
        // Unicode text arrives as UTF-8, plain text in the locale's 8-bit form: either
        // way a hex digit is its ASCII byte, and anything else is a format error.
        wxHexClipboardData data;
        if (clipboard->GetData(data)) {
            text = data.TakeBytes();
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
    std::string text;
    if (ReadClipboardText(text)) {
        std::string bytes;
        if (!hexedit::parseClipboardText(text.data(), text.size(), bytes)) {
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
