/*
 * These tests cover the message box helpers and the save-data dialog. DialogHook intercepts each
 * dialog as it is shown, records its class, caption, message and style, and answers it from a
 * queue. A queued answer is either a fixed button id or a callback that fills in the dialog. The
 * save fixture gives each case a fresh temporary folder. It restores the working folder
 * afterwards, because the file dialog is created with wxFD_CHANGE_DIR. It also checks that every
 * queued answer was used. The expected texts trace how saveDataDialog picks the format, completes
 * bare names, confirms replacement and reports errors.
 */
#include "ui/wx/message_boxes.hpp"

#include "support/temp_dir.hpp"
#include "wx_test_support.hpp"

#include <gtest/gtest.h>

#include <wx/filedlg.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using namespace vantrel::korvex::gui::ui::wx::_;
using korvex_test::DialogHook;
using korvex_test::RecordedDialog;
using korvex_test::pathExists;
using korvex_test::readFile;
using korvex_test::writeFile;

// This packs the variadic arguments into a va_list, the form that showMessageBox takes.
void showBox(const char* caption, long style, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    showMessageBox(nullptr, caption, style, format, args);
    va_end(args);
}

// Only the icon bits are kept, so the button flags do not disturb the icon comparison.
long iconOf(long style)
{
    return style & wxICON_MASK;
}

TEST(MessageBoxes, ErrorAndWarningBoxesCarryCaptionIconAndText)
{
    DialogHook hook;
    // One OK is queued for each of the five boxes shown below.
    for (int i = 0; i < 5; ++i)
        hook.answerNext(wxID_OK);
    showError(nullptr, "Bitrate \"%s\" is not in the correct format.\n\nExamples:  5000, 1000 kHz.\n",
              "12 Mhz");
    showWarning(nullptr, "Bitrate %d kHz is unavailable.\n\nActual bitrate set to %d kHz.\n", 3000, 2930);
    showCommitError(nullptr, "not connected");
    // The text is handed over as a plain argument containing percent signs.
    showCommitError(nullptr, "100% done, %s %d left");
    // A null caption shows up as an empty caption in the record.
    showBox(nullptr, wxOK | wxICON_INFORMATION, "%s", "plain");

    // The ASSERT keeps the indexing below within the recorded boxes.
    ASSERT_EQ(hook.shown.size(), 5u);
    struct Expected
    {
        const char* caption;
        long icon;
        const char* message;
    } const expected[] = {
        {"Error", wxICON_ERROR,
         "Bitrate \"12 Mhz\" is not in the correct format.\n\nExamples:  5000, 1000 kHz.\n"},
        {"Warning", wxICON_EXCLAMATION,
         "Bitrate 3000 kHz is unavailable.\n\nActual bitrate set to 2930 kHz.\n"},
        {"Error", wxICON_ERROR, "Error when committing setting:\n\nnot connected"},
        // A percent sign in the message is text, never a placeholder.
        {"Error", wxICON_ERROR, "Error when committing setting:\n\n100% done, %s %d left"},
        {"", wxICON_INFORMATION, "plain"},
    };
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const RecordedDialog& box = hook.shown[i];
        EXPECT_EQ(box.className, "wxMessageDialog");
        EXPECT_EQ(box.caption, expected[i].caption);
        EXPECT_EQ(box.message, expected[i].message);
        EXPECT_EQ(iconOf(box.style), expected[i].icon);
        // Every box offers exactly one OK button, with no Yes/No or Cancel.
        EXPECT_TRUE(box.style & wxOK);
        EXPECT_FALSE(box.style & (wxYES_NO | wxCANCEL));
    }
}

TEST(MessageBoxes, NonAsciiTextIsShownAsWritten)
{
    DialogHook hook;
    hook.answerNext(wxID_OK);
    // The multi-byte UTF-8 sequences must arrive unchanged, not re-read as Latin-1.
    showError(nullptr, "%s\n\n%s", "Error inserting data:", "Datei \xE2\x80\x9E"
                                                            "M\xC3\xBCller\xE2\x80\x9C.bin");
    ASSERT_EQ(hook.shown.size(), 1u);
    EXPECT_EQ(hook.shown[0].message,
              "Error inserting data:\n\nDatei \xE2\x80\x9E"
              "M\xC3\xBCller\xE2\x80\x9C.bin");
}

/// A fresh folder for the files a test saves, and the current folder kept, since the
/// save dialog may move it.
class SaveDataFixture : public testing::Test
{
protected:
    void TearDown() override
    {
        // An answer left in the queue means a dialog the case expected was never shown.
        EXPECT_EQ(hook.pendingAnswers(), 0u);
        ASSERT_TRUE(startFolder.restore());
    }

    std::string inFolder(const std::string& name) const { return tempFolder.file(name); }


