/*
 * These tests cover the handler that keeps a report list's last column reaching the list's right
 * client edge. The fixture shows the list first and waits for it to be painted. Only then does it
 * add and size the columns, note the last width and install the handler. The handler is held
 * through a weak reference, so a test can tell whether it was destroyed along with its list. Row
 * changes and the end of a column drag refit at once. Size events only start the handler's own
 * one-shot timer, whose Notify does the refit.
 */
#include "ui/wx/list_resize_handler.hpp"
#include "ui/wx/window_helpers.hpp"

#include "gui_waits.hpp"
#include "wx_test_support.hpp"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/weakref.h>

namespace {

using namespace vantrel::korvex::gui::ui::wx::_;

/// A shown frame with a 400 x 150 report list of three columns set up the way the
/// windows do it: inserted, sized from samples, then given a resize handler.
class ListResizeFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "resize", wxDefaultPosition, wxSize(600, 300));
        // On a panel: a frame would stretch its only child over its whole client area.
        panel = new wxPanel(frame);
        list = new wxListCtrl(panel, wxID_ANY, wxPoint(0, 0), wxSize(400, 150), wxLC_REPORT);
        frame->Show();
        // An ASSERT here ends the case before any column exists if the list is never painted.
        ASSERT_TRUE(korvex_test::waitUntilPainted(list));
        for (int i = 0; i < 3; ++i)
            insertListColumn(list, i, "Column", wxLIST_FORMAT_LEFT);
        sizeListColumns(list, "-Index-", "-Timestamp-", "-Summary-");
        // Read before installing, so the handler's remembered minimum can be checked against the
        // width the sizing left.
        installedLastWidth = list->GetColumnWidth(2);
        // The weak reference turns null when the handler is destroyed. HandlerIsGoneWithItsList
        // and the later cases rely on this.
        handler = installListResizeHandler(list);
        ASSERT_NE(handler.get(), nullptr);
    }

    void TearDown() override
    {
        // The handler may already be gone, for example with the list in HandlerIsGoneWithItsList.
        // Stopping its timer keeps a pending refit from firing after the frame is destroyed.
        if (handler)
            handler->Stop();
        // Destroy on a top-level frame is deferred, so the wait keeps the next case from starting
        // while this frame still exists.
        frame->Destroy();
        korvex_test::waitUntilGone(frame);
    }

    int columnSum()
    {
        return list->GetColumnWidth(0) + list->GetColumnWidth(1) + list->GetColumnWidth(2);
    }

    // This is exact equality: one pixel of gap or overflow past the client width counts as not
    // fitting.
    bool lastColumnFits() { return columnSum() == list->GetClientSize().x; }

    /// Narrows the first column so that the last one no longer ends at the client edge
    /// (narrowing, since the last column may not get narrower than it was).
    void unsettleColumns()
    {
        // This takes 13 pixels off the sum, leaving it short of the client width. The ASSERT makes
        // sure each check below starts from a list that does not fit.
        list->SetColumnWidth(0, list->GetColumnWidth(0) - 13);
        ASSERT_FALSE(lastColumnFits());
    }

    void sendToList(wxEvent& event)
    {
        // Setting the list as the event object and processing through its handler chain runs the
        // bound handlers synchronously, as if the toolkit had sent the event.
        event.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(event);
    }

    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
    wxListCtrl* list = nullptr;
    wxWeakRef<ListResizeHandler> handler;
    int installedLastWidth = 0;
};

TEST_F(ListResizeFixture, RemembersTheLastColumnWidthAtInstallation)
{
    // The handler keeps the list it serves. Installing it does not start the timer.
    EXPECT_EQ(handler->list, list);
    EXPECT_EQ(handler->minLastColumnWidth, installedLastWidth);
    EXPECT_FALSE(handler->IsRunning());
}

TEST_F(ListResizeFixture, RowChangesRefitTheLastColumnAtOnce)
{
    unsettleColumns();
    list->InsertItem(0, "first");
    EXPECT_TRUE(lastColumnFits()) << "after insert";

    // A second row is added first so the delete below has something to remove. The unsettling
    // comes after the insert, since the insert itself refits.
    list->InsertItem(1, "second");
    unsettleColumns();
    list->DeleteItem(1);
    EXPECT_TRUE(lastColumnFits()) << "after delete";

    unsettleColumns();
    list->DeleteAllItems();
    EXPECT_TRUE(lastColumnFits()) << "after clear";
}

TEST_F(ListResizeFixture, EndOfAColumnDragRefitsAtOnce)
{
    unsettleColumns();
    wxListEvent drag(wxEVT_LIST_COL_END_DRAG, list->GetId());
    // Column 0 is the one whose drag just ended.
    drag.m_col = 0;
    sendToList(drag);
    EXPECT_TRUE(lastColumnFits());
}

TEST_F(ListResizeFixture, SizeEventsRefitOnceTheTimerRunsOut)
{
    unsettleColumns();
    wxSizeEvent size(list->GetSize(), list->GetId());
    sendToList(size);
    // Nothing at once: a one-shot timer of 200 ms gathers the burst.
    EXPECT_FALSE(lastColumnFits());
    // The handler is itself the timer, so its running state, one-shot flag and interval are read
    // directly from it.
    EXPECT_TRUE(handler->IsRunning());
    EXPECT_TRUE(handler->IsOneShot());
    EXPECT_EQ(handler->GetInterval(), 200);
    // Stopping and then calling Notify runs the refit now instead of after 200 ms. It also keeps
    // the timer from firing again later in the case.
    handler->Stop();
    handler->Notify();
    EXPECT_TRUE(lastColumnFits());
}

