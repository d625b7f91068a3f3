// Copy, cut and paste through the real clipboard, the error box on malformed text, and
// the round trip.

#include "hex_edit_fixture.hpp"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/msgdlg.h>

#include <random>

namespace {

constexpr int C = wxMOD_CONTROL;
constexpr int S = wxMOD_SHIFT;

// The exact text the error box must show; tests compare the whole message, so any change to the
// wording, the blank lines or the example has to be made here as well.
const char kFormatError[] =
    "Invalid clipboard data format.\n\nClipboard must contain hexadecimal bytes\n"
    "separated by spaces, tabs, or newlines.\n\nexample:  01 02 03 41 42 45";

// Returns count bytes holding first, first + 1 and so on, for example counting(0, 17) gives 00 to
// 10; callers keep the values below 256.
std::string counting(int first, int count)
{
    std::string data;
    for (int i = 0; i < count; ++i)
        data.push_back(static_cast<char>(first + i));
    return data;
}

} // namespace

// Copy writes each byte as two upper-case hex digits with single spaces between them, 16 bytes to
// a line, lines joined by CR LF and nothing after the last one; for 17 bytes that is line0 +
// "\r\n10".
TEST_F(HexEditTest, CopyTexts)
{
    struct Case
    {
        const char* what;
        std::string data;
        int first, last;
        std::string text;
    };
    const std::string line0 = "00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F";
    const std::string line1 = "10 11 12 13 14 15 16 17 18 19 1A 1B 1C 1D 1E 1F";
    const Case cases[] = {
        {"one byte", bytes({0x0A}), 0, 0, "0A"},
        {"16 bytes: one line of 47 characters", counting(0, 16), 0, 15, line0},
        {"17 bytes", counting(0, 17), 0, 16, line0 + "\r\n10"},
        {"32 bytes: two lines, nothing after", counting(0, 32), 0, 31, line0 + "\r\n" + line1},
        {"lines count from the selection start", counting(0, 64), 5, 40,
         "05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 13 14\r\n"
         "15 16 17 18 19 1A 1B 1C 1D 1E 1F 20 21 22 23 24\r\n"
         "25 26 27 28"},
        {"upper case", bytes({0xAB, 0xFF, 0x00}), 0, 2, "AB FF 00"},
    };
    EXPECT_EQ(line0.size(), 47u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A stale "old" is left on the clipboard so that a copy that writes nothing cannot pass by
        // matching an earlier case.
        putClipboardText("old");
        setData(c.data, c.first);
        select(c.first, c.last);
        // 3 is the control code of C.
        key(3, C); // Ctrl+C as GTK delivers it
        EXPECT_EQ(clipboardText(), c.text);
        // Copying keeps the selection and reports no change, so the change counter stays at zero.
        EXPECT_TRUE(edit->m_hasSelection) << "the selection stays";
        EXPECT_EQ(changes, 0);
    }
}

// Ctrl+Insert with no selection neither writes the clipboard nor finishes or drops the digit typed
// just before it.
TEST_F(HexEditTest, CopyWithoutSelectionLeavesClipboardAndHalfTypedByte)
{
    putClipboardText("keep");
    setData(bytes({1, 2}), 1);
    // One hex digit typed at the caret leaves the byte half done, with '4' held in
    // m_pendingNibble.
    key('4');
    key(WXK_INSERT, C);
    EXPECT_EQ(clipboardText(), "keep");
    EXPECT_EQ(edit->m_pendingNibble, '4');
}

