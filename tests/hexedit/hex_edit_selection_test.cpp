// Hit testing, clicks, dragging, ExtendSelection, keeping the caret in view, and the
// navigation keys over mode x selection.

#include "hex_edit_fixture.hpp"

#include "gui_waits.hpp"

namespace {

// One step of a selection being made: a key, or the left button on a hex cell of a
// visible row of the data area, or on the header above a cell.
struct SelectionStep
{
    // Key sends one key press. Press, Motion and Release each send a single left-button event to
    // the data area. Click and ShiftClick send a down and up pair at the same point, the latter
    // with Shift held. HeaderShiftClick sends that Shift pair to the header.
    enum Kind
    {
        Key,
        Press,
        Motion,
        Release,
        Click,
        ShiftClick,
        HeaderShiftClick
    } kind;
    int code;   ///< Key: the key code; otherwise the cell (byte index in the row)
    int detail; ///< Key: the modifiers; otherwise the visible row
};

// Rows default to 0, the top visible row. A header step carries no row, since the header has only
// one.
SelectionStep keyStep(int code, int modifiers = 0) { return {SelectionStep::Key, code, modifiers}; }
SelectionStep press(int cell, int row = 0) { return {SelectionStep::Press, cell, row}; }
SelectionStep moveTo(int cell, int row = 0) { return {SelectionStep::Motion, cell, row}; }
SelectionStep release(int cell, int row = 0) { return {SelectionStep::Release, cell, row}; }
SelectionStep click(int cell, int row = 0) { return {SelectionStep::Click, cell, row}; }
SelectionStep shiftClick(int cell, int row = 0) { return {SelectionStep::ShiftClick, cell, row}; }
SelectionStep headerShiftClick(int cell) { return {SelectionStep::HeaderShiftClick, cell, 0}; }

// The editor is driven through mouse(), key() and direct writes to its members, and its state is
// read back from m_caretPos, m_selStart, m_selEnd and the flags.
class HexEditSelectionTest : public HexEditTest
{
protected:
    // No data is loaded here; each test that needs bytes calls setData with its own length and
    // caret.
    void SetUp() override
    {
        HexEditTest::SetUp();
        g = measureGeometry(edit, 5);
    }

    // The range is compared only when both the expected and the actual flag are set, so a wrong
    // flag gives one failure instead of extra ones. first and last are inclusive byte indices, and
    // the caret is checked in every case.
    void expectSelection(bool has, int first, int last, int caret)
    {
        EXPECT_EQ(edit->m_hasSelection, has);
        if (has && edit->m_hasSelection) {
            EXPECT_EQ(edit->m_selStart, first);
            EXPECT_EQ(edit->m_selEnd, last);
        }
        EXPECT_EQ(edit->m_caretPos, caret);
    }

    // The view start is in scroll units, which for y are rows here. visibleRows drops a partly
    // shown last row through integer division: a client height of 205 with rowHeight 20 gives 10.
    int topRow() const { return edit->m_dataArea->GetViewStart().y; }
    int visibleRows() const { return edit->m_dataArea->GetClientSize().y / g.rowHeight; }

    // Key steps go to key() and return at once. Pointer steps aim one pixel right of the cell's
    // left edge, at mid height of the given visible row, so a click falls in the cell's left part;
    // in insert mode that is the point before its byte.
    void run(const SelectionStep& step)
    {
        if (step.kind == SelectionStep::Key) {
            key(step.code, step.detail);
            return;
        }
        const wxPoint onCell(g.cellX[step.code] + 1, step.detail * g.rowHeight + g.rowHeight / 2);
        switch (step.kind) {
        case SelectionStep::Press: mouse(edit->m_dataArea, wxEVT_LEFT_DOWN, onCell, true); break;
        case SelectionStep::Motion: mouse(edit->m_dataArea, wxEVT_MOTION, onCell, true); break;
        case SelectionStep::Release: mouse(edit->m_dataArea, wxEVT_LEFT_UP, onCell, false); break;
        case SelectionStep::Click:
        case SelectionStep::ShiftClick: {
            const bool shift = step.kind == SelectionStep::ShiftClick;
            mouse(edit->m_dataArea, wxEVT_LEFT_DOWN, onCell, true, shift);
            mouse(edit->m_dataArea, wxEVT_LEFT_UP, onCell, false, shift);
            break;
        }
        case SelectionStep::HeaderShiftClick: {
            // Adding labelOffset[cell] puts the click on the printed digit, not on the cell's left
            // edge.
            const wxPoint onDigit(g.cellX[step.code] + g.labelOffset[step.code] + 1, g.rowHeight / 2);
            mouse(edit->m_header, wxEVT_LEFT_DOWN, onDigit, true, true);
            mouse(edit->m_header, wxEVT_LEFT_UP, onDigit, false, true);
            break;
        }
        // Never reached, since Key returns above; listing it makes the switch name every kind.
        case SelectionStep::Key: break;
        }
    }

