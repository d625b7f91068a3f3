// Typing, deleting, mode and column switches, and the read-only matrix.

#include "hex_edit_fixture.hpp"

#include <functional>

namespace {

// Short modifier names keep the case tables to one line a case.
constexpr int S = wxMOD_SHIFT;
constexpr int C = wxMOD_CONTROL;
constexpr int A = wxMOD_ALT;

struct TypingCase
{
    const char* what;
    std::string data;
    int caret;
    // overwrite is 1 for overwrite mode and 0 for insert; column is 0 for hex and 1 for ASCII;
    // pending is the expected half-typed nibble, or 0.
    int overwrite;
    int column;
    int selFirst, selLast; // -1: no selection
    std::vector<KeyPress> keys;
    std::string expected;
    int caretAfter;
    int changes;
    char pending;
};

} // namespace

// Reading a row: "insert mode, first digit" starts from 01 02 03 with the caret at 2. Typing '4'
// inserts a 00 byte, holds '4' pending, keeps the caret at 2 and sends one change event. In the
// next row '1' completes 0x41, moves the caret to 3 and sends a second change event. Over the
// selection 1..2 both modes replace the two bytes with a single byte.
TEST_F(HexEditTest, TypingTable)
{
    const std::string b123 = bytes({1, 2, 3});
    const std::string b1234 = bytes({1, 2, 3, 4});
    const TypingCase cases[] = {
        {"insert mode, first digit", b123, 2, 0, 0, -1, -1, {{'4', 0}}, bytes({1, 2, 0, 3}), 2, 1, '4'},
        {"insert mode, both digits", b123, 2, 0, 0, -1, -1, {{'4', 0}, {'1', 0}}, bytes({1, 2, 0x41, 3}), 3, 2, 0},
        {"overwrite at the length appends", b123, 3, 1, 0, -1, -1, {{'f', 0}, {'F', 0}}, bytes({1, 2, 3, 0xFF}), 4, 2, 0},
        {"overwrite replaces the byte", b123, 1, 1, 0, -1, -1, {{'a', 0}, {'b', 0}}, bytes({1, 0xAB, 3}), 2, 2, 0},
        {"overwrite over a selection", b1234, 2, 1, 0, 1, 2, {{'7', 0}, {'7', 0}}, bytes({1, 0x77, 4}), 2, 2, 0},
        {"insert over a selection", b1234, 2, 0, 0, 1, 2, {{'7', 0}, {'7', 0}}, bytes({1, 0x77, 4}), 2, 2, 0},
        {"ASCII insert, Shift+a", bytes({1}), 0, 0, 1, -1, -1, {{'A', S}}, bytes({0x41, 1}), 1, 1, 0},
        {"ASCII overwrite at the length", bytes({1}), 1, 1, 1, -1, -1, {{'z', 0}}, bytes({1, 0x7A}), 2, 1, 0},
        {"ASCII overwrite over a selection", b123, 1, 1, 1, 0, 1, {{'q', 0}}, bytes({0x71, 3}), 1, 1, 0},
        {"ASCII insert over a selection", b123, 1, 0, 1, 0, 1, {{'q', 0}}, bytes({0x71, 3}), 1, 1, 0},
        {"Esc after one digit", b123, 1, 0, 0, -1, -1, {{'5', 0}, {WXK_ESCAPE, 0}}, b123, 1, 1, 0},
        {"Esc after one digit over a selection, overwrite", b1234, 2, 1, 0, 1, 2, {{'7', 0}, {WXK_ESCAPE, 0}}, bytes({1, 4}), 1, 1, 0},
        {"Esc after one digit over a selection, insert", b1234, 2, 0, 0, 1, 2, {{'7', 0}, {WXK_ESCAPE, 0}}, bytes({1, 4}), 1, 1, 0},
        {"Back after one digit", b123, 1, 0, 0, -1, -1, {{'5', 0}, {WXK_BACK, 0}}, b123, 1, 2, 0},
        {"Delete after one digit, insert mode", b123, 1, 0, 0, -1, -1, {{'5', 0}, {WXK_DELETE, 0}}, bytes({1, 3}), 1, 2, 0},
        {"Back at offset 0 still notifies", bytes({1, 2}), 0, 0, 0, -1, -1, {{WXK_BACK, 0}}, bytes({1, 2}), 0, 1, 0},
        {"Back erases before the caret", b123, 2, 0, 0, -1, -1, {{WXK_BACK, 0}}, bytes({1, 3}), 1, 1, 0},
        {"Delete erases at the caret", b123, 1, 1, 0, -1, -1, {{WXK_DELETE, 0}}, bytes({1, 3}), 1, 1, 0},
        {"Delete at the length", b123, 3, 0, 0, -1, -1, {{WXK_DELETE, 0}}, b123, 3, 1, 0},
        {"Delete a selection", b1234, 2, 1, 0, 1, 2, {{WXK_DELETE, 0}}, bytes({1, 4}), 1, 1, 0},
        {"Back over a selection", b1234, 2, 0, 0, 1, 2, {{WXK_BACK, 0}}, bytes({1, 4}), 1, 1, 0},
        {"Alt+1 and Ctrl+1, hex", b123, 1, 0, 0, -1, -1, {{'1', A}, {'1', C}}, b123, 1, 0, 0},
        {"Alt+1 and Ctrl+1, ASCII", b123, 1, 0, 1, -1, -1, {{'1', A}, {'1', C}}, b123, 1, 0, 0},
        {"not a hex digit, blank, Enter", b123, 1, 0, 0, -1, -1, {{'g', 0}, {' ', 0}, {WXK_RETURN, 0}}, b123, 1, 0, 0},
        {"ASCII ignores control characters", b123, 1, 0, 1, -1, -1, {{WXK_RETURN, 0}, {WXK_F2, 0}}, b123, 1, 0, 0},
        {"Insert switches to overwrite", bytes({1, 2}), 0, 0, 0, -1, -1, {{WXK_INSERT, 0}, {'a', 0}, {'b', 0}}, bytes({0xAB, 2}), 1, 2, 0},
        {"Insert drops a half-typed byte", b123, 1, 0, 0, -1, -1, {{'5', 0}, {WXK_INSERT, 0}}, b123, 1, 1, 0},
        {"Ctrl+Tab to ASCII, then type", bytes({1}), 0, 0, 0, -1, -1, {{WXK_TAB, C}, {'A', 0}}, bytes({0x41, 1}), 1, 1, 0},
        {"Ctrl+Right, Ctrl+Left back to hex", bytes({1}), 0, 0, 0, -1, -1, {{WXK_RIGHT, C}, {WXK_LEFT, C}, {'c', 0}}, bytes({0, 1}), 0, 1, 'C'},
        {"column switch drops a half-typed byte", b123, 1, 0, 0, -1, -1, {{'5', 0}, {WXK_RIGHT, C}}, b123, 1, 1, 0},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.what);
        // setData resets the change count, the caret, the selection and any pending nibble, so
        // each case starts clean.
        setData(c.data, c.caret);
        edit->m_overwrite = c.overwrite;
        edit->m_activeColumn = c.column;
        // A negative selFirst means the case runs without a selection.
        if (c.selFirst >= 0)
            select(c.selFirst, c.selLast);
        for (const KeyPress& press : c.keys)
            key(press.code, press.modifiers);
        EXPECT_EQ(hexText(edit->m_data), hexText(c.expected));
        EXPECT_EQ(edit->m_caretPos, c.caretAfter);
        EXPECT_EQ(changes, c.changes) << "change events";
        EXPECT_EQ(edit->m_pendingNibble, c.pending);
        // No case leaves a selection, whether it typed, deleted or switched columns.
        EXPECT_FALSE(edit->m_hasSelection);
    }
}