    // This returns the number of files found under the folder; the names themselves are not used.
    std::size_t filesInFolder() const
    {
        wxArrayString names;
        return wxDir::GetAllFiles(wxString::FromUTF8(folder), &names);
    }

    /// Answers the save dialog with a typed path and the filter chosen in it.
    void answerSave(const std::string& path, int filterIndex)
    {
        hook.answerNext([path, filterIndex](wxDialog* dialog) {
            // The cast checks that the dialog is the file dialog. Any other dialog is cancelled,
            // so the save cannot go on with a wrong answer.
            auto* files = dynamic_cast<wxFileDialog*>(dialog);
            EXPECT_NE(files, nullptr);
            if (files == nullptr)
                return static_cast<int>(wxID_CANCEL);
            // The path is set as if the user had typed it, and the filter as if the user had
            // picked it.
            files->SetPath(wxString::FromUTF8(path));
            files->SetFilterIndex(filterIndex);
            return static_cast<int>(wxID_OK);
        });
    }

    DialogHook hook;
    korvex_test::TempDir tempFolder{"uibase-save-"};
    // This depends on declaration order: tempFolder comes before folder, so the temporary folder
    // exists before its path is read.
    const std::string folder = tempFolder.path();
    // This records the working folder at construction, so TearDown can go back to it.
    korvex_test::KeptWorkingFolder startFolder;
    // An explicit length of six keeps the leading NUL. The CR LF pair shows that raw saving writes
    // the bytes without translation.
    const std::string bytes{"\x00\x01\xFEZ\r\n", 6};
};

TEST_F(SaveDataFixture, DialogAsksForABinaryOrHexFile)
{
    hook.answerNext([](wxDialog* dialog) {
        auto* files = dynamic_cast<wxFileDialog*>(dialog);
        EXPECT_NE(files, nullptr);
        if (files == nullptr)
            return static_cast<int>(wxID_CANCEL);
        EXPECT_EQ(files->GetMessage(), "Save Data");
        EXPECT_EQ(files->GetWildcard(), "Binary (*.bin)|*.bin|Hex (*.hex)|*.hex");
        // The dialog opens with the first filter selected and an empty name.
        EXPECT_EQ(files->GetFilterIndex(), 0);
        EXPECT_EQ(files->GetFilename(), "");
        EXPECT_EQ(files->GetParent(), nullptr);
        const long style = files->GetWindowStyle();
        EXPECT_TRUE(style & wxFD_SAVE);
        EXPECT_TRUE(style & wxFD_OVERWRITE_PROMPT);
        EXPECT_TRUE(style & wxFD_CHANGE_DIR);
        return static_cast<int>(wxID_CANCEL);
    });
    saveDataDialog(nullptr, bytes);
    ASSERT_EQ(hook.shown.size(), 1u);
}

TEST_F(SaveDataFixture, CancelWritesNothingAndShowsNothing)
{
    // This answers the file dialog only. Nothing else should be shown or written.
    hook.answerNext(wxID_CANCEL);
    saveDataDialog(nullptr, bytes);
    EXPECT_EQ(hook.shown.size(), 1u);
    EXPECT_EQ(filesInFolder(), 0u);
}

TEST_F(SaveDataFixture, FormatFollowsTheExtension)
{
    hook.answerFile(inFolder("raw.bin"));
    saveDataDialog(nullptr, bytes);
    EXPECT_EQ(readFile(inFolder("raw.bin")), bytes);

    // The selected filter is not read when the name has an extension of its own.
    answerSave(inFolder("dump.hex"), 0);
    saveDataDialog(nullptr, bytes);
    // The hex form is an eight-digit offset, a colon and two spaces, then each byte in lowercase
    // hex followed by a space, ending in CR LF. 'Z' appears as 5a.
    EXPECT_EQ(readFile(inFolder("dump.hex")), "00000000:  00 01 fe 5a 0d 0a \r\n");

    // Filter 1 is Hex, but a name with any other extension still gets the raw bytes.
    answerSave(inFolder("notes.txt"), 1);
    saveDataDialog(nullptr, bytes);
    EXPECT_EQ(readFile(inFolder("notes.txt")), bytes);
    EXPECT_EQ(hook.shown.size(), 3u);
    // The three saves wrote three different files, and no extra dialog was shown.
    EXPECT_EQ(filesInFolder(), 3u);
}

TEST_F(SaveDataFixture, BareNameGetsTheSelectedFiltersExtension)
{
    // With no extension, filter 1 adds .hex and filter 0 adds .bin. Nothing is written under the
    // bare name.
    answerSave(inFolder("capture"), 1);
    saveDataDialog(nullptr, bytes);
    EXPECT_FALSE(pathExists(inFolder("capture")));
    EXPECT_EQ(readFile(inFolder("capture.hex")), "00000000:  00 01 fe 5a 0d 0a \r\n");

    answerSave(inFolder("capture"), 0);
    saveDataDialog(nullptr, bytes);
    EXPECT_FALSE(pathExists(inFolder("capture")));
    EXPECT_EQ(readFile(inFolder("capture.bin")), bytes);
    EXPECT_EQ(hook.shown.size(), 2u);
}

