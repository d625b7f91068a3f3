/*
 * Tests the _Connect dialog opened through _Gui::showConnectDialog, with the view wired to a
 * FakeModel. The model records each request as text and can be told to fail its next call of a
 * given name. Each test queues a step with duringModal before showing the dialog. The step
 * inspects the list, presses buttons or types keys inside the real modal loop. Afterwards the test
 * checks the recorded requests and that no _Connect is left shown. Message boxes are recorded in
 * hook.shown alongside the dialog itself and answered with the result queued by answerNext.
 */
#include "modal_steps.hpp"

#include "app/wiring.hpp"
#include "fake_model.hpp"
#include "ui/wx/connect_dialog.hpp"
#include "ui/wx/gui.hpp"

#include <gtest/gtest.h>

#include <wx/listctrl.h>
#include <wx/stattext.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace vantrel::korvex::gui;
using dialogs_test::duringModal;
using dialogs_test::findShown;
using dialogs_test::press;
using dialogs_test::typeKey;
using korvex_test::DialogHook;
using korvex_test::FakeModel;
using korvex_test::fakeAdapter;
using ui::wx::_::_Connect;
using ui::wx::_::_Gui;

namespace {

// Tests mask a box's style with this, so other style bits do not matter.
constexpr long kErrorBoxStyle = wxOK | wxICON_ERROR;

/// A view wired to a fake model that only records requests: the dialog's effects on
/// the model are exactly the recorded requests.
class ConnectDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model.publish = false;
        app::wireViewAndModel(view, model);
        hook.passUnanswered(true);
    }

    static std::string cell(_Connect& dialog, long row, int column)
    {
        return dialog.deviceList->GetItemText(row, column).utf8_string();
    }

    static long selectedRow(_Connect& dialog)
    {
        // Starting from -1 returns the first selected row, or -1 when no row is selected.
        return dialog.deviceList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    }

    static bool listHasFocus(_Connect& dialog)
    {
        // Walks up from the focused window, so focus on a child of the list counts too; with no
        // focus the result is false.
        for (wxWindow* focus = wxWindow::FindFocus(); focus != nullptr; focus = focus->GetParent())
            if (focus == dialog.deviceList)
                return true;
        return false;
    }

    /// The message boxes among the recorded dialogs.
    std::vector<korvex_test::RecordedDialog> boxes() const
    {
        std::vector<korvex_test::RecordedDialog> found;
        // Leaving out "_Connect" keeps only the boxes, so counts ignore the dialog itself.
        for (const auto& dialog : hook.shown)
            if (dialog.className != "_Connect")
                found.push_back(dialog);
        return found;
    }

    DialogHook hook;
    FakeModel model;
    _Gui view;
};

TEST_F(ConnectDialog, WithoutAdaptersTheListIsEmptyAndOpenDoesNothing)
{
    duringModal<_Connect>([](_Connect& dialog) {
        EXPECT_EQ(dialog.deviceList->GetItemCount(), 0);
        EXPECT_FALSE(dialog.openButton->IsEnabled());
        EXPECT_TRUE(listHasFocus(dialog));
        EXPECT_EQ(dialog.versionText->GetLabel(), "3.06");

        // With no rows Open is disabled, and the check that follows expects Enter to leave the
        // dialog running.
        typeKey(WXK_RETURN);
        EXPECT_TRUE(dialog.IsModal()) << "Enter with no adapter must not end the dialog";
        press(dialog, wxID_CANCEL);
    });
    view.showConnectDialog();

    // Only the opening search is recorded: no connect request follows.
    EXPECT_EQ(model.requests, std::vector<std::string>{"findDevices()"});
    EXPECT_EQ(findShown<_Connect>(), nullptr);
}

