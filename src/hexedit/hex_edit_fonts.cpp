// wxHexEditCtrl: following the desktop when it changes how the control's fonts measure
// or draw (text scale, font settings, theme, resolution) while the program runs.

#include "hexedit/hex_edit_ctrl.hpp"

#include "hexedit/hex_cell_tiles.hpp"
#include "hexedit/hex_edit_constants.hpp"

using namespace hexedit;

wxHexEditCtrl::FontProbe wxHexEditCtrl::ProbeFonts() const
{
    FontProbe probe;
    if (m_labelFont && m_cellFont) {
        GetTextExtent(wxS("0"), &probe.label.x, &probe.label.y, nullptr, nullptr, m_labelFont);
        GetTextExtent(wxS("00"), &probe.cell.x, &probe.cell.y, nullptr, nullptr, m_cellFont);
    }
    return probe;
}

void wxHexEditCtrl::FollowFontChange()
{
    // A text-scale change (Xft/DPI) comes with no event of its own; the measurement
    // shows it, and GTK repaints every window after one.
    if (!m_dataArea)
        return;
    const FontProbe probe = ProbeFonts();
    if (probe == m_fontProbe)
        return;
    m_fontProbe = probe;
    m_offsetDigits = 0; // measure everything again
    RecalcLayout();
    // The same fonts draw differently now, and the pictures would still compare equal.
    m_cellTiles->Clear();
    // What Create and DataChanged set from the measurements.
    UpdateMinSize();
    m_dataArea->SetScrollRate(kScrollRateX, m_rowHeight);
    UpdateVirtualSize();
    LayoutChildren();
    UpdateCaret();
    Refresh(true);
}

void wxHexEditCtrl::OnSysColourChanged(wxSysColourChangedEvent& event)
{
    // A new theme may measure or draw the same fonts differently.
    FollowFontChange();
    m_cellTiles->Clear();
    Refresh(true);
    event.Skip();
}

void wxHexEditCtrl::OnDPIChanged(wxDPIChangedEvent& event)
{
    FollowFontChange();
    m_cellTiles->Clear();
    Refresh(true);
    event.Skip();
}
