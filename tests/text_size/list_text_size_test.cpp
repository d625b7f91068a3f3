// The desktop's text size changed while the program runs (Xft/DPI, as a desktop's
// text-scaling setting sends it, on the test's own X server): the transaction log's and
// the connect dialog's lists keep their last column ending at the list's edge as the
// list grows and shrinks, their headings hold their texts, and back at the first text
// size their columns and headings are as they were made.

#include "text_size_windows.hpp"

#include "gui_waits.hpp"

#include "ui/wx/connect_dialog.hpp"

#include <wx/listctrl.h>

#include <ostream>
#include <string>
#include <vector>

namespace korvex_test {
namespace {

using dialogs_test::duringModal;
using dialogs_test::press;

/// As wide as the tests' screen allows a user to make the frame.
constexpr int kWideFrame = 1250;

/// The name the generic list gives the window that draws its headings.
const char* const kHeadingWindowName = "wxlistctrlcolumntitles";

wxWindow* headingOf(wxListCtrl* list)
{
    for (wxWindow* child : list->GetChildren())
        if (child->GetName() == kHeadingWindowName)
            return child;
    return nullptr;
}

std::vector<int> columnWidths(wxListCtrl* list)
{
    std::vector<int> widths;
    for (int column = 0; column < list->GetColumnCount(); ++column)
        widths.push_back(list->GetColumnWidth(column));
    return widths;
}

int columnsSideBySide(wxListCtrl* list)
{
    int sum = 0;
    for (int width : columnWidths(list))
        sum += width;
    return sum;
}

std::string text(const std::vector<int>& widths)
{
    std::string out;
    for (int width : widths)
        out += std::to_string(width) + " ";
    return out;
}

/// The last column ends at the list's edge: the columns fill the list and none lies
/// beyond it, so the list does not scroll sideways.
bool lastColumnEndsAtTheEdge(wxListCtrl* list)
{
    return columnsSideBySide(list) == list->GetClientSize().x;
}

/// Every heading's text is as tall as the heading window draws it whole.
void expectHeadingsHoldTheirTexts(wxListCtrl* list)
{
    wxWindow* heading = headingOf(list);
    ASSERT_NE(heading, nullptr);
    for (int column = 0; column < list->GetColumnCount(); ++column) {
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(column, item);
        EXPECT_GE(heading->GetSize().y, heading->GetTextExtent(item.GetText()).y)
            << "heading \"" << item.GetText().utf8_string() << "\" clipped";
    }
}

/// One text-size change as a desktop sends it: the dots per inch, and how much wider
/// than at 96 dpi a text is drawn once the toolkit has taken it in, at least, in percent
/// (100: as wide as at 96 dpi; 0: the same value sent again, which changes nothing).
struct Change
{
    const char* dpi;
    int percent;
};

struct Sequence
{
    const char* name;
    std::vector<Change> changes;
};

void PrintTo(const Sequence& sequence, std::ostream* out) { *out << sequence.name; }

class ListTextSize : public TextSizeWindows, public ::testing::WithParamInterface<Sequence>
{
protected:
    void SetUp() override
    {
        TextSizeWindows::SetUp();
        if (HasFatalFailure())
            return;
        drainEvents();
        widthAt96 = textWidth();
    }

    void apply(const Change& change)
    {
        ASSERT_TRUE(settings->set("Xft/DPI", change.dpi));
        if (change.percent == 0) {
            drainEvents();
            return;
        }
        if (change.percent == 100) {
            ASSERT_TRUE(waitUntil([&] { return textWidth() == widthAt96; }, "the toolkit drawing text at 96 dpi"));
            return;
        }
        ASSERT_TRUE(waitUntil([&] { return textWidth() * 100 > widthAt96 * change.percent; },
                              "the toolkit drawing text at the new size"));
    }

