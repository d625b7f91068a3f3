// wxHexEditCtrl: caret movement, keeping it in view, selection, mouse and focus.

#include "hexedit/hex_edit_ctrl.hpp"

#include "hexedit/hex_edit_constants.hpp"

#include <wx/caret.h>

#include <algorithm>
#include <utility>

using namespace hexedit;

bool wxHexEditCtrl::HitTestCell(int x, int y, int* col, int* row) const
{
    bool hit = true;
    if (col) {
        x += ScrollPixelsX();
        if (x < m_cellX[0]) {
            *col = kOffsetColumnCell;
        } else if (x >= m_cellX[kCellCount]) {
            *col = kPastCellsColumn;
        } else {
            // In insert mode every cell's interval is shifted left by a quarter of its
            // width: a click on a cell's right quarter picks the insertion point before
            // the next cell.
            *col = kOffsetColumnCell;
            hit = false;
            for (int i = 0; i < kCellCount; ++i) {
                const int shift = m_overwrite ? 0 : m_cellWidth[i] / 4;
                if (m_cellX[i] - shift <= x && x < m_cellX[i + 1] - shift) {
                    *col = i;
                    hit = true;
                }
            }
        }
    }
    if (row)
        *row = m_rowHeight > 0 ? y / m_rowHeight - (y < 0 ? 1 : 0) : 0;
    return hit;
}

void wxHexEditCtrl::CellToCaretTarget(int col, int row, int* offset, int* column) const
{
    int index = 0;
    if (col > kBytesPerRow - 1) {
        *column = kAsciiColumn;
        index = col - kBytesPerRow; // 32 gives the first byte of the next row
    } else {
        *column = kHexColumn;
        index = std::max(col, 0);
    }
    // Below the longest data the row's offset is past the int range; every caller
    // clamps to the data anyway.
    *offset = ClipOffset((static_cast<long long>(ScrollTopRow()) + row) * kBytesPerRow + index);
}

void wxHexEditCtrl::EnsureVisible(int offset)
{
    if (!m_dataArea)
        return;
    const long long rows = GetVisibleRows();
    const long long first = static_cast<long long>(ScrollTopRow()) * kBytesPerRow;
    const long long last = first + rows * kBytesPerRow - 1;
    const long long rowOf = offset & ~(kBytesPerRow - 1);
    long long newFirst = first;
    if (offset < first)
        newFirst = rowOf;
    else if (offset > last)
        newFirst = rowOf - rows * kBytesPerRow + kBytesPerRow;

    int unitX = 0;
    m_dataArea->GetScrollPixelsPerUnit(&unitX, nullptr);
    if (unitX == 0)
        return;

    const int p = ScrollPixelsX();
    const int w = GetVisibleDataSize().x;
    const int x = m_cellX[(m_caretPos & (kBytesPerRow - 1)) +
                          (m_activeColumn == kAsciiColumn ? kBytesPerRow : 0)];
    int unit = -1; // -1: the horizontal position stays
    if (x < p || x > p + w) {
        if (x <= m_cellX[1])
            unit = 0;
        else if (x >= m_cellX[kCellCount - 1])
            unit = (m_dataArea->GetVirtualSize().x + unitX - w) / unitX;
        else
            unit = x / unitX;
    }
    m_dataArea->Scroll(unit, static_cast<int>(std::max(newFirst / kBytesPerRow, 0LL)));
    UpdateCaret();
    Refresh(true);
}

void wxHexEditCtrl::SetCaretPos(int offset, int column)
{
    DiscardPendingNibble();
    m_activeColumn = column;
    m_caretPos = std::clamp(offset, 0, DataLength());
    EnsureVisible(m_caretPos);
}

