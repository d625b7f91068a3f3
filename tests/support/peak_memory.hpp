#pragma once

// The most memory the process has held at once since a point a test chooses: what a
// command took while it ran, whatever it gave back before it returned.

#include <cstddef>
#include <fstream>
#include <string>

namespace korvex_test {

/// A field of /proc/self/status in bytes ("VmRSS", "VmHWM"), 0 when it cannot be read.
inline std::size_t processStatusBytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string key;
    std::size_t kilobytes = 0;
    while (status >> key) {
        if (key == field + ":" && status >> kilobytes)
            return kilobytes * 1024;
        status.ignore(4096, '\n');
    }
    return 0;
}

/// Starts a new measure: the peak is the memory the process holds now (Linux lowers
/// the recorded peak to the present use when "5" is written to clear_refs). Returns
/// the memory held now.
inline std::size_t startPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
    return processStatusBytes("VmRSS");
}

/// The most resident memory since startPeakMemory (or since the start, where the
/// system does not let the peak be lowered).
inline std::size_t peakMemory()
{
    return processStatusBytes("VmHWM");
}

} // namespace korvex_test
