/*
 * Tests the window helpers: the centring arithmetic, the display lookup, centring a real frame on
 * the mouse's display, and the list column helpers. The arithmetic cases use worked numbers. The
 * other tests show real windows, wait until they are painted so their sizes are final, then
 * destroy them and wait until they are gone. ListFixture gives each list test a fresh 400 x 150
 * report list on a panel and measures the expected widths with the list's own font.
 */
#include "ui/wx/window_helpers.hpp"

#include "gui_waits.hpp"
#include "wx_test_support.hpp"

#include <gtest/gtest.h>

#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/listctrl.h>

#include <memory>

namespace {

using namespace vantrel::korvex::gui::ui::wx::_;

struct CentringCase
{
    wxRect display;
    wxSize window;
    wxPoint expected;
};

TEST(WindowHelpers, CentringHalvesTruncateTowardZero)
{
    // First case: (1919 - 300) / 2 is 809.5, truncated to 809, and (1080 - 200) / 2 is 440. Third
    // case: (1280 - 301) / 2 is 489.5, giving 489, offset by the display's x of -1280.
    const CentringCase cases[] = {
        {wxRect(0, 0, 1919, 1080), wxSize(300, 200), wxPoint(809, 440)},
        // A second display to the right, and one to the left of the primary.
        {wxRect(1920, 0, 1280, 1024), wxSize(300, 200), wxPoint(1920 + 490, 412)},
        {wxRect(-1280, 100, 1280, 1024), wxSize(301, 201), wxPoint(-1280 + 489, 100 + 411)},
        // Wider and taller than the display: negative offsets, halves toward zero
        // (-81 / 2 is -40, not -41; -1 / 2 is 0).
        {wxRect(0, 0, 1919, 1080), wxSize(2000, 1081), wxPoint(-40, 0)},
        {wxRect(0, 0, 1280, 1024), wxSize(1283, 1030), wxPoint(-1, -3)},
        {wxRect(0, 0, 1280, 1024), wxSize(1280, 1024), wxPoint(0, 0)},
    };
    for (const CentringCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y << " on "
                                        << c.display.width << " at " << c.display.x);
        EXPECT_EQ(centredPosition(c.display, c.window), c.expected);
    }
}

TEST(WindowHelpers, PointOnNoDisplayFallsBackToThePrimary)
{
    // Points far outside every display give index 0, not an error value.
    EXPECT_EQ(displayIndexAt(wxPoint(-100000, -100000)), 0u);
    EXPECT_EQ(displayIndexAt(wxPoint(1000000, 5)), 0u);
    EXPECT_EQ(displayIndexAt(wxPoint(10, 10)), 0u);
}

TEST(WindowHelpers, WindowIsCentredOnTheMouseDisplayKeepingItsSize)
{
    // The test display is one screen of 1280 x 1024.
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "centred", wxPoint(3, 4), wxSize(300, 200),
                                 wxBORDER_NONE);
    frame->Show();
    // Waiting for the first paint makes the size read next the one on screen.
    ASSERT_TRUE(korvex_test::waitUntilPainted(frame));
    const wxSize size = frame->GetSize();
    centreOnMouseDisplay(frame);
    korvex_test::drainEvents();
    EXPECT_EQ(frame->GetSize(), size);
    // The expected position comes from the single 1280 x 1024 display at the origin, with the
    // halves truncated as in the first test.
    EXPECT_EQ(frame->GetPosition(), wxPoint((1280 - size.x) / 2, (1024 - size.y) / 2));
    frame->Destroy();
    // A null window must be ignored. The destroyed frame's pointer is used afterwards only to wait
    // until it is gone.
    centreOnMouseDisplay(nullptr);
    korvex_test::waitUntilGone(frame);
}

/// A shown frame holding one report list of 400 x 150 pixels.
class ListFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "list", wxDefaultPosition, wxSize(500, 300));
        // On a panel: a frame would stretch its only child over its whole client area.
        panel = new wxPanel(frame);
        list = new wxListCtrl(panel, wxID_ANY, wxPoint(0, 0), wxSize(400, 150), wxLC_REPORT);
        frame->Show();
        // A list that never paints aborts the test before its body runs.
        ASSERT_TRUE(korvex_test::waitUntilPainted(list));
    }

    void TearDown() override
    {
        // Destroy only schedules deletion, so the wait keeps the frame from reaching the next
        // test.
        frame->Destroy();
        korvex_test::waitUntilGone(frame);
    }

    void addColumns(int count)
    {
        for (int i = 0; i < count; ++i)
            insertListColumn(list, i, "Heading", wxLIST_FORMAT_LEFT);
    }

    int textWidth(const char* text)
    {
        // Measured on the list, so the expected widths use the font the list draws with.
        wxClientDC dc(list);
        return dc.GetTextExtent(wxString::FromUTF8(text)).x;
    }

    int columnSum()
    {
        int sum = 0;
        for (int i = 0; i < list->GetColumnCount(); ++i)
            sum += list->GetColumnWidth(i);
        return sum;
    }

    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
    wxListCtrl* list = nullptr;
};