// The byte a digit typed over a selection stands in goes with the digit, in either
// mode, whatever drops it: no byte the user did not type stays in the data.
TEST_F(HexEditTest, DroppingADigitTypedOverASelectionLeavesNoUntypedByte)
{
    struct Case
    {
        const char* what;
        std::function<void()> drop;
        std::string expected;
        int caretAfter;
        bool selectedAll;
    };
    // Every drop follows a '7' typed over bytes 1..2, which left 01 00 04. Delete removes both the
    // 00 and the following 04, leaving 01. The paste replaces the 00 with AA and moves the caret
    // to 2. Only Ctrl+A ends with a selection.
    const Case cases[] = {
        {"Esc", [this] { key(WXK_ESCAPE); }, "01 04", 1, false},
        {"Back", [this] { key(WXK_BACK); }, "01 04", 1, false},
        {"Delete also erases the byte after it", [this] { key(WXK_DELETE); }, "01", 1, false},
        {"Left", [this] { key(WXK_LEFT); }, "01 04", 0, false},
        {"Insert", [this] { key(WXK_INSERT); }, "01 04", 1, false},
        {"Ctrl+Right to the ASCII column", [this] { key(WXK_RIGHT, C); }, "01 04", 1, false},
        {"Ctrl+A", [this] { key(1, C); }, "01 04", 1, true},
        {"a click on 01", [this] { mouse(edit->m_dataArea, wxEVT_LEFT_DOWN, {edit->m_cellX[0] + 1, 1}, true); },
         "01 04", 0, false},
        {"a paste takes its place", [this] { putClipboardText("AA"); key(22, C); }, "01 AA 04", 2, false},
        {"the owner's protocol", [this] { edit->DiscardPendingNibble(); }, "01 04", 1, false},
    };
    // Both modes must give the same result: the untyped byte goes whatever the mode.
    for (int overwrite : {1, 0}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (overwrite ? ", overwrite" : ", insert"));
            setData(bytes({1, 2, 3, 4}), 2);
            edit->m_overwrite = overwrite;
            edit->m_activeColumn = 0;
            select(1, 2);
            key('7');
            // ASSERT stops this case if the setup is already wrong, since every expected value
            // depends on it.
            ASSERT_EQ(hexText(edit->m_data), "01 00 04") << "the digit's byte takes the selection's place";
            c.drop();
            EXPECT_EQ(hexText(edit->m_data), c.expected);
            EXPECT_EQ(edit->m_caretPos, c.caretAfter);
            EXPECT_EQ(edit->m_pendingNibble, 0);
            EXPECT_EQ(edit->m_hasSelection, c.selectedAll);
        }
    }
}

