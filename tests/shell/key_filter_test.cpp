// The numeric fields' key filter with real key strokes, and its paste check.

#include "bell_watch.hpp"
#include "clipboard_owner.hpp"
#include "gtk_focus.hpp"
#include "gui_waits.hpp"
#include "shell_fixture.hpp"
#include "simulated_keys.hpp"

#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include <algorithm>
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
