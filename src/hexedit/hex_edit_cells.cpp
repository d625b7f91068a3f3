// wxHexEditCtrl: the hex and ASCII cells of the visible rows, put together from the
// cell tiles into one picture that is drawn at once.

#include "hexedit/hex_edit_ctrl.hpp"

#include "hexedit/hex_cell_tiles.hpp"
#include "hexedit/hex_edit_constants.hpp"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/image.h>

#include <algorithm>

using namespace hexedit;

namespace {

int hexDigitValue(char digit)
{
    return digit <= '9' ? digit - '0' : digit - 'A' + 10;
}

} // namespace

void wxHexEditCtrl::DrawCells(wxDC& dc, long long firstOffset, int rows, const wxColour& background)
{
    // Only what the data area shows of the cells, so the picture never outgrows it; one
    // pixel more on the right, where a fill's lead leaves the picture short of its edge.
    const int scrollX = ScrollPixelsX();
    const int left = std::max(m_cellX[0], scrollX);
    const int right = std::min(m_cellX[kCellCount], scrollX + m_dataArea->GetClientSize().x + 1);
    if (right <= left || rows <= 0)
        return;

    CellSetting setting;
    setting.font = *m_cellFont;
    setting.background = background;
    setting.rowHeight = m_rowHeight;
    for (int cell = 0; cell < kCellCount; ++cell)
        setting.cellWidth[cell] = m_cellX[cell + 1] - m_cellX[cell];
    setting.scale = std::max(1, wxRound(dc.GetContentScaleFactor()));
    m_cellTiles->Use(setting);

    wxImage picture(setting.scale * (right - left), setting.scale * rows * m_rowHeight, false);
    const auto paste = [&](int cell, CellLook look, int text, int y) {
        const int from = std::max(m_cellX[cell], left);
        const int to = std::min(m_cellX[cell + 1], right);
        if (from < to)
            m_cellTiles->Paste(cell, look, text, picture, from - left, y, from - m_cellX[cell], to - from);
    };

    const int length = DataLength();
    const bool hexActive = m_activeColumn == kHexColumn;
    const bool pendingShown = m_pendingNibble != 0 && hexActive;
    for (int row = 0; row < rows; ++row) {
        const long long rowStart = firstOffset + static_cast<long long>(row) * kBytesPerRow;
        const int y = row * m_rowHeight;
        for (int k = 0; k < kBytesPerRow; ++k) {
            const long long o = rowStart + k;
            const bool caretCell = o == m_caretPos && !m_readOnly;
            const bool selected = m_hasSelection && m_selStart <= o && o <= m_selEnd;
            const bool inData = o < length;
            const unsigned char value = inData ? static_cast<unsigned char>(m_data[o]) : 0;
            // The active column shows the selection as a blue fill, the inactive one
            // shows the selection and the caret's byte as green text.
            const CellLook active = selected ? CellLook::selected : CellLook::plain;
            const CellLook twin = selected || caretCell ? CellLook::twin : CellLook::plain;

            int hexText = inData ? value : kEmptyHexTile;
            if (pendingShown && caretCell)
                hexText = kPendingTile + hexDigitValue(m_pendingNibble);
            paste(k, hexActive ? active : twin, hexText, y);
            paste(kBytesPerRow + k, hexActive ? twin : active, inData ? asciiTile(value) : kEmptyAsciiTile,
                  y);
        }
    }
    // The picture begins where the first cells' fills begin, which can lie between two
    // pixels: it is drawn in device pixels.
    const int lead = m_cellTiles->Lead();
    double userScaleX = 1, userScaleY = 1;
    dc.GetUserScale(&userScaleX, &userScaleY);
    dc.SetUserScale(userScaleX / setting.scale, userScaleY / setting.scale);
    dc.DrawBitmap(wxBitmap(picture, 24), setting.scale * left - lead, -lead);
    dc.SetUserScale(userScaleX, userScaleY);
}
