// The desktop's text size changed while the program runs (Xft/DPI, as a desktop's
// text-scaling setting sends it, on the test's own X server), once, there and back, or
// the same size sent twice: the main frame, and a dialog open over it, are laid out as
// they would have been had the program started with the last text size, layout passes
// after that change nothing, and GTK has nothing to say on the standard error stream.
// The same on a laptop's screen (1366 x 768) under a window manager, which is smaller
// than the frame at a larger text size.

#include "text_size_windows.hpp"

#include "desktop_session.hpp"
#include "gtk_function.hpp"
#include "gui_waits.hpp"
#include "support/standard_error_capture.hpp"
#include "x11_windows.hpp"

#include "hexedit/hex_edit_ctrl.hpp"
#include "ui/wx/connect_dialog.hpp"
#include "ui/wx/transaction_dialog.hpp"

#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/textentry.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace korvex_test {
namespace {

using dialogs_test::duringModal;
using dialogs_test::press;

/// A laptop's screen, smaller than the frame at a larger text size.
const wxSize kLaptopScreen(1366, 768);

/// Layout passes run after a window is laid out as a fresh one, each of which must
/// leave it so.
constexpr int kLayoutPasses = 3;

std::string text(const wxSize& size)
{
    return std::to_string(size.x) + "x" + std::to_string(size.y);
}

std::string text(const wxPoint& point)
{
    return std::to_string(point.x) + "," + std::to_string(point.y);
}

std::string name(const wxWindow* window)
{
    return wxString(window->GetClassInfo()->GetClassName()).utf8_string() + " \"" + window->GetLabel().utf8_string() + "\"";
}

/// Controls whose own windows follow the control's size: a drop-down's parts, the hex
/// editor's heading and data area.
bool laysOutItsOwnWindows(const wxWindow* window)
{
    return dynamic_cast<const wxTextEntry*>(window) != nullptr || dynamic_cast<const wxHexEditCtrl*>(window) != nullptr;
}

/// The X window of a shown top-level window.
XWindowId xWindowOf(wxTopLevelWindow* window)
{
    using WidgetWindow = void* (*)(void*);
    using Xid = unsigned long (*)(void*);
    static const auto widgetWindow = neededGtkFunction<WidgetWindow>("gtk_widget_get_window");
    static const auto xid = neededGtkFunction<Xid>("gdk_x11_window_get_xid");
    void* gdkWindow = widgetWindow && xid ? widgetWindow(window->GetHandle()) : nullptr;
    return gdkWindow != nullptr ? xid(gdkWindow) : 0;
}

/// What the top-level window adds around its client area by itself (a frame's menu
/// bar), its window manager's frame aside.
wxSize ownBars(wxTopLevelWindow* window)
{
    FrameExtents frame;
    frameExtents(xWindowOf(window), frame);
    return window->GetSize() - window->GetClientSize() -
           wxSize(static_cast<int>(frame.left + frame.right), static_cast<int>(frame.top + frame.bottom));
}

/// Lays the top-level window out at its minimum, as the toolkit fits it when it first
/// shows it: its sizer's minimum, but no larger than the screen's work area holds it
/// with its own bars. Its window manager's frame does not count: the toolkit learns
/// that only once it has shown the window.
void fitAtMinimum(wxTopLevelWindow* window)
{
    wxSize fitting = window->GetSizer()->GetMinSize();
    fitting.DecTo(wxDisplay(window).GetClientArea().GetSize() - ownBars(window));
    window->SetMinClientSize(fitting);
    window->SetClientSize(fitting);
    window->Layout();
}

/// Measures the fresh window's controls as GTK measures them once shown (a label given
/// a font of its own is measured in the window's font until then), text fields aside:
/// they keep what they measured before they were first shown, as in a fresh start.
void measureAsShown(wxTopLevelWindow* fresh)
{
    std::function<void(wxWindow*)> forget = [&](wxWindow* window) {
        for (wxWindow* child : window->GetChildren()) {
            if (child->IsTopLevel() || dynamic_cast<wxTextEntry*>(child) != nullptr)
                continue;
            child->InvalidateBestSize();
            forget(child);
        }
    };
    forget(fresh);
    fitAtMinimum(fresh);
}

/// The control has less room than its text needs.
bool squeezed(const wxWindow* control)
{
    const wxSize minimum = control->GetEffectiveMinSize();
    return control->GetSize().x < minimum.x || control->GetSize().y < minimum.y;
}

/// What a comparison of two layouts looks at.
struct Compared
{
    /// The width of a list's last column. After the text got smaller again the list's
    /// own rule for it (the width it keeps at least) is what sets it: the lists' tests
    /// see to that.
    bool lastListColumn = true;
};

void differences(const wxWindow* window, const wxWindow* fresh, const Compared& compared, std::vector<std::string>& found)
{
    const wxWindowList& ours = window->GetChildren();
    const wxWindowList& theirs = fresh->GetChildren();
    if (ours.size() != theirs.size()) {
        found.push_back(name(window) + ": " + std::to_string(ours.size()) + " controls, fresh " + std::to_string(theirs.size()));
        return;
    }
    for (auto a = ours.begin(), b = theirs.begin(); a != ours.end(); ++a, ++b) {
        const wxWindow* control = *a;
        const wxWindow* reference = *b;
        if (control->IsTopLevel())
            continue;
        const std::string what = name(control);
        if (control->GetEffectiveMinSize() != reference->GetEffectiveMinSize())
            found.push_back(what + " minimum " + text(control->GetEffectiveMinSize()) + ", fresh " + text(reference->GetEffectiveMinSize()));
        if (control->GetPosition() != reference->GetPosition())
            found.push_back(what + " at " + text(control->GetPosition()) + ", fresh " + text(reference->GetPosition()));
        if (control->GetSize() != reference->GetSize())
            found.push_back(what + " size " + text(control->GetSize()) + ", fresh " + text(reference->GetSize()));
        // A window the screen holds smaller than its minimum squeezes its controls; a
        // fresh one on the same screen no less.
        if (squeezed(control) && !squeezed(reference))
            found.push_back(what + " size " + text(control->GetSize()) + " less than its text needs, " +
                            text(control->GetEffectiveMinSize()));
        if (auto* list = dynamic_cast<const wxListCtrl*>(control)) {
            const auto* freshList = static_cast<const wxListCtrl*>(reference);
            const int columns = list->GetColumnCount() - (compared.lastListColumn ? 0 : 1);
            for (int column = 0; column < columns; ++column)
                if (list->GetColumnWidth(column) != freshList->GetColumnWidth(column))
                    found.push_back(what + " column " + std::to_string(column) + " " + std::to_string(list->GetColumnWidth(column)) +
                                    " wide, fresh " + std::to_string(freshList->GetColumnWidth(column)));
            wxRect row;
            wxRect freshRow;
            if (list->GetItemRect(0, row) && freshList->GetItemRect(0, freshRow) && row.height != freshRow.height)
                found.push_back(what + " rows " + std::to_string(row.height) + " high, fresh " + std::to_string(freshRow.height));
            continue; // the list's own windows follow its size
        }
        if (auto* bar = dynamic_cast<const wxStatusBar*>(control)) {
            const auto* freshBar = static_cast<const wxStatusBar*>(reference);
            for (int field = 0; field < bar->GetFieldsCount(); ++field)
                if (bar->GetStatusWidth(field) != freshBar->GetStatusWidth(field))
                    found.push_back(what + " field " + std::to_string(field) + " " + std::to_string(bar->GetStatusWidth(field)) +
                                    " wide, fresh " + std::to_string(freshBar->GetStatusWidth(field)));
        }
        if (!laysOutItsOwnWindows(control))
            differences(control, reference, compared, found);
    }
}

/// The differences between the top-level window and the same window made afresh and
/// measured as shown, or nothing when the two are laid out alike.
std::string layoutDifferences(wxTopLevelWindow* window, wxTopLevelWindow* fresh, const Compared& compared)
{
    std::vector<std::string> found;
    if (window->GetMinSize() != fresh->GetMinSize())
        found.push_back("minimum " + text(window->GetMinSize()) + ", fresh " + text(fresh->GetMinSize()));
    if (window->GetSize() != fresh->GetSize())
        found.push_back("size " + text(window->GetSize()) + ", fresh " + text(fresh->GetSize()));
    differences(window, fresh, compared, found);
    std::ostringstream out;
    for (const std::string& difference : found)
        out << "\n  " << difference;
    return out.str();
}

/// Counts the layout passes of a top-level window.
class LayoutPasses : public wxEvtHandler
{
public:
    explicit LayoutPasses(wxTopLevelWindow* window) : m_window(window)
    {
        m_window->Bind(kui::EVT_LAYOUT_PASS, &LayoutPasses::onPass, this);
    }
    ~LayoutPasses() override { m_window->Unbind(kui::EVT_LAYOUT_PASS, &LayoutPasses::onPass, this); }

