#pragma once

// wxHexEditCtrl: a reusable control that shows and edits one byte string as rows of
// 16 bytes with an offset column, a hex column and an ASCII column. Insert and
// overwrite modes, keyboard and mouse selection, clipboard exchange as hex text, and a
// read-only mode that turns it into a viewer. It knows nothing of its owner's purpose.
//
// The owner reads and writes m_data directly. Protocol for a direct change:
//   ctrl->DiscardPendingNibble();
//   ... change ctrl->m_data (m_caretPos is the insertion point; clear m_hasSelection
//       when replacing or shortening the data) ...
//   ctrl->DataChanged();
// Wrap a batch of such changes in ctrl->Freeze() / ctrl->Thaw() (the control's own
// pair, not wxWindow's) to get one layout and one change event at the end.

#include <wx/control.h>
#include <wx/event.h>
#include <wx/scrolwin.h>

#include <cstddef>
#include <memory>
#include <string>

class wxCaret;
class wxDPIChangedEvent;
class wxFont;
class wxSysColourChangedEvent;

namespace hexedit {
class CellTiles;
}

/// Sent (as a wxCommandEvent with the control's id, travelling up to the parents) after
/// every change of the data, by the control's own edits and by DataChanged().
wxDECLARE_EVENT(wxEVT_COMMAND_HEXEDIT_CHANGED, wxCommandEvent);

class wxHexEditCtrl : public wxControl
{
public:
    /// Number of bytes in one row.
    static constexpr int kBytesPerRow = 16;
    /// Cells in one row: 16 hex cells, then 16 ASCII cells.
    static constexpr int kCellCount = 2 * kBytesPerRow;

    /// The edited bytes. The owner reads, assigns, erases and inserts directly.
    std::string m_data;

    /// Leaves every pointer null: an instance destroyed without Create releases nothing.
    wxHexEditCtrl();
    ~wxHexEditCtrl() override;

    /// Builds the header strip, the scrolled data area, the fonts and the caret.
    /// False when the toolkit refuses the window (nothing else is then created).
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                long style, const wxValidator& validator, const wxString& name);

    /// To be called after every direct change of m_data: lays out, clamps the caret
    /// (and a selection that no longer fits), scrolls to the caret, refreshes and sends
    /// wxEVT_COMMAND_HEXEDIT_CHANGED. Does nothing while frozen.
    void DataChanged();
    /// Drops a half-typed byte (and its placeholder byte in insert mode). To be called
    /// before the owner reads or changes m_data directly. Sends no change event.
    void DiscardPendingNibble();
    /// Read-only turns the control into a viewer: overwrite mode, no caret, no edits.
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return m_readOnly; }
    /// The longest data of which every byte can be scrolled into view. The toolkit keeps
    /// the data area's pixel height as an int, so the limit follows the row height, that
    /// is the font; owners refuse to grow the data past it.
    std::size_t GetMaxDataLength() const;

    /// Suspend and resume DataChanged for a batch of direct changes; the last Thaw
    /// performs it. These hide wxWindow's non-virtual pair on purpose. A Thaw without a
    /// matching Freeze keeps the count at 0 and still performs DataChanged.
    void Freeze();
    void Thaw();

    /// Forwarded to the data area, whose result it returns.
    bool SetCursor(const wxCursor& cursor) override;
    /// Refreshes the two children (the control draws nothing of its own).
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;
    /// Focus given to the control always ends in the data area, which takes the keys.
    void SetFocus() override;

    // Clipboard exchange as text of hex byte pairs.
    /// Selected bytes to the clipboard ("%02X" pairs, blanks, CR LF after every 16th).
    void Copy();
    /// Copy, then remove the selected bytes (editable only).
    void Cut();
    /// Inserts the bytes of the clipboard text at the caret (editable only); shows an
    /// error box for text that is not hex byte pairs.
    void Paste();

    void SelectAll();
    void DeleteSelection();

    // Caret and selection.
    /// Pixel position in the data area's window coordinates to cell column (-1 offset
    /// column, 0..15 hex, 16..31 ASCII, 32 right of the cells) and visible row.
    bool HitTestCell(int x, int y, int* col, int* row) const;
    /// Scrolls so that the offset's row and the caret's cell are visible.
    void EnsureVisible(int offset);
    /// Moves the caret (clamped to 0..length); column 0 = hex, 1 = ASCII.
    void SetCaretPos(int offset, int column);
    /// Moves the caret and grows or shrinks the selection towards target. In insert
    /// mode target is an insertion point, and the selection covers the bytes between
    /// it and the point the selection was started from.
    void ExtendSelection(int target);

    // Layout.
    void RecalcLayout();
    void UpdateCaret();
    /// The data area's size less the room the toolkit's scroll bars take from it.
    wxSize GetVisibleDataSize() const;
    /// Rows whole on screen in the visible data area.
    int GetVisibleRows() const;

    // Coordinate queries of the control's surface.
    void CellToPixel(int col, int row, int* x, int* y) const;
    int CellToOffset(int col, int row) const;
    void OffsetToCell(int offset, bool ascii, int* col, int* row) const;
    void OffsetToPixel(int offset, bool ascii, int* x, int* y) const;
    int GetFirstVisibleOffset() const;
    int GetLastVisibleOffset() const;