// The keys as a user presses them in an empty editor.
TEST_F(HexEditTest, EscAfterADigitTypedOverASelectionGivesTheDataWithoutIt)
{
    // Both modes start from the same typed data, 01 02 03 04, typed in insert mode. Pressing
    // Insert switches to overwrite only for the first pass.
    for (bool overwrite : {true, false}) {
        SCOPED_TRACE(overwrite ? "overwrite" : "insert");
        setData("");
        edit->m_overwrite = 0;
        type("01020304");
        if (overwrite)
            key(WXK_INSERT);
        key(WXK_HOME, C);
        key(WXK_RIGHT);
        key(WXK_RIGHT, S);
        // The asserts record that one Shift+Right covers 02 03 in overwrite but only 02 in insert;
        // the second Shift+Right widens the insert case to 02 03.
        ASSERT_TRUE(edit->m_hasSelection);
        ASSERT_EQ(hexText(edit->m_data.substr(edit->m_selStart, edit->m_selEnd - edit->m_selStart + 1)),
                  overwrite ? "02 03" : "02");
        if (!overwrite)
            key(WXK_RIGHT, S);
        ASSERT_EQ(hexText(edit->m_data.substr(edit->m_selStart, edit->m_selEnd - edit->m_selStart + 1)), "02 03");
        key('7');
        // key returns false here: the editor consumed Esc because it had a half-typed byte to
        // drop.
        EXPECT_FALSE(key(WXK_ESCAPE)) << "Esc drops the half-typed byte";
        EXPECT_EQ(hexText(edit->m_data), "01 04");
        EXPECT_EQ(edit->m_caretPos, 1);
        // With nothing pending, the editor skips the second Esc, so it would reach a dialog.
        EXPECT_TRUE(key(WXK_ESCAPE)) << "nothing left to drop: Esc goes on";
        EXPECT_EQ(hexText(edit->m_data), "01 04");
    }
}

