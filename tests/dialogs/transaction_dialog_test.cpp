/*
 * Tests the details dialog that a _Gui view opens for one entry of its transaction log. The
 * fixture fills the log with two records. Each test first registers a callback with duringModal,
 * which runs while the dialog is modal and checks or drives it. The test then calls
 * showTransactionDetails. That call returns only once the dialog has ended, so the callback must
 * already be registered. The fixture's DialogHook records the dialogs shown and answers the ones
 * scripted through answerNext or answerFile.
 */
#include "modal_steps.hpp"

#include "data/timestamp.hpp"
#include "hexedit/hex_edit_ctrl.hpp"
#include "support/temp_dir.hpp"
#include "gui_waits.hpp"
#include "ui/wx/gui.hpp"
#include "ui/wx/transaction_dialog.hpp"

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <wx/stattext.h>

#include <filesystem>
#include <functional>
#include <string>

using namespace vantrel::korvex::gui;
using dialogs_test::duringModal;
using dialogs_test::findShown;
using dialogs_test::press;
using dialogs_test::typeKey;
using korvex_test::DialogHook;
using ui::wx::_::_Gui;
using ui::wx::_::_Transaction;

namespace {

namespace fs = std::filesystem;
namespace pt = boost::posix_time;

// Builds one log record; the byte strings are moved into it, since each call gets its own copies.
data::_::TransactionRecord transaction(int index, const pt::ptime& when, std::string mosi, std::string miso)
{
    data::_::TransactionRecord record;
    record.index = index;
    record.timestamp = when;
    record.mosi = std::move(mosi);
    record.miso = std::move(miso);
    return record;
}

std::string fileBytes(const fs::path& path) { return korvex_test::readFile(path.string()); }

std::string label(wxStaticText* text) { return text->GetLabel().utf8_string(); }

// The microseconds matter: 56.123456 s is shown as "56.123", so the displayed text keeps
// milliseconds only.
const pt::ptime kWhen(boost::gregorian::date(2013, boost::gregorian::Jul, 31),
                      pt::hours(12) + pt::minutes(34) + pt::seconds(56) + pt::microseconds(123456));
// The length is given explicitly because the data starts with a NUL byte; without it the string
// would end at that byte and be empty.
const std::string kTwelveBytes("\x00\x11\x22\x33\x44\x55\x66\x77\x88\x99\xAA\xBB", 12);
const std::string kFiveBytes("\xDE\xAD\xBE\xEF\x01", 5);

/// A view whose history holds two transactions: 12 bytes each way, then 5 bytes sent
/// and none kept.
class TransactionDetails : public ::testing::Test
{
protected:
    // Record 0 has a MISO that is the MOSI reversed, so the two viewers hold different bytes.
    // Record 1 has an empty MISO, which tests a zero length and an empty save.
    void SetUp() override
    {
        hook.passUnanswered(true);
        // The reversed bytes run BB AA 99 … 00, which is exactly the hex dump the MISO save of
        // record 0 must produce.
        const std::string reversed(kTwelveBytes.rbegin(), kTwelveBytes.rend());
        view.transactionLog.push_back(transaction(0, kWhen, kTwelveBytes, reversed));
        view.transactionLog.push_back(transaction(1, kWhen + pt::milliseconds(1500), kFiveBytes, ""));
    }

