// The numeric fields' key filter with real key strokes, and the check of text pasted
// or dropped into them.

#include "bell_watch.hpp"
#include "clipboard_owner.hpp"
#include "drop_source.hpp"
#include "gtk_focus.hpp"
#include "gui_waits.hpp"
#include "shell_fixture.hpp"
#include "simulated_keys.hpp"

#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace korvex_test {
namespace {

class KeyFilterTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        connect();
        click(shell->allBytesCheck, false);
        model.publish = false;
    }

    void focus(wxTextCtrl* field, const char* content)
    {
        field->ChangeValue(content);
        field->SetFocus();
        field->SetInsertionPointEnd();
        ASSERT_TRUE(waitForFocus(field));
    }

    static void setClipboard(const char* text)
    {
        ASSERT_TRUE(wxTheClipboard->Open());
        if (text)
            wxTheClipboard->SetData(new wxTextDataObject(text));
        else
            wxTheClipboard->Clear();
        wxTheClipboard->Close();
    }

    SimulatedKeys keys;
};

TEST_F(KeyFilterTest, DigitsAndEditingKeysPassOtherCharactersAreDropped)
{
    for (wxTextCtrl* field : {shell->expectedText, shell->delayText}) {
        focus(field, "");
        keys.type("1a2-. x");
        EXPECT_EQ(field->GetValue(), "12");
        keys.press(WXK_BACK);
        keys.press(WXK_LEFT);
        keys.press('9');
        EXPECT_EQ(field->GetValue(), "91");
    }
}

TEST_F(KeyFilterTest, CtrlCPasses)
{
    focus(shell->expectedText, "987");
    shell->expectedText->SelectAll();
    setClipboard(nullptr);
    keys.press('c', wxMOD_CONTROL);
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTextDataObject copied;
    const bool read = wxTheClipboard->IsSupported(wxDF_TEXT) && wxTheClipboard->GetData(copied);
    wxTheClipboard->Close();
    ASSERT_TRUE(read);
    EXPECT_EQ(copied.GetText(), "987");
}

