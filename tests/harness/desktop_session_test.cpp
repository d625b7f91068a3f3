// The desktop a test can add to its own X server reaches the toolkit as a desktop's does.

#include "desktop_session.hpp"
#include "gui_waits.hpp"

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/frame.h>

using korvex_test::XSettingsDaemon;

namespace {

// Measures, in the window's current font, the pixel width of a fixed sample text. The DPI step
// compares two of these measurements.
int textWidthIn(wxWindow* window)
{
    wxClientDC dc(window);
    dc.SetFont(window->GetFont());
    return dc.GetTextExtent("Offset 0123456789ABCDEF").GetWidth();
}

} // namespace

TEST(DesktopSession, ThemeAndTextSizeChangesReachTheToolkitWhileItRuns)
{
    // Xft/DPI is in 1024ths of a dot per inch, so 98304 is the 96 dpi that widthAt96 refers to.
    // The theme value keeps its quotes as the daemon's string syntax.
    XSettingsDaemon settings({{"Net/ThemeName", "\"Adwaita\""}, {"Xft/DPI", "98304"}});
    ASSERT_TRUE(settings.running()) << "xsettingsd did not take the X server";
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "desktop");
    int themeChanges = 0;
    // Counts the toolkit's colour-change events. Skip lets the frame's own handling still run.
    frame->Bind(wxEVT_SYS_COLOUR_CHANGED, [&](wxSysColourChangedEvent& event) {
        ++themeChanges;
        event.Skip();
    });
    frame->Show();
    // Waits for the frame to be painted first, so that both setting changes arrive while the
    // toolkit is running.
    ASSERT_TRUE(korvex_test::waitUntilPainted(frame));

    // A theme change must reach the frame as at least one colour-change event.
    ASSERT_TRUE(settings.set("Net/ThemeName", "\"Adwaita-dark\""));
    EXPECT_TRUE(korvex_test::waitUntil([&] { return themeChanges > 0; }, "the toolkit's theme-change event"));

    const int widthAt96 = textWidthIn(frame);
    // 147456 is 144 dpi, 1.5 times the start. The wait asks only for more than 5/4 of the old
    // width, which stays below that ratio even when glyph widths round.
    ASSERT_TRUE(settings.set("Xft/DPI", "147456"));
    EXPECT_TRUE(korvex_test::waitUntil([&] { return textWidthIn(frame) > widthAt96 * 5 / 4; }, "text at 144 dpi"));

    // Destroy only schedules deletion; waitUntilGone waits until the frame is gone before the test
    // ends.
    frame->Destroy();
    korvex_test::waitUntilGone(frame);
}

class WindowManagerTest : public ::testing::TestWithParam<korvex_test::WindowManagerKind>
{
};

TEST_P(WindowManagerTest, TakesTheScreen)
{
    korvex_test::WindowManager manager(GetParam());
    EXPECT_TRUE(manager.running()) << korvex_test::windowManagerName(GetParam()) << " did not take the X server";
}

// Runs TakesTheScreen once with openbox and once with xfwm4. Each instance is named by
// windowManagerName.
INSTANTIATE_TEST_SUITE_P(DesktopSession, WindowManagerTest,
                         ::testing::Values(korvex_test::WindowManagerKind::openbox,
                                           korvex_test::WindowManagerKind::xfwm4),
                         [](const ::testing::TestParamInfo<korvex_test::WindowManagerKind>& info) {
                             return std::string(korvex_test::windowManagerName(info.param));
                         });