TEST_F(ConnectDialog, RowsShowPortVersionsOrInUseAndSerial)
{
    // Version words show as high byte "." low byte in at least two decimal digits: 0x0105 is
    // "1.05", 0x010A is "1.10", 0x0264 is "2.100", 0x0001 is "0.01". An adapter in use shows IN
    // USE in both version columns.
    model.devices = {fakeAdapter(0, false, "VT2237-001234", 0x0105, 0x010A),
                     fakeAdapter(3, true, "VT2237-000042", 0x0264, 0x0264),
                     fakeAdapter(12, false, "VT0001-000007", 0x0264, 0x0001)};
    const std::vector<std::vector<std::string>> expected = {
        {"0", "1.05", "1.10", "VT2237-001234"},
        {"3", "IN USE", "IN USE", "VT2237-000042"},
        {"12", "2.100", "0.01", "VT0001-000007"},
    };

    duringModal<_Connect>([&](_Connect& dialog) {
        ASSERT_EQ(dialog.deviceList->GetItemCount(), 3);
        for (long row = 0; row < 3; ++row)
            for (int column = 0; column < 4; ++column)
                EXPECT_EQ(cell(dialog, row, column), expected[row][column]) << "row " << row << " column " << column;

        // On opening, the first row is both selected and focused, and it is the only selection.
        const long both = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;
        EXPECT_EQ(dialog.deviceList->GetItemState(0, both), both);
        EXPECT_EQ(dialog.deviceList->GetSelectedItemCount(), 1);
        EXPECT_TRUE(dialog.openButton->IsEnabled());
        EXPECT_TRUE(listHasFocus(dialog));
        EXPECT_EQ(dialog.versionText->GetLabel(), "3.06");
        press(dialog, wxID_CANCEL);
    });
    view.showConnectDialog();

    // The view keeps the last search's records, row order = array order.
    ASSERT_TRUE(view.devices);
    EXPECT_EQ(view.devices[0].port, 0);
    EXPECT_EQ(view.devices[1].port, 3);
    EXPECT_EQ(view.devices[2].port, 12);
    EXPECT_EQ(model.count("connect"), 0);
}

// Text from the adapter library that is not UTF-8 shows as Latin-1, never as nothing.
TEST_F(ConnectDialog, AdapterTextThatIsNotUtf8ShowsAsLatin1)
{
    // Byte 0xE9 on its own is not UTF-8; read as Latin-1 it becomes the UTF-8 pair C3 A9 in the
    // cell.
    model.devices = {fakeAdapter(1, false, "VT\xE9-000001", 0x0105, 0x0105)};
    duringModal<_Connect>([&](_Connect& dialog) {
        ASSERT_EQ(dialog.deviceList->GetItemCount(), 1);
        EXPECT_EQ(cell(dialog, 0, 3), "VT\xC3\xA9-000001");

        // The error text is converted the same way, FF FE becoming C3 BF C3 BE, after the refresh
        // prefix "Critical error refreshing list:".
        model.failNext("findDevices", "bad word \"\xFF\xFE\" in the adapter file");
        hook.answerNext(wxID_OK);
        press(dialog, wxID_REFRESH);
        const auto shownBoxes = boxes();
        ASSERT_EQ(shownBoxes.size(), 1u);
        EXPECT_EQ(shownBoxes[0].message,
                  "Critical error refreshing list:\n\nbad word \"\xC3\xBF\xC3\xBE\" in the adapter file");
        press(dialog, wxID_CANCEL);
    });
    view.showConnectDialog();

    // A failing search while the dialog is closed uses the plain "Critical error:" prefix; the
    // refresh box from before makes this one the second.
    hook.passUnanswered(false);
    model.failNext("findDevices", "bad word \"\xFF\xFE\" in the adapter file");
    hook.answerNext(wxID_OK);
    view.showConnectDialog();
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[1].message, "Critical error:\n\nbad word \"\xC3\xBF\xC3\xBE\" in the adapter file");
}

TEST_F(ConnectDialog, EnterOpensTheSelectedAdapterExactlyOnce)
{
    model.devices = {fakeAdapter(4, false, "VT2237-000004", 0x0105, 0x0105),
                     fakeAdapter(6, false, "VT2237-000006", 0x0105, 0x0105)};
    duringModal<_Connect>([](_Connect& dialog) {
        ASSERT_TRUE(listHasFocus(dialog));
        // Row 0 is selected on opening, so Enter connects port 4 and not 6, and only once.
        typeKey(WXK_RETURN);
    });
    view.showConnectDialog();

    EXPECT_EQ(model.requests, (std::vector<std::string>{"findDevices()", "connect(4)"}));
    EXPECT_EQ(findShown<_Connect>(), nullptr);
}

