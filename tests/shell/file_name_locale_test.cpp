// The file that a file dialog lists and the user picks is the file read or written,
// byte for byte, under the locale the program was started in (each CTest entry starts
// this program under another one): names in ASCII, in UTF-8 and in Latin-1, and a
// Latin-1 folder, for Insert, Save Data and Save Log, through GTK's own chooser driven
// with keys as a user drives it.

#include "shell_fixture.hpp"
#include "support/file_chooser.hpp"
#include "support/temp_dir.hpp"
#include "gui_waits.hpp"

#include "hexedit/hex_edit_ctrl.hpp"
#include "ui/wx/shell_ids.hpp"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/strconv.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>

namespace korvex_test {
namespace {

const char* const kCsvFirstLine = "\"Korvex Deskora Transaction Log\"\r\n";
/// The encoding this program's entry expects GTK to take file names in.
const char* const kCharsetVariable = "KORVEX_TEST_NAME_CHARSET";
const char* const kLatin1 = "ISO-8859-1";

enum class Command
{
    insert,
    saveData,
    saveLog
};

struct Name
{
    const char* what;
    std::string folder; ///< a folder the file is in, "" for none
    std::string stem;   ///< the file's name without its extension, as bytes
};

const Name kNames[] = {
    {"ASCII", "", "plain"},
    {"UTF-8", "", "caf\xC3\xA9"},
    {"a Latin-1 file", "", "caf\xE9"},
    {"a Latin-1 folder", "lat\xE9n", "inner"},
};

const struct
{
    Command command;
    const char* what;
    const char* extension;
} kCommands[] = {
    {Command::insert, "Insert", ".bin"},
    {Command::saveData, "Save Data", ".bin"},
    {Command::saveLog, "Save Log", ".csv"},
};

/// Latin-1 bytes as UTF-8 text.
std::string latin1ToUtf8(const std::string& bytes)
{
    std::string text;
    for (unsigned char c : bytes) {
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else {
            text += static_cast<char>(0xC0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return text;
}

/// The names in a folder, as bytes.
std::set<std::string> entriesOf(const std::string& folder)
{
    std::set<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.insert(name);
        }
        ::closedir(dir);
    }
    return names;
}

class FileNameLocaleTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        const char* expected = std::getenv(kCharsetVariable);
        // wx tells GTK the file names' encoding it took from the locale.
        const char* taken = std::getenv("G_FILENAME_ENCODING");
        ASSERT_NE(expected, nullptr) << kCharsetVariable << " names no encoding";
        if (taken == nullptr || std::string(taken) != expected)
            GTEST_SKIP() << "the locale " << (std::getenv("LC_ALL") ? std::getenv("LC_ALL") : "")
                         << " could not be made: GTK takes file names as "
                         << (taken ? taken : "(nothing)") << ", not " << expected;
        latin1Names = std::string(expected) == kLatin1;
        std::string everyTypedName;
        for (const Name& name : kNames)
            everyTypedName += shown(name.stem);
        ASSERT_TRUE(prepareToType(everyTypedName)) << "the names cannot be typed: " << everyTypedName;
    }

    void TearDown() override
    {
        ASSERT_TRUE(startFolder.restore());
        ShellFixture::TearDown();
    }

    /// The name as GTK shows it and the user types it (UTF-8), or "" when GTK neither
    /// lists such a file under the dialog's filter nor lets one type it.
    std::string shown(const std::string& bytes) const
    {
        if (latin1Names)
            return latin1ToUtf8(bytes);
        return wxString::FromUTF8(bytes.data(), bytes.size()).empty() && !bytes.empty() ? "" : bytes;
    }

    /// Waits until the dialog is shown and has the keyboard, giving it the keyboard as a
    /// window manager does should it lack it, and lists `folder`; a failure of the test
    /// when GTK's chooser cannot be read.
    static bool waitUntilReady(wxFileDialog& dialog, const FileChooserView& chooser, const std::string& folder)
    {
        if (!chooser.available()) {
            ADD_FAILURE() << "GTK's file chooser functions are missing";
            return false;
        }
        if (!waitUntil([&] { return chooser.isShown(); }, "the file dialog is shown"))
            return false;
        if (!chooser.hasKeyboard())
            dialog.Raise();
        return waitUntil([&] { return chooser.hasKeyboard() && chooser.folder() == folder; },
                         "the file dialog has the keyboard and lists its folder");
    }

    /// Lets the next file dialog run really, and drives it from inside its modal loop
    /// with `steps`; a step that fails ends the dialog as cancelled.
    void driveNextFileDialog(std::function<bool(wxFileDialog&)> steps)
    {
        dialogs.answerNext([steps](wxDialog* dialog) {
            auto* files = dynamic_cast<wxFileDialog*>(dialog);
            EXPECT_NE(files, nullptr) << "expected a file dialog";
            if (files == nullptr)
                return static_cast<int>(wxID_CANCEL);
            wxTheApp->CallAfter([files, steps] {
                if (!steps(*files) && files->IsModal())
                    files->EndModal(wxID_CANCEL);
            });
            return static_cast<int>(wxID_NONE);
        });
        // GTK's file dialog asks the hooks once more, from the dialog's own ShowModal.
        dialogs.answerNext(wxID_NONE);
    }

