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

// The first line every export writes, with a CRLF ending; tests compare a file's start with it to
// prove the export wrote that file.
const std::string kCsvTitle = "\"Korvex Deskora Transaction Log\"\r\n";

// Drives the shell's log list and its buttons, and gives each test its own temporary folder to
// export into.
class LogTest : public ShellFixture
{
protected:
    void TearDown() override
    {
        // The save dialog and one test change the working folder; put it back.
        ASSERT_TRUE(startFolder.restore());
        ShellFixture::TearDown();
    }

    // Sets the editor's bytes directly, so DataChanged is needed for the shell to see them; while
    // connected, each call adds one transaction row.
    void send(const std::string& mosi)
    {
        shell->mosiEditor->m_data = mosi;
        shell->mosiEditor->DataChanged();
        press(shell->sendButton);
    }

    // Columns are 0 index, 1 timestamp, 2 length and 3 summary, as the rows below check.
    std::string cell(long row, int column) const { return shell->logList->GetItemText(row, column).utf8_string(); }

    // Selecting alone is what turns Details on or off, as DetailsOnlyForTransactionRows shows.
    void select(long row)
    {
        shell->logList->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }

    // Builds the activation event by hand and sets m_itemIndex so the handler knows which row was
    // activated.
    void activate(long row)
    {
        wxListEvent event(wxEVT_LIST_ITEM_ACTIVATED, shell->logList->GetId());
        event.SetEventObject(shell->logList);
        event.m_itemIndex = row;
        shell->logList->GetEventHandler()->ProcessEvent(event);
    }


    // Returns 0 when ls -A prints nothing, hidden files included, and 1 otherwise; it tells empty
    // from non-empty, not how many files there are.
    int filesInDir() const
    {
        return std::system(("test -z \"$(ls -A " + dir + ")\"").c_str()) == 0 ? 0 : 1;
    }

    TempDir folder{"shell-log-"};
    // Declared after folder, so folder is already built when its path is read.
    const std::string dir = folder.path();
    KeptWorkingFolder startFolder;
};

TEST_F(LogTest, TransactionAndMessageRows)
{
    connect();
    // An empty MOSI gets 11 22 and anything else gets FF FE, so the two sends below give 3/2 and
    // 0/2.
    model.target = [](const std::string& mosi) { return mosi.empty() ? std::string("\x11\x22") : "\xFF\xFE"; };
    send("\x01\x02\x03");
    send("");

    // The connect message is row 0, ahead of the two transactions.
    ASSERT_EQ(shell->logList->GetItemCount(), 3);
    ASSERT_EQ(gui.transactionLog.size(), 3u);
    struct Row
    {
        const char* index;
        const char* length;
        const char* summary;
    };
    // The message row leaves Length empty and puts its text in Summary; the summary follows MOSI,
    // so the empty send has none, and the third MOSI byte, with no MISO byte, shows XX.
    const Row rows[] = {
        {"0", "", "Connected to VT0001-000002 on port 3 (USB 2.0)."},
        {"1", "3/2", "01/FF 02/FE 03/XX "},
        {"2", "0/2", ""},
    };
    for (long row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(cell(row, 0), rows[row].index);
        // The timestamp is checked against the record's own time, not fixed text.
        EXPECT_EQ(cell(row, 1), vantrel::korvex::gui::data::formatTimestamp(gui.transactionLog[row].timestamp));
        EXPECT_EQ(cell(row, 2), rows[row].length);
        EXPECT_EQ(cell(row, 3), rows[row].summary);
    }
    EXPECT_TRUE(shell->clearLogButton->IsThisEnabled());
    EXPECT_TRUE(shell->saveLogButton->IsThisEnabled());
    // Details stays off because no row is selected yet.
    EXPECT_FALSE(shell->detailsButton->IsThisEnabled());
}