int wxHexEditCtrl::SelectionAnchor() const
{
    if (!m_hasSelection)
        return m_caretPos;
    // Grown rightwards the caret stands on the last selected byte, grown leftwards
    // before the first one; a one-byte selection is either, as its anchor tells.
    if (m_selAnchor == m_selStart && m_caretPos == m_selEnd)
        return m_selStart;
    if (m_selAnchor == m_selEnd + 1 && m_caretPos == m_selStart)
        return m_selAnchor;
    // One whose anchor no longer fits (made in overwrite mode, or fitted to data made
    // shorter): it grows from the end the caret is not at.
    return m_caretPos == m_selStart && m_caretPos != m_selEnd ? m_selEnd + 1 : m_selStart;
}

int wxHexEditCtrl::SelectionFreeEnd() const
{
    if (!m_hasSelection)
        return m_caretPos;
    return m_caretPos >= SelectionAnchor() ? m_caretPos + 1 : m_caretPos;
}

void wxHexEditCtrl::ExtendInsertSelection(int target)
{
    // The selection covers the bytes between two insertion points, the one it was
    // started from and the one reached now, however it got there.
    const int unclipped = SelectionAnchor(); // a half-typed byte has no selection: the caret
    DiscardPendingNibble();
    const int length = DataLength();
    const int anchor = std::clamp(unclipped, 0, length);
    m_caretPos = std::clamp(target, 0, length);
    EnsureVisible(m_caretPos);
    const int end = m_caretPos;
    m_selAnchor = anchor;
    m_hasSelection = end != anchor;
    if (end > anchor) {
        m_selStart = anchor;
        m_selEnd = end - 1;
        SetCaretPos(m_selEnd, m_activeColumn); // on the last selected byte
    } else if (end < anchor) {
        m_selStart = end;
        m_selEnd = anchor - 1;
    }
    Refresh(true);
}

void wxHexEditCtrl::ExtendSelection(int target)
{
    if (!m_overwrite) {
        ExtendInsertSelection(target);
        return;
    }
    const int old = m_caretPos;
    DiscardPendingNibble();
    const int length = DataLength();
    m_caretPos = std::clamp(target, 0, length);
    EnsureVisible(m_caretPos);
    const int moved = m_caretPos;

    if (m_hasSelection) {
        if (old == m_selEnd)
            m_selEnd = moved;
        else if (old == m_selStart)
            m_selStart = moved;
    } else {
        // In overwrite mode the caret stands on a byte: the selection runs from the
        // byte it left to the byte it reached, both included.
        m_selStart = old;
        m_selEnd = moved;
        m_hasSelection = true;
    }
    if (m_selStart > m_selEnd)
        std::swap(m_selStart, m_selEnd);
    if (m_selStart == m_selEnd) {
        if (m_selStart == length)
            m_hasSelection = false;
        Refresh(true);
        return;
    }
    if (m_selEnd == length) {
        if (m_caretPos == length) {
            m_caretPos = std::max(length - 1, 0);
            m_pendingNibble = 0;
            EnsureVisible(m_caretPos);
        }
        m_selEnd = length - 1;
    }
    Refresh(true);
}

void wxHexEditCtrl::OnMouseButton(wxMouseEvent& event)
{
    if (event.ButtonUp()) {
        m_dragging = false;
        return;
    }
    SetFocus();
    // Header coordinates are used as they are: a click there lands in the top row, and
    // a Shift+click there extends to the cell a click would put the caret on.
    if (event.ShiftDown()) {
        m_dragging = true;
        ExtendSelectionToPointer(event.GetPosition());
        return;
    }
    int col = 0, row = 0;
    if (HitTestCell(event.GetX(), event.GetY(), &col, &row)) {
        int offset = 0, column = 0;
        CellToCaretTarget(col, row, &offset, &column);
        SetCaretPos(OffsetOnceNibbleDropped(offset), column);
        Refresh(true);
    }
    ClearSelection();
    DiscardPendingNibble();
    UpdateCaret();
}

