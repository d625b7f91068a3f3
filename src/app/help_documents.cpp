#include "app/help_documents.hpp"

#include <cerrno>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace vantrel { namespace korvex { namespace gui { namespace app {

namespace {

const char* const kGuiManualName = "korvex-gui.pdf";
const char* const kDatasheetName = "korvex.pdf";
const char* const kWebSiteUrl = "https://www.vantrel.com/";

const char* const kOpener = "xdg-open";
const char* const kSelfExecutable = "/proc/self/exe";
const char* const kCurrentDirectory = ".";
const std::size_t kFirstPathBuffer = 256;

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
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    bool started = posix_spawn_file_actions_addchdir_np(&actions, applicationDirectory().c_str()) == 0;

    // An argument vector, so blanks, quotes and shell syntax in target stay one argument.
    std::string program(kOpener);
    std::string argument(target);
    char* argv[] = {&program[0], &argument[0], nullptr};
    pid_t child = -1;
    if (started) started = posix_spawnp(&child, kOpener, &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!started) return false;

    int status = 0;
    pid_t waited;
    do {
        waited = ::waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    return waited == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}}}} // namespace vantrel::korvex::gui::app
