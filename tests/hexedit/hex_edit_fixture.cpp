/*
 * Shared helpers for the hex editor tests. They measure geometry independently with fonts built
 * alongside the control's, build bytes and colour strings, paint off screen and compare pixels,
 * and provide the HexEditTest fixture. SetUp shows a frame whose panel stacks a text field, the
 * editor and another text field in a vertical sizer, and waits until the data area and header have
 * painted. TearDown destroys the frame and waits until it is gone. setData, the resize helpers,
 * key and mouse all act on the control's opened-up members or send events straight to a window's
 * handler, so a test needs no real input.
 */
#include "hex_edit_fixture.hpp"

#include "gui_waits.hpp"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>


// offsetWidth is the width of offsetDigits 'D's in the label font. rowHeight is the label font's
// "0" height plus 2, so the row height follows the label font and not the cell font.
MeasuredGeometry measureGeometry(wxWindow* window, int offsetDigits)
{
    const wxFont label(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                       wxEmptyString);
    const wxFont cell(10, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                      wxEmptyString);
    wxClientDC dc(window);
    MeasuredGeometry g;
    dc.SetFont(label);
    g.offsetWidth = dc.GetTextExtent(wxString('D', offsetDigits)).x;
    g.rowHeight = dc.GetTextExtent("0").y + 2;
    dc.SetFont(cell);
    g.h = dc.GetTextExtent("00").x;
    g.c = dc.GetTextExtent(".").x;
    // Written out from the layout rules: hex steps h + 4 with 5 extra pixels after the
    // eighth cell, 10 pixels to the ASCII cells, steps c + 2 with 4 extra after the
    // eighth, 8 pixels closing the row.
    for (int k = 0; k < 16; ++k)
        g.cellX[k] = g.offsetWidth + k * (g.h + 4) + (k >= 8 ? 5 : 0);
    // Worked example with offsetWidth 50 and h 14: cellX[7] = 50 + 7*18 = 176, cellX[8] = 50 + 144
    // + 5 = 199, and the ASCII cells start at 50 + 288 + 10 = 348.
    const int ascii = g.offsetWidth + 16 * (g.h + 4) + 10;
    for (int j = 0; j < 16; ++j)
        g.cellX[16 + j] = ascii + j * (g.c + 2) + (j >= 8 ? 4 : 0);
    g.cellX[32] = ascii + 16 * (g.c + 2) + 8;
    dc.SetFont(label);
    // Each header digit is centred over a hex cell of width h, and integer division rounds down:
    // with h 14 and a digit 7 wide, the offset is 3.
    for (int k = 0; k < 16; ++k)
        g.labelOffset[k] = (g.h - dc.GetTextExtent(wxString::Format("%X", k)).x) / 2;
    return g;
}

std::string bytes(std::initializer_list<int> values)
{
    std::string data;
    for (int v : values)
        data.push_back(static_cast<char>(v));
    return data;
}

wxImage paintWindowInMemory(wxWindow* window, const std::function<void(wxDC&)>& paint,
                            const wxColour& canvas)
{
    wxBitmap bitmap;
    // The size is in DIPs and multiplied by the content scale, so at a scale of 2 the picture has
    // twice the device pixels in each direction, as the window itself would.
    bitmap.CreateWithDIPSize(window->GetClientSize(), window->GetContentScaleFactor(), 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(canvas));
        // The block ends the memory DC so that the bitmap is deselected before ConvertToImage
        // reads it.
        dc.Clear();
        paint(dc);
    }
    return bitmap.ConvertToImage();
}

std::string rgb(const wxColour& colour)
{
    return colour.GetAsString(wxC2S_CSS_SYNTAX).utf8_string();
}

bool isDark(const wxColour& c)
{
    return c.Red() < 100 && c.Green() < 100 && c.Blue() < 100;
}

int differingPixels(const wxImage& a, const wxImage& b, wxPoint* first)
{
    // A size mismatch returns -1 rather than 0, so a caller expecting no differing pixels still
    // fails.
    if (a.GetSize() != b.GetSize())
        return -1;
    // On the pictures' bytes: a colour per pixel would cost an allocation each, which
    // the sanitizers make slow at a scale of 2.
    int differing = 0;
    const unsigned char* pa = a.GetData();
    const unsigned char* pb = b.GetData();
    // wxImage data is packed RGB, three bytes a pixel, row after row. The post-increment test is
    // true only for the first differing pixel, so only that one is recorded in first.
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x, pa += 3, pb += 3)
            if ((pa[0] != pb[0] || pa[1] != pb[1] || pa[2] != pb[2]) && differing++ == 0 && first != nullptr)
                *first = wxPoint(x, y);
    return differing;
}