TEST_F(ListResizeFixture, ResizingTheListRefitsWhenItSettles)
{
    // This is a real resize through the toolkit, so the size events come from the event loop and
    // the refit waits for the timer.
    list->SetSize(wxSize(520, 150));
    // The client width stays below 520 because of the list's border. The check for more than 450
    // shows that the wider size has arrived, not the original 400.
    korvex_test::waitUntil([&] { return lastColumnFits() && list->GetClientSize().x > 450 && !handler->IsRunning(); },
                           "the wider list has settled and its last column fits");
    EXPECT_GT(list->GetClientSize().x, 450);
    // On failure this prints the column sum, the client width and the timer state.
    EXPECT_TRUE(lastColumnFits()) << columnSum() << " " << list->GetClientSize().x << " "
                                  << handler->IsRunning();
}

TEST_F(ListResizeFixture, LastColumnNeverNarrowerThanAtInstallation)
{
    // The first two columns alone come to 600 pixels, more than the client width. Fitting would
    // need a last column at or below zero width.
    list->SetColumnWidth(0, 300);
    list->SetColumnWidth(1, 300);
    handler->resizeLastColumn();
    EXPECT_EQ(list->GetColumnWidth(2), installedLastWidth);
    // The handler keeps the installed width instead, so the columns run past the client edge.
    EXPECT_GT(columnSum(), list->GetClientSize().x);
}

TEST_F(ListResizeFixture, OtherHandlersStillSeeTheEvents)
{
    int seen = 0;
    // Bound earlier than the resize handler, so it runs only if that one skips.
    wxListCtrl* second = new wxListCtrl(panel, wxID_ANY, wxPoint(0, 160), wxSize(300, 100),
                                        wxLC_REPORT);
    // Each lambda calls Skip. A count of two therefore shows that both the resize handler and
    // these handlers saw each event.
    second->Bind(wxEVT_LIST_INSERT_ITEM, [&seen](wxListEvent& e) { ++seen; e.Skip(); });
    second->Bind(wxEVT_LIST_DELETE_ALL_ITEMS, [&seen](wxListEvent& e) { ++seen; e.Skip(); });
    insertListColumn(second, 0, "Only", wxLIST_FORMAT_LEFT);
    installListResizeHandler(second);
    second->InsertItem(0, "row");
    second->DeleteAllItems();
    EXPECT_EQ(seen, 2);
    // A single column is itself the last one, so it is stretched to the full client width.
    EXPECT_EQ(second->GetColumnWidth(0), second->GetClientSize().x);
}

TEST_F(ListResizeFixture, AListWithoutColumnsIsLeftAlone)
{
    wxListCtrl* empty = new wxListCtrl(panel, wxID_ANY, wxPoint(0, 160), wxSize(300, 100),
                                       wxLC_REPORT);
    wxWeakRef<ListResizeHandler> emptyHandler = installListResizeHandler(empty);
    ASSERT_TRUE(emptyHandler);
    // With no columns there is no last width to remember.
    EXPECT_EQ(emptyHandler->minLastColumnWidth, 0);
    emptyHandler->resizeLastColumn();
    // Resizing must not add a column to a list that has none.
    EXPECT_EQ(empty->GetColumnCount(), 0);
}

TEST_F(ListResizeFixture, HandlerIsGoneWithItsList)
{
    list->Destroy();
    // Nulling the pointer prevents any later use of the destroyed list in this case.
    list = nullptr;
    EXPECT_FALSE(handler);
}

TEST_F(ListResizeFixture, ADestroyedWindowInsideTheListLeavesTheHandler)
{
    // Destroy events travel up to the parent like command events.
    wxWindow* inside = new wxWindow(list, wxID_ANY, wxPoint(0, 0), wxSize(10, 10));
    // The destroy event of a child reaches the list's handlers. The handler must not treat it as
    // the list's own destruction.
    inside->Destroy();
    // This processes the pending events, so any effect of the child's destroy event shows up
    // before the check.
    korvex_test::drainEvents();
    ASSERT_TRUE(handler);
    unsettleColumns();
    list->InsertItem(0, "still served");
    EXPECT_TRUE(lastColumnFits());
}

TEST_F(ListResizeFixture, HandlerIsGoneWithTheFrameThatHoldsItsList)
{
    wxFrame* other = new wxFrame(nullptr, wxID_ANY, "other");
    wxListCtrl* otherList = new wxListCtrl(other, wxID_ANY, wxDefaultPosition, wxSize(200, 100),
                                           wxLC_REPORT);
    insertListColumn(otherList, 0, "Only", wxLIST_FORMAT_LEFT);
    wxWeakRef<ListResizeHandler> otherHandler = installListResizeHandler(otherList);
    ASSERT_TRUE(otherHandler);
    // The frame was never shown. Deleting it removes its children and the handler synchronously.
    delete other; // at once, not at the next idle time
    EXPECT_FALSE(otherHandler);
}

TEST_F(ListResizeFixture, ASecondHandlerTakesOverTheSizeEvents)
{
    wxWeakRef<ListResizeHandler> second = installListResizeHandler(list);
    ASSERT_TRUE(second);
    wxSizeEvent size(list->GetSize(), list->GetId());
    sendToList(size);
    // After the second install, the size event starts only the newer handler's timer. The first
    // one no longer acts on it.
    EXPECT_FALSE(handler->IsRunning());
    EXPECT_TRUE(second->IsRunning());
    // The running timer is stopped before the list goes, so it cannot fire afterwards.
    second->Stop();
    list->Destroy();
    list = nullptr;
    EXPECT_FALSE(handler);
    EXPECT_FALSE(second);
}

} // namespace