TEST_F(SaveDataFixture, ReplacingAnExistingCompletedNameIsAskedFirst)
{
    writeFile(inFolder("old.hex"), "keep me");

    // No: back to the dialog, which is then cancelled; the file is untouched.
    answerSave(inFolder("old"), 1);
    // The No goes to the replace question, and the Cancel goes to the reopened file dialog.
    hook.answerNext(wxID_NO);
    hook.answerNext(wxID_CANCEL);
    saveDataDialog(nullptr, bytes);
    ASSERT_EQ(hook.shown.size(), 3u);
    EXPECT_EQ(hook.shown[1].className, "wxMessageDialog");
    // The question names the completed file, not the typed name. No is the default button.
    EXPECT_NE(hook.shown[1].message.find("old.hex"), std::string::npos);
    EXPECT_TRUE(hook.shown[1].style & wxYES_NO);
    EXPECT_TRUE(hook.shown[1].style & wxNO_DEFAULT);
    EXPECT_EQ(hook.shown[2].className, hook.shown[0].className);
    EXPECT_EQ(readFile(inFolder("old.hex")), "keep me");

    // Yes: replaced.
    answerSave(inFolder("old"), 1);
    hook.answerNext(wxID_YES);
    saveDataDialog(nullptr, bytes);
    // This save showed two more dialogs: the file dialog and the question answered Yes.
    EXPECT_EQ(hook.shown.size(), 5u);
    EXPECT_EQ(readFile(inFolder("old.hex")), "00000000:  00 01 fe 5a 0d 0a \r\n");
}

// GTK asked about the picked name and the user confirmed: that file is the one written,
// and its own errors are shown.
TEST_F(SaveDataFixture, PickedNameThatExistsIsWrittenAsItStands)
{
    writeFile(inFolder("firmware"), "old contents");
    // The picked name already exists, so no extension is added even with the Hex filter. The raw
    // bytes replace the old contents.
    answerSave(inFolder("firmware"), 1);
    saveDataDialog(nullptr, bytes);
    EXPECT_EQ(readFile(inFolder("firmware")), bytes);
    EXPECT_FALSE(pathExists(inFolder("firmware.hex")));

    // This records whether the file existed before. The cleanup below then removes only a file
    // this case made.
    const bool fullBinBefore = pathExists("/dev/full.bin");
    // /dev/full exists and always fails writes, so the save takes the write error path.
    answerSave("/dev/full", 0);
    // This answer is for the error box.
    hook.answerNext(wxID_OK);
    saveDataDialog(nullptr, bytes);
    const bool madeFullBin = !fullBinBefore && pathExists("/dev/full.bin");
    if (madeFullBin)
        ::unlink("/dev/full.bin");
    EXPECT_FALSE(madeFullBin) << "a regular file beside the device was written";
    // The first save showed one dialog, and the second showed the file dialog and the error box.
    ASSERT_EQ(hook.shown.size(), 3u);
    EXPECT_EQ(hook.shown[2].caption, "Error");
    EXPECT_EQ(hook.shown[2].message, "Error writing data:\n\nfile write error");
}

TEST_F(SaveDataFixture, InvalidNameShowsTheErrorBoxOnce)
{
    // The name is used as given, so the invalid character reaches the file-writing step.
    hook.answerFile(inFolder("bad|name.bin"));
    hook.answerNext(wxID_OK);
    saveDataDialog(nullptr, bytes);
    ASSERT_EQ(hook.shown.size(), 2u);
    const RecordedDialog& box = hook.shown[1];
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(iconOf(box.style), wxICON_ERROR);
    EXPECT_EQ(box.message, "Error writing data:\n\ninvalid filename; please try again");
    EXPECT_EQ(filesInFolder(), 0u);
}

TEST_F(SaveDataFixture, UnopenableFileShowsTheOpenError)
{
    // The folder does not exist, so opening the file fails before anything is written.
    hook.answerFile(inFolder("missing-folder/data.bin"));
    hook.answerNext(wxID_OK);
    saveDataDialog(nullptr, bytes);
    ASSERT_EQ(hook.shown.size(), 2u);
    EXPECT_EQ(hook.shown[1].message, "Error writing data:\n\nfile open error");
}

TEST_F(SaveDataFixture, NonAsciiFileNamesAreWrittenAsTyped)
{
    const std::string name = "M\xC3\xBCller \xE2\x80\x93 Stra\xC3\x9F"
                             "e.bin";
    hook.answerFile(inFolder(name));
    saveDataDialog(nullptr, bytes);
    // Reading back by the same UTF-8 name shows the file was created under exactly that name.
    EXPECT_EQ(readFile(inFolder(name)), bytes);
}

} // namespace
