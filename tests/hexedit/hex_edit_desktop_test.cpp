// The hex editor when the desktop changes its text scale and then its theme while the
// program runs: it must look as an editor made under the new setting looks. The
// desktop's settings daemon runs on this program's own X server.

#include "hex_edit_fixture.hpp"

#include "desktop_session.hpp"
#include "gui_waits.hpp"

#include <wx/dcmemory.h>
#include <wx/scrolwin.h>

#include <sstream>

using korvex_test::XSettingsDaemon;

namespace {

// Xft/DPI counts 1024 units a dot per inch: 96 and 144 dpi (text scaled by 1.5).
constexpr char kDpi96[] = "98304";
constexpr char kDpi144[] = "147456";

// What every editor here shows: data, caret, a selection in the hex column and a view
// scrolled down, the same in each.
constexpr int kLength = 4096;
constexpr int kCaret = 0x2C5;
constexpr int kSelFirst = 0x231;
constexpr int kSelLast = 0x2C4;
constexpr int kTopRow = 0x20;
const wxSize kEditorSize(780, 330);

/// An editor in a frame of its own, at a fixed size, showing what every editor here shows.
class ShownEditor
{
public:
    ShownEditor()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "hexedit", wxPoint(0, 0), wxSize(900, 500));
        // No sizer: the control keeps its size whatever the text scale.
        auto* panel = new wxPanel(frame);
        edit = new TestHexEdit;
        EXPECT_TRUE(edit->Create(panel, wxID_ANY, wxPoint(0, 0), kEditorSize, wxSUNKEN_BORDER,
                                 wxDefaultValidator, "panel"));
        edit->m_data.resize(kLength);
        for (int i = 0; i < kLength; ++i)
            edit->m_data[i] = static_cast<char>(i * 7 + i / 256);
        edit->m_caretPos = kCaret;
        edit->DataChanged();
        edit->m_selStart = kSelFirst;
        edit->m_selEnd = kSelLast;
        edit->m_hasSelection = true;
        frame->Show();
        EXPECT_TRUE(korvex_test::waitUntilPainted(edit->m_dataArea));
        EXPECT_TRUE(korvex_test::waitUntilPainted(edit->m_header));
        edit->m_dataArea->Scroll(0, kTopRow);
        korvex_test::drainEvents();
    }
    ~ShownEditor()
    {
        frame->Destroy();
        korvex_test::waitUntilGone(frame);
    }
    ShownEditor(const ShownEditor&) = delete;
    ShownEditor& operator=(const ShownEditor&) = delete;

    wxFrame* frame = nullptr;
    TestHexEdit* edit = nullptr;
};

/// True when the editor's geometry is what the layout rules make of its fonts as they
/// measure now.
bool measuresAsItsFontsDo(TestHexEdit* edit)
{
    const MeasuredGeometry g = measureGeometry(edit, 5);
    return edit->m_offsetWidth == g.offsetWidth && edit->m_rowHeight == g.rowHeight &&
           std::equal(g.cellX, g.cellX + 33, edit->m_cellX) &&
           std::equal(g.labelOffset, g.labelOffset + 16, edit->m_labelOffset);
}

