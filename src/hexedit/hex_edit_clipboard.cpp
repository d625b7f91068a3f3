// wxHexEditCtrl: copy, cut and paste as text of hex byte pairs.

#include "hexedit/hex_edit_ctrl.hpp"

#include "hexedit/hex_clipboard_source.hpp"

#include <wx/clipbrd.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// The clipboard is busy while another part of the program holds it open: the toolkit
// asserts on a second Open instead of refusing it.
bool openClipboard(wxClipboard* clipboard)
{
    return !clipboard->IsOpened() && clipboard->Open();
}

} // namespace

bool wxHexEditCtrl::CopySelectionToClipboard()
{
    const std::size_t first = static_cast<std::size_t>(m_selStart);
    const std::size_t count = std::min(static_cast<std::size_t>(m_selEnd - m_selStart + 1),
                                       m_data.size() - std::min(first, m_data.size()));
    // The copy of the bytes before the clipboard is touched: when its memory runs out,
    // the clipboard keeps what it had and is not left open.
    std::unique_ptr<wxHexClipboardSource> source(
        new wxHexClipboardSource(count > 0 ? m_data.substr(first, count) : std::string()));
    wxClipboard* clipboard = wxTheClipboard;
    if (!openClipboard(clipboard))
        return false; // busy: nothing copied, nothing reported
    clipboard->Clear();
    // The clipboard owns the data object; it turns the bytes into text when read.
    const bool taken = clipboard->SetData(source.release());
    clipboard->Close();
    return taken;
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
    // The bytes go only once the clipboard holds their copy: a busy clipboard leaves
    // them where they are. The caret goes to the old selection start.
    if (!CopySelectionToClipboard())
        return;
    DeleteSelection();
    DataChanged();
    UpdateCaret();
    Refresh(true);
}

bool wxHexEditCtrl::ReadClipboardBytes(std::string& bytes, bool& valid)
{
    wxClipboard* clipboard = wxTheClipboard;
    if (!openClipboard(clipboard))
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
    // The clipboard is read before anything changes, and the bytes go in by one
    // replace that either succeeds or leaves the data as it was: running out of memory
    // leaves the editor exactly as it was. A paste that puts no bytes in (the
    // clipboard busy or without text, text that is not hex byte pairs or holds no
    // byte) changes nothing either: the selection and a half-typed byte stay.
    std::string bytes;
    bool valid = false;
    const bool read = ReadClipboardBytes(bytes, valid);
    if (read && valid && !bytes.empty()) {
        PasteBytes(bytes);
        return;
    }
    if (read && !valid) {
        wxMessageDialog box(this,
                            _("Invalid clipboard data format.\n\n"
                              "Clipboard must contain hexadecimal bytes\n"
                              "separated by spaces, tabs, or newlines.\n\n"
                              "example:  01 02 03 41 42 45"),
                            _("Error"), wxOK | wxICON_ERROR);
        box.ShowModal();
    }
}

void wxHexEditCtrl::PasteBytes(std::string& bytes)
{
    // The pasted bytes take the place of the selection, or of a half-typed byte's
    // placeholder (a selection and a half-typed byte never exist together); a
    // half-typed byte without one just goes.
    const std::size_t length = m_data.size();
    std::size_t at = std::min(static_cast<std::size_t>(std::max(m_caretPos, 0)), length);
    std::size_t replaced = 0;
    if (m_hasSelection) {
        at = std::min(static_cast<std::size_t>(std::max(m_selStart, 0)), length);
        replaced = std::min(static_cast<std::size_t>(m_selEnd - m_selStart + 1), length - at);
    } else if (m_pendingNibble != 0 && m_pendingHasPlaceholder && at < length) {
        replaced = 1;
    }
    const std::size_t pasted = bytes.size();
    if (pasted > replaced && !HasRoomFor(pasted - replaced)) {
        wxBell(); // refused whole: nothing changes
        return;
    }
    if (length == 0)
        m_data.swap(bytes); // the same result without a copy
    else
        m_data.replace(at, replaced, bytes);
    m_pendingNibble = 0;
    m_pendingHasPlaceholder = false;
    m_hasSelection = false;
    SetCaretPos(ClipOffset(static_cast<long long>(at + pasted)), m_activeColumn);
    DataChanged();
    UpdateCaret();
    Refresh(true);
}