// After a paste the caret sits just past the inserted bytes: the first case inserts 6 bytes at
// caret 2, which puts the caret at 8.
TEST_F(HexEditTest, PasteAcceptedTexts)
{
    struct Case
    {
        const char* what;
        std::string text;
        std::string data;
        int caret;
        int overwrite;
        std::string expected;
        int caretAfter;
    };
    const std::string d = bytes({0x00, 0x11, 0x22});
    const Case cases[] = {
        {"the example at caret 2", "01 02 03 41 42 45", d, 2, 0,
         bytes({0x00, 0x11, 0x01, 0x02, 0x03, 0x41, 0x42, 0x45, 0x22}), 8},
        {"either case and any whitespace", "0a0B\n\t0c", d, 0, 0,
         bytes({0x0A, 0x0B, 0x0C, 0x00, 0x11, 0x22}), 3},
        {"pairs without separator", "0102", d, 3, 0, bytes({0x00, 0x11, 0x22, 0x01, 0x02}), 5},
        {"CR LF lines, form feed, vertical tab", "aa\r\nbb\f\vcc  ", d, 1, 0,
         bytes({0x00, 0xAA, 0xBB, 0xCC, 0x11, 0x22}), 4},
        {"overwrite mode inserts", "AA", bytes({0x00, 0x11}), 0, 1, bytes({0xAA, 0x00, 0x11}), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        putClipboardText(c.text);
        setData(c.data, c.caret);
        edit->m_overwrite = c.overwrite;
        // 22 is the control code of V.
        key(22, C); // Ctrl+V as GTK delivers it
        EXPECT_EQ(hexText(edit->m_data), hexText(c.expected));
        EXPECT_EQ(edit->m_caretPos, c.caretAfter);
        // One paste counts as one change, however many bytes it inserts.
        EXPECT_EQ(changes, 1);
    }
}

TEST_F(HexEditTest, PasteRejectsMalformedTextWithAnErrorBox)
{
    // Each text is rejected whole: digits not in pairs, an odd digit count, a 0x prefix, commas,
    // non-hex letters, a non-ASCII character after valid pairs, and a minus sign.
    const char* texts[] = {"0 1", "012", "0x01", "01,02", "zz", "01 02 \xC3\xA9", "-1"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        korvex_test::DialogHook hook;
        // The one expected message box is answered with OK.
        hook.answerNext(wxID_OK);
        putClipboardText(wxString::FromUTF8(text));
        setData(bytes({0x00, 0x11}), 1);
        // Ctrl with the letter 'v' is the second form in which Ctrl+V can arrive, and it must
        // paste just as code 22 does.
        key('v', C);
        ASSERT_EQ(hook.shown.size(), 1u);
        EXPECT_EQ(hook.shown[0].className, "wxMessageDialog");
        EXPECT_EQ(hook.shown[0].message, kFormatError);
        EXPECT_EQ(hook.shown[0].caption, "Error");
        // Only the OK and error-icon bits are checked; the box may carry other style bits as well.
        EXPECT_EQ(hook.shown[0].style & (wxOK | wxICON_ERROR), wxOK | wxICON_ERROR);
        EXPECT_EQ(hexText(edit->m_data), "00 11");
        EXPECT_EQ(changes, 0);
    }
}

TEST_F(HexEditTest, PasteOfEmptyOrBlankTextDoesNothing)
{
    // Text holding only whitespace yields no bytes, so the paste neither inserts anything nor
    // shows an error box.
    for (const char* text : {"", "   \r\n \t "}) {
        korvex_test::DialogHook hook; // any dialog fails the test
        putClipboardText(text);
        setData(bytes({0x00, 0x11}), 1);
        key(WXK_INSERT, S);
        EXPECT_EQ(hexText(edit->m_data), "00 11");
        EXPECT_EQ(edit->m_caretPos, 1);
        EXPECT_EQ(changes, 0);
    }
}

// The selected bytes 11 22 are replaced by the three pasted bytes, and the caret ends at 1 + 3 =
// 4.
TEST_F(HexEditTest, PasteReplacesASelection)
{
    putClipboardText("AA BB CC");
    setData(bytes({0x00, 0x11, 0x22, 0x33}), 2);
    select(1, 2);
    key(22, C);
    EXPECT_EQ(hexText(edit->m_data), "00 AA BB CC 33");
    EXPECT_EQ(edit->m_caretPos, 4);
    EXPECT_FALSE(edit->m_hasSelection);
    EXPECT_EQ(changes, 1);
}

// A paste that puts no bytes in changes nothing: the bytes, the caret, the selection
// and a half-typed digit stay as they were, and no change is reported.
TEST_F(HexEditTest, RefusedPasteChangesNothing)
{
    // Text puts c.text on the clipboard, Busy keeps the clipboard open during the paste, and
    // NoText offers data in a custom format only.
    enum Clipboard
    {
        Text,
        Busy,
        NoText
    };
    struct Case
    {
        const char* what;
        Clipboard clipboard;
        const char* text;
        bool selection; ///< bytes 1 to 2 selected; otherwise a digit typed at the caret
        bool errorBox;
    };
    const Case cases[] = {
        {"text that is not hex byte pairs, over a selection", Text, "nonsense", true, true},
        {"an odd digit count, over a selection", Text, "012", true, true},
        {"empty text, over a selection", Text, "", true, false},
        {"blanks and line breaks, over a selection", Text, " \r\n\t ", true, false},
        {"the clipboard busy, over a selection", Busy, "AA", true, false},
        {"no text on the clipboard, over a selection", NoText, "", true, false},
        {"text that is not hex byte pairs, after a digit", Text, "zz", false, true},
        {"empty text, after a digit", Text, "", false, false},
        {"the clipboard busy, after a digit", Busy, "AA", false, false},
        {"no text on the clipboard, after a digit", NoText, "", false, false},
    };
    // Every case runs once in insert mode and once in overwrite mode.
    for (int overwrite : {0, 1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (overwrite ? ", overwrite" : ", insert"));
            korvex_test::DialogHook hook;
            if (c.errorBox)
                hook.answerNext(wxID_OK);
            if (c.clipboard == NoText) {
                // Data of some other program's own kind, offered in no text format.
                auto* other = new wxCustomDataObject(wxDataFormat("application/x-korvex-other"));
                other->SetData(2, "AA");
                ASSERT_TRUE(wxTheClipboard->Open());
                wxTheClipboard->SetData(other);
                wxTheClipboard->Close();
            } else {
                putClipboardText(c.text);
            }
            setData(bytes({0x00, 0x11, 0x22, 0x33}), 2);
            edit->m_overwrite = overwrite;
            if (c.selection)
                select(1, 2);
            else
                key('7');
            // The bytes are saved after the typed digit, because typing it may already have added
            // a placeholder byte. The counter is reset so that only the paste is counted.
            const std::string data = edit->m_data;
            changes = 0;
            if (c.clipboard == Busy) {
                // The test opens the clipboard itself, so the editor's attempt to open it fails.
                ASSERT_TRUE(wxTheClipboard->Open()); // held open by another part of the program
            }
            key(22, C);
            if (c.clipboard == Busy)
                wxTheClipboard->Close();
            EXPECT_EQ(hook.shown.size(), c.errorBox ? 1u : 0u);
            EXPECT_EQ(hexText(edit->m_data), hexText(data));
            // The caret stays at 2 in every case, including those where a digit is still pending
            // there.
            EXPECT_EQ(edit->m_caretPos, 2);
            EXPECT_EQ(edit->m_hasSelection, c.selection);
            if (c.selection && edit->m_hasSelection) {
                EXPECT_EQ(edit->m_selStart, 1);
                EXPECT_EQ(edit->m_selEnd, 2);
            }
            // A refused paste must keep the half-typed digit, not clear it as a successful paste
            // does.
            EXPECT_EQ(edit->m_pendingNibble, c.selection ? 0 : '7');
            EXPECT_EQ(changes, 0);
        }
    }
}