TEST_F(LogTest, LongTransfersEndTheirSummaryWithDots)
{
    connect();
    // No target is set, so the answer echoes the bytes; only the first ten pairs are shown,
    // followed by dots.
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

    // Activating the message row and pressing Details with it selected both show nothing.
    activate(0);
    press(shell->detailsButton);
    EXPECT_TRUE(gui.detailsShown.empty());

    select(1);
    activate(1);
    press(shell->detailsButton);
    // Activating row 1 and pressing Details each show it, so it is recorded twice.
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

    // No connect message follows a clear, so this transaction is row 0 with index 0.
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
    // The empty temp folder is made the working folder, so any file the dialog's folder change led
    // to would be counted.
    ASSERT_EQ(chdir(dir.c_str()), 0);
    FileDialogSeen seen;
    // An empty answer cancels the dialog.
    answerFileDialog("", seen);
    press(shell->saveLogButton);
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, "Save Transaction Log");
    EXPECT_EQ(seen.wildcard, "Comma Separated Values (*.csv)|*.csv");
    // Masked, so other style flags may also be set.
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
    // Dismisses the error box that the second export raises.
    dialogs.answerNext(wxID_OK);
    press(shell->saveLogButton);
    // The error box is the third dialog shown.
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[2].caption, "Error");
    EXPECT_EQ(dialogs.shown[2].message, "Error writing data:\n\nfile open error");
}

// GTK's save dialog takes a bare name as typed; the log's one filter gives it ".csv",
// by the same rule as Save Data's filters.
TEST_F(LogTest, BareNameGetsCsv)
{
    connect();
    dialogs.answerFile(dir + "/translog");
    press(shell->saveLogButton);
    // Only one dialog is shown: no replace question and no error.
    EXPECT_FALSE(pathExists(dir + "/translog"));
    EXPECT_EQ(readFile(dir + "/translog.csv").substr(0, kCsvTitle.size()), kCsvTitle);
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST_F(LogTest, ReplacingAnExistingCompletedNameIsAskedFirst)
{
    connect();
    writeFile(dir + "/old.csv", "keep me");

    // No: back to the dialog, which is then cancelled; the file is untouched.
    dialogs.answerFile(dir + "/old");
    // Answers are queued in order: No to the replace question, then Cancel for the file dialog
    // that reopens.
    dialogs.answerNext(wxID_NO);
    dialogs.answerNext(wxID_CANCEL);
    press(shell->saveLogButton);
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[1].className, "wxMessageDialog");
    EXPECT_EQ(dialogs.shown[1].message, "A file named \"old.csv\" already exists.\n\nDo you want to replace it?");
    EXPECT_EQ(dialogs.shown[1].caption, "Save Transaction Log");
    EXPECT_TRUE(dialogs.shown[1].style & wxYES_NO);
    EXPECT_TRUE(dialogs.shown[1].style & wxNO_DEFAULT);
    EXPECT_EQ(dialogs.shown[2].className, dialogs.shown[0].className);
    EXPECT_EQ(readFile(dir + "/old.csv"), "keep me");

    // Yes: replaced.
    dialogs.answerFile(dir + "/old");
    dialogs.answerNext(wxID_YES);
    press(shell->saveLogButton);
    // A new file dialog and the Yes question bring the count to five.
    EXPECT_EQ(dialogs.shown.size(), 5u);
    EXPECT_EQ(readFile(dir + "/old.csv").substr(0, kCsvTitle.size()), kCsvTitle);
}

// GTK asked about the picked name and the user confirmed: that file is the one written,
// and its own errors are shown.
TEST_F(LogTest, PickedNameThatExistsIsWrittenAsItStands)
{
    connect();
    writeFile(dir + "/translog", "old contents");
    dialogs.answerFile(dir + "/translog");
    press(shell->saveLogButton);
    EXPECT_EQ(readFile(dir + "/translog").substr(0, kCsvTitle.size()), kCsvTitle);
    // An existing picked name gets no .csv added.
    EXPECT_FALSE(pathExists(dir + "/translog.csv"));

    // Checked beforehand so that only a file made by this test is removed.
    const bool fullCsvBefore = pathExists("/dev/full.csv");
    dialogs.answerFile("/dev/full");
    // Dismisses the write-error box, since writing to /dev/full fails.
    dialogs.answerNext(wxID_OK);
    press(shell->saveLogButton);
    const bool madeFullCsv = !fullCsvBefore && pathExists("/dev/full.csv");
    if (madeFullCsv)
        ::unlink("/dev/full.csv");
    EXPECT_FALSE(madeFullCsv) << "a regular file beside the device was written";
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[2].message, "Error writing data:\n\nfile write error");
}

} // namespace
} // namespace korvex_test
