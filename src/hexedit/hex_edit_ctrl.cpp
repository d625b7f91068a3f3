// wxHexEditCtrl: construction, the change notification, freezing and read-only mode.

#include "hexedit/hex_edit_ctrl.hpp"

#include "hexedit/hex_cell_tiles.hpp"
#include "hexedit/hex_data_area.hpp"
#include "hexedit/hex_edit_constants.hpp"

#include <wx/caret.h>
#include <wx/font.h>

#include <algorithm>
#include <limits>

using namespace hexedit;

wxDEFINE_EVENT(wxEVT_COMMAND_HEXEDIT_CHANGED, wxCommandEvent);

wxIMPLEMENT_DYNAMIC_CLASS(wxHexEditCtrl, wxControl);

wxBEGIN_EVENT_TABLE(wxHexEditCtrl, wxControl)
    EVT_SIZE(wxHexEditCtrl::OnSize)
wxEND_EVENT_TABLE()

wxHexEditCtrl::wxHexEditCtrl()
    : m_readOnly(false),
      m_freezeCount(0),
      m_caretPos(0),
      m_activeColumn(kHexColumn),
      m_overwrite(0),
      m_pendingNibble(0),
      m_pendingHasPlaceholder(false),
      m_dragging(false),
      m_hasSelection(false),
      m_selStart(0),
      m_selEnd(0),
      m_selAnchor(0),
      m_totalWidth(0),
      m_labelOffset(),
      m_offsetDigits(0),
      m_offsetWidth(0),
      m_cellX(),
      m_cellWidth(),
      m_rowHeight(0),
      m_header(nullptr),
      m_dataArea(nullptr),
      m_caret(nullptr),
      m_labelFont(nullptr),
      m_cellFont(nullptr),
      m_caretWanted(false),
      m_cellTiles(new hexedit::CellTiles),
      m_ownMinSize(wxDefaultSize)
{
}

wxHexEditCtrl::~wxHexEditCtrl()
{
    // The parent outlives this control: take the drag handlers back from it.
    if (m_dataArea && GetParent()) {
        GetParent()->Unbind(wxEVT_LEFT_UP, &wxHexEditCtrl::OnParentLeftUp, this);
        GetParent()->Unbind(wxEVT_MOTION, &wxHexEditCtrl::OnParentMotion, this);
    }
    delete m_labelFont;
    delete m_cellFont;
    // The caret belongs to the data area, which wxControl's destructor destroys.
}

