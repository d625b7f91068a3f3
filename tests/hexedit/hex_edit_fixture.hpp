#pragma once

// A hex editor in a shown frame between two text fields, with its inner state opened
// up for the tests, key and mouse synthesis, and geometry measured independently from
// the fonts' text extents.

#include "hexedit/hex_cell_tiles.hpp"
#include "hexedit/hex_edit_ctrl.hpp"
#include "support/hex_text.hpp"
#include "gui_waits.hpp"
#include "wx_test_support.hpp"

#include <gtest/gtest.h>

#include <wx/caret.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>
#include <vector>

/// The control with its protected state made visible to the tests.
class TestHexEdit : public wxHexEditCtrl
{
public:
    using wxHexEditCtrl::m_activeColumn;
    using wxHexEditCtrl::m_caret;
    using wxHexEditCtrl::m_cellFont;
    using wxHexEditCtrl::m_cellTiles;
    using wxHexEditCtrl::m_cellWidth;
    using wxHexEditCtrl::m_cellX;
    using wxHexEditCtrl::m_dataArea;
    using wxHexEditCtrl::m_dragging;
    using wxHexEditCtrl::m_freezeCount;
    using wxHexEditCtrl::m_header;
    using wxHexEditCtrl::m_labelFont;
    using wxHexEditCtrl::m_labelOffset;
    using wxHexEditCtrl::m_offsetDigits;
    using wxHexEditCtrl::m_offsetWidth;
    using wxHexEditCtrl::m_overwrite;
    using wxHexEditCtrl::m_pendingNibble;
    using wxHexEditCtrl::m_readOnly;
    using wxHexEditCtrl::m_rowHeight;
    using wxHexEditCtrl::m_selEnd;
    using wxHexEditCtrl::m_selStart;
    using wxHexEditCtrl::m_totalWidth;
    using wxHexEditCtrl::DrawData;
    using wxHexEditCtrl::DrawHeader;
};

/// Cell geometry computed by the tests themselves from the two fonts' text extents.
struct MeasuredGeometry
{
    int offsetWidth = 0;
    int h = 0; ///< width of "00" in the cell font
    int c = 0; ///< width of "." in the cell font
    int cellX[33] = {};
    int labelOffset[16] = {};
    int rowHeight = 0;
};

/// Measures with fonts made like the control's, on a client DC of `window`.
MeasuredGeometry measureGeometry(wxWindow* window, int offsetDigits);

/// Bytes from a list of values.
std::string bytes(std::initializer_list<int> values);
/// Bytes as "01 02 0A" for readable failure messages.
using korvex_test::hexText;
using korvex_test::pixel;

struct KeyPress
{
    int code;
    int modifiers; ///< wxMOD_SHIFT, wxMOD_CONTROL, wxMOD_ALT
};

class HexEditTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// Replaces the data by the owner's protocol, caret and selection reset.
    void setData(const std::string& data, int caret = 0);
    /// Takes the control out of the frame's layout and gives it this size.
    void resizeAlone(int width, int height);
    /// Takes the control out of the layout and sizes it wide enough for every cell and
    /// with a data area of `rows` whole rows and half a row.
    void resizeToRowsAndAHalf(int rows);
    /// Sets an inclusive selection directly.
    void select(int first, int last);
    /// Sends one wxEVT_CHAR to the data area; returns true when the control skipped it.
    bool key(int code, int modifiers = 0);
    /// Types plain characters one by one.
    void type(const std::string& text);
    /// Sends a mouse event of `type` at `pos` to `window` (the header or data area).
    void mouse(wxWindow* window, wxEventType type, wxPoint pos, bool leftDown,
               bool shift = false);
    /// Repaints now and grabs the data area or the header as an image.
    wxImage grab(wxWindow* window);

    /// Puts clipboard text; reads it back.
    static void putClipboardText(const wxString& text);
    static std::string clipboardText();

    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
    wxTextCtrl* before = nullptr;
    wxTextCtrl* after = nullptr;
    TestHexEdit* edit = nullptr;
    int changes = 0; ///< change events seen by the parent
};

/// A window's client area as `paint` draws it into a memory DC at the window's scale
/// (device pixels per pixel, which GDK_SCALE sets), over `canvas`.
wxImage paintWindowInMemory(wxWindow* window, const std::function<void(wxDC&)>& paint,
                            const wxColour& canvas);

/// A colour as "rgb(r, g, b)" for readable comparisons.
std::string rgb(const wxColour& colour);
/// Text-dark: every channel below 100.
bool isDark(const wxColour& colour);
/// How many pixels of two pictures differ, -1 when their sizes do; `first`, when
/// given, is set to the first differing pixel.
int differingPixels(const wxImage& a, const wxImage& b, wxPoint* first = nullptr);
/// True when some pixel of the rectangle matches the predicate.
template <typename Predicate>
bool anyPixel(const wxImage& image, const wxRect& area, Predicate predicate)
{
    for (int y = area.GetTop(); y <= area.GetBottom(); ++y)
        for (int x = area.GetLeft(); x <= area.GetRight(); ++x)
            if (predicate(pixel(image, x, y)))
                return true;
    return false;
}