    /// Asks GTK for a layout of the window, as a change of its contents does, and waits
    /// until the pass has run.
    void runOne()
    {
        using QueueResize = void (*)(void*);
        static const auto queueResize = neededGtkFunction<QueueResize>("gtk_widget_queue_resize");
        if (!queueResize)
            return;
        const int before = m_count;
        queueResize(m_window->GetHandle());
        waitUntil([&] { return m_count > before; }, "a layout pass of the window");
    }

private:
    void onPass(wxCommandEvent& event)
    {
        ++m_count;
        event.Skip(); // the window's own handling runs too
    }

    wxTopLevelWindow* m_window;
    int m_count = 0;
};

/// Waits until the window is laid out as `fresh`, the same window made at the text size
/// of now; then layout passes in which the text size stays must leave it so.
void expectLaidOutAsFresh(wxTopLevelWindow* window, wxTopLevelWindow* fresh, const Compared& compared, const char* what)
{
    std::string found;
    EXPECT_TRUE(waitUntil([&] { return (found = layoutDifferences(window, fresh, compared)).empty(); }, what)) << found;
    LayoutPasses passes(window);
    for (int pass = 0; pass < kLayoutPasses; ++pass)
        passes.runOne();
    drainEvents();
    EXPECT_EQ(layoutDifferences(window, fresh, compared), "") << "after " << kLayoutPasses << " more layout passes";
}

enum class OpenDialog
{
    none,
    details,
    connection
};

/// Text sizes sent one after the other while the program runs, from 96 dpi at start.
struct TextSizeChanges
{
    const char* name;
    OpenDialog open;
    std::vector<const char*> dpi;
};

void PrintTo(const TextSizeChanges& changes, std::ostream* out)
{
    *out << changes.name;
}

std::string caseName(const ::testing::TestParamInfo<TextSizeChanges>& info)
{
    return info.param.name;
}

class TextSizeChange : public TextSizeWindows, public ::testing::WithParamInterface<TextSizeChanges>
{
protected:
    void SetUp() override
    {
        TextSizeWindows::SetUp();
        if (HasFatalFailure())
            return;
        widthAt96 = textWidth();
    }

