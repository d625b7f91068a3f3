#include "app/help_documents.hpp"

#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace vantrel { namespace korvex { namespace gui { namespace app {

namespace {

const char* const kGuiManualName = "korvex-gui.pdf";
const char* const kDatasheetName = "korvex.pdf";
const char* const kWebSiteUrl = "https://www.vantrel.com/";

const char* const kOpener = "xdg-open";
const char* const kSelfExecutable = "/proc/self/exe";
const char* const kCurrentDirectory = ".";
const std::size_t kFirstPathBuffer = 256;
/// How long xdg-open is given to answer before it counts as having accepted.
const unsigned kOpenerAnswerSeconds = 1;
/// Exit status of the go-between when xdg-open could not be started or gave no status.
const int kOpenerNotStarted = 127;

std::string readSelfExecutable()
{
    // readlink does not say how long the path is: grow until it fits whole.
    std::vector<char> buffer(kFirstPathBuffer);
    for (;;) {
        const ssize_t length = ::readlink(kSelfExecutable, buffer.data(), buffer.size());
        if (length < 0) return std::string();
        if (static_cast<std::size_t>(length) < buffer.size())
            return std::string(buffer.data(), static_cast<std::size_t>(length));
        buffer.resize(buffer.size() * 2);
    }
}

ExecutablePathSource executablePathSource = readSelfExecutable;

/// The signals ignored when the program started, as a launcher passes them on
/// (nohup ignores SIGHUP). Read before main, so before the toolkit changes any.
struct StartSignals
{
    StartSignals()
    {
        for (int signal = 1; signal < NSIG; ++signal) {
            struct sigaction action;
            ignored[signal] = ::sigaction(signal, nullptr, &action) == 0 && !(action.sa_flags & SA_SIGINFO) &&
                              action.sa_handler == SIG_IGN;
        }
    }
    bool ignored[NSIG] = {};
};
const StartSignals startSignals;

/// Gives the signals back the dispositions they had when the program started and
/// clears the mask, so xdg-open and the viewer it starts get the launcher's signal
/// state, not what the program changed (the toolkit ignores SIGPIPE). SIGCHLD is
/// always the default: an ignored one would make their own waits fail. Only calls
/// that are safe in a forked copy of a threaded program.
void restoreStartSignals()
{
    sigset_t all;
    sigfillset(&all);
    ::sigprocmask(SIG_SETMASK, &all, nullptr);
    for (int signal = 1; signal < NSIG; ++signal) {
        if (signal == SIGKILL || signal == SIGSTOP) continue;
        struct sigaction action = {};
        action.sa_handler = startSignals.ignored[signal] && signal != SIGCHLD ? SIG_IGN : SIG_DFL;
        sigemptyset(&action.sa_mask);
        // Refused for the C library's own signals, which keep theirs.
        ::sigaction(signal, &action, nullptr);
    }
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

/// Sets SIGCHLD to the default for its lifetime when it is ignored, as a launcher can
/// leave it: an ignored SIGCHLD lets children vanish unwaited, and waitpid then
/// gives ECHILD instead of their status. A handler of the program's own stays.
class ChildStatusesKept
{
public:
    ChildStatusesKept()
    {
        if (::sigaction(SIGCHLD, nullptr, &saved_) != 0 || (saved_.sa_flags & SA_SIGINFO) ||
            saved_.sa_handler != SIG_IGN)
            return;
        struct sigaction fallback = {};
        fallback.sa_handler = SIG_DFL;
        sigemptyset(&fallback.sa_mask);
        changed_ = ::sigaction(SIGCHLD, &fallback, nullptr) == 0;
    }
    ~ChildStatusesKept()
    {
        if (changed_) ::sigaction(SIGCHLD, &saved_, nullptr);
    }
    ChildStatusesKept(const ChildStatusesKept&) = delete;
    ChildStatusesKept& operator=(const ChildStatusesKept&) = delete;

private:
    struct sigaction saved_ = {};
    bool changed_ = false;
};

pid_t waitForChild(pid_t child, int& status)
{
    pid_t waited;
    do {
        waited = ::waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    return waited;
}

// The go-between, a child of the program: starts xdg-open and passes on its exit
// status if it comes within the answer time. Otherwise the alarm ends the go-between,
// and xdg-open, with any viewer it runs in the foreground, is adopted and reaped by
// init, so the program never waits for the viewer and keeps no child of it. Between
// fork and exec only calls that are safe in a forked copy of a threaded program.
[[noreturn]] void relayOpenerAnswer(const char* directory, char* const argv[])
{
    // The go-between waits for xdg-open's status, which an ignored SIGCHLD would lose.
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    ::sigaction(SIGCHLD, &byDefault, nullptr);
    const pid_t opener = ::fork();
    if (opener < 0) ::_exit(kOpenerNotStarted);
    if (opener == 0) {
        restoreStartSignals();
        if (::chdir(directory) != 0) ::_exit(kOpenerNotStarted);
        ::execvp(argv[0], argv);
        ::_exit(kOpenerNotStarted);
    }
    // Only the go-between must die of the alarm.
    ::sigaction(SIGALRM, &byDefault, nullptr);
    sigset_t alarmOnly;
    sigemptyset(&alarmOnly);
    sigaddset(&alarmOnly, SIGALRM);
    ::sigprocmask(SIG_UNBLOCK, &alarmOnly, nullptr);
    ::alarm(kOpenerAnswerSeconds);

    int status = 0;
    const bool exited = waitForChild(opener, status) == opener && WIFEXITED(status);
    ::_exit(exited ? WEXITSTATUS(status) : kOpenerNotStarted);
}

// Empty until the first call; the directory does not change while the program runs.
std::string cachedDirectory;

} // namespace

std::string executableDirectory(const std::string& executablePath)
{
    const std::size_t slash = executablePath.rfind('/');
    if (slash == std::string::npos) return kCurrentDirectory;
    // The root keeps its one slash, so its files are still found there.
    if (slash == 0) return "/";
    return executablePath.substr(0, slash);
}

ExecutablePathSource setExecutablePathSource(ExecutablePathSource source)
{
    const ExecutablePathSource previous = executablePathSource;
    executablePathSource = source;
    return previous;
}

const std::string& applicationDirectory()
{
    if (cachedDirectory.empty()) cachedDirectory = executableDirectory(executablePathSource());
    return cachedDirectory;
}

std::string applicationFilePath(const std::string& name)
{
    std::string path = applicationDirectory();
    if (path.empty() || path.back() != '/') path += '/';
    return path + name;
}

std::string guiManualPath()
{
    return applicationFilePath(kGuiManualName);
}

std::string datasheetPath()
{
    return applicationFilePath(kDatasheetName);
}

std::string webSiteUrl()
{
    return kWebSiteUrl;
}

bool shellOpen(const std::string& target)
{
    // Made before the fork, so the go-between allocates nothing.
    const std::string& directory = applicationDirectory();
    // An argument vector, so blanks, quotes and shell syntax in target stay one argument.
    std::string program(kOpener);
    std::string argument(target);
    char* argv[] = {&program[0], &argument[0], nullptr};

    const ChildStatusesKept statusesKept;
    const pid_t goBetween = ::fork();
    if (goBetween < 0) return false;
    if (goBetween == 0) relayOpenerAnswer(directory.c_str(), argv);

    // Bounded by the go-between's alarm.
    int status = 0;
    if (waitForChild(goBetween, status) != goBetween) return false;
    // Ended by the alarm: xdg-open was still running, so it took the request.
    if (WIFSIGNALED(status)) return WTERMSIG(status) == SIGALRM;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}}}} // namespace vantrel::korvex::gui::app
