// wxHexEditCtrl: geometry, painting of the header and the visible rows, the caret's
// place, sizing of the two children and scrolling.

#include "hexedit/hex_edit_ctrl.hpp"

#include "hexedit/hex_cell_tiles.hpp"
#include "hexedit/hex_edit_constants.hpp"

#include <wx/caret.h>
#include <wx/dcclient.h>

#include <algorithm>
#include <cstdio>
#include <limits>

using namespace hexedit;

namespace {

/// The blank line below a row's text, which the row's height holds besides the line
/// above it.
constexpr int kRowBottomGap = kRowExtraHeight - kTextTop;

// The header's column digits, made once, so that painting formats nothing.
struct ColumnDigits
{
    wxString digit[16];
    ColumnDigits()
    {
        static const char digits[] = "0123456789ABCDEF";
        for (int k = 0; k < 16; ++k)
            digit[k] = wxString(static_cast<wxChar>(digits[k]));
    }
};

const wxString& columnDigit(int k)
{
    static const ColumnDigits digits;
    return digits.digit[k];
}

int hexDigitCount(unsigned value)
{
    int digits = 1;
    while (value >>= 4)
        ++digits;
    return digits;
}

/// An offset worked out in 64 bits, as near as an int comes to it.
int saturated(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

} // namespace

void wxHexEditCtrl::RecalcLayout()
{
    if (!m_labelFont || !m_cellFont)
        return;
    constexpr unsigned kDigitsOfMegabyte = 20; // 2^20 is the first 6-digit length
    const unsigned length = static_cast<unsigned>(m_data.size());
    int digits = kMinOffsetDigits;
    if (length >= (1u << kDigitsOfMegabyte))
        digits = kMinOffsetDigits + hexDigitCount(length >> kDigitsOfMegabyte);
    if (digits == m_offsetDigits)
        return;
    m_offsetDigits = digits;

    wxClientDC dc(this);
    dc.SetFont(*m_labelFont);
    m_offsetWidth = dc.GetTextExtent(wxString(wxS('D'), digits)).x;

    dc.SetFont(*m_cellFont);
    const int h = dc.GetTextExtent(wxS("00")).x;
    const int c = dc.GetTextExtent(wxS(".")).x;
    for (int k = 0; k < kBytesPerRow; ++k) {
        m_cellX[k] = m_offsetWidth + k * (h + kHexCellGap) + (k >= kGroupSize ? kHexGroupGap : 0);
        m_cellWidth[k] = h;
    }
    const int ascii = m_offsetWidth + kBytesPerRow * (h + kHexCellGap) + kAsciiColumnGap;
    for (int j = 0; j < kBytesPerRow; ++j) {
        m_cellX[kBytesPerRow + j] =
            ascii + j * (c + kAsciiCellGap) + (j >= kGroupSize ? kAsciiGroupGap : 0);
        m_cellWidth[kBytesPerRow + j] = c;
    }
    m_totalWidth = ascii + kBytesPerRow * (c + kAsciiCellGap) + kRowEndGap;
    m_cellX[kCellCount] = m_totalWidth;

    dc.SetFont(*m_labelFont);
    for (int k = 0; k < kBytesPerRow; ++k)
        m_labelOffset[k] = (h - dc.GetTextExtent(columnDigit(k)).x) / 2;
    m_rowHeight = dc.GetTextExtent(wxS("0")).y + kRowExtraHeight;
}

int wxHexEditCtrl::ScrollTopRow() const
{
    // A scroll range past the int range comes back from the toolkit as a negative
    // position; no offset may come from that.
    return m_dataArea ? std::max(m_dataArea->GetViewStart().y, 0) : 0;
}

int wxHexEditCtrl::ScrollPixelsX() const
{
    if (!m_dataArea)
        return 0;
    int unitX = 0;
    m_dataArea->GetScrollPixelsPerUnit(&unitX, nullptr);
    return m_dataArea->GetViewStart().x * unitX;
}

void wxHexEditCtrl::OnPaintHeader(wxPaintEvent&)
{
    if (!m_header)
        return;
    FollowFontChange();
    wxPaintDC dc(m_header);
    DrawHeader(dc);
}

void wxHexEditCtrl::DrawHeader(wxDC& dc)
{
    dc.SetFont(*m_labelFont);
    // Black, like the data rows: a window's own default is the theme's text colour,
    // which a dark theme makes white on the grey band.
    dc.SetTextForeground(textColour());
    // One pixel past the header's right and bottom edge (clipped there): at a scale of 2
    // or more a fill's outline stops a device pixel short of its edge.
    fillArea(dc, greyColour(), 0, 0, GetClientSize().x + kBeyondEdge, m_rowHeight + kBeyondEdge);
    // The texts follow the data when it scrolls sideways; the band stays.
    dc.SetDeviceOrigin(-ScrollPixelsX(), 0);
    dc.DrawText(wxS("Offset"), kTextLeft, kTextTop);
    const int caretColumn = m_caretPos & (kBytesPerRow - 1);
    for (int k = 0; k < kBytesPerRow; ++k) {
        if (k == caretColumn && !m_readOnly)
            fillArea(dc, lightGreyColour(), m_cellX[k], 0, m_cellWidth[k], m_rowHeight);
        dc.DrawText(columnDigit(k), m_cellX[k] + m_labelOffset[k], kTextTop);
    }
    dc.DrawText(wxS("ASCII"), m_cellX[kBytesPerRow] + kTextLeft, kTextTop);
}

void wxHexEditCtrl::OnEraseBackground(wxEraseEvent&)
{
    // Nothing, and not skipped: the paint handlers cover every pixel themselves.
}

void wxHexEditCtrl::OnPaintData(wxPaintEvent&)
{
    if (!m_dataArea)
        return;
    FollowFontChange();
    wxPaintDC dc(m_dataArea);
    m_dataArea->DoPrepareDC(dc);
    DrawData(dc);
}

void wxHexEditCtrl::DrawData(wxDC& dc)
{
    const wxColour background = m_dataArea->GetBackgroundColour();
    const wxColour black = textColour();
    const int top = ScrollTopRow();
    // Drawn in the data area's window coordinates: the virtual ones come close to the
    // int limit at the end of the longest data, where the toolkit's own sums of a
    // position and a size would overflow.
    const wxPoint origin = dc.GetDeviceOrigin();
    dc.SetDeviceOrigin(origin.x, origin.y + top * m_rowHeight);

    const wxSize client = GetClientSize();
    fillArea(dc, background, 2 * m_cellX[kCellCount - 1] - m_cellX[kCellCount - 2], 0, client.x,
             client.y);

    // Only the whole visible rows and the partly visible one below them. In 64 bits:
    // below the longest data, that row's offset is past the int range.
    const long long first = static_cast<long long>(top) * kBytesPerRow;
    const int rows = GetVisibleRows() + 1;
    const long long caretRow = m_caretPos & ~(kBytesPerRow - 1);
    dc.SetFont(*m_labelFont);
    dc.SetTextForeground(black);
    dc.SetTextBackground(background);
    char offsetText[16];
    for (int row = 0, y = 0; row < rows; ++row, y += m_rowHeight) {
        const long long rowStart = first + static_cast<long long>(row) * kBytesPerRow;
        const bool caretRowLit = rowStart == caretRow && !m_readOnly;
        fillArea(dc, caretRowLit ? lightGreyColour() : greyColour(), 0, y, m_offsetWidth,
                 m_rowHeight);
        std::snprintf(offsetText, sizeof offsetText, "%0*llX", m_offsetDigits,
                      static_cast<unsigned long long>(rowStart));
        dc.DrawText(wxString::FromAscii(offsetText), kTextLeft, y + kTextTop);
    }
    DrawCells(dc, first, rows, background);
}

void wxHexEditCtrl::UpdateCaret()
{
    if (!m_caret)
        return;
    const wxSize size = m_overwrite ? wxSize(m_cellWidth[kCellCount - 1] + 1, m_rowHeight)
                                    : wxSize(1, m_rowHeight);
    if (m_caret->GetSize() != size)
        m_caret->SetSize(size);

    // Out of sight the caret is hidden (a far-away position could still be inside a
    // tall data area).
    const long long first = static_cast<long long>(ScrollTopRow()) * kBytesPerRow;
    const long long last = first + (static_cast<long long>(GetVisibleRows()) + 1) * kBytesPerRow - 1;
    if (m_caretPos < first || m_caretPos > last || m_hasSelection) {
        ShowCaretIfWanted(false);
        return;
    }
    int x = m_cellX[(m_caretPos & (kBytesPerRow - 1)) +
                    (m_activeColumn == kAsciiColumn ? kBytesPerRow : 0)] -
            ScrollPixelsX();
    // The generic caret does not scroll with the content: a cell left of the visible
    // part hides it.
    if (x < 0) {
        ShowCaretIfWanted(false);
        return;
    }
    if (m_pendingNibble != 0)
        x += m_cellWidth[0] / 2;
    m_caret->Move(x + 1, static_cast<int>((m_caretPos - first) / kBytesPerRow) * m_rowHeight);
    ShowCaretIfWanted(true);
    Refresh(true);
}

long long wxHexEditCtrl::DataHeight() const
{
    // One row more than the complete rows: the append position always has a row.
    return (static_cast<long long>(m_data.size()) / kBytesPerRow + 1) * m_rowHeight;
}

int wxHexEditCtrl::MaxScrollHeight() const
{
    // The scrolled window rounds its virtual height up to whole scroll lines in int
    // arithmetic: the height plus one line less a pixel must stay in the int range.
    if (m_rowHeight <= 0)
        return 0;
    const int rows = (std::numeric_limits<int>::max() - m_rowHeight + 1) / m_rowHeight;
    return std::max(rows, 1) * m_rowHeight;
}

std::size_t wxHexEditCtrl::GetMaxDataLength() const
{
    if (m_rowHeight <= 0)
        return 0;
    const long long rows = MaxScrollHeight() / m_rowHeight;
    // The last row holds the append position, so the data may end anywhere in it.
    const long long length = rows * kBytesPerRow - 1;
    return static_cast<std::size_t>(std::min<long long>(length, std::numeric_limits<int>::max()));
}

wxSize wxHexEditCtrl::GetVisibleDataSize() const
{
    if (!m_dataArea)
        return wxSize(0, 0);
    // The room the toolkit's scroll bars leave, as they show: classic bars take theirs
    // off the window only while they are there, overlay bars never take any (the data
    // area's client size says so). Counting a bar the virtual size might need took a
    // horizontal bar's height off even where no such bar showed.
    const wxSize client = m_dataArea->GetClientSize();
    return wxSize(std::max(client.x, 0), std::max(client.y, 0));
}

int wxHexEditCtrl::GetVisibleRows() const
{
    // A row is whole on screen once its text is: the blank line below the text may lie
    // under the control's border, as the last of the rows does at the smallest height.
    return m_rowHeight > 0 ? (GetVisibleDataSize().y + kRowBottomGap) / m_rowHeight : 0;
}

void wxHexEditCtrl::Refresh(bool eraseBackground, const wxRect* rect)
{
    for (wxWindow* child : {m_header, static_cast<wxWindow*>(m_dataArea)}) {
        if (!child)
            continue;
        if (!rect) {
            child->Refresh(eraseBackground);
            continue;
        }
        wxRect part = child->GetRect().Intersect(*rect);
        if (part.IsEmpty())
            continue;
        part.Offset(-child->GetPosition());
        child->Refresh(eraseBackground, &part);
    }
}

void wxHexEditCtrl::OnSize(wxSizeEvent&)
{
    LayoutChildren();
}

void wxHexEditCtrl::LayoutChildren()
{
    if (!m_header || !m_dataArea)
        return;
    const wxSize client = GetClientSize();
    if (client.x < 1 || client.y < 1)
        return;
    m_header->SetSize(0, 0, client.x, m_rowHeight);
    // A control shorter than one row gives the data area no height; never -1, which
    // would mean "default size".
    m_dataArea->SetSize(0, m_rowHeight, client.x, std::max(client.y - m_rowHeight, 0),
                        wxSIZE_AUTO);
}

void wxHexEditCtrl::OnScrollWin(wxScrollWinEvent& event)
{
    if (event.GetOrientation() == wxHORIZONTAL && m_header)
        m_header->Refresh();
    // The scrolled window scrolls after this handler; place the caret for the new
    // position once it has.
    CallAfter(&wxHexEditCtrl::UpdateCaret);
    event.Skip();
}

// The queries work in 64 bits; a result past the int range comes back as its nearest int.

void wxHexEditCtrl::CellToPixel(int col, int row, int* x, int* y) const
{
    if (x)
        *x = (col >= 0 && col < kCellCount) ? m_cellX[col] : 0;
    if (y)
        *y = saturated(static_cast<long long>(row) * m_rowHeight);
}

int wxHexEditCtrl::CellToOffset(int col, int row) const
{
    const int index = col < 0 ? 0 : (col > kBytesPerRow - 1 ? col - kBytesPerRow : col);
    return saturated((static_cast<long long>(row) + ScrollTopRow()) * kBytesPerRow + index);
}

void wxHexEditCtrl::OffsetToCell(int offset, bool ascii, int* col, int* row) const
{
    if (col)
        *col = (ascii ? kBytesPerRow : 0) + (offset & (kBytesPerRow - 1));
    if (row)
        *row = saturated((offset - static_cast<long long>(ScrollTopRow()) * kBytesPerRow) / kBytesPerRow);
}

void wxHexEditCtrl::OffsetToPixel(int offset, bool ascii, int* x, int* y) const
{
    if (x)
        *x = m_cellX[(ascii ? kBytesPerRow : 0) + (offset & (kBytesPerRow - 1))];
    if (y)
        *y = saturated((offset - static_cast<long long>(ScrollTopRow()) * kBytesPerRow) / kBytesPerRow *
                       m_rowHeight);
}

int wxHexEditCtrl::GetFirstVisibleOffset() const
{
    return saturated(static_cast<long long>(ScrollTopRow()) * kBytesPerRow);
}

int wxHexEditCtrl::GetLastVisibleOffset() const
{
    return saturated((static_cast<long long>(ScrollTopRow()) + GetVisibleRows()) * kBytesPerRow +
                     kBytesPerRow - 1);
}