    /// Picks `target` in an Insert dialog that opens in `start`: the folder's one entry
    /// is selected with Home and opened with Enter, a folder the same way, down to the file.
    void pickInTheList(const std::string& start, const std::string& folder, const std::string& target)
    {
        driveNextFileDialog([start, folder, target](wxFileDialog& dialog) {
            const FileChooserView chooser(dialog);
            if (!waitUntilReady(dialog, chooser, start))
                return false;
            if (!folder.empty()) {
                pressKey(WXK_HOME);
                if (!waitUntil([&] { return chooser.selected() == start + "/" + folder; }, "the folder is selected"))
                    return false;
                pressKey(WXK_RETURN);
                if (!waitUntil([&] { return chooser.folder() == start + "/" + folder; }, "the dialog lists the folder"))
                    return false;
            }
            pressKey(WXK_HOME);
            if (!waitUntil([&] { return chooser.selected() == target && chooser.acceptEnabled(); },
                           "the file is selected"))
                return false;
            pressKey(WXK_RETURN);
            return waitUntil([&] { return !dialog.IsModal(); }, "the Insert dialog has closed");
        });
    }

    /// Types `name` into a save dialog that opens in `folder`, and presses Enter.
    void typeTheName(const std::string& folder, const std::string& name)
    {
        driveNextFileDialog([folder, name](wxFileDialog& dialog) {
            const FileChooserView chooser(dialog);
            if (!waitUntilReady(dialog, chooser, folder))
                return false;
            EXPECT_TRUE(typeText(name)) << "a key of \"" << name << "\" could not be typed";
            if (!waitUntil([&] { return chooser.typedName() == name && chooser.acceptEnabled(); },
                           "the name field shows the name and Save can be pressed")) {
                ADD_FAILURE() << "the name field shows \"" << chooser.typedName() << "\"";
                return false;
            }
            pressKey(WXK_RETURN);
            return waitUntil([&] { return !dialog.IsModal(); }, "the save dialog has closed");
        });
    }

    /// Answers the next file dialog without showing it, with the path as wx keeps names.
    void answerWithoutShowing(const std::string& path)
    {
        dialogs.answerNext([path](wxDialog* dialog) {
            auto* files = dynamic_cast<wxFileDialog*>(dialog);
            if (files == nullptr)
                return static_cast<int>(wxID_CANCEL);
            files->SetPath(wxString(path.c_str(), *wxConvFileName));
            return static_cast<int>(wxID_OK);
        });
    }

    bool latin1Names = false;
    TempDir root{"shell-names-"};
    KeptWorkingFolder startFolder;
};

TEST_F(FileNameLocaleTest, TheFileListedAndPickedIsTheFileReadOrWritten)
{
    const std::string content("\x01\xFE\x00\x80", 4);
    int cell = 0;
    for (const Name& name : kNames)
        for (const auto& command : kCommands) {
            SCOPED_TRACE(std::string(command.what) + " with " + name.what);
            // Each case in a start folder of its own, holding only what the case needs.
            const std::string start = root.file(std::to_string(++cell));
            ASSERT_EQ(::mkdir(start.c_str(), 0700), 0);
            const std::string folder = name.folder.empty() ? start : start + "/" + name.folder;
            if (!name.folder.empty()) {
                ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
            }
            const std::string file = folder + "/" + name.stem + command.extension;
            const std::string typed = shown(name.stem);
            const bool throughTheDialog = !typed.empty();
            if (!throughTheDialog)
                std::printf("[ NOTE     ] %s with %s: GTK neither lists nor lets one type such a name here; "
                            "the dialog is answered with its bytes\n",
                            command.what, name.what);

            shell->mosiEditor->m_data.clear();
            shell->mosiEditor->DataChanged();
            shell->mosiEditor->m_caretPos = 0;
            if (command.command == Command::insert) {
                writeFile(file, content);
                // The dialog opens in the working folder; GTK lists the start folder's one entry.
                ASSERT_EQ(::chdir(start.c_str()), 0);
                if (throughTheDialog)
                    pickInTheList(start, name.folder, file);
                else
                    answerWithoutShowing(file);
                press(shell->FindWindow(kui::shell_id::insertDataButton));
                EXPECT_EQ(shell->mosiEditor->m_data, content);
                continue;
            }
            // The save dialog opens in the working folder, as after an Insert from it.
            ASSERT_EQ(::chdir(folder.c_str()), 0);
            const std::string bare = folder + "/" + name.stem;
            if (throughTheDialog)
                typeTheName(folder, typed);
            else
                answerWithoutShowing(bare);
            if (command.command == Command::saveData) {
                shell->mosiEditor->m_data = content;
                shell->mosiEditor->DataChanged();
                press(shell->FindWindow(kui::shell_id::saveDataButton));
            } else {
                press(shell->saveLogButton);
            }
            // The bare name gets the filter's extension; nothing else is written.
            EXPECT_EQ(entriesOf(folder), std::set<std::string>{name.stem + command.extension});
            if (entriesOf(folder).count(name.stem + command.extension) != 0) {
                const std::string written = readFile(file);
                if (command.command == Command::saveData)
                    EXPECT_EQ(written, content);
                else
                    EXPECT_EQ(written.substr(0, std::string(kCsvFirstLine).size()), kCsvFirstLine);
            }
        }
}

} // namespace
} // namespace korvex_test