TEST_F(ConnectDialog, AnInUseAdapterIsOfferedAndAFailedOpenNamesItsPort)
{
    model.devices = {fakeAdapter(0, false, "VT2237-000001", 0x0105, 0x0105),
                     fakeAdapter(5, true, "VT2237-000005", 0, 0)};
    duringModal<_Connect>([&](_Connect& dialog) {
        const long state = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;
        // Selects the in-use row: such adapters can be chosen and Open still tries them.
        dialog.deviceList->SetItemState(1, state, state);

        model.failNext("connect", "device in use by another program");
        hook.answerNext(wxID_OK);
        // failNext fails only the next connect, so the second press below succeeds; both attempts
        // appear as connect(5).
        press(dialog, wxID_OPEN);

        const auto shownBoxes = boxes();
        ASSERT_EQ(shownBoxes.size(), 1u);
        EXPECT_EQ(shownBoxes[0].message, "Error opening port 5.\n\nClick refresh and try again.");
        EXPECT_EQ(shownBoxes[0].caption, "Error");
        EXPECT_EQ(shownBoxes[0].style & kErrorBoxStyle, kErrorBoxStyle);
        EXPECT_TRUE(dialog.IsModal()) << "a failed open keeps the dialog open";
        EXPECT_EQ(dialog.deviceList->GetItemCount(), 2);
        EXPECT_EQ(selectedRow(dialog), 1);

        // The model can open it now: the dialog ends.
        press(dialog, wxID_OPEN);
    });
    view.showConnectDialog();

    EXPECT_EQ(model.requests, (std::vector<std::string>{"findDevices()", "connect(5)", "connect(5)"}));
}

TEST_F(ConnectDialog, AFailedFirstSearchShowsOnlyItsErrorBox)
{
    hook.passUnanswered(false); // the dialog itself must not appear
    model.failNext("findDevices", "korvex library not found");
    hook.answerNext(wxID_OK);

    view.showConnectDialog();

    ASSERT_EQ(hook.shown.size(), 1u);
    EXPECT_EQ(hook.shown[0].message, "Critical error:\n\nkorvex library not found");
    EXPECT_EQ(hook.shown[0].caption, "Error");
    EXPECT_EQ(hook.shown[0].style & kErrorBoxStyle, kErrorBoxStyle);
    EXPECT_EQ(model.requests, std::vector<std::string>{"findDevices()"});
    EXPECT_EQ(findShown<_Connect>(), nullptr);
}

TEST_F(ConnectDialog, AFailedRefreshEmptiesTheListAndAGoodOneRestoresIt)
{
    model.devices = {fakeAdapter(1, false, "VT2237-000001", 0x0105, 0x0105),
                     fakeAdapter(2, false, "VT2237-000002", 0x0105, 0x0105)};
    duringModal<_Connect>([&](_Connect& dialog) {
        // Pointer identity shows whether a search replaced the view's records.
        const auto* firstSearch = view.devices.get();

        model.failNext("findDevices", "usb: 50% of the bus gone");
        hook.answerNext(wxID_OK);
        press(dialog, wxID_REFRESH);

        const auto shownBoxes = boxes();
        ASSERT_EQ(shownBoxes.size(), 1u);
        EXPECT_EQ(shownBoxes[0].message, "Critical error refreshing list:\n\nusb: 50% of the bus gone");
        EXPECT_EQ(shownBoxes[0].caption, "Error");
        EXPECT_TRUE(dialog.IsModal());
        EXPECT_EQ(dialog.deviceList->GetItemCount(), 0);
        EXPECT_FALSE(dialog.openButton->IsEnabled());
        EXPECT_EQ(dialog.versionText->GetLabel(), "3.06");
        EXPECT_EQ(view.devices.get(), firstSearch) << "a failed search keeps the last result";

        // One adapter was unplugged meanwhile.
        model.devices = {fakeAdapter(9, false, "VT2237-000009", 0x0105, 0x0105)};
        press(dialog, wxID_REFRESH);
        ASSERT_EQ(dialog.deviceList->GetItemCount(), 1);
        EXPECT_EQ(cell(dialog, 0, 0), "9");
        EXPECT_EQ(selectedRow(dialog), 0);
        EXPECT_TRUE(dialog.openButton->IsEnabled());
        EXPECT_EQ(view.devices[0].port, 9);
        EXPECT_EQ(boxes().size(), 1u);

        press(dialog, wxID_CANCEL);
    });
    view.showConnectDialog();

    // Three searches: the opening one, the failed refresh and the good refresh.
    EXPECT_EQ(model.count("findDevices"), 3);
    EXPECT_EQ(model.count("connect"), 0);
}