void HexEditTest::SetUp()
{
    frame = new wxFrame(nullptr, wxID_ANY, "hexedit", wxPoint(0, 0), wxSize(900, 500));
    panel = new wxPanel(frame);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    before = new wxTextCtrl(panel, wxID_ANY, "before");
    edit = new TestHexEdit;
    // Id 10006 is what the change-event handler below and the focus tests check for.
    ASSERT_TRUE(edit->Create(panel, 10006, wxDefaultPosition, wxSize(600, 200), wxSUNKEN_BORDER,
                             wxDefaultValidator, "panel"));
    after = new wxTextCtrl(panel, wxID_ANY, "after");
    sizer->Add(before, 0, wxALL, 5);
    sizer->Add(edit, 1, wxGROW | wxALL, 5);
    sizer->Add(after, 0, wxALL, 5);
    panel->SetSizer(sizer);
    // Bound on the panel, this handler counts change events that propagate up from the editor, and
    // checks that each carries the editor's id and object.
    panel->Bind(wxEVT_COMMAND_HEXEDIT_CHANGED, [this](wxCommandEvent& event) {
        EXPECT_EQ(event.GetId(), 10006);
        EXPECT_EQ(event.GetEventObject(), edit);
        ++changes;
    });
    frame->Show();
    // Layout runs before the waits so the sizer has placed the editor at its final size before the
    // first paint counts.
    frame->Layout();
    ASSERT_TRUE(korvex_test::waitUntilPainted(edit->m_dataArea));
    ASSERT_TRUE(korvex_test::waitUntilPainted(edit->m_header));
    korvex_test::drainEvents();
}

void HexEditTest::TearDown()
{
    if (frame) {
        frame->Destroy();
        korvex_test::waitUntilGone(frame);
    }
}

void HexEditTest::setData(const std::string& data, int caret)
{
    // The half-typed byte is dropped first so that it cannot carry over into the new data.
    edit->DiscardPendingNibble();
    edit->m_data = data;
    edit->m_hasSelection = false;
    edit->m_caretPos = caret;
    edit->DataChanged();
    // Reset after DataChanged, so a test counts only the change events its own steps cause.
    changes = 0;
}

void HexEditTest::resizeAlone(int width, int height)
{
    // The minimum size is shrunk and the editor detached so that no later layout pulls it back to
    // the sizer's size.
    edit->SetMinSize(wxSize(1, 1));
    if (wxSizer* sizer = edit->GetContainingSizer())
        sizer->Detach(edit);
    // Border is the window size minus its client size, for example 4x4 for a two-pixel sunken
    // border.
    const wxSize border = edit->GetSize() - edit->GetClientSize();
    // Only a data area left with some room has anything to paint.
    const bool paintsAtTheNewSize = edit->GetSize() != wxSize(width, height) && width > border.x &&
                                    height > border.y + edit->m_rowHeight;
    const int paintsBefore = korvex_test::paintsOf(edit->m_dataArea);
    edit->SetSize(0, 0, width, height);
    // The toolkit lays out a new size before it paints it.
    if (paintsAtTheNewSize)
        korvex_test::waitUntilPaintedAgain(edit->m_dataArea, paintsBefore);
    korvex_test::drainEvents();
}

void HexEditTest::resizeToRowsAndAHalf(int rows)
{
    // A margin for a vertical scroll bar, so that no horizontal one is needed.
    const int width = edit->m_totalWidth + 60;
    resizeAlone(width, 200);
    // The first resize only measures what surrounds the data area. With a data area 160 high at a
    // total of 200, around is 40; with rowHeight 16 and 3 rows, the final height is 40 + 48 + 8 =
    // 96.
    const int around = 200 - edit->m_dataArea->GetSize().y; // header and borders
    resizeAlone(width, around + rows * edit->m_rowHeight + edit->m_rowHeight / 2);
}

void HexEditTest::select(int first, int last)
{
    edit->m_selStart = first;
    edit->m_selEnd = last;
    edit->m_hasSelection = true;
}

bool HexEditTest::key(int code, int modifiers)
{
    wxKeyEvent event(wxEVT_CHAR);
    event.m_keyCode = code;
    // Only character codes below WXK_START carry a Unicode character; special keys such as arrows
    // get 0.
    event.m_uniChar = code < WXK_START ? code : 0;
    event.SetShiftDown((modifiers & wxMOD_SHIFT) != 0);
    event.SetControlDown((modifiers & wxMOD_CONTROL) != 0);
    event.SetAltDown((modifiers & wxMOD_ALT) != 0);
    event.SetEventObject(edit->m_dataArea);
    // ProcessEvent returns false when no handler took the event, which is what "skipped" means
    // here.
    return !edit->m_dataArea->GetEventHandler()->ProcessEvent(event);
}

void HexEditTest::type(const std::string& text)
{
    for (char ch : text)
        key(static_cast<unsigned char>(ch));
}

void HexEditTest::mouse(wxWindow* window, wxEventType type, wxPoint pos, bool leftDown,
                        bool shift)
{
    wxMouseEvent event(type);
    event.SetPosition(pos);
    event.SetLeftDown(leftDown);
    event.SetShiftDown(shift);
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

wxImage HexEditTest::grab(wxWindow* window)
{
    return korvex_test::paintedImage(window);
}

void HexEditTest::putClipboardText(const wxString& text)
{
    // In a void function a failed ASSERT returns at once, so the clipboard is left untouched.
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->Clear();
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
}

std::string HexEditTest::clipboardText()
{
    std::string text;
    // Returns an empty string when the clipboard cannot be opened or holds no text.
    if (wxTheClipboard->Open()) {
        wxTextDataObject data;
        if (wxTheClipboard->GetData(data))
            text = data.GetText().utf8_string();
        wxTheClipboard->Close();
    }
    return text;
}