    /// Gives the frame the width and waits until its log list has taken it in.
    bool widenFrame(int width, const char* what)
    {
        shell->SetSize(wxSize(width, shell->GetSize().y));
        return waitUntil([&] { return shell->GetSize().x == width && lastColumnEndsAtTheEdge(shell->logList); }, what);
    }
};

TEST_P(ListTextSize, TheLogListsLastColumnFollowsTheListAndItsHeadingsHoldTheirTexts)
{
    wxListCtrl* list = shell->logList;
    const std::vector<int> madeWith = columnWidths(list);
    const int headingAsMade = headingOf(list)->GetSize().y;
    const int narrowest = shell->GetSize().x;
    ASSERT_TRUE(lastColumnEndsAtTheEdge(list)) << text(madeWith) << "in " << list->GetClientSize().x;

    // Wide while the text size changes: the last column is stretched far past its sample.
    ASSERT_TRUE(widenFrame(kWideFrame, "the widened frame's list filled"));
    for (const Change& change : GetParam().changes)
        apply(change);
    EXPECT_TRUE(waitUntil([&] { return lastColumnEndsAtTheEdge(list); }, "the list filled at the new text size"))
        << text(columnWidths(list)) << "in " << list->GetClientSize().x;

    // As narrow as the frame goes now: the last column shrinks with the list as in a
    // frame made at this text size, to the list's edge where the other columns leave
    // it room (a fresh frame's list may be narrower than its columns' samples).
    // Asked again until it holds: a size the frame was given in the change's layout may
    // still be on its way back from the X server.
    const auto narrowed = [&] {
        if (shell->GetSize().x != shell->GetMinSize().x)
            shell->SetSize(wxSize(shell->GetMinSize().x, shell->GetSize().y));
        return shell->GetSize().x == shell->GetMinSize().x;
    };
    ASSERT_TRUE(waitUntil(narrowed, "the frame as narrow as it goes"));
    FakeModel freshModel;
    kui::_Gui freshView;
    kui::_Shell* fresh = openMainFrame(freshView, freshModel);
    fresh->addLogRow(view.transactionLog[0]);
    fresh->SetSize(wxSize(shell->GetMinSize().x, fresh->GetSize().y));
    EXPECT_TRUE(waitUntil(
        [&] {
            return narrowed() && shell->GetSize().x == fresh->GetSize().x && list->GetClientSize().x == fresh->logList->GetClientSize().x &&
                   columnWidths(list) == columnWidths(fresh->logList) &&
                   (lastColumnEndsAtTheEdge(fresh->logList) || list->GetClientSize().x < columnsSideBySide(list));
        },
        "the narrowed list's columns as a fresh frame's"))
        << text(columnWidths(list)) << "in " << list->GetClientSize().x << ", fresh " << text(columnWidths(fresh->logList))
        << "in " << fresh->logList->GetClientSize().x;
    expectHeadingsHoldTheirTexts(list);
    EXPECT_EQ(headingOf(list)->GetSize().y, headingOf(fresh->logList)->GetSize().y);
    closeMainFrame(freshView);

    if (std::string(GetParam().changes.back().dpi) == kDpi96) {
        EXPECT_EQ(shell->GetSize().x, narrowest);
        EXPECT_EQ(columnWidths(list), madeWith) << "back at 96 dpi, at the frame's narrowest";
        EXPECT_EQ(headingOf(list)->GetSize().y, headingAsMade);
    }
}

TEST_P(ListTextSize, TheConnectListsColumnsAndHeadingsFollowTheTextSize)
{
    duringModal<kui::_Connect>([&](kui::_Connect& dialog) {
        wxListCtrl* list = dialog.deviceList;
        const std::vector<int> madeWith = columnWidths(list);
        const int headingAsMade = headingOf(list)->GetSize().y;
        const wxSize dialogAsMade = dialog.GetSize();
        for (const Change& change : GetParam().changes)
            apply(change);
        EXPECT_TRUE(waitUntil([&] { return lastColumnEndsAtTheEdge(list); }, "the connect list filled at the new text size"))
            << text(columnWidths(list)) << "in " << list->GetClientSize().x << ", list " << list->GetSize().x << "x"
            << list->GetSize().y << ", dialog " << dialog.GetSize().x << "x" << dialog.GetSize().y;
        expectHeadingsHoldTheirTexts(list);
        if (std::string(GetParam().changes.back().dpi) == kDpi96) {
            EXPECT_TRUE(waitUntil([&] { return dialog.GetSize() == dialogAsMade; }, "the dialog back at its size"))
                << dialog.GetSize().x << "x" << dialog.GetSize().y;
            EXPECT_EQ(columnWidths(list), madeWith) << "back at 96 dpi";
            EXPECT_EQ(headingOf(list)->GetSize().y, headingAsMade);
        }
        press(dialog, wxID_CANCEL);
    });
    view.showConnectDialog();
}

INSTANTIATE_TEST_SUITE_P(Changes, ListTextSize,
                         ::testing::Values(Sequence{"To144", {{kDpi144, 125}}}, Sequence{"To192", {{kDpi192, 175}}},
                                           Sequence{"To144Twice", {{kDpi144, 125}, {kDpi144, 0}}},
                                           Sequence{"To144AndBack", {{kDpi144, 125}, {kDpi96, 100}}},
                                           Sequence{"To192AndBack", {{kDpi192, 175}, {kDpi96, 100}}}),
                         [](const ::testing::TestParamInfo<Sequence>& info) { return std::string(info.param.name); });

} // namespace
} // namespace korvex_test