/// The dialog's client size as its layout makes it of its controls' sizes as shown: a
/// column of the title, the version line, the list and the button row, each with a
/// border of 5 all round; the version line holds its two texts and a 1 x 5 spacer with
/// a border of 5, the button row its three buttons with a border of 5 each. The list is
/// 300 x 120 at the default text size.
wxSize sizeFromTheLayout(_Connect& dialog)
{
    constexpr int kBorder = 5;
    const wxSize list(300, 120);
    // Worked example: the 1 x 5 spacer with a border of 5 on each side takes 11 x 15.
    const wxSize spacer(1 + 2 * kBorder, 5 + 2 * kBorder);
    wxStaticText* title = nullptr;
    wxStaticText* versionLabel = nullptr;
    for (wxWindow* child : dialog.GetChildren()) {
        // versionText is also a static text, so it is excluded; the two labels are told apart by
        // their text.
        if (auto* label = dynamic_cast<wxStaticText*>(child); label != nullptr && label != dialog.versionText) {
            if (label->GetLabel() == "Select Korvex SPI Host Adapter")
                title = label;
            else if (label->GetLabel() == "Software version:")
                versionLabel = label;
        }
    }
    if (title == nullptr || versionLabel == nullptr) {
        ADD_FAILURE() << "the dialog's texts are not all there";
        return wxSize();
    }
    const wxSize titleSize = title->GetBestSize();
    const wxSize labelSize = versionLabel->GetBestSize();
    const wxSize valueSize = dialog.versionText->GetBestSize();
    // The version line is as wide as its three parts together and as tall as the tallest of them.
    const wxSize version(labelSize.x + spacer.x + valueSize.x, std::max({labelSize.y, spacer.y, valueSize.y}));
    wxSize buttons;
    for (wxWindowID id : {wxID_OPEN, wxID_REFRESH, wxID_CANCEL}) {
        const wxSize button = dialog.FindWindow(id)->GetBestSize();
        // Each button adds its own border of 5 on both sides, 10 in all, to the row's width and
        // height.
        buttons.x += button.x + 2 * kBorder;
        buttons.y = std::max(buttons.y, button.y + 2 * kBorder);
    }
    const int width = std::max({titleSize.x, version.x, list.x, buttons.x}) + 2 * kBorder;
    // Four rows, each with a border of 5 above and below, add 40 to the height; the width adds 10
    // to the widest row.
    const int height = titleSize.y + version.y + list.y + buttons.y + 4 * 2 * kBorder;
    return wxSize(width, height);
}

TEST_F(ConnectDialog, KeepsTheSizeOfItsLayoutOverRefreshes)
{
    model.devices = {fakeAdapter(0, false, "VT2237-001234", 0x0105, 0x0105),
                     fakeAdapter(1, true, "VT2237-005678", 0, 0)};
    duringModal<_Connect>([](_Connect& dialog) {
        // Computed once from the controls as opened, then compared again after refreshes that
        // rebuild the list, so a refresh must neither grow nor shrink the dialog.
        const wxSize expected = sizeFromTheLayout(dialog);
        EXPECT_EQ(dialog.GetClientSize(), expected) << "as it opens";
        EXPECT_EQ(dialog.GetMinClientSize(), expected) << "as it opens";
        for (const char* when : {"after a refresh", "after a second refresh"}) {
            press(dialog, wxID_REFRESH);
            korvex_test::drainEvents();
            EXPECT_EQ(dialog.GetClientSize(), expected) << when;
            EXPECT_EQ(dialog.GetMinClientSize(), expected) << when;
        }
        press(dialog, wxID_CANCEL);
    });
    view.showConnectDialog();
}

// `name` becomes the suffix of the test's name through the generator at the end of the file.
struct WayToLeave
{
    const char* name;
    std::function<void(_Connect&)> leave;
};

class ConnectDialogLeaving : public ConnectDialog, public ::testing::WithParamInterface<WayToLeave>
{
};

TEST_P(ConnectDialogLeaving, EmitsNoRequestAndLeavesNoWindow)
{
    model.devices = {fakeAdapter(0, false, "VT2237-000001", 0x0105, 0x0105)};
    duringModal<_Connect>([](_Connect& dialog) { GetParam().leave(dialog); });
    view.showConnectDialog();

    EXPECT_EQ(model.requests, std::vector<std::string>{"findDevices()"});
    EXPECT_EQ(findShown<_Connect>(), nullptr);
}

// Escape is typed at whatever window has the focus. Each of the three ways must end the dialog
// with only the opening search recorded.
INSTANTIATE_TEST_SUITE_P(
    Ways, ConnectDialogLeaving,
    ::testing::Values(WayToLeave{"Cancel", [](_Connect& dialog) { press(dialog, wxID_CANCEL); }},
                      WayToLeave{"CloseBox", [](_Connect& dialog) { dialog.Close(); }},
                      WayToLeave{"Escape", [](_Connect&) { typeKey(WXK_ESCAPE); }}),
    [](const ::testing::TestParamInfo<WayToLeave>& info) { return std::string(info.param.name); });

} // namespace