    /// The selected bytes as "01 02 0A"; empty without a selection.
    std::string selectedBytes() const
    {
        if (!edit->m_hasSelection)
            return "";
        // m_selEnd is the last selected byte, hence the +1. Start 2 and end 4 give three bytes,
        // "02 03 04" with data whose bytes equal their indices.
        return hexText(edit->m_data.substr(static_cast<std::size_t>(edit->m_selStart),
                                           static_cast<std::size_t>(edit->m_selEnd - edit->m_selStart + 1)));
    }

    MeasuredGeometry g;
};

} // namespace

TEST_F(HexEditSelectionTest, HitTestCellInBothModes)
{
    // In insert mode a point in the right quarter of a cell maps to the insertion point after it
    // (column 4 for cell 3), while overwrite keeps the cell itself. The offset column gives -1 and
    // still counts as a hit, points right of the ASCII cells give 32, and the last quarter of
    // ASCII cell 31 misses in insert mode.
    const int quarterHex = g.h / 4;
    const int quarterAscii = g.c / 4;
    struct Case
    {
        const char* what;
        int overwrite;
        int x;
        bool hit;
        int col;
    };
    std::vector<Case> cases = {
        {"right quarter of hex cell 3, insert", 0, g.cellX[4] - quarterHex, true, 4},
        {"right quarter of hex cell 3, overwrite", 1, g.cellX[4] - quarterHex, true, 3},
        {"just left of the right quarter, insert", 0, g.cellX[4] - quarterHex - 1, true, 3},
        {"left edge of hex cell 4, overwrite", 1, g.cellX[4], true, 4},
        {"offset column", 0, 1, true, -1},
        {"offset column, overwrite", 1, g.cellX[0] - 1, true, -1},
        {"right of the ASCII cells", 0, g.cellX[32] + 3, true, 32},
        {"ASCII cell 0", 1, g.cellX[16], true, 16},
        {"last ASCII cell, overwrite", 1, g.cellX[32] - 1, true, 31},
        {"last quarter of the cell area, insert", 0, g.cellX[32] - 1, false, -1},
    };
    // Only when quarterHex exceeds quarterAscii is there a strip between where the two columns'
    // shifted boundaries fall, and a point there must miss.
    if (quarterHex > quarterAscii)
        cases.push_back({"gap between the columns' shifts, insert", 0, g.cellX[16] - quarterHex,
                         false, -1});
    for (const Case& c : cases) {
        edit->m_overwrite = c.overwrite;
        // Starting at 99 shows whether HitTestCell writes the column on every path; misses write
        // -1.
        int col = 99;
        EXPECT_EQ(edit->HitTestCell(c.x, 1, &col, nullptr), c.hit) << c.what;
        EXPECT_EQ(col, c.col) << c.what;
    }
    struct RowCase
    {
        int y;
        int row;
    };
    // Rows follow from y and rowHeight: the last pixel of row 0 is still row 0, y equal to
    // rowHeight starts row 1, and y -1 above the area gives row -1 yet returns true.
    for (const RowCase& r : {RowCase{0, 0}, RowCase{g.rowHeight - 1, 0}, RowCase{g.rowHeight, 1},
                             RowCase{2 * g.rowHeight + 1, 2}, RowCase{-1, -1}}) {
        int row = 99;
        EXPECT_TRUE(edit->HitTestCell(0, r.y, nullptr, &row));
        EXPECT_EQ(row, r.row) << "y " << r.y;
    }
}