/// Everything of the layout that shows, as text, so that two editors compare in one go
/// and a difference reads.
std::string layoutOf(TestHexEdit* edit)
{
    std::ostringstream out;
    out << "offset width " << edit->m_offsetWidth << ", row height " << edit->m_rowHeight
        << ", total width " << edit->m_totalWidth << "\ncells";
    for (int i = 0; i <= 32; ++i)
        out << ' ' << edit->m_cellX[i];
    out << "\nwidths";
    for (int i = 0; i < 32; ++i)
        out << ' ' << edit->m_cellWidth[i];
    out << "\nheader digits";
    for (int i = 0; i < 16; ++i)
        out << ' ' << edit->m_labelOffset[i];
    const auto rect = [&out](const char* what, const wxRect& r) {
        out << '\n'
            << what << ' ' << r.x << ',' << r.y << ' ' << r.width << 'x' << r.height;
    };
    rect("header", edit->m_header->GetRect());
    rect("data area", edit->m_dataArea->GetRect());
    int unitX = 0, unitY = 0;
    edit->m_dataArea->GetScrollPixelsPerUnit(&unitX, &unitY);
    // Its width is raised to the client width, which the toolkit reports for a restyled
    // window without the room of the overlay scroll bar that a new window has.
    const int virtualHeight = edit->m_dataArea->GetVirtualSize().y;
    const wxPoint viewStart = edit->m_dataArea->GetViewStart();
    const wxSize minSize = edit->GetMinSize();
    const wxSize caret = edit->m_caret->GetSize();
    out << "\nscroll units " << unitX << 'x' << unitY << ", virtual height " << virtualHeight
        << ", view start " << viewStart.x << ',' << viewStart.y << "\nminimum size " << minSize.x << 'x'
        << minSize.y << ", caret " << caret.x << 'x' << caret.y;
    return out.str();
}

/// The editor looks as `fresh` does: the same layout, the same data area and header.
void expectLooksLike(TestHexEdit* edit, TestHexEdit* fresh)
{
    EXPECT_TRUE(measuresAsItsFontsDo(fresh)) << "the fresh editor follows the layout rules";
    EXPECT_EQ(layoutOf(edit), layoutOf(fresh));
    // Over the data area's whole window: its client width is the toolkit's (see layoutOf).
    const auto data = [](TestHexEdit* e) {
        wxBitmap bitmap(e->m_dataArea->GetSize(), 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            e->m_dataArea->DoPrepareDC(dc);
            e->DrawData(dc);
        }
        return bitmap.ConvertToImage();
    };
    const auto header = [](TestHexEdit* e) {
        return paintWindowInMemory(
            e->m_header, [e](wxDC& dc) { e->DrawHeader(dc); }, *wxWHITE);
    };
    EXPECT_EQ(differingPixels(data(edit), data(fresh)), 0) << "data area";
    EXPECT_EQ(differingPixels(header(edit), header(fresh)), 0) << "header";
}

} // namespace

TEST(HexEditDesktopTest, FollowsATextScaleAndThenAThemeChangedWhileItRuns)
{
    XSettingsDaemon settings({{"Net/ThemeName", "\"Adwaita\""}, {"Xft/DPI", kDpi96}});
    ASSERT_TRUE(settings.running()) << "xsettingsd did not take the X server";
    ShownEditor shown;
    TestHexEdit* edit = shown.edit;
    ASSERT_TRUE(measuresAsItsFontsDo(edit));
    const int rowHeightAt96 = edit->m_rowHeight;
    int themeChanges = 0;
    edit->m_dataArea->Bind(wxEVT_SYS_COLOUR_CHANGED, [&themeChanges](wxSysColourChangedEvent& event) {
        ++themeChanges;
        event.Skip();
    });

    ASSERT_TRUE(settings.set("Xft/DPI", kDpi144));
    ASSERT_TRUE(korvex_test::waitUntil([&] { return measureGeometry(edit, 5).rowHeight > rowHeightAt96; },
                                       "the toolkit measuring text at 144 dpi"));
    EXPECT_TRUE(korvex_test::waitUntil([&] { return measuresAsItsFontsDo(edit); },
                                       "the editor measuring its fonts again"));
    korvex_test::drainEvents();
    {
        SCOPED_TRACE("after the text scale change");
        ShownEditor fresh;
        expectLooksLike(edit, fresh.edit);
    }

    themeChanges = 0;
    ASSERT_TRUE(settings.set("Net/ThemeName", "\"Adwaita-dark\""));
    ASSERT_TRUE(korvex_test::waitUntil([&] { return themeChanges > 0; }, "the theme change reaching the editor"));
    korvex_test::drainEvents();
    {
        SCOPED_TRACE("after the theme change that followed");
        ShownEditor fresh;
        expectLooksLike(edit, fresh.edit);
    }
}