// The case as a user meets it: bytes typed, the last one selected, a text pasted that
// is not hex.
TEST_F(HexEditTest, RefusedPasteKeepsTheSelectedByte)
{
    korvex_test::DialogHook hook;
    hook.answerNext(wxID_OK);
    // After 55 66 77 is typed the caret is at 3, and Shift+Left selects the last byte, index 2.
    setData("");
    type("556677");
    key(WXK_LEFT, S);
    ASSERT_TRUE(edit->m_hasSelection);
    ASSERT_EQ(edit->m_selStart, 2);
    ASSERT_EQ(edit->m_selEnd, 2);
    putClipboardText("zz");
    changes = 0;
    key(22, C);
    ASSERT_EQ(hook.shown.size(), 1u);
    EXPECT_EQ(hook.shown[0].message, kFormatError);
    EXPECT_EQ(hexText(edit->m_data), "55 66 77");
    EXPECT_TRUE(edit->m_hasSelection);
    EXPECT_EQ(edit->m_selStart, 2);
    EXPECT_EQ(edit->m_selEnd, 2);
    EXPECT_EQ(changes, 0);
    // A paste that works then replaces the selected byte.
    putClipboardText("88");
    // The same selection, still in place, is now replaced by the pasted byte 88.
    key(22, C);
    EXPECT_EQ(hexText(edit->m_data), "55 66 88");
    EXPECT_EQ(changes, 1);
}