TEST_F(HexEditTest, EscIsSkippedUnlessItDropsAHalfTypedByte)
{
    setData(bytes({1, 2}), 1);
    // Esc with nothing pending is skipped, the one after the digit '5' is consumed, and the one
    // after that is skipped again.
    EXPECT_TRUE(key(WXK_ESCAPE));
    key('5');
    EXPECT_FALSE(key(WXK_ESCAPE));
    EXPECT_TRUE(key(WXK_ESCAPE));
    // Tab and Shift+Tab are skipped so that focus traversal still works.
    EXPECT_TRUE(key(WXK_TAB));
    EXPECT_TRUE(key(WXK_TAB, S));
    EXPECT_TRUE(key('x', A)) << "Alt combinations are passed on";
}

// On GTK a key the focused editor consumes never reaches the frame's menu shortcuts
// or the buttons' mnemonics: what the editor does not use is passed on.
TEST_F(HexEditTest, KeysTheEditorDoesNotUseArePassedOn)
{
    struct Case
    {
        const char* what;
        KeyPress press;
        bool skipped;
    };
    // The control characters are what GTK delivers for Ctrl with a letter.
    const Case cases[] = {
        {"Ctrl+Q", {17, C}, true},
        {"Ctrl+D", {4, C}, true},
        {"Ctrl+O", {15, C}, true},
        {"Ctrl+1", {'1', C}, true},
        {"Ctrl+Up", {WXK_UP, C}, true},
        {"Ctrl+Shift+Left", {WXK_LEFT, C | S}, true},
        {"Ctrl+Enter", {WXK_RETURN, C}, true},
        {"F1", {WXK_F1, 0}, true},
        {"F2", {WXK_F2, 0}, true},
        {"F3", {WXK_F3, 0}, true},
        {"Shift+F10", {WXK_F10, S}, true},
        {"Alt+F", {'f', A}, true},
        {"Alt+S", {'s', A}, true},
        {"Alt+Ctrl+A", {1, A | C}, true},
        {"Alt+Left", {WXK_LEFT, A}, true},
        {"Enter while editable", {WXK_RETURN, 0}, false},
        {"keypad Enter while editable", {WXK_NUMPAD_ENTER, 0}, false},
        {"not a hex digit", {'g', 0}, false},
        {"blank", {' ', 0}, false},
        {"control character", {17, 0}, false},
        {"Ctrl+A, its own", {1, C}, false},
        {"Ctrl+C, its own", {3, C}, false},
        {"Ctrl+Insert, its own", {WXK_INSERT, C}, false},
        {"Ctrl+Tab, its own", {WXK_TAB, C}, false},
        {"Ctrl+Right, its own", {WXK_RIGHT, C}, false},
        {"Ctrl+Home, its own", {WXK_HOME, C}, false},
        {"Ctrl+Page Down, its own", {WXK_PAGEDOWN, C}, false},
    };
    // Each case also checks that no key, skipped or consumed, changed the data, sent an event or
    // left a nibble pending.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setData(bytes({1, 2, 3}), 1);
        EXPECT_EQ(key(c.press.code, c.press.modifiers), c.skipped);
        EXPECT_EQ(hexText(edit->m_data), "01 02 03");
        EXPECT_EQ(changes, 0);
        EXPECT_EQ(edit->m_pendingNibble, 0);
    }
}

TEST_F(HexEditTest, SelectAllAfterAHalfTypedByte)
{
    setData(bytes({1, 2, 3, 4}), 2);
    // Typing '3' begins a half-typed byte at the caret; Ctrl+A then drops it before selecting.
    key('3');
    key(1, C); // Ctrl+A as GTK delivers it
    EXPECT_EQ(hexText(edit->m_data), "01 02 03 04");
    EXPECT_TRUE(edit->m_hasSelection);
    EXPECT_EQ(edit->m_selStart, 0);
    EXPECT_EQ(edit->m_selEnd, 3);
    // The whole data, 0 to 3, is selected and the caret ends on the last byte.
    EXPECT_EQ(edit->m_caretPos, 3);
    setData("");
    // With empty data there is nothing to select and the caret stays at 0.
    key('a', C);
    EXPECT_FALSE(edit->m_hasSelection) << "nothing to select";
    EXPECT_EQ(edit->m_caretPos, 0);
}

