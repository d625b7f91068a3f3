// Memory running out in an editing command: each of the command's allocations of the
// bytes fails in turn until the command goes through. After each failure the bytes,
// the length, the caret, the selection, the half-typed digit, the mode and the
// clipboard are exactly as before the command, and no change is reported; the
// shortage itself goes on to the program's last-line handler.

#include "hex_edit_fixture.hpp"

#include "support/failing_allocations.hpp"

#include <new>

namespace {

/// Bytes in the editor, held without spare room, so that any growth copies them.
constexpr std::size_t kDataBytes = std::size_t(1) << 20;
/// Allocations this large are counted and failed: the copies of the bytes, not the
/// toolkit's small ones.
constexpr std::size_t kCountedBytes = kDataBytes / 4;
/// Selected for Cut and Delete: copying it is a counted allocation.
constexpr int kBigSelection = static_cast<int>(kDataBytes / 2);
/// Far more allocations than any command makes.
constexpr std::size_t kMostAllocations = 100;
constexpr int kAppend = -1; ///< the caret at the length
constexpr int kNone = -1;   ///< no selection
constexpr int kHex = 0;
constexpr int kAscii = 1;
constexpr int kCaret = 1000;

struct Case
{
    const char* name;
    int column;
    int overwrite;
    int caret;
    int selFirst, selLast;
    const char* typedBefore; ///< a half-typed digit
    const char* clipboard;
    KeyPress command;
    bool allocates;
};

struct EditorState
{
    std::string data;
    int caret = 0;
    bool hasSelection = false;
    int selStart = 0, selEnd = 0;
    char pendingNibble = 0;
    int overwrite = 0;
    int column = 0;
    std::string clipboard;
};

class HexEditMemoryTest : public HexEditTest
{
protected:
    void TearDown() override
    {
        korvex_test::allowAllAllocations();
        HexEditTest::TearDown();
    }

    void prepare(const Case& c)
    {
        std::string data(kDataBytes, '\0');
        for (std::size_t i = 0; i < data.size(); ++i)
            data[i] = static_cast<char>(i * 7 % 251);
        std::string().swap(edit->m_data);
        setData(data, c.caret == kAppend ? static_cast<int>(data.size()) : c.caret);
        edit->m_overwrite = c.overwrite;
        edit->m_activeColumn = c.column;
        type(c.typedBefore);
        if (c.selFirst != kNone)
            select(c.selFirst, c.selLast);
        putClipboardText(c.clipboard);
        edit->m_data.shrink_to_fit();
        ASSERT_EQ(edit->m_data.capacity(), edit->m_data.size());
        changes = 0;
    }

    EditorState state() const
    {
        EditorState s;
        s.data = edit->m_data;
        s.caret = edit->m_caretPos;
        s.hasSelection = edit->m_hasSelection;
        s.selStart = edit->m_selStart;
        s.selEnd = edit->m_selEnd;
        s.pendingNibble = edit->m_pendingNibble;
        s.overwrite = edit->m_overwrite;
        s.column = edit->m_activeColumn;
        s.clipboard = clipboardText();
        return s;
    }

    void expectUnchanged(const EditorState& before) const
    {
        EXPECT_EQ(edit->m_data.size(), before.data.size());
        EXPECT_TRUE(edit->m_data == before.data) << "the bytes";
        EXPECT_EQ(edit->m_caretPos, before.caret);
        EXPECT_EQ(edit->m_hasSelection, before.hasSelection);
        if (before.hasSelection) {
            EXPECT_EQ(edit->m_selStart, before.selStart);
            EXPECT_EQ(edit->m_selEnd, before.selEnd);
        }
        EXPECT_EQ(edit->m_pendingNibble, before.pendingNibble);
        EXPECT_EQ(edit->m_overwrite, before.overwrite);
        EXPECT_EQ(edit->m_activeColumn, before.column);
        EXPECT_EQ(clipboardText(), before.clipboard) << "the clipboard keeps its text and is closed";
        EXPECT_EQ(changes, 0) << "nothing changed, nothing reported";
    }
};

} // namespace

TEST_F(HexEditMemoryTest, EveryFailingAllocationOfAnEditLeavesTheEditorAsItWas)
{
    const int lastOfBig = kCaret + kBigSelection - 1;
    const Case cases[] = {
        {"hex digit, insert mode", kHex, 0, kCaret, kNone, kNone, "", "77", {'a', 0}, true},
        {"second hex digit at the append position, overwrite mode", kHex, 1, kAppend, kNone, kNone, "4", "77", {'1', 0}, true},
        {"ASCII character, insert mode", kAscii, 0, kCaret, kNone, kNone, "", "77", {'x', 0}, true},
        {"ASCII character at the append position, overwrite mode", kAscii, 1, kAppend, kNone, kNone, "", "77", {'x', 0}, true},
        {"Paste, insert mode", kHex, 0, kCaret, kNone, kNone, "", "5A 5B", {'v', wxMOD_CONTROL}, true},
        {"Paste over a selection", kHex, 0, kCaret, kCaret, kCaret + 1, "", "5A 5B 5C", {'v', wxMOD_CONTROL}, true},
        {"Paste over a half-typed byte, insert mode", kHex, 0, kCaret, kNone, kNone, "4", "5A 5B", {'v', wxMOD_CONTROL}, true},
        {"Paste over a half-typed byte, overwrite mode", kHex, 1, kCaret, kNone, kNone, "4", "5A", {'v', wxMOD_CONTROL}, true},
        {"Cut", kHex, 0, kCaret, kCaret, lastOfBig, "", "77", {'x', wxMOD_CONTROL}, true},
        {"Delete of a selection", kHex, 0, kCaret, kCaret, lastOfBig, "", "77", {WXK_DELETE, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t failures = 0;
        for (std::size_t allowed = 0; allowed < kMostAllocations; ++allowed) {
            SCOPED_TRACE(testing::Message() << "allocation " << allowed << " fails");
            prepare(c);
            const EditorState before = state();
            const std::size_t refused = korvex_test::refusedAllocations();
            bool shortage = false;
            korvex_test::failAllocationAfter(allowed, kCountedBytes);
            try {
                key(c.command.code, c.command.modifiers);
            } catch (const std::bad_alloc&) {
                shortage = true;
            }
            korvex_test::allowAllAllocations();
            if (korvex_test::refusedAllocations() == refused) {
                EXPECT_FALSE(shortage);
                EXPECT_EQ(changes, 1) << "the command went through";
                break;
            }
            ++failures;
            EXPECT_TRUE(shortage) << "the shortage reaches the program's handler";
            expectUnchanged(before);
        }
        EXPECT_EQ(failures > 0, c.allocates);
    }
}