    /// Sends the case's text sizes as a desktop's setting does, while the program runs,
    /// each once the toolkit has taken in the one before.
    void changeTextSize()
    {
        const char* now = kDpi96;
        for (const char* dpi : GetParam().dpi) {
            const int before = textWidth();
            ASSERT_TRUE(settings->set("Xft/DPI", dpi));
            if (std::string(dpi) == now)
                drainEvents(); // the same size again: nothing to take in
            else
                ASSERT_TRUE(waitUntil([&] { return textWidth() != before; }, "the toolkit drawing text at the new size"));
            now = dpi;
        }
    }

    /// What the comparisons look at: all, but a list's last column once the text got
    /// smaller again.
    Compared compared() const
    {
        Compared what;
        int largest = 0;
        for (const char* dpi : GetParam().dpi)
            largest = std::max(largest, std::stoi(dpi));
        what.lastListColumn = std::stoi(GetParam().dpi.back()) == largest;
        return what;
    }

    /// Changes the text size with the case's dialog open over the frame, and expects
    /// the dialog and then the frame laid out as windows made at the last text size.
    void changeTextSizeAndCompare()
    {
        switch (GetParam().open) {
        case OpenDialog::none:
            changeTextSize();
            break;
        case OpenDialog::details:
            duringModal<kui::_Transaction>([&](kui::_Transaction& dialog) {
                changeTextSize();
                kui::_Transaction fresh(shell, kui::_Transaction::ID_TRANSACTION_DIALOG, "Transaction Details");
                fresh.setRecord(view.transactionLog[0]);
                fresh.Show();
                waitUntilPainted(&fresh);
                measureAsShown(&fresh);
                expectLaidOutAsFresh(&dialog, &fresh, compared(), "the open details dialog laid out as one made at the new text size");
                press(dialog, wxID_CANCEL);
            });
            view.showTransactionDetails(0);
            break;
        case OpenDialog::connection:
            duringModal<kui::_Connect>([&](kui::_Connect& dialog) {
                changeTextSize();
                kui::_Connect fresh(shell, kui::_Connect::ID_CONNECT_DIALOG, "Connection");
                fresh.gui = &view;
                fresh.refreshDeviceList();
                fresh.Show();
                waitUntilPainted(&fresh);
                measureAsShown(&fresh);
                expectLaidOutAsFresh(&dialog, &fresh, compared(), "the open connect dialog laid out as one made at the new text size");
                press(dialog, wxID_CANCEL);
            });
            view.showConnectDialog();
            break;
        }
        FakeModel freshModel;
        kui::_Gui freshView;
        kui::_Shell* fresh = openMainFrame(freshView, freshModel);
        fresh->addLogRow(view.transactionLog[0]);
        measureAsShown(fresh);
        expectLaidOutAsFresh(shell, fresh, compared(), "the main frame laid out as one made at the new text size");
        closeMainFrame(freshView);
    }
};

TEST_P(TextSizeChange, WindowsLayThemselvesOutAsIfStartedWithTheLastOne)
{
    StandardErrorCapture toolkitMessages;
    changeTextSizeAndCompare();
    drainEvents();
    EXPECT_EQ(toolkitMessages.text(), "");
}

INSTANTIATE_TEST_SUITE_P(
    OnceThereAndBackOrTwice, TextSizeChange,
    ::testing::Values(TextSizeChanges{"FrameAlone", OpenDialog::none, {kDpi144}},
                      TextSizeChanges{"DetailsDialogOpen", OpenDialog::details, {kDpi144}},
                      TextSizeChanges{"ConnectDialogOpen", OpenDialog::connection, {kDpi144}},
                      TextSizeChanges{"FrameThereAndBack", OpenDialog::none, {kDpi144, kDpi96}},
                      TextSizeChanges{"FrameTo192AndBack", OpenDialog::none, {kDpi192, kDpi96}},
                      TextSizeChanges{"DetailsDialogTo192AndBack", OpenDialog::details, {kDpi192, kDpi96}},
                      TextSizeChanges{"FrameSameSizeTwice", OpenDialog::none, {kDpi144, kDpi144}}),
    caseName);

/// The same on a laptop's screen under a window manager: at 144 dpi the frame needs
/// more height than the screen has. Its own CTest entry gives it that screen.
class TextSizeChangeOnALaptopScreen : public TextSizeChange
{
protected:
    void SetUp() override
    {
        if (wxGetDisplaySize() != kLaptopScreen)
            GTEST_SKIP() << "needs a screen of 1366 x 768 (its CTest entry gives it one)";
        manager = std::make_unique<WindowManager>();
        ASSERT_TRUE(manager->running()) << "openbox did not take the X server";
        TextSizeChange::SetUp();
    }

