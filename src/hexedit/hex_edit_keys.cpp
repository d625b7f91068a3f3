// wxHexEditCtrl: keyboard navigation, column and mode switches, deleting and typing.

#include "hexedit/hex_edit_ctrl.hpp"

#include "hexedit/hex_edit_constants.hpp"

#include <wx/utils.h>

#include <algorithm>
#include <cctype>

using namespace hexedit;

namespace {

// A key with its modifiers folded into one number, so the tables read as a switch.
constexpr int kShiftFlag = 1 << 20;
constexpr int kCtrlFlag = 1 << 21;
constexpr int kFirstSpecialKey = 256; // codes from here on are the toolkit's keys

// The characters GTK delivers for Ctrl+A, Ctrl+C, Ctrl+V and Ctrl+X.
constexpr int kCtrlA = 1;
constexpr int kCtrlC = 3;
constexpr int kCtrlV = 22;
constexpr int kCtrlX = 24;

constexpr int shift(int key) { return key | kShiftFlag; }
constexpr int ctrl(int key) { return key | kCtrlFlag; }

// A function key is never the editor's: menu shortcuts such as F1 must reach the frame.
bool isFunctionKey(int code) { return code >= WXK_F1 && code <= WXK_F24; }

bool isEnterKey(int code) { return code == WXK_RETURN || code == WXK_NUMPAD_ENTER; }

int hexDigitValue(int key)
{
    if (key >= '0' && key <= '9')
        return key - '0';
    if (key >= 'A' && key <= 'F')
        return key - 'A' + 10;
    if (key >= 'a' && key <= 'f')
        return key - 'a' + 10;
    return -1;
}

} // namespace

