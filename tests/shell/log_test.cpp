// Rows of the transaction-log list, the Details gating, clearing and the CSV export.

#include "shell_fixture.hpp"
#include "support/temp_dir.hpp"

#include "data/timestamp.hpp"
#include "hexedit/hex_edit_ctrl.hpp"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>

#include <unistd.h>

#include <cstdlib>

namespace korvex_test {
namespace {

class LogTest : public ShellFixture
{
protected:
    void TearDown() override
    {
        // The save dialog and one test change the working folder; put it back.
        ASSERT_TRUE(startFolder.restore());
        ShellFixture::TearDown();
    }

    void send(const std::string& mosi)
    {
        shell->mosiEditor->m_data = mosi;
        shell->mosiEditor->DataChanged();
        press(shell->sendButton);
    }

    std::string cell(long row, int column) const { return shell->logList->GetItemText(row, column).utf8_string(); }

    void select(long row)
    {
        shell->logList->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }

    void activate(long row)
    {
        wxListEvent event(wxEVT_LIST_ITEM_ACTIVATED, shell->logList->GetId());
        event.SetEventObject(shell->logList);
        event.m_itemIndex = row;
        shell->logList->GetEventHandler()->ProcessEvent(event);
    }

    int filesInDir() const
    {
        return std::system(("test -z \"$(ls -A " + dir + ")\"").c_str()) == 0 ? 0 : 1;
    }

    TempDir folder{"shell-log-"};
    const std::string dir = folder.path();
    KeptWorkingFolder startFolder;
};

TEST_F(LogTest, TransactionAndMessageRows)
{
    connect();
    model.target = [](const std::string& mosi) { return mosi.empty() ? std::string("\x11\x22") : "\xFF\xFE"; };
    send("\x01\x02\x03");
    send("");

    ASSERT_EQ(shell->logList->GetItemCount(), 3);
    ASSERT_EQ(gui.transactionLog.size(), 3u);
    struct Row
    {
        const char* index;
        const char* length;
        const char* summary;
    };
    const Row rows[] = {
        {"0", "", "Connected to VT0001-000002 on port 3 (USB 2.0)."},
        {"1", "3/2", "01/FF 02/FE 03/XX "},
        {"2", "0/2", ""},
    };
    for (long row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(cell(row, 0), rows[row].index);
        EXPECT_EQ(cell(row, 1), vantrel::korvex::gui::data::formatTimestamp(gui.transactionLog[row].timestamp));
        EXPECT_EQ(cell(row, 2), rows[row].length);
        EXPECT_EQ(cell(row, 3), rows[row].summary);
    }
    EXPECT_TRUE(shell->clearLogButton->IsThisEnabled());
    EXPECT_TRUE(shell->saveLogButton->IsThisEnabled());
    EXPECT_FALSE(shell->detailsButton->IsThisEnabled());
}

TEST_F(LogTest, LongTransfersEndTheirSummaryWithDots)
{
    connect();
    send(std::string("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B", 12));
    ASSERT_EQ(shell->logList->GetItemCount(), 2);
    EXPECT_EQ(cell(1, 2), "12/12");
    EXPECT_EQ(cell(1, 3), "00/00 01/01 02/02 03/03 04/04 05/05 06/06 07/07 08/08 09/09 ...");
}

TEST_F(LogTest, DetailsOnlyForTransactionRows)
{
    connect();
    send("\xAA");
    select(1);
    EXPECT_TRUE(shell->detailsButton->IsThisEnabled());
    select(0);
    EXPECT_FALSE(shell->detailsButton->IsThisEnabled());

    activate(0);
    press(shell->detailsButton);
    EXPECT_TRUE(gui.detailsShown.empty());

    select(1);
    activate(1);
    press(shell->detailsButton);
    EXPECT_EQ(gui.detailsShown, (std::vector<int>{1, 1}));
}

TEST_F(LogTest, ClearingTheLogRestartsTheIndex)
{
    connect();
    send("\x01");
    select(1);
    press(shell->clearLogButton);
    EXPECT_EQ(shell->logList->GetItemCount(), 0);
    EXPECT_TRUE(gui.transactionLog.empty());
    EXPECT_FALSE(shell->clearLogButton->IsThisEnabled());
    EXPECT_FALSE(shell->detailsButton->IsThisEnabled());
    EXPECT_FALSE(shell->saveLogButton->IsThisEnabled());

    send("\x02");
    ASSERT_EQ(shell->logList->GetItemCount(), 1);
    EXPECT_EQ(cell(0, 0), "0");
    EXPECT_EQ(gui.transactionLog[0].index, 0);
    EXPECT_TRUE(shell->clearLogButton->IsThisEnabled());
    EXPECT_TRUE(shell->saveLogButton->IsThisEnabled());
    EXPECT_FALSE(shell->detailsButton->IsThisEnabled());
}

TEST_F(LogTest, CancellingTheExportWritesNothing)
{
    connect();
    ASSERT_EQ(chdir(dir.c_str()), 0);
    FileDialogSeen seen;
    answerFileDialog("", seen);
    press(shell->saveLogButton);
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, "Save Transaction Log");
    EXPECT_EQ(seen.wildcard, "Comma Separated Values (*.csv)|*.csv");
    EXPECT_EQ(seen.style & (wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR),
              wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR);
    EXPECT_EQ(filesInDir(), 0);
}

TEST_F(LogTest, ExportWritesTheHistoryOrShowsWhyNot)
{
    connect();
    send("\xA1");
    FileDialogSeen seen;
    const std::string path = dir + "/log.csv";
    answerFileDialog(path, seen);
    press(shell->saveLogButton);
    const std::string csv = readFile(path);
    EXPECT_NE(csv.find("Connected to VT0001-000002 on port 3 (USB 2.0)."), std::string::npos);
    EXPECT_NE(csv.find("A1/A1"), std::string::npos);

    answerFileDialog(dir + "/no/such/folder/log.csv", seen);
    dialogs.answerNext(wxID_OK);
    press(shell->saveLogButton);
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[2].caption, "Error");
    EXPECT_EQ(dialogs.shown[2].message, "Error writing data:\n\nfile open error");
}

} // namespace
} // namespace korvex_test