TEST_F(HexEditSelectionTest, ClicksPlaceTheCaretAndColumn)
{
    setData(std::string(16 * 40, 'x'));
    struct Case
    {
        const char* what;
        bool onHeader;
        int overwrite;
        int topRow;
        wxPoint pos;
        int caret;
        int column;
    };
    const int mid = g.rowHeight / 2;
    // Each case first selects 0–3, so the click must also clear that selection. Points are
    // relative to the target window: with the view scrolled by 3, visible row 2 is byte row 5,
    // giving 16 * 5 + 5 = 85 for ASCII cell 5, and header digit 7 hits the top visible row, byte
    // 55.
    const Case cases[] = {
        {"offset column, row 1", false, 0, 0, {1, g.rowHeight + mid}, 16, 0},
        {"right of the ASCII cells, row 1", false, 0, 0, {g.cellX[32] + 3, g.rowHeight + mid}, 32, 1},
        {"right quarter of hex cell 3, insert", false, 0, 0, {g.cellX[4] - g.h / 4, mid}, 4, 0},
        {"right quarter of hex cell 3, overwrite", false, 1, 0, {g.cellX[4] - g.h / 4, mid}, 3, 0},
        {"ASCII cell 5 of row 2, scrolled by 3", false, 1, 3, {g.cellX[21] + 1, 2 * g.rowHeight + mid}, 16 * 5 + 5, 1},
        {"header digit 7, scrolled by 3", true, 0, 3, {g.cellX[7] + g.labelOffset[7] + 1, mid}, 16 * 3 + 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        edit->m_overwrite = c.overwrite;
        edit->m_dataArea->Scroll(0, c.topRow);
        select(0, 3);
        wxWindow* target = c.onHeader ? edit->m_header : edit->m_dataArea;
        mouse(target, wxEVT_LEFT_DOWN, c.pos, true);
        mouse(target, wxEVT_LEFT_UP, c.pos, false);
        EXPECT_EQ(edit->m_caretPos, c.caret);
        EXPECT_EQ(edit->m_activeColumn, c.column);
        EXPECT_FALSE(edit->m_hasSelection) << "a click ends the selection";
        EXPECT_FALSE(edit->m_dragging);
    }
    // Focus changes may arrive as queued events, so they are processed before FindFocus is asked.
    korvex_test::drainEvents();
    EXPECT_EQ(wxWindow::FindFocus(), edit->m_dataArea) << "a click focuses the data area";
}

TEST_F(HexEditSelectionTest, ClickDropsAHalfTypedByte)
{
    setData(bytes({1, 2, 3, 4}), 2);
    // In insert mode, typing 9 at caret 2 inserts a byte still waiting for its second digit, so
    // the size grows to 5. The mouse down alone removes it, restores the four bytes and clears
    // m_pendingNibble before placing the caret on byte 0.
    key('9');
    ASSERT_EQ(edit->m_data.size(), 5u);
    mouse(edit->m_dataArea, wxEVT_LEFT_DOWN, {g.cellX[0] + 1, 1}, true);
    EXPECT_EQ(hexText(edit->m_data), "01 02 03 04");
    EXPECT_EQ(edit->m_pendingNibble, 0);
    EXPECT_EQ(edit->m_caretPos, 0);
}

TEST_F(HexEditSelectionTest, ExtendSelectionTable)
{
    struct Case
    {
        const char* what;
        int overwrite;
        int caret;
        std::vector<int> targets;
        bool has;
        int first, last, caretAfter;
    };
    // Insert mode selects the bytes between two insertion points: 5 to 6 selects byte 5, and 5 to
    // 2 selects 2–4. Overwrite includes both ends. In overwrite a target past the 10 bytes stops
    // at byte 9, and a start at the append position 10 acts as byte 9, giving 8–9 for target 8. A
    // later target replaces the earlier one while the start stays: 5, 6, 3 gives 3–4.
    const Case cases[] = {
        {"overwrite past the end", 1, 8, {12}, true, 8, 9, 9},
        {"insert one right", 0, 5, {6}, true, 5, 5, 5},
        {"insert one right then back over the start", 0, 5, {6, 3}, true, 3, 4, 3},
        {"insert left of 0", 0, 0, {-1}, false, 0, 0, 0},
        {"overwrite onto itself", 1, 4, {4}, true, 4, 4, 4},
        {"insert leftwards", 0, 5, {2}, true, 2, 4, 2},
        {"insert to the append position", 0, 8, {10}, true, 8, 9, 9},
        {"overwrite from the append position", 1, 10, {8}, true, 8, 9, 8},
        {"overwrite grow then shrink the end", 1, 2, {6, 4}, true, 2, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setData(std::string(10, 'x'), c.caret);
        edit->m_overwrite = c.overwrite;
        for (int target : c.targets)
            edit->ExtendSelection(target);
        expectSelection(c.has, c.first, c.last, c.caretAfter);
    }
}

TEST_F(HexEditSelectionTest, NavigationTable)
{
    struct Case
    {
        const char* what;
        int overwrite;
        int length;
        int selFirst, selLast; // -1: no selection
        int caret;
        int code;
        int modifiers;
        bool has;
        int first, last, caretAfter;
    };
    constexpr int S = wxMOD_SHIFT;
    constexpr int C = wxMOD_CONTROL;
    // Without Shift a move drops the selection. In insert mode Left lands on the selection's start
    // (4) and Right just after its end (8), while in overwrite Left steps one byte before it (3).
    // Down adds 16 to that end point: 8 to 24 in insert, 7 to 23 in overwrite. Ctrl with the Page
    // keys leaves the caret in place, and Ctrl+End goes to the append position, equal to the
    // length.
    const Case cases[] = {
        {"Left leaves the selection at its start, insert", 0, 32, 4, 7, 7, WXK_LEFT, 0, false, 0, 0, 4},
        {"Left goes before the selection, overwrite", 1, 32, 4, 7, 7, WXK_LEFT, 0, false, 0, 0, 3},
        {"Right goes after the selection, insert", 0, 32, 4, 7, 4, WXK_RIGHT, 0, false, 0, 0, 8},
        {"Right goes after the selection, overwrite", 1, 32, 4, 7, 7, WXK_RIGHT, 0, false, 0, 0, 8},
        {"Down from the last selected byte, insert", 0, 32, 4, 7, 7, WXK_DOWN, 0, false, 0, 0, 24},
        {"Down from the last selected byte, overwrite", 1, 32, 4, 7, 7, WXK_DOWN, 0, false, 0, 0, 23},
        {"Up from the first selected byte", 1, 32, 20, 23, 23, WXK_UP, 0, false, 0, 0, 4},
        {"Up above the top clamps", 0, 32, -1, -1, 5, WXK_UP, 0, false, 0, 0, 0},
        {"Shift+End at the row end", 1, 32, 10, 15, 15, WXK_END, S, false, 0, 0, 15},
        {"Ctrl+Page Down keeps the caret", 0, 32, 4, 7, 7, WXK_PAGEDOWN, C, false, 0, 0, 7},
        {"Ctrl+Page Up keeps the caret", 1, 32, -1, -1, 9, WXK_PAGEUP, C, false, 0, 0, 9},
        {"End on the last partial row", 0, 20, -1, -1, 17, WXK_END, 0, false, 0, 0, 20},
        {"Home", 0, 32, -1, -1, 21, WXK_HOME, 0, false, 0, 0, 16},
        {"Ctrl+Home", 1, 32, 4, 7, 7, WXK_HOME, C, false, 0, 0, 0},
        {"Ctrl+End to the append position", 0, 32, -1, -1, 3, WXK_END, C, false, 0, 0, 32},
        {"Shift+Right, insert", 0, 32, -1, -1, 5, WXK_RIGHT, S, true, 5, 5, 5},
        {"Shift+Right, overwrite", 1, 32, -1, -1, 5, WXK_RIGHT, S, true, 5, 6, 6},
        {"Shift+Left, insert", 0, 32, -1, -1, 5, WXK_LEFT, S, true, 4, 4, 4},
        {"Shift+Down grows the selection end", 1, 32, 4, 7, 7, WXK_DOWN, S, true, 4, 23, 23},
        {"Shift+Ctrl+Home selects to the start", 1, 32, -1, -1, 9, WXK_HOME, S | C, true, 0, 9, 0},
        {"keypad Page Down is Page Down", 0, 32, 4, 7, 7, WXK_NUMPAD_PAGEDOWN, C, false, 0, 0, 7},
        {"Ctrl+Up is not a navigation key", 0, 32, 4, 7, 7, WXK_UP, C, true, 4, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setData(std::string(c.length, 'x'), c.caret);
        edit->m_overwrite = c.overwrite;
        if (c.selFirst >= 0)
            select(c.selFirst, c.selLast);
        // A Ctrl combination the editor does not use goes on to the frame's shortcuts.
        const bool passedOn = c.code == WXK_UP && c.modifiers == C;
        // key()'s result must equal passedOn, so it is true only for the one combination the
        // editor leaves unhandled.
        EXPECT_EQ(key(c.code, c.modifiers), passedOn) << "navigation keys are consumed";
        expectSelection(c.has, c.first, c.last, c.caretAfter);
    }
}

TEST_F(HexEditSelectionTest, PageKeysMoveByTheWholeVisibleRows)
{
    setData(std::string(16 * 100, 'x'), 3);
    // A page is the whole visible rows times 16 bytes, so Page Down followed by Page Up returns
    // exactly to byte 3.
    const int page = visibleRows() * 16;
    ASSERT_GT(page, 0);
    key(WXK_PAGEDOWN);
    EXPECT_EQ(edit->m_caretPos, 3 + page);
    key(WXK_PAGEUP);
    EXPECT_EQ(edit->m_caretPos, 3);
}

TEST_F(HexEditSelectionTest, EnsureVisibleScrollsByExactlyTheMissingRows)
{
    setData(std::string(16 * 100, 'x'));
    const int rows = visibleRows();
    // The target lies 3 rows past the last whole visible row, so the view must scroll by exactly 3
    // to make that row the bottom one.
    edit->EnsureVisible((rows - 1 + 3) * 16 + 5);
    EXPECT_EQ(topRow(), 3);
    edit->EnsureVisible(16 * 1 + 2); // above the view: its row becomes the top row
    EXPECT_EQ(topRow(), 1);
    edit->EnsureVisible(16 * 2); // in view: no scrolling
    EXPECT_EQ(topRow(), 1);
}

TEST_F(HexEditSelectionTest, DragSelectsAndReleaseEndsIt)
{
    struct Case
    {
        int overwrite;
        int first, last, caret;
    };
    // The drag runs from cell 2 to cell 5 of row 0. Insert mode stops at the point before byte 5,
    // giving 2–4 with the caret on 4, while overwrite includes 5. The release leaves the selection
    // as it is and only clears m_dragging.
    for (const Case& c : {Case{0, 2, 4, 4}, Case{1, 2, 5, 5}}) {
        SCOPED_TRACE(testing::Message() << "overwrite " << c.overwrite);
        setData(std::string(32, 'x'));
        edit->m_overwrite = c.overwrite;
        const int y = g.rowHeight / 2;
        mouse(edit->m_dataArea, wxEVT_LEFT_DOWN, {g.cellX[2] + 1, y}, true);
        mouse(edit->m_dataArea, wxEVT_MOTION, {g.cellX[5] + 1, y}, true);
        EXPECT_TRUE(edit->m_dragging);
        expectSelection(true, c.first, c.last, c.caret);
        mouse(edit->m_dataArea, wxEVT_LEFT_UP, {g.cellX[5] + 1, y}, false);
        EXPECT_FALSE(edit->m_dragging);
        expectSelection(true, c.first, c.last, c.caret);
    }
}

TEST_F(HexEditSelectionTest, DragAboveTheTopScrollsUpOneRowPerMotion)
{
    setData(std::string(16 * 100, 'x'));
    edit->m_overwrite = 1;
    edit->m_dataArea->Scroll(0, 10);
    // A press at y 1 lands on the top visible row 10, byte 16 * 10 + 3 = 163.
    mouse(edit->m_dataArea, wxEVT_LEFT_DOWN, {g.cellX[3] + 1, 1}, true);
    ASSERT_EQ(edit->m_caretPos, 16 * 10 + 3);
    // Each motion above the data area (y -2) scrolls up one row and moves the caret to that row's
    // cell 3. After three motions the top is row 7, and the selection runs from 115 back to the
    // pressed byte 163.
    for (int expectedTop : {9, 8, 7}) {
        mouse(edit->m_dataArea, wxEVT_MOTION, {g.cellX[3] + 1, -2}, true);
        EXPECT_EQ(topRow(), expectedTop);
    }
    expectSelection(true, 16 * 7 + 3, 16 * 10 + 3, 16 * 7 + 3);
}

TEST_F(HexEditSelectionTest, DragOverTheParentBelowKeepsSelectingDownward)
{
    setData(std::string(16 * 100, 'x'));
    edit->m_overwrite = 1;
    // A press and a motion on byte 1 start the drag before the pointer leaves the control.
    mouse(edit->m_dataArea, wxEVT_LEFT_DOWN, {g.cellX[1] + 1, 1}, true);
    mouse(edit->m_dataArea, wxEVT_MOTION, {g.cellX[1] + 1, 1}, true);
    // The point is in the parent panel's coordinates, 5 pixels below the control's bottom edge.
    // Motions sent to the panel there must move the caret further each time, the selection must
    // keep its start at 1, and a release on the panel must end the drag.
    const wxPoint belowControl(edit->GetPosition().x + 20,
                               edit->GetPosition().y + edit->GetSize().y + 5);
    int lastCaret = edit->m_caretPos;
    for (int step = 0; step < 3; ++step) {
        mouse(panel, wxEVT_MOTION, belowControl, true);
        EXPECT_GT(edit->m_caretPos, lastCaret) << "step " << step;
        lastCaret = edit->m_caretPos;
    }
    EXPECT_TRUE(edit->m_hasSelection);
    EXPECT_EQ(edit->m_selStart, 1);
    mouse(panel, wxEVT_LEFT_UP, belowControl, false);
    EXPECT_FALSE(edit->m_dragging);
}

TEST_F(HexEditSelectionTest, DragStartedOnTheHeaderEndsWithItsRelease)
{
    setData(std::string(64, 'x'));
    edit->m_overwrite = 1;
    const wxPoint onHeader(g.cellX[2] + 1, g.rowHeight / 2);
    // The press on header cell 2 acts on byte 2 of the top row, and the motion over the header
    // ends on byte 0. The selection is therefore 0–2 with the caret at its start, and it must stay
    // so after the release.
    mouse(edit->m_header, wxEVT_LEFT_DOWN, onHeader, true);
    mouse(edit->m_header, wxEVT_MOTION, {g.cellX[6] + 1, g.rowHeight / 2}, true);
    ASSERT_TRUE(edit->m_dragging);
    // Over the header the pointer is one row above the data area's top row.
    expectSelection(true, 0, 2, 0);
    mouse(edit->m_header, wxEVT_LEFT_UP, onHeader, false);
    EXPECT_FALSE(edit->m_dragging);
    // A later drag on the parent is the parent's own business.
    const wxPoint besideControl(edit->GetPosition().x + 20,
                                edit->GetPosition().y + edit->GetSize().y + 5);
    mouse(panel, wxEVT_MOTION, besideControl, true);
    expectSelection(true, 0, 2, 0);
}

TEST_F(HexEditSelectionTest, ShiftClickExtendsTheSelection)
{
    setData(std::string(64, 'x'), 3);
    edit->m_overwrite = 1;
    // The Shift press on row 1, cell 9 is byte 25. In overwrite mode the selection runs from the
    // caret 3 to byte 25 inclusive, with no release needed.
    mouse(edit->m_dataArea, wxEVT_LEFT_DOWN, {g.cellX[9] + 1, g.rowHeight + 1}, true, true);
    expectSelection(true, 3, 25, 25);
}


// A selection depends only on where it was started and where the caret or the pointer
// is now, not on the way there. Insert mode selects between two insertion points (a
// click on a cell's left part is the point before its byte), overwrite mode from the
// byte it started on to the byte the caret stands on, both included.
TEST_F(HexEditSelectionTest, SelectionDependsOnlyOnItsStartAndTheCaretOrPointer)
{
    constexpr int S = wxMOD_SHIFT;
    constexpr int C = wxMOD_CONTROL;
    struct Case
    {
        const char* what;
        int overwrite;
        int caret;
        int topRow;
        std::vector<SelectionStep> steps;
        std::string selected;
    };
    // The hex text of the whole first row, since each byte below equals its index.
    const std::string row0 = "00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F";
    // In insert mode, keys that return to the start select nothing, and Shift+Right twice then
    // Shift+Left selects "05". In overwrite the start byte is always included, so the same keys
    // give "05 06". With topRow 2, click(0) puts the caret on 32, and the header Shift+click aims
    // at cell 3 of that top row, byte 35: insert selects 32–34, overwrite 32–35.
    const Case cases[] = {
        {"insert, Shift+Right then Shift+Left", 0, 5, 0, {keyStep(WXK_RIGHT, S), keyStep(WXK_LEFT, S)}, ""},
        {"insert, Shift+Left then Shift+Right", 0, 5, 0, {keyStep(WXK_LEFT, S), keyStep(WXK_RIGHT, S)}, ""},
        {"insert, Shift+Right twice then Shift+Left", 0, 5, 0, {keyStep(WXK_RIGHT, S), keyStep(WXK_RIGHT, S), keyStep(WXK_LEFT, S)}, "05"},
        {"insert, Shift+Left twice then Shift+Right three times", 0, 5, 0, {keyStep(WXK_LEFT, S), keyStep(WXK_LEFT, S), keyStep(WXK_RIGHT, S), keyStep(WXK_RIGHT, S), keyStep(WXK_RIGHT, S)}, "05"},
        {"insert, Shift+Down then Shift+Up", 0, 5, 0, {keyStep(WXK_DOWN, S), keyStep(WXK_UP, S)}, ""},
        {"insert, Shift+End from the row's start", 0, 5, 0, {keyStep(WXK_HOME, C), keyStep(WXK_END, S)}, row0},
        {"insert, Shift+End inside a row", 0, 21, 0, {keyStep(WXK_END, S)}, "15 16 17 18 19 1A 1B 1C 1D 1E 1F"},
        {"insert, Shift+Home", 0, 21, 0, {keyStep(WXK_HOME, S)}, "10 11 12 13 14"},
        {"insert, Shift+End then Shift+Home", 0, 21, 0, {keyStep(WXK_END, S), keyStep(WXK_HOME, S)}, "10 11 12 13 14"},
        {"insert, Shift+Home then Shift+End", 0, 21, 0, {keyStep(WXK_HOME, S), keyStep(WXK_END, S)}, "15 16 17 18 19 1A 1B 1C 1D 1E 1F"},
        {"insert, drag from 0 to 3 in one motion", 0, 9, 0, {press(0), moveTo(3), release(3)}, "00 01 02"},
        {"insert, drag from 0 over 1 and 2 to 3", 0, 9, 0, {press(0), moveTo(1), moveTo(2), moveTo(3), release(3)}, "00 01 02"},
        {"insert, drag from 0 to 5 and back to 3", 0, 9, 0, {press(0), moveTo(5), moveTo(3), release(3)}, "00 01 02"},
        {"insert, drag from 5 over 4 and 3 to 2", 0, 9, 0, {press(5), moveTo(4), moveTo(3), moveTo(2), release(2)}, "02 03 04"},
        {"insert, drag from 3 to 5 and back to 3", 0, 9, 0, {press(3), moveTo(5), moveTo(3), release(3)}, ""},
        {"insert, Shift+click on 3", 0, 9, 0, {click(0), shiftClick(3)}, "00 01 02"},
        {"insert, Shift+click on 3 twice", 0, 9, 0, {click(0), shiftClick(3), shiftClick(3)}, "00 01 02"},
        {"insert, Shift+click on 5, then on 3", 0, 9, 0, {click(0), shiftClick(5), shiftClick(3)}, "00 01 02"},
        {"insert, Shift+click on the header", 0, 9, 2, {click(0), headerShiftClick(3)}, "20 21 22"},
        {"overwrite, Shift+Right then Shift+Left", 1, 5, 0, {keyStep(WXK_RIGHT, S), keyStep(WXK_LEFT, S)}, "05"},
        {"overwrite, Shift+Left then Shift+Right", 1, 5, 0, {keyStep(WXK_LEFT, S), keyStep(WXK_RIGHT, S)}, "05"},
        {"overwrite, Shift+Right twice then Shift+Left", 1, 5, 0, {keyStep(WXK_RIGHT, S), keyStep(WXK_RIGHT, S), keyStep(WXK_LEFT, S)}, "05 06"},
        {"overwrite, Shift+Left twice then Shift+Right three times", 1, 5, 0, {keyStep(WXK_LEFT, S), keyStep(WXK_LEFT, S), keyStep(WXK_RIGHT, S), keyStep(WXK_RIGHT, S), keyStep(WXK_RIGHT, S)}, "05 06"},
        {"overwrite, Shift+Down then Shift+Up", 1, 5, 0, {keyStep(WXK_DOWN, S), keyStep(WXK_UP, S)}, "05"},
        {"overwrite, Shift+End from the row's start", 1, 5, 0, {keyStep(WXK_HOME, C), keyStep(WXK_END, S)}, row0},
        {"overwrite, Shift+End inside a row", 1, 21, 0, {keyStep(WXK_END, S)}, "15 16 17 18 19 1A 1B 1C 1D 1E 1F"},
        {"overwrite, Shift+Home", 1, 21, 0, {keyStep(WXK_HOME, S)}, "10 11 12 13 14 15"},
        {"overwrite, Shift+End then Shift+Home", 1, 21, 0, {keyStep(WXK_END, S), keyStep(WXK_HOME, S)}, "10 11 12 13 14 15"},
        {"overwrite, Shift+Home then Shift+End", 1, 21, 0, {keyStep(WXK_HOME, S), keyStep(WXK_END, S)}, "15 16 17 18 19 1A 1B 1C 1D 1E 1F"},
        {"overwrite, drag from 0 to 3 in one motion", 1, 9, 0, {press(0), moveTo(3), release(3)}, "00 01 02 03"},
        {"overwrite, drag from 0 over 1 and 2 to 3", 1, 9, 0, {press(0), moveTo(1), moveTo(2), moveTo(3), release(3)}, "00 01 02 03"},
        {"overwrite, drag from 0 to 5 and back to 3", 1, 9, 0, {press(0), moveTo(5), moveTo(3), release(3)}, "00 01 02 03"},
        {"overwrite, drag from 5 over 4 and 3 to 2", 1, 9, 0, {press(5), moveTo(4), moveTo(3), moveTo(2), release(2)}, "02 03 04 05"},
        {"overwrite, drag from 3 to 5 and back to 3", 1, 9, 0, {press(3), moveTo(5), moveTo(3), release(3)}, "03"},
        {"overwrite, Shift+click on 3", 1, 9, 0, {click(0), shiftClick(3)}, "00 01 02 03"},
        {"overwrite, Shift+click on 3 twice", 1, 9, 0, {click(0), shiftClick(3), shiftClick(3)}, "00 01 02 03"},
        {"overwrite, Shift+click on 5, then on 3", 1, 9, 0, {click(0), shiftClick(5), shiftClick(3)}, "00 01 02 03"},
        {"overwrite, Shift+click on the header", 1, 9, 2, {click(0), headerShiftClick(3)}, "20 21 22 23"},
    };
    // 640 bytes each equal to index & 0xFF, so a byte's hex text names its own offset within each
    // 256; "15" is byte 21.
    std::string data(16 * 40, '\0');
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i & 0xFF);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setData(data, c.caret);
        edit->m_overwrite = c.overwrite;
        edit->m_dataArea->Scroll(0, c.topRow);
        ASSERT_EQ(topRow(), c.topRow);
        for (const SelectionStep& step : c.steps)
            run(step);
        EXPECT_EQ(selectedBytes(), c.selected);
        EXPECT_EQ(topRow(), c.topRow) << "every cell concerned is in view";
    }
}

// A click while a digit is half-typed acts on the byte shown under the pointer, which
// after the dropped placeholder stands one offset lower.
TEST_F(HexEditSelectionTest, ClickWhileADigitIsHalfTypedActsOnTheByteUnderThePointer)
{
    struct Case
    {
        const char* what;
        int overwrite;
        bool overSelection; ///< the digit is typed over bytes 1 to 2
        SelectionStep step;
        std::string data;
        int caret;
        std::string selected;
    };
    const Case cases[] = {
        {"insert, click on 33", 0, false, click(4), "00 11 22 33 44", 3, ""},
        {"insert, Shift+click on 33", 0, false, shiftClick(4), "00 11 22 33 44", 2, "11 22"},
        {"insert, click on the half-typed byte", 0, false, click(1), "00 11 22 33 44", 1, ""},
        {"insert, click on 00, before it", 0, false, click(0), "00 11 22 33 44", 0, ""},
        {"insert, Shift+click on 00, before it", 0, false, shiftClick(0), "00 11 22 33 44", 0, "00"},
        {"overwrite over a selection, click on 33", 1, true, click(2), "00 33 44", 1, ""},
        {"overwrite over a selection, Shift+click on 44", 1, true, shiftClick(3), "00 33 44", 2, "33 44"},
        {"overwrite, click on 33", 1, false, click(3), "00 11 22 33 44", 3, ""},
        {"overwrite, Shift+click on 33", 1, false, shiftClick(3), "00 11 22 33 44", 3, "11 22 33"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The caret starts at 1, or at 2 with bytes 1–2 selected. In insert mode 'A' adds a new
        // half-typed byte at 1, pushing 11 to cell 2; over the selection it replaces 11 and 22.
        // The click drops that byte first, and the cell clicked still means the byte shown there:
        // cell 4 shows 33, which ends up at 3. Shift+click starts from the old caret, so insert
        // from 1 to the point before 33 gives "11 22".
        setData(bytes({0x00, 0x11, 0x22, 0x33, 0x44}), c.overSelection ? 2 : 1);
        edit->m_overwrite = c.overwrite;
        if (c.overSelection)
            select(1, 2);
        key('A');
        ASSERT_EQ(edit->m_pendingNibble, 'A');
        run(c.step);
        EXPECT_EQ(hexText(edit->m_data), c.data);
        EXPECT_EQ(edit->m_pendingNibble, 0);
        EXPECT_EQ(edit->m_caretPos, c.caret);
        EXPECT_EQ(selectedBytes(), c.selected);
    }
}
