#include "app/help_documents.hpp"
#include "support/poll.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/wait.h>

namespace app = vantrel::korvex::gui::app;
using korvex_test::pathExists;
using korvex_test::pollUntil;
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
    const struct
    {
        const char* path;
        const char* directory;
    } cases[] = {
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

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

void restoreEnvironment(const char* name, const std::string& value)
{
    if (value.empty())
        ::unsetenv(name);
    else
        ::setenv(name, value.c_str(), 1);
}

// A stand-in for xdg-open first on PATH: records its arguments one per line in
// brackets, then its working directory, and exits with FAKE_OPENER_EXIT. With
// BROWSER set it acts as xdg-open's generic mode does: a missing file gives 2,
// otherwise it runs BROWSER with the target in the foreground and gives 4 when
// that fails.
class ShellOpenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string opener = bin.file("xdg-open");
        writeFile(opener,
                  "#!/bin/sh\n"
                  "{ for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; pwd; } > \"$FAKE_OPENER_LOG\"\n"
                  "if [ -n \"$BROWSER\" ]; then\n"
                  "  case \"$1\" in *://*) ;; *) [ -e \"$1\" ] || exit 2 ;; esac\n"
                  "  \"$BROWSER\" \"$1\" || exit 4\n"
                  "fi\n"
                  "exit \"${FAKE_OPENER_EXIT:-0}\"\n");
        ASSERT_EQ(::chmod(opener.c_str(), 0755), 0);
        savedPath = environment("PATH");
        savedBrowser = environment("BROWSER");
        ::unsetenv("BROWSER");
        ::setenv("PATH", (bin.path() + ":" + savedPath).c_str(), 1);
        ::setenv("FAKE_OPENER_LOG", log.c_str(), 1);
    }
    void TearDown() override
    {
        ::setenv("PATH", savedPath.c_str(), 1);
        restoreEnvironment("BROWSER", savedBrowser);
        ::unsetenv("FAKE_OPENER_LOG");
        ::unsetenv("FAKE_OPENER_EXIT");
    }

    korvex_test::TempDir bin{"korvex-opener-"};
    std::string log = bin.file("opener.log");
    std::string savedPath;
    std::string savedBrowser;
};

/// True when this process has no child at all, running or unreaped.
bool hasNoChild()
{
    int status = 0;
    return ::waitpid(-1, &status, WNOHANG) < 0 && errno == ECHILD;
}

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

// The viewer as BROWSER: records the document it got, runs its body, and marks its
// end just before it exits with the body's status.
struct ViewerCase
{
    const char* name;
    const char* body;
    bool documentExists;
    bool accepted;
    bool stillShowing; ///< the viewer is still running when shellOpen returns
};

TEST_F(ShellOpenTest, NeverWaitsForTheViewerAndLeavesNoChild)
{
    const ViewerCase cases[] = {
        {"viewer that keeps running for 4 s", "sleep 4", true, true, true},
        {"viewer that shows the document and ends", "true", true, true, false},
        {"viewer that fails at once", "false", true, false, false},
        {"missing document", "true", false, false, false},
    };
    // Blocking calls, not speed: xdg-open's answer is waited for about a second only.
    const auto longestCall = std::chrono::seconds(2);
    const auto viewerWatchdog = std::chrono::seconds(60);
    const std::string document = app::guiManualPath();
    writeFile(document, "%PDF-1.4\n");

    for (const ViewerCase& c : cases) {
        SCOPED_TRACE(c.name);
        korvex_test::TempDir viewerDir{"korvex-viewer-"};
        const std::string viewer = viewerDir.file("viewer");
        const std::string seen = viewerDir.file("seen");
        const std::string ended = viewerDir.file("ended");
        writeFile(viewer, "#!/bin/sh\n"
                          "exec </dev/null >/dev/null 2>&1\n"
                          "printf '%s' \"$1\" > '" +
                              seen + "'\n" +
                              c.body + "\n"
                                       "status=$?\n"
                                       "touch '" +
                              ended + "'\n"
                                      "exit $status\n");
        ASSERT_EQ(::chmod(viewer.c_str(), 0755), 0);
        ::setenv("BROWSER", viewer.c_str(), 1);
        const std::string target = c.documentExists ? document : app::datasheetPath();

        const auto start = std::chrono::steady_clock::now();
        const bool opened = app::shellOpen(target);
        const auto took = std::chrono::steady_clock::now() - start;

        EXPECT_EQ(opened, c.accepted);
        EXPECT_LT(took, longestCall);
        EXPECT_TRUE(hasNoChild());
        if (c.stillShowing) {
            EXPECT_FALSE(pathExists(ended));
        }
        if (!c.documentExists) {
            EXPECT_FALSE(pathExists(seen));
            continue;
        }
        // The viewer got the document and ends in its own time, still no child of ours.
        ASSERT_TRUE(pollUntil([&] { return pathExists(ended); }, viewerWatchdog));
        EXPECT_EQ(readFile(seen), target);
        EXPECT_TRUE(hasNoChild());
    }
    ::unlink(document.c_str());
}

TEST_F(ShellOpenTest, MissingOpenerGivesFalse)
{
    ::setenv("PATH", bin.file("nowhere").c_str(), 1);
    EXPECT_FALSE(app::shellOpen(app::datasheetPath()));
}

} // namespace
