#include "app/help_documents.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>
#include <boost/filesystem.hpp>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace app = vantrel::korvex::gui::app;

namespace {

// Without a substitute source the directory comes from the running executable,
// which the build placed in KORVEX_TEST_BIN_DIR.
TEST(ApplicationDirectory, IsTheRunningExecutablesFolder)
{
    char resolved[PATH_MAX];
    ASSERT_NE(::realpath(KORVEX_TEST_BIN_DIR, resolved), nullptr);
    EXPECT_EQ(app::applicationDirectory(), resolved);
    EXPECT_EQ(app::guiManualPath(), std::string(resolved) + "/korvex-gui.pdf");
}

/// Runs program and returns what it printed.
std::string outputOf(const std::string& program, const std::string& outputFile)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::string path = program;
    char* argv[] = {&path[0], nullptr};
    pid_t child;
    const int started = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return "<not started>";
    int status = 0;
    ::waitpid(child, &status, 0);
    return korvex_test::readFile(outputFile);
}

// A copy of a small program in a folder with blanks, and in one whose path is
// far longer than 1024 characters, finds its own folder whole.
TEST(ApplicationDirectory, FolderWithBlanksOrALongPathIsReadWhole)
{
    korvex_test::TempDir dir("korvex-selfdir-");
    std::string longFolder = dir.path();
    while (longFolder.size() < 1500) longFolder += "/a folder with a rather long name";
    const std::string folders[] = {dir.file("Program Files/Korvex Deskora"), longFolder};
    for (const std::string& folder : folders) {
        boost::filesystem::create_directories(folder);
        const std::string program = folder + "/print-app-directory";
        boost::filesystem::copy_file(PRINT_APP_DIRECTORY, program);
        EXPECT_EQ(outputOf(program, dir.file("output.txt")), folder) << folder.size() << " characters";
    }
}

} // namespace