    DialogHook hook;
    _Gui view;
};

TEST_F(TransactionDetails, ShowsTheRecordsIndexTimestampLengthAndBytes)
{
    struct Case
    {
        int index;
        const char* indexText;
        const char* timestampText;
        const char* lengthText;
    };
    // lengthText is the MOSI size, then the MISO size. The timestamp of record 1 is kWhen plus 1.5
    // s: 12:34:56.123 becomes 12:34:57.623.
    const Case cases[] = {
        {0, "0", "2013-Jul-31 12:34:56.123", "12/12"},
        {1, "1", "2013-Jul-31 12:34:57.623", "5/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const data::_::TransactionRecord& record = view.transactionLog[c.index];
        duringModal<_Transaction>([&](_Transaction& dialog) {
            EXPECT_EQ(label(dialog.indexText), c.indexText);
            EXPECT_EQ(label(dialog.timestampText), c.timestampText);
            // Ties the dialog to data::formatTimestamp, so that the dialog and the log list cannot
            // drift apart.
            EXPECT_EQ(label(dialog.timestampText), data::formatTimestamp(record.timestamp))
                << "the same text as the log list's";
            EXPECT_EQ(label(dialog.lengthText), c.lengthText);
            EXPECT_EQ(dialog.mosiView->m_data, record.mosi);
            EXPECT_EQ(dialog.misoView->m_data, record.miso);
            EXPECT_TRUE(dialog.mosiView->IsReadOnly());
            EXPECT_TRUE(dialog.misoView->IsReadOnly());
            press(dialog, wxID_CANCEL);
        });
        view.showTransactionDetails(c.index);
        // Once showTransactionDetails returns, no details dialog is left shown.
        EXPECT_EQ(findShown<_Transaction>(), nullptr);
    }
}

// Letters, a digit and Delete are typed into the focused read-only MOSI viewer. Neither the
// viewer's bytes nor the log record may change.
TEST_F(TransactionDetails, TypingIntoAViewerChangesNothing)
{
    duringModal<_Transaction>([&](_Transaction& dialog) {
        dialog.mosiView->SetFocus();
        ASSERT_TRUE(korvex_test::waitForFocus(dialog.mosiView));
        for (int key : {int('a'), int('7'), int('b'), int('c'), int(WXK_DELETE)})
            typeKey(key);
        EXPECT_EQ(dialog.mosiView->m_data, kTwelveBytes);
        // Escape reaching the dialog shows that the keys above reached it too.
        typeKey(WXK_ESCAPE);
    });
    view.showTransactionDetails(0);

    EXPECT_EQ(view.transactionLog[0].mosi, kTwelveBytes);
}

// The focus starts in the MOSI viewer: the keys it does not use must still press the
// default button and reach the buttons' mnemonics (real key events, as GTK sees them).
TEST_F(TransactionDetails, EnterAndTheMnemonicsWorkFromAViewer)
{
    duringModal<_Transaction>([&](_Transaction& dialog) {
        dialog.mosiView->SetFocus();
        // Focus is checked on a child of the MOSI viewer, not on the viewer itself: the focused
        // window's parent must be mosiView.
        ASSERT_TRUE(korvex_test::waitUntil([&] {
            const wxWindow* focused = wxWindow::FindFocus();
            return focused != nullptr && focused->GetParent() == dialog.mosiView;
        },
                                           "the MOSI viewer never had the focus"));
        for (const char mnemonic : {'o', 'i'}) {
            SCOPED_TRACE(mnemonic);
            // For each Alt+mnemonic, the hook scripts a Cancel answer and waits until a new dialog
            // is recorded. That dialog must be a wxFileDialog.
            const std::size_t shownBefore = hook.shown.size();
            hook.answerNext(wxID_CANCEL);
            wxUIActionSimulator().Char(mnemonic, wxMOD_ALT);
            ASSERT_TRUE(korvex_test::waitUntil([&] { return hook.shown.size() > shownBefore; }, "a mnemonic to press its button"))
                << "Alt+" << mnemonic << " pressed no button";
            EXPECT_EQ(hook.shown.back().className, "wxFileDialog");
        }
        // Enter, sent while the focus is still in the viewer, must end the modal loop through the
        // default button.
        wxUIActionSimulator().Char(WXK_RETURN);
        EXPECT_TRUE(korvex_test::waitUntil([&] { return !dialog.IsModal(); }, "Enter pressed no button"));
    });
    view.showTransactionDetails(0);
    // Zero pending answers proves that both scripted Cancels were used, so both mnemonics opened a
    // file dialog.
    EXPECT_EQ(hook.pendingAnswers(), 0u);
}

// The chosen file name picks the format: ".bin" writes the raw bytes, ".hex" a dump. A dump line
// is an 8-digit offset, a colon, two blanks, then lowercase bytes each followed by a blank, with
// an extra blank after the eighth byte, and ends in CRLF.
TEST_F(TransactionDetails, SavesEitherViewerRawOrAsAHexDump)
{
    const korvex_test::TempDir temp("korvex-details-");
    const fs::path folder = temp.path();

    duringModal<_Transaction>([&](_Transaction& dialog) {
        hook.answerFile((folder / "mosi.bin").string());
        press(dialog, _Transaction::ID_SAVE_MOSI);
        hook.answerFile((folder / "mosi.hex").string());
        press(dialog, _Transaction::ID_SAVE_MOSI);
        hook.answerFile((folder / "miso.bin").string());
        press(dialog, _Transaction::ID_SAVE_MISO);
        EXPECT_TRUE(dialog.IsModal()) << "saving keeps the dialog open";
        press(dialog, wxID_CANCEL);
    });
    view.showTransactionDetails(1);

    EXPECT_EQ(fileBytes(folder / "mosi.bin"), kFiveBytes);
    EXPECT_EQ(fileBytes(folder / "mosi.hex"), "00000000:  de ad be ef 01 \r\n");
    ASSERT_TRUE(fs::exists(folder / "miso.bin"));
    // An empty MISO still creates the file, with zero bytes.
    EXPECT_EQ(fs::file_size(folder / "miso.bin"), 0u) << "an empty MISO view saves no bytes";
    EXPECT_EQ(hook.pendingAnswers(), 0u);

    duringModal<_Transaction>([&](_Transaction& dialog) {
        hook.answerFile((folder / "miso.hex").string());
        press(dialog, _Transaction::ID_SAVE_MISO);
        press(dialog, wxID_CANCEL);
    });
    view.showTransactionDetails(0);
    EXPECT_EQ(fileBytes(folder / "miso.hex"),
              "00000000:  bb aa 99 88 77 66 55 44  33 22 11 00 \r\n");
}

TEST_F(TransactionDetails, ViewersOpenAtTheirSizeAndShareExtraHeightEqually)
{
    duringModal<_Transaction>([](_Transaction& dialog) {
        const wxSize opened = dialog.GetSize();
        // The minimum size equals the opening size, so the dialog can only grow.
        EXPECT_EQ(dialog.GetMinSize(), opened) << "cannot be made smaller than it opens";
        const wxSize mosiBefore = dialog.mosiView->GetSize();
        const wxSize misoBefore = dialog.misoView->GetSize();
        EXPECT_EQ(mosiBefore, wxSize(550, 150)) << "each viewer opens at its creation size";
        EXPECT_EQ(misoBefore, wxSize(550, 150));

        // The height grows by 200 and the width by 120. Each viewer gains the full 120 in width
        // and half the height, 100, so the extra height is split equally.
        dialog.SetSize(opened + wxSize(120, 200));
        dialog.Layout();
        // Lets the resize and layout events run before the sizes are read.
        korvex_test::drainEvents();

        EXPECT_EQ(dialog.mosiView->GetSize(), mosiBefore + wxSize(120, 100));
        EXPECT_EQ(dialog.misoView->GetSize(), misoBefore + wxSize(120, 100));
        press(dialog, wxID_CANCEL);
    });
    view.showTransactionDetails(0);
}

TEST_F(TransactionDetails, CancelTheCloseBoxAndEscapeEndIt)
{
    // Three ways to end the dialog: the Cancel button, Close as the close box sends it, and the
    // Escape key. Each must leave no dialog shown.
    const std::function<void(_Transaction&)> ways[] = {
        [](_Transaction& dialog) { press(dialog, wxID_CANCEL); },
        [](_Transaction& dialog) { dialog.Close(); },
        [](_Transaction&) { typeKey(WXK_ESCAPE); },
    };
    for (const auto& leave : ways) {
        duringModal<_Transaction>(leave);
        view.showTransactionDetails(1);
        EXPECT_EQ(findShown<_Transaction>(), nullptr);
    }
}

TEST_F(TransactionDetails, AnIndexOutsideTheHistoryOpensNothing)
{
    // Index 2 is one past the last of the two records. The indexes -1, 2 and 1000 must show no
    // dialog of any kind, so hook.shown stays empty.
    hook.passUnanswered(false);
    for (int index : {-1, 2, 1000})
        view.showTransactionDetails(index);
    EXPECT_TRUE(hook.shown.empty());
}

} // namespace
