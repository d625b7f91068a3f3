// The frame as built: ids, labels, menus, initial states, tooltips, sizes and how
// the layout grows.

#include "gui_waits.hpp"
#include "shell_fixture.hpp"
#include "simulated_keys.hpp"

#include "main_frame.hpp"

#include "hexedit/hex_edit_ctrl.hpp"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/radiobox.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

namespace korvex_test {
namespace {

using LayoutTest = ShellFixture;

// ASSERT stops at the first id that finds no window, so GetLabel is never called on null. Labels
// are compared as UTF-8 with their & mnemonic markers kept.
TEST_F(LayoutTest, WindowsCarryTheirIdsAndLabels)
{
    struct Expected
    {
        int id;
        const char* label;
    };
    const Expected windows[] = {
        {10004, "Connect..."},
        {10023, "Disconnect"},
        {10020, "SS0"},
        {10021, "SS1"},
        {10022, "SS2"},
        {10025, "&Output Enable"},
        {10026, "&Target Power"},
        {10007, "&Send"},
        {10009, "All Bytes"},
        {10010, "Cl&ear"},
        {10030, "&Zeros..."},
        {10011, "&Insert..."},
        {10012, "S&ave..."},
        {10014, "Clea&r"},
        {10029, "&Details..."},
        {10015, "Save Lo&g..."},
    };
    for (const Expected& w : windows) {
        wxWindow* window = shell->FindWindow(w.id);
        ASSERT_NE(window, nullptr) << w.id;
        EXPECT_EQ(window->GetLabel().utf8_string(), w.label) << w.id;
    }
    // These windows are reached through the frame's own pointers, so each pointer is shown to be
    // the window that carries the id.
    EXPECT_EQ(shell->mainPanel->GetId(), 10032);
    EXPECT_EQ(shell->modeChoice->GetId(), 10005);
    EXPECT_EQ(shell->bitrateCombo->GetId(), 10016);
    EXPECT_EQ(shell->bitrateEnterButton->GetId(), 10017);
    EXPECT_EQ(shell->bitrateResetButton->GetId(), 10028);
    EXPECT_EQ(shell->bitorderRadio->GetId(), 10031);
    EXPECT_EQ(shell->ssPolarityRadio->GetId(), 10033);
    EXPECT_EQ(shell->expectedText->GetId(), 10008);
    EXPECT_EQ(shell->delayText->GetId(), 10035);
    EXPECT_EQ(shell->delayUnitChoice->GetId(), 10036);
    EXPECT_EQ(shell->mosiEditor->GetId(), 10006);
    EXPECT_EQ(shell->mosiEditor->GetName(), "panel"); // as the details dialog's viewers
    EXPECT_EQ(shell->logList->GetId(), 10013);
    EXPECT_EQ(shell->statusBar->GetId(), 10027);
    EXPECT_EQ(shell->spiModePicture->GetId(), wxID_STATIC);
    EXPECT_EQ(shell->expectedLabel->GetLabel(), "Expected");
    EXPECT_EQ(shell->delayLabel->GetLabel(), "Delay");
    EXPECT_EQ(shell->bitorderRadio->GetLabel(), "Bit Order");
    EXPECT_EQ(shell->ssPolarityRadio->GetLabel(), "SS Polarity");
}

TEST_F(LayoutTest, MenusHoldTheirItemsAndAccelerators)
{
    wxMenuBar* bar = shell->GetMenuBar();
    // The item counts checked below include separators. File has three items and a separator at
    // position 2, which gives 4. Help has four items and a separator at position 3, just before
    // About, which gives 5.
    ASSERT_EQ(bar->GetMenuCount(), 2u);
    EXPECT_EQ(bar->GetMenuLabel(0), "&File");
    EXPECT_EQ(bar->GetMenuLabel(1), "&Help");
    struct Item
    {
        int id;
        const char* text;
    };
    const Item items[] = {
        {10001, "&Connect...\tCtrl+O"},
        {10002, "&Disconnect\tCtrl+D"},
        {10003, "&Quit\tCtrl+Q"},
        {10034, "&Manual\tF1"},
        {10018, "&Datasheet\tF2"},
        {10024, "&Vantrel Website\tF3"},
        {10019, "&About..."},
    };
    for (const Item& item : items) {
        wxMenuItem* found = bar->FindItem(item.id);
        ASSERT_NE(found, nullptr) << item.id;
        // GetItemLabel keeps both the mnemonic and the tab-separated accelerator, so the text and
        // its shortcut are checked together.
        EXPECT_EQ(found->GetItemLabel().utf8_string(), item.text) << item.id;
        EXPECT_EQ(found->GetKind(), wxITEM_NORMAL);
    }
    EXPECT_EQ(bar->GetMenu(0)->GetMenuItemCount(), 4u);
    EXPECT_EQ(bar->GetMenu(1)->GetMenuItemCount(), 5u);
    EXPECT_TRUE(bar->GetMenu(0)->FindItemByPosition(2)->IsSeparator());
    EXPECT_TRUE(bar->GetMenu(1)->FindItemByPosition(3)->IsSeparator());
    // The frame's stored pointers must be the items the bar itself holds, or enabling them through
    // the pointers would not change the visible menu.
    EXPECT_EQ(shell->connectMenuItem, bar->FindItem(10001));
    EXPECT_EQ(shell->disconnectMenuItem, bar->FindItem(10002));
}

TEST_F(LayoutTest, ControlsStartWithTheirValues)
{
    ASSERT_EQ(shell->modeChoice->GetCount(), 4u);
    EXPECT_EQ(shell->modeChoice->GetStringSelection(), "Mode 0");

    const char* const presets[] = {"100 kHz", "200 kHz", "400 kHz", "800 kHz", "1000 kHz",
                                   "2000 kHz", "4000 kHz", "8000 kHz", "16000 kHz", "20000 kHz",
                                   "25000 kHz", "32000 kHz", "40000 kHz", "48000 kHz", "50000 kHz"};
    ASSERT_EQ(shell->bitrateCombo->GetCount(), 15u);
    for (unsigned i = 0; i < 15; ++i)
        EXPECT_EQ(shell->bitrateCombo->GetString(i), presets[i]) << i;
    EXPECT_EQ(shell->bitrateCombo->GetSelection(), 0);
    EXPECT_EQ(shell->bitrateCombo->GetValue(), "100 kHz");
    // Without wxTE_PROCESS_ENTER, Enter typed in the combo would not raise the text-enter event
    // that commits the rate.
    EXPECT_TRUE(shell->bitrateCombo->HasFlag(wxTE_PROCESS_ENTER));

    EXPECT_EQ(shell->bitorderRadio->GetSelection(), 0);
    EXPECT_EQ(shell->bitorderRadio->GetString(0), "MSB");
    EXPECT_EQ(shell->bitorderRadio->GetString(1), "LSB");
    // One column stacks MSB above LSB; the polarity box below has one row, so its two choices sit
    // side by side.
    EXPECT_EQ(shell->bitorderRadio->GetColumnCount(), 1u);
    EXPECT_EQ(shell->ssPolarityRadio->GetSelection(), 0);
    EXPECT_EQ(shell->ssPolarityRadio->GetString(0), "Active Low");
    EXPECT_EQ(shell->ssPolarityRadio->GetString(1), "Active High");
    EXPECT_EQ(shell->ssPolarityRadio->GetRowCount(), 1u);

    EXPECT_TRUE(shell->ss0Check->GetValue());
    EXPECT_FALSE(shell->ss1Check->GetValue());
    EXPECT_FALSE(shell->ss2Check->GetValue());
    EXPECT_TRUE(shell->outputEnableCheck->GetValue());
    EXPECT_FALSE(shell->targetPowerCheck->GetValue());
    EXPECT_TRUE(shell->allBytesCheck->GetValue());
    EXPECT_EQ(shell->expectedText->GetValue(), "");
    EXPECT_EQ(shell->delayText->GetValue(), "0");
    EXPECT_EQ(shell->delayUnitChoice->GetStringSelection(), "ns");
    EXPECT_EQ(shell->delayUnitChoice->GetCount(), 4u);
    EXPECT_TRUE(shell->mosiEditor->m_data.empty());

    // The frame's own rate and its pending-edit flag are checked apart from the combo's text,
    // which shows the first preset.
    EXPECT_EQ(shell->bitrateKhz, 1000);
    EXPECT_FALSE(shell->bitrateEditPending);

    ASSERT_EQ(shell->logList->GetColumnCount(), 4);
    const char* const headings[] = {"Index", "Timestamp", "Length", "Summary"};
    for (int i = 0; i < 4; ++i) {
        // A wxListItem's text is filled only when its mask asks for it, so SetMask comes before
        // GetColumn.
        wxListItem column;
        column.SetMask(wxLIST_MASK_TEXT);
        shell->logList->GetColumn(i, column);
        EXPECT_EQ(column.GetText(), headings[i]);
    }
    // Only fields 1 and 2 have fixed widths, 120 and 100 pixels; field 0 holds the connection
    // status text.
    EXPECT_EQ(shell->statusBar->GetFieldsCount(), 3);
    EXPECT_EQ(shell->statusBar->GetStatusWidth(1), 120);
    EXPECT_EQ(shell->statusBar->GetStatusWidth(2), 100);
    EXPECT_EQ(shell->statusBar->GetStatusText(0), "Disconnected.");
}

TEST_F(LayoutTest, TooltipsAsWritten)
{
    EXPECT_EQ(shell->spiModePicture->GetToolTipText(), "SCK Polarity with indicated sampling edge.");
    // The tooltips are compared word for word, including the line breaks and the double spaces in
    // the delay text.
    EXPECT_EQ(shell->expectedText->GetToolTipText(),
              "The number of bytes expected.\nPast this number, bytes will be ignored.");
    EXPECT_EQ(shell->allBytesCheck->GetToolTipText(),
              "Receive all bytes regardless\nof the value of the input field.");
    EXPECT_EQ(shell->delayText->GetToolTipText(),
              "Amount of delay to insert between: the slave select assertion to the first byte, between each "
              "byte, and the last byte to slave select deassertion.  The delay value is rounded up to the "
              "nearest 8 cycle clock boundary.");
    EXPECT_EQ(shell->delayUnitChoice->GetToolTipText(), "Change the unit of delay.");
}

TEST_F(LayoutTest, DisconnectedStartEnablesOnlyConnectAndTheDataSide)
{
    struct State
    {
        const char* name;
        wxWindow* window;
        bool enabled;
    };
    const State states[] = {
        {"connectButton", shell->connectButton, true},
        {"disconnectButton", shell->disconnectButton, false},
        {"modeChoice", shell->modeChoice, false},
        {"bitrateCombo", shell->bitrateCombo, false},
        {"bitrateEnterButton", shell->bitrateEnterButton, false},
        {"bitrateResetButton", shell->bitrateResetButton, false},
        {"spiModePicture", shell->spiModePicture, false},
        {"bitorderRadio", shell->bitorderRadio, false},
        {"ssPolarityRadio", shell->ssPolarityRadio, false},
        {"ss0Check", shell->ss0Check, false},
        {"ss1Check", shell->ss1Check, false},
        {"ss2Check", shell->ss2Check, false},
        {"outputEnableCheck", shell->outputEnableCheck, false},
        {"targetPowerCheck", shell->targetPowerCheck, false},
        {"sendButton", shell->sendButton, false},
        {"expectedLabel", shell->expectedLabel, false},
        {"expectedText", shell->expectedText, false},
        {"allBytesCheck", shell->allBytesCheck, false},
        {"delayLabel", shell->delayLabel, false},
        {"delayText", shell->delayText, false},
        {"delayUnitChoice", shell->delayUnitChoice, false},
        {"mosiEditor", shell->mosiEditor, true},
        {"clear data", shell->FindWindow(10010), true},
        {"zeros", shell->FindWindow(10030), true},
        {"insert", shell->FindWindow(10011), true},
        {"save data", shell->FindWindow(10012), true},
        {"logList", shell->logList, true},
        {"clearLogButton", shell->clearLogButton, false},
        {"detailsButton", shell->detailsButton, false},
        {"saveLogButton", shell->saveLogButton, false},
    };
    // IsThisEnabled reads each window's own flag, not whether a disabled parent also disables it,
    // so the table shows what the frame set on each control.
    for (const State& s : states)
        EXPECT_EQ(s.window->IsThisEnabled(), s.enabled) << s.name;
    EXPECT_TRUE(shell->connectMenuItem->IsEnabled());
    EXPECT_FALSE(shell->disconnectMenuItem->IsEnabled());
    // Keyboard focus starts on the connect button, the one enabled control of the connection side.
    EXPECT_EQ(wxWindow::FindFocus(), shell->connectButton);
}

TEST_F(LayoutTest, CtrlDDisconnectsOnlyWhileConnected)
{
    SimulatedKeys keys;
    // The frame is raised and a button is focused so the simulated keys reach this frame and no
    // text field takes them.
    shell->Raise();
    shell->connectButton->SetFocus();
    ASSERT_TRUE(waitForFocus(shell->connectButton));
    keys.press('d', wxMOD_CONTROL);
    // Before connect() the shortcut must reach the model with no disconnect request; after it,
    // exactly one.
    EXPECT_EQ(model.count("disconnect"), 0);

    connect();
    shell->sendButton->SetFocus();
    ASSERT_TRUE(waitForFocus(shell->sendButton));
    keys.press('d', wxMOD_CONTROL);
    EXPECT_EQ(model.count("disconnect"), 1);
}

TEST_F(LayoutTest, DelayFieldTakesFourCharacters)
{
    connect();
    shell->delayText->ChangeValue(wxEmptyString);
    shell->delayText->SetFocus();
    ASSERT_TRUE(waitForFocus(shell->delayText));
    SimulatedKeys keys;
    // Six digits are typed but the field keeps only the first four, so "123456" leaves "1234".
    keys.type("123456");
    EXPECT_EQ(shell->delayText->GetValue(), "1234");
}

// The base class destroys the fields after the frame's own destructor: their
// focus loss must not reach the commit handlers of a frame that is gone.
class DestroyFocusedFieldTest : public ShellFixture
{
protected:
    // One digit is typed so the field holds an uncommitted edit. The requests are cleared, then
    // the frame is closed, and the focus loss while the fields are destroyed must add no request.
    void typeThenDestroy(wxTextCtrl* field)
    {
        field->SetFocus();
        ASSERT_TRUE(waitForFocus(field));
        SimulatedKeys keys;
        keys.type("5");
        model.clearRequests();
        closeMainFrame(gui);
        EXPECT_TRUE(requests().empty());
    }
};

TEST_F(DestroyFocusedFieldTest, DelayField)
{
    connect();
    typeThenDestroy(shell->delayText);
}

TEST_F(DestroyFocusedFieldTest, ExpectedField)
{
    connect();
    // All Bytes starts ticked with Expected disabled, so it is unticked before the field can take
    // focus.
    click(shell->allBytesCheck, false);
    typeThenDestroy(shell->expectedText);
}

TEST_F(LayoutTest, FrameOpensAtItsMinimumAndCannotShrink)
{
    const wxSize minimum = shell->GetMinSize();
    ASSERT_TRUE(minimum.IsFullySpecified());
    EXPECT_EQ(shell->GetSize(), minimum);
    // The request is 100 pixels below the minimum each way. The checks use greater-or-equal
    // because only the lower bound is required.
    shell->SetSize(minimum.x - 100, minimum.y - 100);
    drainEvents();
    EXPECT_GE(shell->GetSize().x, minimum.x);
    EXPECT_GE(shell->GetSize().y, minimum.y);
}

TEST_F(LayoutTest, ExtraHeightGoesToEditorAndListInEqualShares)
{
    const wxSize start = shell->GetSize();
    const wxSize editor = shell->mosiEditor->GetSize();
    const wxSize list = shell->logList->GetSize();
    const wxPoint sendAt = shell->sendButton->GetPosition();
    const wxSize mode = shell->modeChoice->GetSize();
    wxWindow* logo = nullptr;
    // The logo is the static bitmap in the panel that is not the SPI mode picture; if there were
    // several such bitmaps, the last one found would be used.
    for (wxWindow* child : shell->mainPanel->GetChildren())
        if (auto* picture = dynamic_cast<wxStaticBitmap*>(child))
            if (picture != shell->spiModePicture)
                logo = picture;
    ASSERT_NE(logo, nullptr);
    const wxPoint logoAt = logo->GetPosition();

    // The client size is taken before SetSize so the wait below can tell when the new size has
    // been handled.
    const wxSize startClient = shell->GetClientSize();
    shell->SetSize(start.x + 120, start.y + 200);
    // The frame lays out its panel (above the status bar) when it handles its new size.
    waitUntil([&] {
        const wxSize client = shell->GetClientSize();
        // The panel's width matching the new client width shows that the layout has run, and not
        // only that the frame has its new size.
        return client != startClient && shell->mainPanel->GetSize().x == client.x;
    },
              "the frame has laid out its new size");
    // If the frame did not get exactly 120 by 200 more, the growth figures below would mean
    // nothing, so the test stops here.
    ASSERT_EQ(shell->GetSize(), wxSize(start.x + 120, start.y + 200));

    const int editorGrowth = shell->mosiEditor->GetSize().y - editor.y;
    const int listGrowth = shell->logList->GetSize().y - list.y;
    // The 200 extra pixels of height are shared by the editor and the list, 100 each. A pixel of
    // tolerance allows for an odd split.
    EXPECT_NEAR(editorGrowth, 100, 1);
    EXPECT_NEAR(listGrowth, 100, 1);
    EXPECT_EQ(shell->mosiEditor->GetSize().x - editor.x, 120);
    EXPECT_EQ(shell->logList->GetSize().x - list.x, 120);
    // The editor, the list and the logo's offset all take the full 120 pixels of width, which
    // keeps the logo at the right edge. The mode choice keeps its size and the send button stays
    // where it was.
    EXPECT_EQ(logo->GetPosition().x - logoAt.x, 120);
    EXPECT_EQ(shell->modeChoice->GetSize(), mode);
    EXPECT_EQ(shell->sendButton->GetPosition().x, sendAt.x);
}

} // namespace
} // namespace korvex_test
