// The frame's smallest size under a window manager: the room its contents need,
// whatever the manager's decorations around it do. A maximised frame loses its
// borders and gets them back when restored; the minimum must not lose them.

#include "desktop_session.hpp"
#include "gui_waits.hpp"
#include "shell_fixture.hpp"
#include "standard_error_capture.hpp"
#include "x11_windows.hpp"

#include <wx/display.h>
#include <wx/sizer.h>

#include <unistd.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

namespace korvex_test {
namespace {

const char* const kFrameTitle = "Korvex Deskora";
/// Each change of decorations is made this often: the second must leave the minimum
/// as the first did.
const int kRounds = 2;

/// Full screen with nothing of the frame hidden by the program.
const long kWindowManagersFullScreen = 0;

/// A change of the frame's state that changes its window manager's decorations.
struct DecorationChange
{
    const char* name;
    std::function<void(wxTopLevelWindow*, bool)> set;
    std::function<bool(wxTopLevelWindow*)> isSet;
};

/// A size as a failure shows it.
std::string sizeText(const wxSize& size) { return std::to_string(size.x) + "x" + std::to_string(size.y); }

std::ostream& operator<<(std::ostream& out, const DecorationChange& change) { return out << change.name; }

const DecorationChange kChanges[] = {
    {"MaximiseAndRestore", [](wxTopLevelWindow* w, bool on) { w->Maximize(on); },
     [](wxTopLevelWindow* w) { return w->IsMaximized(); }},
    // As the window manager's own full-screen switch does it: the program keeps its
    // menu bar.
    {"FullScreenAndBack", [](wxTopLevelWindow* w, bool on) { w->ShowFullScreen(on, kWindowManagersFullScreen); },
     [](wxTopLevelWindow* w) { return w->IsFullScreen(); }},
};

struct MinimumCase
{
    WindowManagerKind manager;
    DecorationChange change;
};

std::ostream& operator<<(std::ostream& out, const MinimumCase& c)
{
    return out << windowManagerName(c.manager) << ' ' << c.change;
}

class FrameMinimumTest : public ShellFixture, public ::testing::WithParamInterface<MinimumCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(manager.running()) << windowManagerName(GetParam().manager) << " did not take the X server";
        ShellFixture::SetUp();
        ASSERT_TRUE(waitUntil([&] { return (frame = viewableWindowTitled(getpid(), kFrameTitle)) != 0; },
                              "the frame on screen"));
        ASSERT_TRUE(waitUntil([&] { return decorationsTakenIn(); }, "the frame to know its decorations"));
        drainEvents();
        ASSERT_TRUE(frameExtents(frame, startExtents));
    }

    /// The frame goes by the decorations the window manager gives it now.
    bool decorationsTakenIn() const
    {
        FrameExtents extents;
        return frameExtents(frame, extents) && shell->m_decorSize.left == extents.left &&
               shell->m_decorSize.right == extents.right && shell->m_decorSize.top == extents.top &&
               shell->m_decorSize.bottom == extents.bottom;
    }

    bool hasStartDecorations() const
    {
        FrameExtents extents;
        return decorationsTakenIn() && frameExtents(frame, extents) && extents.left == startExtents.left &&
               extents.right == startExtents.right && extents.top == startExtents.top &&
               extents.bottom == startExtents.bottom;
    }

    /// The client size the frame's layout needs, when the screen has room for it inside
    /// the decorations and the menu bar; wxDefaultSize when not (the frame is then
    /// fitted to the screen when made, and takes the screen's height).
    wxSize layoutOnTheScreen() const
    {
        const wxSize layout = shell->GetSizer()->GetMinSize();
        const wxRect screen = wxDisplay(shell).GetClientArea();
        const wxSize room = aroundClientArea() + wxSize(static_cast<int>(startExtents.left + startExtents.right),
                                                        static_cast<int>(startExtents.top + startExtents.bottom));
        return layout.x + room.x <= screen.width && layout.y + room.y <= screen.height ? layout : wxDefaultSize;
    }

    /// The window's minimum as the window manager has it.
    wxSize managersMinimum() const
    {
        int width = 0;
        int height = 0;
        return minimumSizeHint(frame, width, height) ? wxSize(width, height) : wxDefaultSize;
    }

    /// What the frame's X window adds to its client area (the menu bar).
    wxSize aroundClientArea() const
    {
        ScreenRect rect;
        if (!screenRect(frame, rect))
            return wxDefaultSize;
        return wxSize(rect.width, rect.height) - shell->GetClientSize();
    }

    WindowManager manager{GetParam().manager}; // started before SetUp opens the frame
    XWindowId frame = 0;
    FrameExtents startExtents;
};

TEST_P(FrameMinimumTest, KeepsItsContentsRoomWhenTheDecorationsChange)
{
    const DecorationChange& change = GetParam().change;
    // The frame opens at its minimum: the room its layout needs, where the screen has
    // that room.
    const wxSize clientMinimum = shell->GetMinClientSize();
    const wxSize startMinimum = managersMinimum();
    ASSERT_TRUE(startMinimum.IsFullySpecified()) << "the frame sets no minimum size";
    EXPECT_EQ(sizeText(shell->GetClientSize()), sizeText(clientMinimum));
    EXPECT_EQ(sizeText(startMinimum), sizeText(clientMinimum + aroundClientArea()));
    const wxSize layout = layoutOnTheScreen();
    if (layout.IsFullySpecified()) {
        EXPECT_EQ(sizeText(clientMinimum), sizeText(layout));
    }

    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        change.set(shell, true);
        ASSERT_TRUE(waitUntil([&] { return change.isSet(shell) && decorationsTakenIn(); },
                              "the changed frame with its window manager's decorations"));
        drainEvents();
        change.set(shell, false);
        ASSERT_TRUE(waitUntil([&] { return !change.isSet(shell) && hasStartDecorations(); },
                              "the frame back with its first decorations"));
        drainEvents();

        EXPECT_EQ(sizeText(managersMinimum()), sizeText(startMinimum)) << "the smallest size a user can drag the frame to";
        EXPECT_EQ(sizeText(shell->GetMinClientSize()), sizeText(clientMinimum));

        // Made as small as it goes, the frame holds its contents, and the toolkit has
        // nothing to complain about.
        StandardErrorCapture errors;
        shell->SetSize(1, 1);
        ASSERT_TRUE(waitUntil(
            [&] {
                ScreenRect rect;
                return screenRect(frame, rect) && wxSize(rect.width, rect.height) == managersMinimum() &&
                       shell->GetSize() == shell->GetMinSize();
            },
            "the frame at its smallest"));
        drainEvents();
        EXPECT_EQ(sizeText(shell->GetClientSize()), sizeText(clientMinimum));
        EXPECT_EQ(errors.text(), "");
    }
}

MinimumCase minimumCase(WindowManagerKind manager, const DecorationChange& change) { return {manager, change}; }

INSTANTIATE_TEST_SUITE_P(
    UnderAWindowManager, FrameMinimumTest,
    ::testing::Values(minimumCase(WindowManagerKind::openbox, kChanges[0]),
                      minimumCase(WindowManagerKind::openbox, kChanges[1]),
                      minimumCase(WindowManagerKind::xfwm4, kChanges[0]),
                      minimumCase(WindowManagerKind::xfwm4, kChanges[1])),
    [](const ::testing::TestParamInfo<MinimumCase>& info) {
        return std::string(windowManagerName(info.param.manager)) + "_" + info.param.change.name;
    });

} // namespace
} // namespace korvex_test