void wxHexEditCtrl::OnMouseMotion(wxMouseEvent& event)
{
    if (!event.LeftIsDown()) {
        // Whatever window saw the release, a motion without the button ends the drag.
        m_dragging = false;
        event.Skip();
        return;
    }
    m_dragging = true;
    wxPoint pos = event.GetPosition();
    if (event.GetEventObject() == m_header)
        pos.y -= m_rowHeight; // the header's top lies one row above the data area's
    ExtendSelectionToPointer(pos);
}

void wxHexEditCtrl::ExtendSelectionToPointer(wxPoint pos)
{
    int col = 0, row = 0;
    if (!HitTestCell(pos.x, pos.y, &col, &row))
        return;
    int offset = 0;
    CellToCaretTarget(col, row, &offset, &m_activeColumn);
    ExtendSelection(OffsetOnceNibbleDropped(offset));
    UpdateCaret();
}

int wxHexEditCtrl::OffsetOnceNibbleDropped(int offset) const
{
    return m_pendingNibble != 0 && m_pendingHasPlaceholder && offset > m_caretPos ? offset - 1
                                                                                  : offset;
}

void wxHexEditCtrl::OnParentMotion(wxMouseEvent& event)
{
    event.Skip();
    if (!m_dragging || !m_dataArea)
        return;
    if (!event.LeftIsDown()) {
        m_dragging = false;
        return;
    }
    // Carry the drag on while the pointer is over the parent beside the control.
    wxWindow* source = wxDynamicCast(event.GetEventObject(), wxWindow);
    if (!source)
        source = GetParent();
    wxMouseEvent forwarded(event);
    forwarded.SetPosition(m_dataArea->ScreenToClient(source->ClientToScreen(event.GetPosition())));
    forwarded.SetEventObject(this);
    forwarded.SetId(GetId());
    m_dataArea->GetEventHandler()->ProcessEvent(forwarded);
}

void wxHexEditCtrl::OnParentLeftUp(wxMouseEvent& event)
{
    event.Skip();
    m_dragging = false;
}

void wxHexEditCtrl::SetFocus()
{
    // Focus for the control always ends in the data area, which takes the keys.
    if (m_dataArea)
        m_dataArea->SetFocus();
    else
        wxControl::SetFocus();
}

void wxHexEditCtrl::OnOwnSetFocus(wxFocusEvent& event)
{
    // The composite's own window must not keep the focus: it would swallow the keys.
    // Focus events this control sends for its data area pass on to the owner.
    if (m_dataArea && event.GetEventObject() == this && wxWindow::FindFocus() == this) {
        CallAfter(&wxHexEditCtrl::SetFocus);
        return;
    }
    event.Skip();
}

void wxHexEditCtrl::OnHeaderSetFocus(wxFocusEvent&)
{
    // Hand on once the header's own focus change is complete; a focus request from
    // inside it is overridden by it.
    CallAfter(&wxHexEditCtrl::SetFocus);
}

void wxHexEditCtrl::OnDataSetFocus(wxFocusEvent&)
{
    wxFocusEvent gained(wxEVT_SET_FOCUS, GetId());
    gained.SetWindow(nullptr);
    gained.SetEventObject(this);
    if (GetEventHandler()->ProcessEvent(gained))
        return;
    if (!m_readOnly)
        m_caretWanted = true;
    UpdateCaret();
    if (m_caret)
        m_caret->OnSetFocus();
}

void wxHexEditCtrl::OnDataKillFocus(wxFocusEvent&)
{
    m_hasSelection = false;
    if (m_caret)
        m_caret->OnKillFocus();
    Refresh(true);
    wxFocusEvent lost(wxEVT_KILL_FOCUS, GetId());
    lost.SetWindow(nullptr);
    lost.SetEventObject(this);
    GetEventHandler()->ProcessEvent(lost);
}

void wxHexEditCtrl::ClearSelection()
{
    if (m_hasSelection) {
        m_hasSelection = false;
        Refresh(true);
    }
}
