#include "leak_check.hpp"

#include "standard_error_capture.hpp"

#include <sanitizer/lsan_interface.h>

#include <algorithm>

namespace korvex_test {

namespace {

const char* const kLeakHeadings[] = {"Direct leak of ", "Indirect leak of "};

/// Where the next leak's heading starts at or after `from`, npos for none.
std::size_t nextHeading(const std::string& report, std::size_t from)
{
    std::size_t next = std::string::npos;
    for (const char* heading : kLeakHeadings)
        next = std::min(next, report.find(heading, from));
    return next;
}

} // namespace

LeakCheck checkForLeaksNow()
{
    StandardErrorCapture capture;
    LeakCheck check;
    check.found = __lsan_do_recoverable_leak_check() != 0;
    check.report = capture.text();
    return check;
}

std::vector<std::string> leaksAllocatedIn(const LeakCheck& check, const std::string& function)
{
    std::vector<std::string> leaks;
    const std::string& report = check.report;
    for (std::size_t start = nextHeading(report, 0); start != std::string::npos;) {
        // A leak's stack ends at the blank line after it.
        std::size_t end = report.find("\n\n", start);
        end = end == std::string::npos ? report.size() : end + 1;
        const std::string leak = report.substr(start, end - start);
        if (leak.find(function) != std::string::npos)
            leaks.push_back(leak);
        start = nextHeading(report, end);
    }
    return leaks;
}

} // namespace korvex_test
