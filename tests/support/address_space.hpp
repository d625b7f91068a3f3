#pragma once

// Running part of a test in a forked child whose address space is limited, so that
// allocations past the limit fail as they do on a machine that ran out of memory.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <functional>

namespace korvex_test {

#if defined(__SANITIZE_ADDRESS__)
#define KORVEX_TEST_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVEX_TEST_ADDRESS_SANITIZER 1
#endif
#endif

/// False under AddressSanitizer, whose shadow memory takes terabytes of address space
/// before the program allocates anything: no limit can leave it room and still bite.
#if defined(KORVEX_TEST_ADDRESS_SANITIZER)
constexpr bool kAddressSpaceLimitWorks = false;
#else
constexpr bool kAddressSpaceLimitWorks = true;
#endif
constexpr const char* kAddressSpaceLimitSkipReason =
    "AddressSanitizer reserves more address space than any limit could leave";

/// Exit status of a child whose body let an exception out.
constexpr int kChildEscapedException = 125;
/// Exit status of a child that could not set its limit.
constexpr int kChildWithoutLimit = 124;
/// What exitStatusOfChild gives when no child could be started or waited for.
constexpr int kChildNotStarted = 123;
/// Longest a child may run before its alarm ends it as a failure.
constexpr unsigned kChildWatchdogSeconds = 60;

/// The bytes of address space the process holds now.
inline std::size_t addressSpaceInUse()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

/// Lowers the soft address-space limit to bytes; the hard limit stays, so it can be lifted again.
inline bool limitAddressSpace(std::size_t bytes)
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0) return false;
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    return ::setrlimit(RLIMIT_AS, &limit) == 0;
}

/// The soft limit back at the hard one.
inline bool liftAddressSpaceLimit()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0) return false;
    limit.rlim_cur = limit.rlim_max;
    return ::setrlimit(RLIMIT_AS, &limit) == 0;
}

/// Runs body in a forked child and gives the child's exit status (body's result, or
/// kChildEscapedException), or minus the signal that ended it. The child never
/// returns into the test program, and its watchdog alarm ends a hanging body.
inline int exitStatusOfChild(const std::function<int()>& body)
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return kChildNotStarted;
    if (child == 0) {
        ::alarm(kChildWatchdogSeconds);
        int code = kChildEscapedException;
        try {
            code = body();
        } catch (...) {
        }
        ::_exit(code);
    }
    int status = 0;
    pid_t waited;
    do {
        waited = ::waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited != child) return kChildNotStarted;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

} // namespace korvex_test