TEST_F(ListFixture, InsertedColumnsCarryHeadingFormatAndInitialWidth)
{
    insertListColumn(list, 0, "Index", wxLIST_FORMAT_LEFT);
    insertListColumn(list, 1, "Länge", wxLIST_FORMAT_RIGHT);
    // A null heading gives an empty text, and inserting at 1 moves "Länge" to index 2.
    insertListColumn(list, 1, nullptr, wxLIST_FORMAT_CENTRE); // goes between them
    ASSERT_EQ(list->GetColumnCount(), 3);

    struct Expected
    {
        const char* text;
        int format;
    } const expected[] = {
        {"Index", wxLIST_FORMAT_LEFT}, {"", wxLIST_FORMAT_CENTRE}, {"Länge", wxLIST_FORMAT_RIGHT}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_FORMAT | wxLIST_MASK_WIDTH);
        ASSERT_TRUE(list->GetColumn(i, item));
        EXPECT_EQ(item.GetText().utf8_string(), expected[i].text);
        EXPECT_EQ(item.GetAlign(), expected[i].format);
        // Each column starts at the same initial width, whatever its heading.
        EXPECT_EQ(list->GetColumnWidth(i), kInitialListColumnWidth);
    }
}

TEST_F(ListFixture, SamplesSizeTheColumnsAndTheLastFillsTheClientWidth)
{
    addColumns(4);
    // Each of the first three columns gets exactly its sample's width. The last is wider than its
    // sample because it takes the rest of the client width, so the widths add up to the client
    // width.
    sizeListColumns(list, "-Index-", "YYYY-MMM-DD HH:MM:SS.ssss", "XXXXX/XXXXX", "00/00");
    EXPECT_EQ(list->GetColumnWidth(0), textWidth("-Index-"));
    EXPECT_EQ(list->GetColumnWidth(1), textWidth("YYYY-MMM-DD HH:MM:SS.ssss"));
    EXPECT_EQ(list->GetColumnWidth(2), textWidth("XXXXX/XXXXX"));
    EXPECT_GT(list->GetColumnWidth(3), textWidth("00/00"));
    EXPECT_EQ(columnSum(), list->GetClientSize().x);
}

TEST_F(ListFixture, AnAutomaticallySizedColumnWidensNothing)
{
    addColumns(3);
    // A null sample, and a column without any sample.
    for (int nullColumn : {1, 2}) {
        SCOPED_TRACE(nullColumn);
        if (nullColumn == 1)
            sizeListColumns(list, "-Port-", nullptr, "-IN-USE-");
        else
            sizeListColumns(list, "-Port-", "-IN-USE-");
        EXPECT_EQ(list->GetColumnWidth(0), textWidth("-Port-"));
        EXPECT_EQ(list->GetColumnWidth(3 - nullColumn), textWidth("-IN-USE-"));
        EXPECT_LT(columnSum(), list->GetClientSize().x);
    }
}

TEST_F(ListFixture, SamplesWiderThanTheListWidenNothing)
{
    addColumns(2);
    // Together the two samples are wider than the 400-pixel list. Neither column is shrunk to fit,
    // and neither is widened.
    const char* wide = "A sample text that is far wider than half of the list itself";
    sizeListColumns(list, wide, wide);
    EXPECT_EQ(list->GetColumnWidth(0), textWidth(wide));
    EXPECT_EQ(list->GetColumnWidth(1), textWidth(wide));
}

TEST_F(ListFixture, NullListsAndListsWithoutColumnsAreLeftAlone)
{
    // A null list is ignored, and a list without columns gains none.
    sizeListColumns(nullptr, "x");
    sizeListColumns(list, "x");
    EXPECT_EQ(list->GetColumnCount(), 0);
    EXPECT_EQ(installListResizeHandler(nullptr), nullptr);
}

} // namespace
