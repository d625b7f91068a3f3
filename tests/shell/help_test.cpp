// The Help menu: manuals and web site through the desktop's opener, and About.

#include "shell_fixture.hpp"
#include "support/temp_dir.hpp"

#include "app/help_documents.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace korvex_test {
namespace {

// The text both PDF items show for any non-zero status the opener returns in the first test below.
// It is compared whole, so a change of a single character in it fails that test.
const char* const kPdfMessage =
    "Unable to open the requested PDF file.\n\nA PDF reader such as Acrobat Reader is required.\n"
    "It can be downloaded for free from this URL:\n\nhttps://get.adobe.com/reader/\n";

/// Puts a stand-in `xdg-open` first on PATH: it writes its argument to a file and
/// exits with the status given, as the real one does for "no tool" (3) or
/// "file missing" (2).
class HelpTest : public ShellFixture
{
protected:
    // The temporary folder is put first on PATH after the fixture's own setup, so the script that
    // opener() writes there is found before any other xdg-open. The old value is kept for
    // TearDown, with an unset PATH kept as an empty string.
    void SetUp() override
    {
        ShellFixture::SetUp();
        const char* path = std::getenv("PATH");
        oldPath = path ? path : "";
        setenv("PATH", (dir + ":" + oldPath).c_str(), 1);
    }

    // PATH is restored before the fixture tears down, so programs started after this test are
    // looked up as before it.
    void TearDown() override
    {
        setenv("PATH", oldPath.c_str(), 1);
        ShellFixture::TearDown();
    }

    // Writes a shell script that stores its first argument, with no trailing newline, in the file
    // opened() reads, and then exits with exitStatus. Each call overwrites the script, so calling
    // it again changes the status for the next menu command.
    void opener(int exitStatus)
    {
        const std::string script = dir + "/xdg-open";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << dir << "/opened'\nexit " << exitStatus
                              << "\n";
        chmod(script.c_str(), 0755);
    }

    // Reads the whole file the script wrote. If the script has not run, the stream fails and the
    // result is empty.
    std::string opened() const
    {
        std::ifstream in(dir + "/opened");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // Sends the menu command straight to the frame's event handler and returns once it is handled,
    // as if the item had been chosen from the menu bar.
    void menu(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(shell);
        shell->GetEventHandler()->ProcessEvent(event);
    }

    // Declared before dir because members are initialised in declaration order, so the folder
    // exists when dir copies its path.
    TempDir folder{"shell-help-"};
    const std::string dir = folder.path();
    std::string oldPath;
};

TEST_F(HelpTest, ManualAndDatasheetWithoutAReaderOrFileShowThePdfMessage)
{
    struct Case
    {
        int menuId;
        int status;
    };
    // Each pair is a menu id and the script's exit status. Both document items are tried with 3;
    // the manual is tried again with 2 and the datasheet with 4, and all four cases must show the
    // same message.
    const Case cases[] = {{10034, 3}, {10018, 3}, {10034, 2}, {10018, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "menu " << c.menuId << " status " << c.status);
        opener(c.status);
        // The list is cleared on each pass so the size check counts only this command's dialog.
        // answerNext(wxID_OK) dismisses that dialog without a user.
        dialogs.shown.clear();
        dialogs.answerNext(wxID_OK);
        menu(c.menuId);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].caption, "Error");
        EXPECT_EQ(dialogs.shown[0].style & wxICON_ERROR, wxICON_ERROR);
        EXPECT_EQ(dialogs.shown[0].message, kPdfMessage);
    }
}

TEST_F(HelpTest, OpenedDocumentsReachTheOpenerWithoutAMessage)
{
    opener(0);
    menu(10034);
    // opened() holds exactly the argument the script got, so each path and the URL must arrive
    // unchanged.
    EXPECT_EQ(opened(), vantrel::korvex::gui::app::guiManualPath());
    menu(10018);
    EXPECT_EQ(opened(), vantrel::korvex::gui::app::datasheetPath());
    menu(10024);
    EXPECT_EQ(opened(), vantrel::korvex::gui::app::webSiteUrl());
    // A zero exit status means no dialog is shown for any of the three commands.
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(HelpTest, WebSiteWithoutABrowserShowsTheAddress)
{
    opener(3);
    dialogs.answerNext(wxID_OK);
    menu(10024);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Error");
    EXPECT_EQ(dialogs.shown[0].message, "Unable to open the requested URL:\n\n" +
                                            vantrel::korvex::gui::app::webSiteUrl() +
                                            "\n\nPlease check your web browser configuration.\n");
}

TEST_F(HelpTest, AboutShowsAFreshDialogEachTime)
{
    const wxDialog* first = nullptr;
    long style = 0;
    // The first answer is a function that inspects the dialog while it is shown; the second
    // command gets a plain OK.
    dialogs.answerNext([&](wxDialog* dialog) {
        first = dialog;
        style = dialog->GetWindowStyleFlag();
        EXPECT_EQ(dialog->GetParent(), shell);
        EXPECT_EQ(dialog->GetId(), 20000);
        return static_cast<int>(wxID_OK);
    });
    dialogs.answerNext(wxID_OK);
    menu(10019);
    menu(10019);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    for (const auto& shown : dialogs.shown) {
        EXPECT_EQ(shown.caption, "About Korvex");
        EXPECT_EQ(shown.className, "_About");
    }
    EXPECT_NE(first, nullptr);
    // wxRESIZE_BORDER is inside the mask but not in the expected value, so the dialog must have a
    // caption, a system menu and a close box, and no resize border.
    EXPECT_EQ(style & (wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER),
              wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
}

} // namespace
} // namespace korvex_test
