// The signal state xdg-open starts with, and shellOpen's answer, whatever SIGCHLD
// disposition the program was started with. A helper program stands for the
// program: started with a chosen signal state, it changes its own as the program
// does (SIGPIPE and SIGUSR2 ignored, SIGUSR1 and SIGTERM blocked) and opens a
// document through a fake xdg-open first on PATH, which records its own SigIgn and
// SigBlk from /proc and then exits 0, exits 2 or keeps running.

#include "support/poll.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

using korvex_test::pathExists;
using korvex_test::pollUntil;
using korvex_test::readFile;
using korvex_test::writeFile;

/// Bit of signal in /proc's SigIgn and SigBlk masks.
unsigned long long bit(int signal)
{
    return 1ULL << (signal - 1);
}

struct StartState
{
    const char* name;
    int ignoredAtStart; ///< 0: every signal has its default disposition
};

struct OpenerCase
{
    const char* name;
    const char* mode; ///< FAKE_OPENER_MODE: an exit status, or "run"
    bool accepted;
};

const StartState kStartStates[] = {
    {"SIGCHLD default at start", 0},
    {"SIGCHLD ignored at start", SIGCHLD},
    // A launcher's own choice (nohup) is passed on.
    {"SIGHUP ignored at start", SIGHUP},
};

const OpenerCase kOpenerCases[] = {
    {"opener exits 0", "0", true},
    {"opener exits 2", "2", false},
    {"opener keeps running", "run", true},
};

/// The signals a program can set: not those the C library keeps for itself (from
/// __SIGRTMIN to SIGRTMIN), which a test runner may pass on ignored.
unsigned long long settable()
{
    unsigned long long signals = 0;
    for (int signal = 1; signal < NSIG; ++signal) {
        if (signal < __SIGRTMIN || signal >= SIGRTMIN)
            signals |= bit(signal);
    }
    return signals;
}

/// What xdg-open may ignore: only what the launcher ignored, and never SIGCHLD.
unsigned long long expectedIgnored(const StartState& start)
{
    return start.ignoredAtStart && start.ignoredAtStart != SIGCHLD ? bit(start.ignoredAtStart) : 0;
}

/// The hexadecimal mask after key ("SigIgn:") in the recorded status lines.
unsigned long long mask(const std::string& status, const std::string& key)
{
    std::istringstream lines(status);
    std::string name;
    std::string value;
    while (lines >> name >> value) {
        if (name == key)
            return std::stoull(value, nullptr, 16);
    }
    ADD_FAILURE() << key << " not recorded in '" << status << "'";
    return ~0ULL;
}

class OpenerSignalsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        writeFile(bin.file("xdg-open"),
                  "#!/bin/sh\n"
                  "while read -r key value; do\n"
                  "  case $key in SigIgn:|SigBlk:) echo \"$key $value\" ;; esac\n"
                  "done < /proc/$$/status > \"$FAKE_OPENER_SIGNALS.part\"\n"
                  "mv \"$FAKE_OPENER_SIGNALS.part\" \"$FAKE_OPENER_SIGNALS\"\n"
                  "[ \"$FAKE_OPENER_MODE\" = run ] || exit \"$FAKE_OPENER_MODE\"\n"
                  "i=0\n"
                  "while [ ! -e \"$FAKE_OPENER_RELEASE\" ] && [ $i -lt 1200 ]; do sleep 0.05; i=$((i + 1)); done\n"
                  "touch \"$FAKE_OPENER_ENDED\"\n");
        ASSERT_EQ(::chmod(bin.file("xdg-open").c_str(), 0755), 0);
        const char* path = std::getenv("PATH");
        savedPath = path ? path : "";
        ::setenv("PATH", (bin.path() + ":" + savedPath).c_str(), 1);
    }
    void TearDown() override { ::setenv("PATH", savedPath.c_str(), 1); }

    /// Starts the helper with every signal at its default but ignoredAtStart, and no
    /// signal blocked; its exit status, or -1 when it did not end in time.
    static int runHelper(int ignoredAtStart, const std::string& target)
    {
        const pid_t child = ::fork();
        if (child == 0) {
            for (int signal = 1; signal < NSIG; ++signal)
                std::signal(signal, SIG_DFL);
            if (ignoredAtStart)
                std::signal(ignoredAtStart, SIG_IGN);
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            ::execl(OPEN_WITH_PROGRAM_SIGNALS, OPEN_WITH_PROGRAM_SIGNALS, target.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        if (child < 0)
            return -1;
        int status = 0;
        // Bounded by shellOpen's second; the watchdog only guards against a hang.
        const bool ended = pollUntil([&] { return ::waitpid(child, &status, WNOHANG) == child; }, kWatchdog);
        if (!ended) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return -1;
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static constexpr std::chrono::seconds kWatchdog{60};
    korvex_test::TempDir bin{"korvex-opener-signals-"};
    std::string savedPath;
};

TEST_F(OpenerSignalsTest, TheOpenerGetsTheStartStateAndTheAnswerIgnoresSigchld)
{
    for (const StartState& start : kStartStates) {
        for (const OpenerCase& c : kOpenerCases) {
            SCOPED_TRACE(std::string(start.name) + ", " + c.name);
            korvex_test::TempDir caseDir{"korvex-opener-case-"};
            const std::string signals = caseDir.file("signals");
            const std::string release = caseDir.file("release");
            const std::string ended = caseDir.file("ended");
            ::setenv("FAKE_OPENER_MODE", c.mode, 1);
            ::setenv("FAKE_OPENER_SIGNALS", signals.c_str(), 1);
            ::setenv("FAKE_OPENER_RELEASE", release.c_str(), 1);
            ::setenv("FAKE_OPENER_ENDED", ended.c_str(), 1);

            const int status = runHelper(start.ignoredAtStart, caseDir.file("manual.pdf"));

            EXPECT_EQ(status, c.accepted ? 0 : 1);
            ASSERT_TRUE(pollUntil([&] { return pathExists(signals); }, kWatchdog)) << "the opener never ran";
            const std::string recorded = readFile(signals);
            EXPECT_EQ(mask(recorded, "SigIgn:") & settable(), expectedIgnored(start)) << recorded;
            EXPECT_EQ(mask(recorded, "SigBlk:"), 0u) << recorded;
            if (std::string(c.mode) == "run") {
                writeFile(release, "");
                EXPECT_TRUE(pollUntil([&] { return pathExists(ended); }, kWatchdog)) << "the opener never ended";
            }
        }
    }
    for (const char* name : {"FAKE_OPENER_MODE", "FAKE_OPENER_SIGNALS", "FAKE_OPENER_RELEASE", "FAKE_OPENER_ENDED"})
        ::unsetenv(name);
}

} // namespace