    void TearDown() override
    {
        TextSizeChange::TearDown();
        manager.reset();
    }

    std::unique_ptr<WindowManager> manager;
};

TEST_P(TextSizeChangeOnALaptopScreen, WindowsLayThemselvesOutAsIfStartedWithTheLastOne)
{
    StandardErrorCapture toolkitMessages;
    changeTextSizeAndCompare();
    // As a fresh start leaves it: a frame that needs more height than the screen has is
    // as high as the screen, its window manager's frame aside, and its log list still
    // shows a row under its heading.
    const XWindowId frame = xWindowOf(shell);
    ScreenRect rect;
    ASSERT_TRUE(screenRect(frame, rect));
    if (shell->GetSizer()->GetMinSize().y + ownBars(shell).y > kLaptopScreen.y) {
        EXPECT_EQ(rect.height, kLaptopScreen.y);
    }
    wxRect row;
    ASSERT_TRUE(shell->logList->GetItemRect(0, row));
    EXPECT_LT(row.y, shell->logList->GetClientSize().y) << "the log list shows no row";
    drainEvents();
    EXPECT_EQ(toolkitMessages.text(), "");
}

INSTANTIATE_TEST_SUITE_P(
    UnderAWindowManager, TextSizeChangeOnALaptopScreen,
    ::testing::Values(TextSizeChanges{"FrameAlone", OpenDialog::none, {kDpi144}},
                      TextSizeChanges{"DetailsDialogOpen", OpenDialog::details, {kDpi144}},
                      TextSizeChanges{"DetailsDialogThereAndBack", OpenDialog::details, {kDpi144, kDpi96}}),
    caseName);

} // namespace
} // namespace korvex_test