// In read-only mode editing keys are consumed but change nothing, navigation keys still move the
// caret and selection, and Ctrl+C copies the selected bytes. Keys the editor has no use for are
// skipped.
TEST_F(HexEditTest, ReadOnlyMatrix)
{
    struct Case
    {
        const char* what;
        int column;
        KeyPress press;
        bool skipped;
        int caret;
        bool has;
        int first, last;
        int columnAfter;
    };
    // Each case starts with bytes 01 02 03 04, bytes 1 to 2 selected, caret 2.
    const Case cases[] = {
        {"hex digit", 0, {'5', 0}, false, 2, true, 1, 2, 0},
        {"ASCII character", 1, {'a', 0}, false, 2, true, 1, 2, 1},
        {"Back", 0, {WXK_BACK, 0}, false, 2, true, 1, 2, 0},
        {"Delete", 0, {WXK_DELETE, 0}, false, 2, true, 1, 2, 0},
        {"Insert", 0, {WXK_INSERT, 0}, false, 2, true, 1, 2, 0},
        {"Ctrl+X", 0, {24, C}, false, 2, true, 1, 2, 0},
        {"Shift+Delete", 0, {WXK_DELETE, S}, false, 2, true, 1, 2, 0},
        {"Ctrl+V", 0, {22, C}, false, 2, true, 1, 2, 0},
        {"Shift+Insert", 0, {WXK_INSERT, S}, false, 2, true, 1, 2, 0},
        {"Right", 0, {WXK_RIGHT, 0}, false, 3, false, 0, 0, 0},
        {"Shift+Right", 0, {WXK_RIGHT, S}, false, 3, true, 1, 3, 0},
        {"Ctrl+A", 0, {1, C}, false, 3, true, 0, 3, 0},
        {"Ctrl+C", 0, {3, C}, false, 2, true, 1, 2, 0},
        {"Ctrl+Tab", 0, {WXK_TAB, C}, false, 2, true, 1, 2, 1},
        {"Esc", 0, {WXK_ESCAPE, 0}, true, 2, true, 1, 2, 0},
        {"Tab", 0, {WXK_TAB, 0}, true, 2, true, 1, 2, 0},
        {"Shift+Tab", 0, {WXK_TAB, S}, true, 2, true, 1, 2, 0},
        {"Enter presses the dialog's default button", 0, {WXK_RETURN, 0}, true, 2, true, 1, 2, 0},
        {"keypad Enter", 1, {WXK_NUMPAD_ENTER, 0}, true, 2, true, 1, 2, 1},
        {"Alt+O reaches a mnemonic", 0, {'o', A}, true, 2, true, 1, 2, 0},
        {"Alt+I in the ASCII column", 1, {'i', A}, true, 2, true, 1, 2, 1},
        {"F1", 0, {WXK_F1, 0}, true, 2, true, 1, 2, 0},
        {"Ctrl+Q", 0, {17, C}, true, 2, true, 1, 2, 0},
        {"blank", 1, {' ', 0}, false, 2, true, 1, 2, 1},
    };
    edit->SetReadOnly(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The clipboard is refilled before each case, so only a copy can change what is read back
        // at the end.
        putClipboardText("AA BB");
        setData(bytes({1, 2, 3, 4}), 2);
        edit->m_activeColumn = c.column;
        select(1, 2);
        EXPECT_EQ(key(c.press.code, c.press.modifiers), c.skipped);
        EXPECT_EQ(hexText(edit->m_data), "01 02 03 04");
        EXPECT_EQ(changes, 0);
        // Read-only stays in overwrite mode; even the Insert key does not switch it.
        EXPECT_EQ(edit->m_overwrite, 1);
        EXPECT_EQ(edit->m_caretPos, c.caret);
        EXPECT_EQ(edit->m_hasSelection, c.has);
        // selStart and selEnd are compared only when a selection is both expected and present,
        // since without one their values are not checked.
        if (c.has && edit->m_hasSelection) {
            EXPECT_EQ(edit->m_selStart, c.first);
            EXPECT_EQ(edit->m_selEnd, c.last);
        }
        EXPECT_EQ(edit->m_activeColumn, c.columnAfter);
        // Only code 3, Ctrl+C, replaces the clipboard, with the selected bytes 02 03; every other
        // key leaves "AA BB".
        EXPECT_EQ(clipboardText(), std::string(c.press.code == 3 ? "02 03" : "AA BB"));
    }
}
