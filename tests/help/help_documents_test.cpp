#include "app/help_documents.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>
#include <cstdlib>
#include <sys/stat.h>

namespace app = vantrel::korvex::gui::app;
using korvex_test::readFile;
using korvex_test::writeFile;

namespace {

// The whole process sees its executable in a folder with blanks, made before any
// test runs, because the directory is fixed on its first use.
korvex_test::TempDir* installDir = nullptr;
int pathReads = 0;

std::string fakeExecutablePath()
{
    ++pathReads;
    return installDir->file("Korvex Deskora/korvex-deskora");
}

class InstallDirEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        installDir = new korvex_test::TempDir("korvex-help-");
        ASSERT_EQ(::mkdir(installDir->file("Korvex Deskora").c_str(), 0755), 0);
        app::setExecutablePathSource(fakeExecutablePath);
    }
    void TearDown() override
    {
        delete installDir;
        installDir = nullptr;
    }
};

const ::testing::Environment* const kInstallDir = ::testing::AddGlobalTestEnvironment(new InstallDirEnvironment);

std::string programDir()
{
    return installDir->file("Korvex Deskora");
}

TEST(ApplicationDirectory, IsComputedOnceAndKeepsBlanks)
{
    const std::string& first = app::applicationDirectory();
    const std::string& second = app::applicationDirectory();
    EXPECT_EQ(first, programDir());
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(pathReads, 1);
}

TEST(ApplicationDirectory, ManualsLieBesideTheExecutable)
{
    EXPECT_EQ(app::applicationFilePath("x.txt"), programDir() + "/x.txt");
    EXPECT_EQ(app::guiManualPath(), programDir() + "/korvex-gui.pdf");
    EXPECT_EQ(app::datasheetPath(), programDir() + "/korvex.pdf");
}

TEST(ExecutableDirectory, CutsAtTheLastSeparator)
{
    const struct { const char* path; const char* directory; } cases[] = {
        {"/usr/local/bin/korvex-deskora", "/usr/local/bin"},
        {"/opt/My Tools/korvex-deskora", "/opt/My Tools"},
        {"/korvex-deskora", "/"},
        {"korvex-deskora", "."},
        {"", "."},
    };
    for (const auto& c : cases) EXPECT_EQ(app::executableDirectory(c.path), c.directory) << c.path;
}

TEST(WebSiteUrl, IsAnHttpsAddress)
{
    EXPECT_EQ(app::webSiteUrl().rfind("https://", 0), 0u);
}

// A stand-in for xdg-open first on PATH: records its arguments one per line in
// brackets, then its working directory, and exits with FAKE_OPENER_EXIT.
class ShellOpenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string opener = bin.file("xdg-open");
        writeFile(opener,
                  "#!/bin/sh\n"
                  "{ for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; pwd; } > \"$FAKE_OPENER_LOG\"\n"
                  "exit \"${FAKE_OPENER_EXIT:-0}\"\n");
        ASSERT_EQ(::chmod(opener.c_str(), 0755), 0);
        const char* path = std::getenv("PATH");
        savedPath = path ? path : "";
        ::setenv("PATH", (bin.path() + ":" + savedPath).c_str(), 1);
        ::setenv("FAKE_OPENER_LOG", log.c_str(), 1);
    }
    void TearDown() override
    {
        ::setenv("PATH", savedPath.c_str(), 1);
        ::unsetenv("FAKE_OPENER_LOG");
        ::unsetenv("FAKE_OPENER_EXIT");
    }

    korvex_test::TempDir bin{"korvex-opener-"};
    std::string log = bin.file("opener.log");
    std::string savedPath;
};

TEST_F(ShellOpenTest, TargetArrivesAsOneArgumentInTheProgramDirectory)
{
    const char* const targets[] = {
        "/tmp/My Manuals/korvex-gui.pdf",
        "it's \"quoted\".pdf",
        "a.pdf; touch /tmp/korvex-shell-injected",
        "$(touch /tmp/korvex-shell-injected) `id` *",
        "https://www.example.com/?a=1&b=2",
    };
    for (const char* target : targets) {
        ASSERT_TRUE(app::shellOpen(target)) << target;
        EXPECT_EQ(readFile(log), "[" + std::string(target) + "]\n" + programDir() + "\n");
    }
    struct stat info;
    EXPECT_NE(::stat("/tmp/korvex-shell-injected", &info), 0);
}

TEST_F(ShellOpenTest, FailingOpenerGivesFalse)
{
    // 2: the file is missing, 3: no tool for it, 4: the action failed.
    for (const char* code : {"2", "3", "4"}) {
        ::setenv("FAKE_OPENER_EXIT", code, 1);
        EXPECT_FALSE(app::shellOpen(app::guiManualPath())) << code;
    }
}

TEST_F(ShellOpenTest, MissingOpenerGivesFalse)
{
    ::setenv("PATH", bin.file("nowhere").c_str(), 1);
    EXPECT_FALSE(app::shellOpen(app::datasheetPath()));
}

} // namespace