bool wxHexEditCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                           const wxSize& size, long style, const wxValidator& validator,
                           const wxString& name)
{
    m_readOnly = false;
    m_pendingNibble = 0;
    m_pendingHasPlaceholder = false;
    m_freezeCount = 0;
    m_caretPos = 0;
    m_activeColumn = kHexColumn;
    m_overwrite = 0;
    m_dragging = false;
    m_offsetDigits = 0;
    m_hasSelection = false;
    m_header = nullptr;
    m_dataArea = nullptr;
    m_caret = nullptr;
    m_caretWanted = false;

    if (!wxControl::Create(parent, id, pos, size, style, validator, name))
        return false;

    m_labelFont = new wxFont(kFontPointSize, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                             wxFONTWEIGHT_NORMAL, false, wxEmptyString);
    m_cellFont = new wxFont(kFontPointSize, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL,
                            wxFONTWEIGHT_NORMAL, false, wxEmptyString);
    RecalcLayout();
    m_fontProbe = ProbeFonts();

    m_header = new wxWindow(this, wxID_ANY, wxPoint(0, 0), wxDefaultSize, wxTAB_TRAVERSAL,
                            wxS("panel"));
    m_dataArea = new DataArea(this, wxID_ANY, wxPoint(0, m_rowHeight), wxDefaultSize,
                              style & ~wxBORDER_MASK, wxS("panel"));
    m_dataArea->SetVirtualSize(m_totalWidth, m_rowHeight);
    m_ownMinSize = GetMinSize(); // the control's own to replace
    UpdateMinSize();

    // With GTK's own Tab traversal the composite's window or the header could take the
    // focus and swallow every key: only the data area may hold it.
    SetCanFocus(false);
    m_header->SetCanFocus(false);

    m_header->Bind(wxEVT_PAINT, &wxHexEditCtrl::OnPaintHeader, this);
    m_header->Bind(wxEVT_ERASE_BACKGROUND, &wxHexEditCtrl::OnEraseBackground, this);
    m_header->Bind(wxEVT_SET_FOCUS, &wxHexEditCtrl::OnHeaderSetFocus, this);
    m_header->Bind(wxEVT_LEFT_DOWN, &wxHexEditCtrl::OnMouseButton, this);
    m_header->Bind(wxEVT_MOTION, &wxHexEditCtrl::OnMouseMotion, this);
    // A drag that starts on the header ends with its release there (the pointer is
    // grabbed by the window that saw the press).
    m_header->Bind(wxEVT_LEFT_UP, &wxHexEditCtrl::OnMouseButton, this);
    m_dataArea->Bind(wxEVT_PAINT, &wxHexEditCtrl::OnPaintData, this);
    m_dataArea->Bind(wxEVT_ERASE_BACKGROUND, &wxHexEditCtrl::OnEraseBackground, this);
    m_dataArea->Bind(wxEVT_LEFT_DOWN, &wxHexEditCtrl::OnMouseButton, this);
    m_dataArea->Bind(wxEVT_LEFT_UP, &wxHexEditCtrl::OnMouseButton, this);
    m_dataArea->Bind(wxEVT_MOTION, &wxHexEditCtrl::OnMouseMotion, this);
    m_dataArea->Bind(wxEVT_CHAR, &wxHexEditCtrl::OnChar, this);
    // OnChar moves the caret itself; a key it passes on must reach the frame's
    // shortcuts rather than scroll the view.
    m_dataArea->DisableKeyboardScrolling();
    m_dataArea->Bind(wxEVT_SET_FOCUS, &wxHexEditCtrl::OnDataSetFocus, this);
    m_dataArea->Bind(wxEVT_KILL_FOCUS, &wxHexEditCtrl::OnDataKillFocus, this);
    m_dataArea->Bind(wxEVT_SYS_COLOUR_CHANGED, &wxHexEditCtrl::OnSysColourChanged, this);
    m_dataArea->Bind(wxEVT_DPI_CHANGED, &wxHexEditCtrl::OnDPIChanged, this);
    for (const auto& type : {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM,
                             wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN,
                             wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
                             wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
        m_dataArea->Bind(type, &wxHexEditCtrl::OnScrollWin, this);
    GetParent()->Bind(wxEVT_LEFT_UP, &wxHexEditCtrl::OnParentLeftUp, this);
    GetParent()->Bind(wxEVT_MOTION, &wxHexEditCtrl::OnParentMotion, this);
    Bind(wxEVT_SET_FOCUS, &wxHexEditCtrl::OnOwnSetFocus, this);

    m_caret = new wxCaret(m_dataArea, 1, 1);
    m_dataArea->SetCaret(m_caret);
    m_caret->Move(m_cellX[0], 0);

    m_header->SetBackgroundColour(*wxWHITE);
    m_dataArea->SetBackgroundColour(*wxWHITE);
    m_dataArea->SetScrollRate(kScrollRateX, m_rowHeight);

    LayoutChildren();
    return true;
}

void wxHexEditCtrl::DataChanged()
{
    if (m_freezeCount > 0 || !m_dataArea)
        return;
    RecalcLayout();
    UpdateVirtualSize();
    if (m_caretPos > DataLength())
        m_caretPos = DataLength();
    if (m_caretPos < 0)
        m_caretPos = 0;
    FitSelectionToData();
    EnsureVisible(m_caretPos);
    Refresh(true);

    wxCommandEvent changed(wxEVT_COMMAND_HEXEDIT_CHANGED, GetId());
    changed.SetEventObject(this);
    GetEventHandler()->ProcessEvent(changed);
}

void wxHexEditCtrl::UpdateVirtualSize()
{
    // Data past GetMaxDataLength keeps the tallest height the toolkit can scroll.
    m_dataArea->SetVirtualSize(m_totalWidth,
                               static_cast<int>(std::min<long long>(DataHeight(), MaxScrollHeight())));
}

void wxHexEditCtrl::FitSelectionToData()
{
    // An owner that shortened the data may have left a selection behind; copying or
    // erasing it would read past the end.
    if (!m_hasSelection)
        return;
    const int length = DataLength();
    if (m_selStart < 0 || m_selStart > m_selEnd || m_selStart >= length)
        m_hasSelection = false;
    else if (m_selEnd >= length)
        m_selEnd = length - 1;
}

int wxHexEditCtrl::DataLength() const
{
    return static_cast<int>(
        std::min<std::size_t>(m_data.size(), static_cast<std::size_t>(std::numeric_limits<int>::max())));
}

int wxHexEditCtrl::ClipOffset(long long offset) const
{
    return static_cast<int>(std::clamp<long long>(offset, 0, DataLength()));
}

bool wxHexEditCtrl::HasRoomFor(std::size_t bytes) const
{
    const std::size_t limit = GetMaxDataLength();
    return m_data.size() <= limit && bytes <= limit - m_data.size();
}

void wxHexEditCtrl::DiscardPendingNibble()
{
    // No byte the user did not type stays behind: the placeholder goes with the digit,
    // also the one a digit typed over a selection in overwrite mode stands in.
    if (m_pendingNibble != 0 && m_pendingHasPlaceholder && m_caretPos < DataLength()) {
        m_data.erase(static_cast<std::size_t>(m_caretPos), 1);
        Refresh(true);
    }
    m_pendingNibble = 0;
    m_pendingHasPlaceholder = false;
}

void wxHexEditCtrl::SetReadOnly(bool readOnly)
{
    // A half-typed byte would otherwise leave its placeholder in the data for good.
    DiscardPendingNibble();
    m_readOnly = readOnly;
    m_overwrite = readOnly ? 1 : 0;
    m_caretWanted = !readOnly;
    UpdateCaret();
}

void wxHexEditCtrl::Freeze()
{
    ++m_freezeCount;
    if (m_dataArea)
        m_dataArea->Freeze();
}

void wxHexEditCtrl::Thaw()
{
    // Only thaw what this control froze: wxWindow asserts on an unmatched Thaw.
    if (m_freezeCount > 0) {
        if (m_dataArea)
            m_dataArea->Thaw();
        --m_freezeCount;
    }
    DataChanged();
}

wxSize wxHexEditCtrl::DoGetBestSize() const
{
    // As wide as the columns, whatever the size of the text: narrower, the ASCII column
    // would be cut off at every text size larger than the one an owner planned for.
    return wxSize(m_totalWidth + GetWindowBorderSize().x, kMinVisibleRows * m_rowHeight + 1);
}

void wxHexEditCtrl::UpdateMinSize()
{
    // A minimum the owner set (a pixel size it planned its layout with) stays the
    // owner's to change.
    const bool own = GetMinSize() == m_ownMinSize;
    m_ownMinSize = DoGetBestSize();
    if (own)
        SetSizeHints(m_ownMinSize);
    InvalidateBestSize();
}

bool wxHexEditCtrl::SetCursor(const wxCursor& cursor)
{
    return m_dataArea ? m_dataArea->SetCursor(cursor) : false;
}

void wxHexEditCtrl::ShowCaretIfWanted(bool inSight)
{
    if (!m_caret)
        return;
    // Show and Hide nest in the generic caret; keep its count at 0 or 1.
    const bool show = m_caretWanted && inSight;
    if (show != m_caret->IsVisible())
        m_caret->Show(show);
}