TEST_F(KeyFilterTest, PasteOnlyOfDigits)
{
    struct Case
    {
        const char* clipboard; // null: no text on the clipboard
        const char* fieldAfter;
    };
    const Case cases[] = {
        {"0123", "50123"},
        {"12 34", "5"},
        {"7a", "5"},
        {nullptr, "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clipboard ? c.clipboard : "(no text)");
        setClipboard(c.clipboard);
        focus(shell->expectedText, "5");
        keys.press('v', wxMOD_CONTROL);
        EXPECT_EQ(shell->expectedText->GetValue(), c.fieldAfter);
    }
}

// Another program's clipboard offers its text in the targets it chooses: xclip offers
// UTF-8 text only by default, `xclip -t STRING` plain text only, most programs both.
TEST_F(KeyFilterTest, PasteTakesTheClipboardTextInWhicheverFormatItIsOffered)
{
    struct Offer
    {
        const char* name;
        std::vector<std::string> targets;
    };
    const Offer offers[] = {
        {"UTF-8 text only", {"UTF8_STRING"}},
        {"plain text only", {"STRING"}},
        {"both", {"UTF8_STRING", "STRING"}},
    };
    struct Text
    {
        const char* clipboard;
        bool pastes; // else refused with the bell
    };
    const Text texts[] = {{"0123", true}, {"12 34", false}};
    BellWatch bells;
    ASSERT_TRUE(bells.watching()) << "the X server reports no bells";
    for (const Offer& offer : offers) {
        for (wxTextCtrl* field : {shell->expectedText, shell->delayText}) {
            for (const Text& text : texts) {
                SCOPED_TRACE(std::string(offer.name) + (field == shell->delayText ? ", Delay, \"" : ", Expected, \"") +
                             text.clipboard + "\"");
                ClipboardOwner owner(text.clipboard, offer.targets);
                ASSERT_TRUE(owner.owns()) << "the other client did not take the clipboard";
                // Leaving Expected empty ticked All Bytes, which disabled the field.
                click(shell->allBytesCheck, false);
                focus(field, "");
                ASSERT_TRUE(waitForRealFocus(field));
                const int ringsBefore = bells.rings();
                keys.press('v', wxMOD_CONTROL);
                if (text.pastes)
                    waitUntil([&] { return field->GetValue() == text.clipboard; }, "the field shows the pasted text");
                drainEvents();
                EXPECT_EQ(field->GetValue(), text.pastes ? text.clipboard : "");
                EXPECT_EQ(bells.rings() - ringsBefore, text.pastes ? 0 : 1);
            }
        }
    }
}

// Text comes into a field in more ways than Ctrl+V, each from another program: the
// clipboard by Ctrl+V, Shift+Insert or the context menu's Paste, the selection last
// made by a middle click, a text dragged over and dropped. Each gets the check Ctrl+V
// gets: digits go in; anything else rings the bell and the field keeps its text (and
// the selection that the text would have replaced).
TEST_F(KeyFilterTest, TextThatIsNotDigitsIsRefusedHoweverItComesIn)
{
    enum class Way
    {
        ctrlV,
        shiftInsert,
        contextMenu,
        middleClick,
        drop
    };
    struct WayIn
    {
        const char* name;
        Way way;
        // The clipboard's ways paste over the field's selected text; a middle click
        // and a drop bring text of their own, beside the field's.
        bool overSelection;
    };
    const WayIn ways[] = {
        {"Ctrl+V", Way::ctrlV, true},
        {"Shift+Insert", Way::shiftInsert, true},
        {"the context menu's Paste", Way::contextMenu, true},
        {"a middle click", Way::middleClick, false},
        {"a drop", Way::drop, false},
    };
    struct Text
    {
        const char* text;
        bool taken; // else refused with the bell
    };
    const Text texts[] = {{"0123", true}, {"12 34", false}};
    const std::vector<std::string> utf8AndPlain = {"UTF8_STRING", "STRING"};
    BellWatch bells;
    ASSERT_TRUE(bells.watching()) << "the X server reports no bells";
    wxUIActionSimulator mouse;
    // Two clicks in a row at one place count as a double click, which pastes nothing:
    // the clicks of a field's two texts land a quarter of its width either side of
    // its middle, further apart than a double click's reach.
    const auto pointAt = [&](wxWindow* field, bool taken) {
        const wxRect area = field->GetScreenRect();
        const int quarters = taken ? 1 : 3;
        mouse.MouseMove(area.GetPosition() + wxPoint(area.GetWidth() * quarters / 4, area.GetHeight() / 2));
        drainEvents();
    };

    for (const WayIn& way : ways) {
        for (wxTextCtrl* field : {shell->expectedText, shell->delayText}) {
            for (const Text& text : texts) {
                const bool delay = field == shell->delayText;
                SCOPED_TRACE(std::string(way.name) + (delay ? ", Delay, \"" : ", Expected, \"") + text.text + "\"");
                // The text to replace, or none where the text taken comes beside it:
                // the Delay field holds four characters at most.
                const char* const before = way.overSelection || !text.taken ? "123" : "";
                const char* const after = text.taken ? "0123" : "123";
                click(shell->allBytesCheck, false);
                focus(field, before);
                ASSERT_TRUE(waitForRealFocus(field));
                if (way.overSelection)
                    field->SelectAll();
                drainEvents();
                // Taken after the field is set up: selecting text makes the field the
                // owner of the selection a middle click pastes.
                std::unique_ptr<ClipboardOwner> owner;
                if (way.way != Way::drop) {
                    owner.reset(new ClipboardOwner(text.text, utf8AndPlain,
                                                   way.way == Way::middleClick ? "PRIMARY" : "CLIPBOARD"));
                    ASSERT_TRUE(owner->owns()) << "the other client did not take the selection";
                }
                model.clearRequests();
                const int ringsBefore = bells.rings();

                switch (way.way) {
                case Way::ctrlV:
                    keys.press('v', wxMOD_CONTROL);
                    break;
                case Way::shiftInsert:
                    keys.press(WXK_INSERT, wxMOD_SHIFT);
                    break;
                case Way::contextMenu:
                    pointAt(field, text.taken);
                    mouse.MouseClick(wxMOUSE_BTN_RIGHT);
                    // GTK asks the clipboard what it offers before it shows the menu.
                    ASSERT_TRUE(waitUntil([] { return gtkOpenPopup() != nullptr; }, "the context menu is open"));
                    mouse.Char('p'); // its "_Paste"; the menu takes the key, not the field
                    ASSERT_TRUE(waitUntil([] { return gtkOpenPopup() == nullptr; }, "the context menu has closed"));
                    break;
                case Way::middleClick:
                    pointAt(field, text.taken);
                    mouse.MouseClick(wxMOUSE_BTN_MIDDLE);
                    break;
                case Way::drop: {
                    const wxRect area = field->GetScreenRect();
                    const wxPoint centre = area.GetPosition() + area.GetSize() / 2;
                    DropSource drop(text.text, centre.x, centre.y);
                    ASSERT_TRUE(waitUntil([&] { return drop.finished(); }, "the drop has ended"));
                    EXPECT_EQ(drop.problem(), "");
                    EXPECT_EQ(drop.taken(), text.taken);
                    break;
                }
                }
                // GTK asks the other program for the text and pastes once it is there.
                if (text.taken)
                    waitUntil([&] { return field->GetValue() == after; }, "the field shows the text taken");
                drainEvents();
                EXPECT_EQ(field->GetValue(), after);
                EXPECT_EQ(bells.rings() - ringsBefore, text.taken ? 0 : 1);
                if (way.overSelection && !text.taken) {
                    long from = 0;
                    long to = 0;
                    field->GetSelection(&from, &to);
                    EXPECT_EQ(from, 0);
                    EXPECT_EQ(to, 3) << "the selection that the refused text would have replaced is gone";
                }
                EXPECT_TRUE(requests().empty());

                // What the field shows is what it commits.
                ASSERT_TRUE(waitForRealFocus(field));
                keys.press(WXK_RETURN);
                EXPECT_EQ(requests(), std::vector<std::string>{delay ? "setDelay(123)" : "setExpectedBytes(123)"});
                EXPECT_FALSE(shell->allBytesCheck->GetValue());
            }
        }
    }
}

// The selection a middle click pastes may be one made in this program itself, here in
// the bit-rate box: the field asks for it as it asks another program.
TEST_F(KeyFilterTest, AMiddleClickChecksASelectionMadeInTheProgramToo)
{
    struct Case
    {
        const char* selected;
        const char* before;
        const char* after;
        int rings;
    };
    const Case cases[] = {{"12 34", "123", "123", 1}, {"0123", "", "0123", 0}};
    BellWatch bells;
    ASSERT_TRUE(bells.watching()) << "the X server reports no bells";
    wxUIActionSimulator mouse;
    wxTextCtrl* const delay = shell->delayText;
    model.clearRequests();
    int place = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        delay->ChangeValue(c.before);
        shell->bitrateCombo->SetFocus();
        ASSERT_TRUE(waitForRealFocus(shell->bitrateCombo));
        shell->bitrateCombo->ChangeValue(c.selected);
        shell->bitrateCombo->SelectAll();
        drainEvents();
        const int ringsBefore = bells.rings();
        // Each click beside the one before, so that the two are no double click.
        const wxRect area = delay->GetScreenRect();
        mouse.MouseMove(area.GetPosition() + wxPoint(area.GetWidth() * place / 4, area.GetHeight() / 2));
        place += 2;
        drainEvents();
        mouse.MouseClick(wxMOUSE_BTN_MIDDLE);
        if (c.rings == 0)
            waitUntil([&] { return delay->GetValue() == c.after; }, "the field shows the text taken");
        drainEvents();
        EXPECT_EQ(delay->GetValue(), c.after);
        EXPECT_EQ(bells.rings() - ringsBefore, c.rings);
        EXPECT_EQ(text(shell->bitrateCombo), c.selected);
    }
    EXPECT_TRUE(requests().empty());
}

