#pragma once

// A FIFO for tests of code that must never wait on one, with a watchdog: should the
// code under test still sit in open(2) after the timeout, the watchdog opens the
// FIFO's other end, which lets that open return, and records that it had to. A
// faulty program then fails its test instead of hanging it.

#include "watchdog.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>

namespace korvex_test {

class FifoWatchdog
{
public:
    /// The side the code under test opens, so the watchdog knows which end frees it.
    enum class Blocked
    {
        reader,
        writer
    };

    /// Makes the FIFO path (which must not exist) and starts watching.
    FifoWatchdog(const std::string& path, Blocked blocked,
                 std::chrono::seconds timeout = std::chrono::seconds(10))
        : path_(madeFifo(path)), watchdog_(Watchdog::Free([this, blocked](Watchdog& dog) { free(dog, blocked); }),
                                           timeout)
    {
    }

    FifoWatchdog(const FifoWatchdog&) = delete;
    FifoWatchdog& operator=(const FifoWatchdog&) = delete;

    const std::string& path() const { return path_; }

    /// True when the code under test was still blocked after the timeout.
    bool fired() const { return watchdog_.fired(); }

private:
    /// Longer than any test runs: the reader that freed a writer stays open until then.
    static constexpr std::chrono::hours kUntilTheEnd{24};
    static constexpr std::chrono::milliseconds kRetry{10};

    static std::string madeFifo(const std::string& path)
    {
        if (::mkfifo(path.c_str(), 0600) != 0)
            throw std::runtime_error("mkfifo failed: " + path);
        return path;
    }

    void free(Watchdog& dog, Blocked blocked) const
    {
        if (blocked == Blocked::writer) {
            // A reader frees the writer; it stays open until the end, so that the
            // writer's bytes meet no closed pipe.
            const int reader = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
            while (!dog.waitForStop(kUntilTheEnd)) {
            }
            if (reader >= 0)
                ::close(reader);
            return;
        }
        // A writer frees the reader, and closing it at once gives the reader its end
        // of file. Opening it succeeds only while the reader waits in its open.
        do {
            const int writer = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) {
                ::close(writer);
                return;
            }
        } while (!dog.waitForStop(kRetry));
    }

    const std::string path_;
    Watchdog watchdog_; // last: it watches once the FIFO is made
};

} // namespace korvex_test