protected:
    bool m_readOnly;
    int m_freezeCount;

public:
    /// Caret offset, 0..length (length = append position). The owner's insertion point.
    int m_caretPos;

protected:
    int m_activeColumn;   ///< 0 = hex column has the caret, 1 = ASCII column
    int m_overwrite;      ///< 1 = overwrite mode, 0 = insert mode
    char m_pendingNibble; ///< first digit of a half-typed byte, upper case; 0 = none
    /// The half-typed byte stands in a byte of its own at the caret (always in insert
    /// mode; in overwrite mode when it was typed over a selection), which dropping the
    /// half-typed byte takes out again.
    bool m_pendingHasPlaceholder;
    bool m_dragging; ///< a left-button drag selection is in progress

public:
    /// A selection exists. The owner clears it when it replaces or shortens the data.
    bool m_hasSelection;

protected:
    int m_selStart; ///< first selected offset (inclusive)
    int m_selEnd;   ///< last selected offset (inclusive)
    /// Insert mode: the insertion point the selection was started from.
    int m_selAnchor;
    int m_totalWidth;                ///< right end of the ASCII cells
    int m_labelOffset[kBytesPerRow]; ///< x offset centring each header digit over its cell
    int m_offsetDigits;              ///< digits of the offset column; 0 until the first layout
    int m_offsetWidth;               ///< pixel width of the offset column
    int m_cellX[kCellCount + 1];     ///< left x of each cell, then the end of the cells
    int m_cellWidth[kCellCount];     ///< width of each cell
    int m_rowHeight;
    wxWindow* m_header;
    wxScrolledWindow* m_dataArea;
    wxCaret* m_caret; ///< owned by the data area (wxWindow::SetCaret)
    wxFont* m_labelFont;
    wxFont* m_cellFont;
    /// Whether the caret should be on screen when its cell is in view. The generic
    /// caret nests Show/Hide, so the control tracks the wanted state itself.
    bool m_caretWanted;
    /// The pictures of the cells, drawn once per font, colours and scale.
    std::unique_ptr<hexedit::CellTiles> m_cellTiles;
    /// The minimum size the control last gave itself (an owner may set another).
    wxSize m_ownMinSize;

    /// The size that shows every column whole and five rows: the control's minimum.
    wxSize DoGetBestSize() const override;
    /// Gives the control the minimum size its text needs now, unless its owner set one.
    void UpdateMinSize();

    /// What a text in each font measures, as the window measures it: a change shows that
    /// the desktop changed the text scale or the fonts' settings.
    struct FontProbe
    {
        wxSize label, cell;
        bool operator==(const FontProbe& other) const
        {
            return label == other.label && cell == other.cell;
        }
    };
    /// The probe taken when the windows were last laid out from the fonts' measurements.
    FontProbe m_fontProbe;
    FontProbe ProbeFonts() const;
    /// Measures and lays out again when the fonts no longer measure as they did, so
    /// that the control looks as if it had started with the desktop's new setting.
    void FollowFontChange();

    // Event handlers.
    void OnSize(wxSizeEvent& event);
    void OnPaintHeader(wxPaintEvent& event);
    void OnPaintData(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnScrollWin(wxScrollWinEvent& event);
    void OnMouseButton(wxMouseEvent& event);
    void OnMouseMotion(wxMouseEvent& event);
    void OnParentMotion(wxMouseEvent& event);
    void OnParentLeftUp(wxMouseEvent& event);
    void OnHeaderSetFocus(wxFocusEvent& event);
    void OnOwnSetFocus(wxFocusEvent& event);
    void OnDataSetFocus(wxFocusEvent& event);
    void OnDataKillFocus(wxFocusEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnSysColourChanged(wxSysColourChangedEvent& event);
    void OnDPIChanged(wxDPIChangedEvent& event);

    /// Draws the visible rows of the data area; dc is in virtual coordinates.
    void DrawData(wxDC& dc);
    /// Draws the hex and ASCII cells of `rows` rows from `firstOffset` as one picture
    /// made of the cell tiles; dc is in window coordinates vertically. The offset is
    /// in 64 bits: the row below the longest data starts past the int range.
    void DrawCells(wxDC& dc, long long firstOffset, int rows, const wxColour& background);
    /// Draws the header strip.
    void DrawHeader(wxDC& dc);

private:
    void ShowCaretIfWanted(bool inSight);
    void LayoutChildren();
    void FitSelectionToData();
    /// False when the clipboard did not take the copy.
    bool CopySelectionToClipboard();
    /// Reads the clipboard text as bytes; false when there is no text to read, and
    /// valid false when the text is not hex byte pairs.
    bool ReadClipboardBytes(std::string& bytes, bool& valid);
    /// Puts the bytes read from the clipboard in at the caret or over the selection.
    void PasteBytes(std::string& bytes);
    /// The length as the int offsets see it (an owner never makes it longer).
    int DataLength() const;
    /// An offset worked out in 64 bits, clipped to 0..length.
    int ClipOffset(long long offset) const;
    /// Whether the data may grow by `bytes` without passing GetMaxDataLength.
    bool HasRoomFor(std::size_t bytes) const;
    void TypeHexDigit(int key);
    void TypeAsciiChar(int key);
    void ReplaceSelectionWithZeroByte();
    void ClearSelection();
    void DeleteBackward();
    void DeleteForward();
    void SwitchColumn(int column);
    void ToggleInsertMode();
    /// `target` is where the key takes the caret, `extendTo` where it takes the free
    /// end of a selection that Shift grows.
    void Navigate(long long target, long long extendTo, bool shift);
    /// Insert mode: the insertion point a selection grows from, and the one its free
    /// end has reached (both the caret when there is no selection).
    int SelectionAnchor() const;
    int SelectionFreeEnd() const;
    void ExtendInsertSelection(int target);
    /// Extends the selection to the cell at `pos` in the data area's coordinates.
    void ExtendSelectionToPointer(wxPoint pos);
    /// An offset worked out from the cells on screen, as it is once a half-typed byte is
    /// dropped: the bytes shown after its placeholder then move back by one.
    int OffsetOnceNibbleDropped(int offset) const;
    int ScrollTopRow() const;
    /// Rows times the row height, in 64 bits: past the int range for large data.
    long long DataHeight() const;
    /// The tallest virtual height the data area can scroll through.
    int MaxScrollHeight() const;
    /// Sets the data area's virtual size from the layout and the data's height.
    void UpdateVirtualSize();
    int ScrollPixelsX() const;
    void CellToCaretTarget(int col, int row, int* offset, int* column) const;

    wxDECLARE_DYNAMIC_CLASS(wxHexEditCtrl);
    wxDECLARE_EVENT_TABLE();
    wxDECLARE_NO_COPY_CLASS(wxHexEditCtrl);
};
