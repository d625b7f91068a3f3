// Send when the memory runs out on the view's own copies of the bytes: the command's
// own error box, and the editor's bytes and the log stay as they were. Memory running
// out anywhere in a notification that records: the record and its log row come
// together or not at all.

#include "shell_fixture.hpp"
#include "support/failing_allocations.hpp"
#include "support/temp_dir.hpp"

#include "data/exception.hpp"
#include "data/transaction_log.hpp"
#include "hexedit/hex_edit_ctrl.hpp"

#include <wx/button.h>
#include <wx/listctrl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <new>
#include <string>

namespace korvex_test {
namespace {

/// Bytes in the editor; allocations this large are the ones that fail.
const std::size_t kBigBytes = std::size_t(1) << 20;

class MemoryTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        connect();
        shell->mosiEditor->m_data = byteRun(kBigBytes);
        shell->mosiEditor->DataChanged();
        // A short answer: the copies that fail are the view's, not the fake model's.
        model.target = [](const std::string&) { return std::string("\x01\x02", 2); };
    }
    void TearDown() override
    {
        allowAllAllocations();
        ShellFixture::TearDown();
    }

    std::size_t logRows() const { return static_cast<std::size_t>(shell->logList->GetItemCount()); }
};

TEST_F(MemoryTest, SendWithoutMemoryForTheRecordShowsItsErrorAndKeepsBytesAndLog)
{
    const std::size_t records = gui.transactionLog.size();
    const std::size_t rows = logRows();
    const std::size_t refused = refusedAllocations();
    model.onRequest = [](const std::string& receiver) {
        if (receiver == "transact")
            failAllocationsFrom(kBigBytes);
    };
    dialogs.answerNext(wxID_OK);
    press(shell->sendButton);
    allowAllAllocations();
    EXPECT_GT(refusedAllocations(), refused);

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Error");
    EXPECT_EQ(dialogs.shown[0].message, "Error when sending data:\n\nout of memory");
    EXPECT_EQ(shell->mosiEditor->m_data, byteRun(kBigBytes));
    EXPECT_EQ(gui.transactionLog.size(), records);
    EXPECT_EQ(logRows(), rows);
    EXPECT_FALSE(shell->GetCursor().IsOk());
}

struct CopyCase
{
    const char* name;
    std::function<void(kui::_Gui&, const std::string&)> notify;
};

TEST_F(MemoryTest, TheViewsCopiesOfTheBytesFailWithTheCoresErrorAndChangeNothing)
{
    const CopyCase cases[] = {
        {"MOSI copy", [](kui::_Gui& g, const std::string& bytes) { g.onDataChanged(bytes); }},
        {"transaction record", [](kui::_Gui& g, const std::string& bytes) { g.onDataReceived(bytes); }},
    };
    const std::string big = byteRun(kBigBytes);
    const std::string kept("\xA1\xB2", 2);
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.name);
        gui.mosiData = kept;
        const std::size_t records = gui.transactionLog.size();
        const std::size_t rows = logRows();
        std::string message;
        failAllocationsFrom(kBigBytes);
        try {
            c.notify(gui, big);
        } catch (const vantrel::korvex::gui::data::_::_Exception& error) {
            message = error.message;
        }
        allowAllAllocations();
        EXPECT_EQ(message, "out of memory");
        EXPECT_EQ(gui.mosiData, kept);
        EXPECT_EQ(gui.transactionLog.size(), records);
        EXPECT_EQ(logRows(), rows);
    }
}

/// Far more allocations than one notification makes.
const std::size_t kMostAllocations = 100000;

class RecordMemoryTest : public ShellFixture
{
protected:
    void TearDown() override
    {
        allowAllAllocations();
        ShellFixture::TearDown();
    }

    std::string cell(long row, int column) const { return shell->logList->GetItemText(row, column).utf8_string(); }

    /// Every row shows the record at its position: its index, and its length or message.
    ::testing::AssertionResult rowsShowTheirRecords() const
    {
        const std::size_t rows = static_cast<std::size_t>(shell->logList->GetItemCount());
        if (rows != gui.transactionLog.size())
            return ::testing::AssertionFailure() << rows << " rows for " << gui.transactionLog.size() << " records";
        for (std::size_t i = 0; i < rows; ++i) {
            const auto& record = gui.transactionLog[i];
            const long row = static_cast<long>(i);
            const std::string shown = record.isMessage ? cell(row, 3) : cell(row, 2);
            const std::string expected =
                record.isMessage ? record.message
                                 : std::to_string(record.mosi.size()) + "/" + std::to_string(record.miso.size());
            if (record.index != static_cast<int>(i) || cell(row, 0) != std::to_string(i) || shown != expected)
                return ::testing::AssertionFailure() << "row " << i << " shows index " << cell(row, 0) << " and '"
                                                     << shown << "' for record " << record.index << " '" << expected
                                                     << "'";
        }
        return ::testing::AssertionSuccess();
    }