void wxHexEditCtrl::OnChar(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    // A shifted character arrives as that character: Shift counts only for the
    // toolkit's special keys and for Delete and Tab.
    const bool shiftHeld = event.ShiftDown() &&
                           (code >= kFirstSpecialKey || code == WXK_DELETE || code == WXK_TAB);
    const bool ctrlHeld = event.ControlDown();
    // On GTK a key the focused window consumes never reaches the menu shortcuts or
    // the buttons' mnemonics, so every key the editor has no use for goes on.
    if (event.AltDown()) {
        event.Skip(); // matches nothing, types nothing
        return;
    }
    const int combination = code | (shiftHeld ? kShiftFlag : 0) | (ctrlHeld ? kCtrlFlag : 0);

    // Navigation: the key without its Shift flag; Ctrl is part of the key. In 64 bits:
    // a step past the end of the longest data leaves the int range.
    const long long p = m_caretPos;
    long long s = p, r = p, f = 0;
    if (!shiftHeld && m_hasSelection) {
        s = m_selStart;
        r = m_selEnd;
        f = m_overwrite ? 0 : 1;
    }
    const long long page = static_cast<long long>(GetVisibleRows()) * kBytesPerRow;
    const long long rowMask = kBytesPerRow - 1;
    // In insert mode Shift moves the selection's free end, an insertion point, by the
    // keys' steps: a key and its opposite give back the selection they started from.
    // End takes it past the row's last byte, so that the whole row is selected.
    const bool movesFreeEnd = shiftHeld && !m_overwrite;
    const long long e = movesFreeEnd ? SelectionFreeEnd() : p;
    long long target = 0;
    long long extendTo = 0;
    bool navigation = true;
    switch (combination & ~kShiftFlag) {
    case WXK_LEFT: target = s - 1 + f, extendTo = e - 1; break;
    case WXK_RIGHT: target = r + 1, extendTo = e + 1; break;
    case WXK_UP: target = s - kBytesPerRow, extendTo = e - kBytesPerRow; break;
    case WXK_DOWN: target = r + kBytesPerRow + f, extendTo = e + kBytesPerRow; break;
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP: target = s - page, extendTo = e - page; break;
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN: target = r + page + f, extendTo = e + page; break;
    case WXK_HOME: target = extendTo = p & ~rowMask; break;
    case WXK_END:
        target = p | rowMask;
        extendTo = movesFreeEnd ? target + 1 : target;
        break;
    case ctrl(WXK_HOME): target = extendTo = 0; break;
    case ctrl(WXK_END): target = extendTo = DataLength(); break;
    case ctrl(WXK_PAGEUP):
    case ctrl(WXK_NUMPAD_PAGEUP):
    case ctrl(WXK_PAGEDOWN):
    case ctrl(WXK_NUMPAD_PAGEDOWN): target = extendTo = p; break;
    default: navigation = false; break;
    }
    if (navigation) {
        Navigate(target, extendTo, shiftHeld);
        return;
    }

    const bool editable = !m_readOnly;
    switch (combination) {
    case ctrl(WXK_TAB): SwitchColumn(m_activeColumn == kHexColumn ? kAsciiColumn : kHexColumn); return;
    case ctrl(WXK_LEFT): SwitchColumn(kHexColumn); return;
    case ctrl(WXK_RIGHT): SwitchColumn(kAsciiColumn); return;
    case WXK_INSERT:
        if (editable)
            ToggleInsertMode();
        return;
    case shift(WXK_INSERT):
    case ctrl(kCtrlV):
    case ctrl('v'):
        if (editable)
            Paste();
        return;
    case ctrl(WXK_INSERT):
    case ctrl(kCtrlC):
    case ctrl('c'): Copy(); return;
    case ctrl(WXK_DELETE):
    case shift(WXK_DELETE):
    case ctrl(kCtrlX):
    case ctrl('x'):
        if (editable)
            Cut();
        return;
    case ctrl(kCtrlA):
    case ctrl('a'): SelectAll(); return;
    case WXK_TAB:
    case shift(WXK_TAB): event.Skip(); return;
    case WXK_ESCAPE:
        if (editable && m_pendingNibble != 0) {
            DiscardPendingNibble();
            UpdateCaret();
            Refresh(true);
        } else {
            event.Skip();
        }
        return;
    case WXK_BACK:
        if (editable)
            DeleteBackward();
        return;
    case WXK_DELETE:
        if (editable)
            DeleteForward();
        return;
    default: break;
    }

    // Ctrl combinations and function keys that the tables did not take go on to the
    // frame; a viewer passes Enter on too, so that it presses the default button.
    if (ctrlHeld || isFunctionKey(code) || (!editable && isEnterKey(code))) {
        event.Skip();
        return;
    }

    // Typing: plain characters only; every other plain key is consumed without effect.
    if (!editable)
        return;
    if (m_activeColumn == kHexColumn)
        TypeHexDigit(code);
    else
        TypeAsciiChar(code);
}

void wxHexEditCtrl::Navigate(long long target, long long extendTo, bool shiftHeld)
{
    // Both moves clamp the target to the data themselves; clipping it first changes
    // nothing but keeps it an int.
    if (target == m_caretPos)
        ClearSelection();
    else if (shiftHeld)
        ExtendSelection(ClipOffset(extendTo));
    else {
        SetCaretPos(ClipOffset(target), m_activeColumn);
        ClearSelection();
    }
    UpdateCaret();
}

void wxHexEditCtrl::SwitchColumn(int column)
{
    m_activeColumn = column;
    EnsureVisible(m_caretPos);
    DiscardPendingNibble();
    UpdateCaret();
    Refresh(true);
}

void wxHexEditCtrl::ToggleInsertMode()
{
    DiscardPendingNibble();
    m_overwrite = m_overwrite ? 0 : 1;
    UpdateCaret();
}

void wxHexEditCtrl::SelectAll()
{
    DiscardPendingNibble();
    const int length = DataLength();
    m_selStart = 0;
    m_selEnd = length - 1;
    m_selAnchor = 0;
    m_hasSelection = length > 0;
    SetCaretPos(std::max(length - 1, 0), m_activeColumn);
    UpdateCaret();
    Refresh(true);
}

void wxHexEditCtrl::DeleteSelection()
{
    if (!m_hasSelection)
        return;
    DiscardPendingNibble();
    if (m_selStart < DataLength())
        m_data.erase(static_cast<std::size_t>(m_selStart),
                     static_cast<std::size_t>(m_selEnd - m_selStart + 1));
    SetCaretPos(m_selStart, m_activeColumn);
    m_hasSelection = false;
}