// A Cut erases the selection only once the clipboard holds its copy.
TEST_F(HexEditTest, CutLeavesTheBytesWhileTheClipboardIsBusy)
{
    // Ctrl+X (code 24), Shift+Delete and Ctrl+Delete are the three cut keys, and each must behave
    // the same.
    for (const KeyPress press : {KeyPress{24, C}, KeyPress{WXK_DELETE, S}, KeyPress{WXK_DELETE, C}}) {
        SCOPED_TRACE(testing::Message() << "key " << press.code);
        putClipboardText("keep");
        setData(bytes({0x00, 0x11, 0x22, 0x33}), 2);
        select(1, 2);
        // The clipboard is held open here, so the cut cannot store its copy and must leave the
        // bytes in place.
        ASSERT_TRUE(wxTheClipboard->Open()); // held open by another part of the program
        key(press.code, press.modifiers);
        wxTheClipboard->Close();
        EXPECT_EQ(hexText(edit->m_data), "00 11 22 33");
        EXPECT_TRUE(edit->m_hasSelection);
        EXPECT_EQ(edit->m_caretPos, 2);
        EXPECT_EQ(changes, 0);
        EXPECT_EQ(clipboardText(), "keep");
        // Once the clipboard is free the same key cuts.
        key(press.code, press.modifiers);
        EXPECT_EQ(hexText(edit->m_data), "00 33");
        EXPECT_FALSE(edit->m_hasSelection);
        EXPECT_EQ(clipboardText(), "11 22");
        EXPECT_EQ(changes, 1);
    }
}

TEST_F(HexEditTest, PasteReplacesTheHalfTypedBytesPlaceholder)
{
    putClipboardText("01 02 03 41 42 45");
    setData(bytes({1, 2, 3}), 1);
    // The digit at caret 1 inserts a placeholder byte, growing the data from 3 to 4 bytes.
    key('c');
    ASSERT_EQ(edit->m_data.size(), 4u);
    // The paste takes the placeholder's place: 01, then the six pasted bytes, then 02 03, with the
    // caret at 1 + 6 = 7.
    key(22, C);
    EXPECT_EQ(hexText(edit->m_data), "01 01 02 03 41 42 45 02 03");
    EXPECT_EQ(edit->m_caretPos, 7);
    EXPECT_EQ(edit->m_pendingNibble, 0);
    EXPECT_EQ(changes, 2) << "the digit and the paste";
}

TEST_F(HexEditTest, CutTable)
{
    struct Case
    {
        const char* what;
        KeyPress press;
        bool selection;
        std::string clipboard;
        std::string data;
        int caret;
        int changes;
    };
    // A cut leaves the caret at the selection start, 1. Shift+Delete with no selection leaves the
    // clipboard, the bytes and caret 2 untouched.
    const Case cases[] = {
        {"Shift+Delete with a selection", {WXK_DELETE, S}, true, "11 22", "00 33", 1, 1},
        {"Ctrl+X with a selection", {24, C}, true, "11 22", "00 33", 1, 1},
        {"Ctrl+Delete with a selection", {WXK_DELETE, C}, true, "11 22", "00 33", 1, 1},
        {"Shift+Delete without a selection", {WXK_DELETE, S}, false, "keep", "00 11 22 33", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        putClipboardText("keep");
        setData(bytes({0x00, 0x11, 0x22, 0x33}), 2);
        if (c.selection)
            select(1, 2);
        key(c.press.code, c.press.modifiers);
        EXPECT_EQ(clipboardText(), c.clipboard);
        EXPECT_EQ(hexText(edit->m_data), c.data);
        EXPECT_EQ(edit->m_caretPos, c.caret);
        // In every row, including the one with no cut, no selection remains afterwards.
        EXPECT_FALSE(edit->m_hasSelection);
        EXPECT_EQ(changes, c.changes);
    }
}

TEST_F(HexEditTest, CopyThenPasteGivesTheSameBytesBack)
{
    // A fixed seed gives the same random bytes on every run.
    std::mt19937 random(20261215);
    // The lengths sit on both sides of a 16-byte line, and 4099 spans many lines, some 4096 bytes
    // in and one partial line at the end.
    for (int length : {1, 15, 16, 17, 4099}) {
        SCOPED_TRACE(testing::Message() << "length " << length);
        std::string data(static_cast<std::size_t>(length), '\0');
        for (char& b : data)
            b = static_cast<char>(random() & 0xFF);
        setData(data);
        // Ctrl+A selects everything and Ctrl+Insert copies it. The data is then emptied, and
        // Shift+Insert pastes the copy back at caret 0.
        key('a', C);
        key(WXK_INSERT, C);
        setData("");
        key(WXK_INSERT, S);
        EXPECT_TRUE(edit->m_data == data);
        // The caret ends just past the pasted bytes, which is the end of the data.
        EXPECT_EQ(edit->m_caretPos, length);
    }
}