    /// "MO/MI " for each byte of a loopback transaction of bytes.
    static std::string loopbackPairs(const std::string& bytes)
    {
        std::string pairs;
        for (unsigned char byte : bytes) {
            char pair[8];
            std::snprintf(pair, sizeof pair, "%02X/%02X ", byte, byte);
            pairs += pair;
        }
        return pairs;
    }

    /// Sends bytes, then checks that the new last row, its Details and the exported
    /// log's last line all show these bytes.
    void sendAndFindItsOwnBytes(const std::string& bytes)
    {
        shell->mosiEditor->m_data = bytes;
        shell->mosiEditor->DataChanged();
        press(shell->sendButton);
        ASSERT_TRUE(rowsShowTheirRecords());
        const long last = shell->logList->GetItemCount() - 1;
        const std::string pairs = loopbackPairs(bytes);
        EXPECT_EQ(cell(last, 3), pairs);

        shell->logList->SetItemState(last, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        press(shell->detailsButton);
        ASSERT_FALSE(gui.detailsShown.empty());
        ASSERT_EQ(gui.detailsShown.back(), last);
        EXPECT_EQ(gui.transactionLog[static_cast<std::size_t>(last)].mosi, bytes);
        EXPECT_EQ(gui.transactionLog[static_cast<std::size_t>(last)].miso, bytes);

        // The export writes the history as Save Log does, without its file dialog.
        vantrel::korvex::gui::data::writeTransactionLog(csv, gui.transactionLog);
        const std::string line = "\",\"" + std::to_string(bytes.size()) + "/" + std::to_string(bytes.size()) + "\",\"" +
                                 pairs.substr(0, pairs.size() - 1) + "\"\r\n";
        const std::string written = readFile(csv);
        EXPECT_EQ(written.substr(written.size() - std::min(written.size(), line.size())), line);
    }

    TempDir folder{"shell-memory-"};
    const std::string csv = folder.file("log.csv");
};

struct RecordingCase
{
    const char* name;
    std::function<void(kui::_Gui&)> record;
    bool throwsWhenOutOfMemory; ///< the transaction's request fails; a message line is dropped
};

// Each allocation of the notification fails in turn, until one runs with none
// failing. After every failure the rows still show the records at their positions,
// and the next transaction's row leads to its own bytes in Details and the export.
TEST_F(RecordMemoryTest, EachFailingAllocationAppendsTheRecordAndItsRowOrNeither)
{
    // Made before any allocation fails: only the notification's own may.
    const std::string miso("\x5A\xA5", 2);
    const std::string text("Bit rate set to 400 kHz.");
    const RecordingCase cases[] = {
        {"transaction", [&](kui::_Gui& g) { g.onDataReceived(miso); }, true},
        {"message", [&](kui::_Gui& g) { g.logMessage(text); }, false},
    };
    connect();
    for (const RecordingCase& c : cases) {
        SCOPED_TRACE(c.name);
        bool failedOnce = false;
        for (std::size_t n = 1; n < kMostAllocations; ++n) {
            SCOPED_TRACE(n);
            const std::size_t records = gui.transactionLog.size();
            const std::size_t refused = refusedAllocations();
            std::string message;
            failAllocationAfter(n - 1);
            try {
                c.record(gui);
            } catch (const vantrel::korvex::gui::data::_::_Exception& error) {
                message = error.message;
            } catch (const std::bad_alloc&) {
                message = "std::bad_alloc";
            }
            allowAllAllocations();
            const bool failed = refusedAllocations() > refused;
            ASSERT_TRUE(rowsShowTheirRecords());
            const bool appended = gui.transactionLog.size() == records + 1;
            EXPECT_TRUE(appended || gui.transactionLog.size() == records);
            // A transaction left out fails its request with the core's own error.
            EXPECT_EQ(message, !appended && c.throwsWhenOutOfMemory ? "out of memory" : "");
            if (!failed) {
                EXPECT_TRUE(appended);
                break;
            }
            failedOnce = true;
            // Distinct bytes for each step, so no other transaction's bytes can pass.
            sendAndFindItsOwnBytes(std::string{static_cast<char>(n >> 8), static_cast<char>(n), '\x54'});
            if (HasFatalFailure())
                return;
        }
        EXPECT_TRUE(failedOnce);
    }
}

} // namespace
} // namespace korvex_test
