#pragma once

// A regular file whose reading fails at its end, as on a failing disk: the read that
// would report the end fails with EIO instead, after every byte has been read. No
// special file system is needed: a seccomp filter on the calling thread hands each of
// its read(2) calls to a supervisor thread, which lets all of them through but those.
// A filter cannot be removed, so the supervisor answers the thread's reads until the
// process ends: install it once, in a test program of its own.

#include <string>

namespace korvex_test {

class ReadFaultAtEnd
{
public:
    /// Installs the fault for the regular file at path on the calling thread (and the
    /// threads it starts from now on). Returns null, with the reason in `why`, where
    /// the kernel offers no such filter; the process is then unchanged.
    static ReadFaultAtEnd* install(const std::string& path, std::string& why);

    /// How many reads have been failed so far.
    int faults() const;

private:
    ReadFaultAtEnd() = default;
};

} // namespace korvex_test
