// What GTK's file chooser loses on its own is not reported. The chooser's lists keep
// texts made for each entry of the folder they list (the name's sort key, the name as
// the name field completes it) and lose them when the entry vanishes from the folder
// while it is listed. A dialog answered without being shown, as the suite answers
// its file dialogs, lists its folder all the same.

#include "file_chooser.hpp"
#include "gui_waits.hpp"
#include "leak_check.hpp"
#include "temp_dir.hpp"

#include <gtest/gtest.h>

#include <wx/filedlg.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

using korvex_test::checkForLeaksNow;
using korvex_test::FileChooserView;
using korvex_test::LeakCheck;
using korvex_test::TempDir;
using korvex_test::waitUntil;

/// Folders and files, each, in the folder the chooser lists.
constexpr int kEntriesOfEachKind = 4;
/// Of each kind, those that vanish while the chooser lists them.
constexpr int kVanishingOfEachKind = 2;

std::string folderName(const TempDir& folder, int i) { return folder.file("folder-" + std::to_string(i)); }
std::string fileName(const TempDir& folder, int i) { return folder.file("file-" + std::to_string(i) + ".hex"); }

TEST(ToolkitLeak, TextsTheChooserLosesForVanishedEntriesAreNotReported)
{
    TempDir folder("leak-report-");
    for (int i = 0; i < kEntriesOfEachKind; ++i) {
        ASSERT_EQ(::mkdir(folderName(folder, i).c_str(), 0700), 0);
        korvex_test::writeFile(fileName(folder, i), "");
    }
    wxFileDialog dialog(nullptr, "Save", "", "", "*.*", wxFD_SAVE);
    dialog.SetPath(wxString::FromUTF8(folder.file("name.hex")));
    const FileChooserView chooser(dialog);
    ASSERT_TRUE(chooser.available()) << "GTK's chooser functions were not found";
    const int all = 2 * kEntriesOfEachKind;
    ASSERT_TRUE(waitUntil([&] { return chooser.listedEntries() == all && chooser.completedEntries() == all; },
                          "both lists of the chooser hold the folder's entries"));

    for (int i = 0; i < kVanishingOfEachKind; ++i) {
        ASSERT_EQ(::rmdir(folderName(folder, i).c_str()), 0);
        ASSERT_EQ(::unlink(fileName(folder, i).c_str()), 0);
    }
    const int left = 2 * (kEntriesOfEachKind - kVanishingOfEachKind);
    ASSERT_TRUE(waitUntil([&] { return chooser.listedEntries() == left && chooser.completedEntries() == left; },
                          "both lists of the chooser have dropped the vanished entries"));

    const LeakCheck check = checkForLeaksNow();
    EXPECT_FALSE(check.found) << check.report;
}

} // namespace