// The emoji chooser (Ctrl+. or Ctrl+;) offers no digits: it does not open over these
// fields, and the keys typed next go into the field.
TEST_F(KeyFilterTest, TheEmojiChooserDoesNotOpenOverTheFields)
{
    for (wxTextCtrl* field : {shell->expectedText, shell->delayText}) {
        for (int key : {'.', ';'}) {
            SCOPED_TRACE(std::string(field == shell->delayText ? "Delay" : "Expected") + ", Ctrl+" +
                         static_cast<char>(key));
            click(shell->allBytesCheck, false);
            focus(field, "");
            ASSERT_TRUE(waitForRealFocus(field));
            keys.press(key, wxMOD_CONTROL);
            drainEvents();
            EXPECT_EQ(gtkOpenPopup(), nullptr);
            EXPECT_TRUE(gtkFocusIsIn(field));
            keys.press('7');
            EXPECT_EQ(field->GetValue(), "7");
        }
    }
}

TEST_F(KeyFilterTest, EnterTypedInTheThreeFieldsCommitsThem)
{
    model.publish = true;
    shell->bitrateCombo->SetFocus();
    shell->bitrateCombo->SelectAll();
    ASSERT_TRUE(waitForFocus(shell->bitrateCombo));
    keys.type("250");
    keys.press(WXK_RETURN);
    EXPECT_EQ(model.count("setBitrate"), 1);
    EXPECT_EQ(shell->bitrateKhz, 250);

    focus(shell->expectedText, "");
    keys.type("7");
    keys.press(WXK_RETURN);
    focus(shell->delayText, "");
    keys.type("15");
    keys.press(WXK_RETURN);
    const auto& seen = requests();
    EXPECT_NE(std::find(seen.begin(), seen.end(), "setExpectedBytes(7)"), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "setDelay(15)"), seen.end());
}

} // namespace
} // namespace korvex_test