void wxHexEditCtrl::ReplaceSelectionWithZeroByte()
{
    // Typing over a selection: one replace instead of an erase and an insert, so a
    // keystroke moves the bytes after it once.
    DiscardPendingNibble();
    const int start = std::min(m_selStart, DataLength());
    m_data.replace(static_cast<std::size_t>(start),
                   static_cast<std::size_t>(m_selEnd - m_selStart + 1), 1, '\0');
    SetCaretPos(start, m_activeColumn);
    m_hasSelection = false;
}

void wxHexEditCtrl::DeleteBackward()
{
    const int p = m_caretPos;
    if (m_pendingNibble != 0) {
        DiscardPendingNibble();
    } else if (m_hasSelection) {
        DeleteSelection();
    } else if (p > 0) {
        m_data.erase(static_cast<std::size_t>(p - 1), 1);
        SetCaretPos(p - 1, m_activeColumn);
    }
    DataChanged();
    UpdateCaret();
    Refresh(true);
}

void wxHexEditCtrl::DeleteForward()
{
    DiscardPendingNibble();
    if (m_hasSelection)
        DeleteSelection();
    else if (m_caretPos < DataLength())
        m_data.erase(static_cast<std::size_t>(m_caretPos), 1);
    m_hasSelection = false;
    DataChanged();
    UpdateCaret();
    Refresh(true);
}

void wxHexEditCtrl::TypeHexDigit(int key)
{
    const int value = hexDigitValue(key);
    if (value < 0)
        return;
    // The byte this digit starts or completes takes a new place in insert mode and at
    // the append position; over a selection it takes the selection's place. A first
    // digit is refused already when its byte could never be completed.
    const bool appends = m_caretPos >= DataLength();
    const bool grows = !m_hasSelection && (m_pendingNibble == 0 ? !m_overwrite || appends : appends);
    if (grows && !HasRoomFor(1)) {
        wxBell();
        return;
    }
    // Over a selection the one byte left in its place is the placeholder of the byte
    // being typed, in both modes: dropping the half-typed byte takes it out again.
    bool replaced = false;
    if (m_hasSelection) {
        ReplaceSelectionWithZeroByte();
        replaced = true;
    }
    const std::size_t at = static_cast<std::size_t>(m_caretPos);
    if (m_pendingNibble == 0) {
        // The placeholder before the digit: when its memory runs out, nothing is typed.
        if (!m_overwrite && !replaced)
            m_data.insert(at, 1, '\0');
        m_pendingNibble = static_cast<char>(std::toupper(key));
        m_pendingHasPlaceholder = !m_overwrite || replaced;
        DataChanged();
        UpdateCaret(); // the caret now stands on the second digit
        Refresh(true);
        return;
    }
    if (at == m_data.size())
        m_data.push_back('\0');
    const int high = hexDigitValue(m_pendingNibble);
    m_data[at] = static_cast<char>(high * 16 + value);
    m_pendingNibble = 0;
    m_pendingHasPlaceholder = false;
    SetCaretPos(m_caretPos + 1, m_activeColumn);
    DataChanged();
    UpdateCaret();
    Refresh(true);
}

void wxHexEditCtrl::TypeAsciiChar(int key)
{
    if (key < kFirstPrintable || key > kLastPrintable)
        return;
    const char byte = static_cast<char>(key);
    const bool grows = !m_hasSelection && (!m_overwrite || m_caretPos >= DataLength());
    if (grows && !HasRoomFor(1)) {
        wxBell();
        return;
    }
    if (m_hasSelection) {
        ReplaceSelectionWithZeroByte();
        m_data[static_cast<std::size_t>(m_caretPos)] = byte;
    } else if (!m_overwrite) {
        m_data.insert(static_cast<std::size_t>(m_caretPos), 1, byte);
    } else {
        if (m_caretPos == DataLength())
            m_data.push_back('\0');
        m_data[static_cast<std::size_t>(m_caretPos)] = byte;
    }
    SetCaretPos(m_caretPos + 1, m_activeColumn);
    DataChanged();
    UpdateCaret();
    Refresh(true);
}
