// Send when the memory runs out on the view's own copies of the bytes: the command's
// own error box, and the editor's bytes and the log stay as they were.

#include "shell_fixture.hpp"
#include "support/failing_allocations.hpp"
#include "support/temp_dir.hpp"

#include "data/exception.hpp"
#include "hexedit/hex_edit_ctrl.hpp"

#include <wx/button.h>
#include <wx/listctrl.h>

#include <functional>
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

} // namespace
} // namespace korvex_test
