// The main frame's Insert command on a file whose reading fails part way: a regular
// file that gives all its bytes and then a real read error (EIO), as a failing disk
// does, with no special file system needed (read_fault_at_end.hpp).

#include "read_fault_at_end.hpp"

#include "fake_model.hpp"
#include "gui_waits.hpp"
#include "main_frame.hpp"
#include "support/temp_dir.hpp"
#include "wx_test_support.hpp"

#include "hexedit/hex_edit_ctrl.hpp"
#include "ui/wx/gui.hpp"
#include "ui/wx/shell.hpp"

#include <gtest/gtest.h>

#include <wx/button.h>

#include <unistd.h>

#include <string>

namespace {

namespace kui = vantrel::korvex::gui::ui::wx::_;
using korvex_test::DialogHook;
using korvex_test::FakeModel;

constexpr int kInsertButtonId = 10011;
constexpr std::size_t kFileBytes = 5000; // more than one read chunk of 4096
const char* const kReadErrorBox = "Error inserting data:\n\nread error; data may be truncated";

class InsertReadErrorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(getcwd(startDir, sizeof startDir), nullptr);
        shell = korvex_test::openMainFrame(gui, model);
    }

    void TearDown() override
    {
        korvex_test::closeMainFrame(gui);
        // The insert dialog changes the working folder to the file's.
        EXPECT_EQ(chdir(startDir), 0);
    }

    FakeModel model;
    kui::_Gui gui;
    kui::_Shell* shell = nullptr;
    DialogHook dialogs;
    korvex_test::TempDir folder{"reliability-"};
    char startDir[4096] = {};
};

TEST_F(InsertReadErrorTest, BytesBeforeAReadErrorStayInsertedAndTheErrorIsShown)
{
    std::string sent(kFileBytes, '\0');
    for (std::size_t i = 0; i < sent.size(); ++i)
        sent[i] = static_cast<char>(i * 7 + 3);
    const std::string path = folder.file("failing.bin");
    korvex_test::writeFile(path, sent);
    std::string why;
    const korvex_test::ReadFaultAtEnd* fault = korvex_test::ReadFaultAtEnd::install(path, why);
    if (fault == nullptr)
        GTEST_SKIP() << "no read fault can be made: " << why;

    wxWindow* insertButton = shell->FindWindow(kInsertButtonId);
    ASSERT_NE(insertButton, nullptr);
    shell->mosiEditor->m_data = "AB";
    shell->mosiEditor->DataChanged();
    shell->mosiEditor->m_caretPos = 1;
    dialogs.answerFile(path);
    dialogs.answerNext(wxID_OK);
    wxCommandEvent click(wxEVT_BUTTON, kInsertButtonId);
    click.SetEventObject(insertButton);
    insertButton->GetEventHandler()->ProcessEvent(click);

    EXPECT_GE(fault->faults(), 1) << "no read of the file failed";
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].message, kReadErrorBox);
    EXPECT_EQ(shell->mosiEditor->m_data, "A" + sent + "B");
    EXPECT_EQ(dialogs.pendingAnswers(), 0u);
}

} // namespace
