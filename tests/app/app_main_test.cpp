// The main body: options, standard streams, exit status. Each case runs appMain in
// a child process, since it rebinds the standard streams of its process.

#include "app/app_main.hpp"
#include "test_view.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace app_test {
namespace {

using Strings = std::vector<std::string>;

const char* const kSeparator = "|";

/// What one standard stream is bound to, as seen from inside the view's run.
std::string streamKind(int fd)
{
    struct stat seen, null;
    if (fstat(fd, &seen) != 0)
        return "closed";
    if (isatty(fd))
        return "tty";
    if (stat("/dev/null", &null) == 0 && S_ISCHR(seen.st_mode) && seen.st_rdev == null.st_rdev)
        return "null";
    if (S_ISFIFO(seen.st_mode))
        return "pipe";
    return "other";
}

std::string join(const Strings& parts)
{
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : kSeparator) + part;
    return text;
}

std::string readAll(int fd)
{
    std::string text;
    char chunk[4096];
    ssize_t got;
    while ((got = read(fd, chunk, sizeof chunk)) > 0)
        text.append(chunk, static_cast<std::size_t>(got));
    return text;
}

void writeAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t put = write(fd, text.data() + done, text.size() - done);
        if (put <= 0)
            return;
        done += static_cast<std::size_t>(put);
    }
}

struct ChildRun
{
    int exitStatus = -1;
    std::string kinds; ///< kinds the factory was asked for
    int runCalls = -1;
    std::string arguments;         ///< run's arguments
    std::string streams;           ///< "stdin stdout stderr" as bound inside run
    std::string streamsAtCreation; ///< the same as the view was made
    std::string output;            ///< what reached the stdout and stderr the child started with
};

/// Runs appMain in a child with "korvex-deskora" and args as its command line. The
/// child has no controlling terminal unless terminalSlave names one to attach.
ChildRun runAppMain(const Strings& args, int runResult, const char* terminalSlave = nullptr)
{
    int report[2], capture[2], input[2];
    if (pipe(report) != 0 || pipe(capture) != 0 || pipe(input) != 0)
        return {};
    fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        close(capture[0]);
        close(input[1]);
        dup2(input[0], STDIN_FILENO);
        dup2(capture[1], STDOUT_FILENO);
        dup2(capture[1], STDERR_FILENO);
        setsid();
        if (terminalSlave)
            open(terminalSlave, O_RDWR); // the first terminal a session leader opens becomes its own

        std::string streams, streamsAtCreation;
        record() = Record();
        record().runResult = runResult;
        record().atCreation = [&streamsAtCreation] {
            streamsAtCreation = streamKind(0) + " " + streamKind(1) + " " + streamKind(2);
        };
        record().insideRun = [&streams] {
            streams = streamKind(0) + " " + streamKind(1) + " " + streamKind(2);
            std::fputs("hello\n", stdout);
            std::fputs("hello\n", stderr);
            std::fflush(nullptr);
        };
        Strings storage{"korvex-deskora"};
        storage.insert(storage.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& s : storage)
            argv.push_back(&s[0]);
        argv.push_back(nullptr);

        int result = vantrel::korvex::gui::app::appMain(static_cast<int>(storage.size()), argv.data());
        writeAll(report[1], join(record().factoryKinds) + "\n" + std::to_string(record().runCalls) + "\n" + join(record().runArguments) + "\n" + streams + "\n" + streamsAtCreation + "\n");
        _exit(result);
    }
    close(report[1]);
    close(capture[1]);
    close(input[0]);
    ChildRun run;
    std::string text = readAll(report[0]);
    run.output = readAll(capture[0]);
    close(report[0]);
    close(capture[0]);
    close(input[1]);
    int status = 0;
    waitpid(child, &status, 0);
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;

    Strings lines;
    std::size_t start = 0, end;
    while ((end = text.find('\n', start)) != std::string::npos) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (lines.size() == 5) {
        run.streamsAtCreation = lines[4];
        run.kinds = lines[0];
        run.runCalls = std::atoi(lines[1].c_str());
        run.arguments = lines[2];
        run.streams = lines[3];
    }
    return run;
}

struct CommandLine
{
    const char* name;
    Strings args;
    const char* kind;
    const char* arguments; ///< run's arguments joined by |
    const char* streams;
    const char* output; ///< what stays on the streams the program was started with
};

TEST(AppMain, ParsesTheOptionsAndBindsTheStreams)
{
    // Without a terminal, -c leaves the streams as they are; otherwise they are discarded.
    const CommandLine cases[] = {
        {"no arguments", {}, "wx", "", "null null null", ""},
        {"console without terminal", {"-c"}, "wx", "", "pipe pipe pipe", "hello\nhello\n"},
        {"last kind counts", {"-t", "other", "-t", "wx"}, "wx", "", "null null null", ""},
        {"kind glued to option", {"-tfake", "a"}, "fake", "a", "null null null", ""},
        {"unknown option ignored", {"-x", "file.bin"}, "wx", "file.bin", "null null null", ""},
        {"kind missing", {"-t"}, "wx", "", "null null null", ""},
        {"options after a file", {"file", "-c"}, "wx", "file", "pipe pipe pipe", "hello\nhello\n"},
        {"end of options", {"--", "-c"}, "wx", "-c", "null null null", ""},
        {"toolkit options", {"a", "b", "c"}, "wx", "a|b|c", "null null null", ""},
    };
    for (const CommandLine& c : cases) {
        SCOPED_TRACE(c.name);
        ChildRun run = runAppMain(c.args, 0);
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.kinds, c.kind);
        EXPECT_EQ(run.runCalls, 1);
        EXPECT_EQ(run.arguments, c.arguments);
        EXPECT_EQ(run.streams, c.streams);
        // Bound before the view is made.
        EXPECT_EQ(run.streamsAtCreation, c.streams);
        EXPECT_EQ(run.output, c.output);
    }
}

TEST(AppMain, ExitsWithTheViewsResult)
{
    for (int result : {0, 1, 37, 255}) {
        SCOPED_TRACE(result);
        EXPECT_EQ(runAppMain({}, result).exitStatus, result);
    }
}

TEST(AppMain, AnUnknownViewKindIsToldAndEndsWithStatusTwo)
{
    const Strings cases[] = {{"-t", "gtk"}, {"-c", "-t", "gtk"}};
    for (const Strings& args : cases) {
        SCOPED_TRACE(join(args));
        ChildRun run = runAppMain(args, 0);
        EXPECT_EQ(run.exitStatus, 2);
        EXPECT_EQ(run.kinds, "gtk");
        EXPECT_EQ(run.runCalls, 0);
        EXPECT_EQ(run.output, "korvex-deskora: unknown view kind \"gtk\"\n");
    }
}

TEST(AppMain, ConsoleBindsTheStreamsToTheTerminal)
{
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0)
        GTEST_SKIP() << "no pseudo-terminals here";
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const char* slaveName = ptsname(master);
    ASSERT_NE(slaveName, nullptr);
    // Kept open here too, so what the child wrote stays readable after it ends.
    int slave = open(slaveName, O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);

    ChildRun run = runAppMain({"-c"}, 0, slaveName);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.streams, "tty tty tty");
    EXPECT_EQ(run.streamsAtCreation, "tty tty tty");
    EXPECT_EQ(run.output, "");

    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    std::string terminal = readAll(master);
    EXPECT_EQ(terminal, "hello\r\nhello\r\n");
    close(slave);
    close(master);
}

} // namespace
} // namespace app_test
