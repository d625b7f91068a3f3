#pragma once

// A FIFO for tests of code that must never wait on one, with a watchdog: should the
// code under test still sit in open(2) after the timeout, the watchdog opens the
// FIFO's other end, which lets that open return, and records that it had to. A
// faulty program then fails its test instead of hanging it.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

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
        : path_(path), blocked_(blocked), timeout_(timeout)
    {
        if (::mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed: " + path);
        thread_ = std::thread([this] { watch(); });
    }

    /// Stops watching; call it once the code under test has returned.
    ~FifoWatchdog()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopped_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    FifoWatchdog(const FifoWatchdog&) = delete;
    FifoWatchdog& operator=(const FifoWatchdog&) = delete;

    const std::string& path() const { return path_; }

    /// True when the code under test was still blocked after the timeout.
    bool fired() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return fired_;
    }

private:
    void watch()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (wake_.wait_for(lock, timeout_, [this] { return stopped_; })) return;
        fired_ = true;
        if (blocked_ == Blocked::writer) {
            // A reader frees the writer; it stays open until the end, so that the
            // writer's bytes meet no closed pipe.
            const int reader = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
            wake_.wait(lock, [this] { return stopped_; });
            if (reader >= 0) ::close(reader);
            return;
        }
        // A writer frees the reader, and closing it at once gives the reader its end
        // of file. Opening it succeeds only while the reader waits in its open.
        while (!stopped_) {
            const int writer = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) {
                ::close(writer);
                return;
            }
            wake_.wait_for(lock, std::chrono::milliseconds(10));
        }
    }

    const std::string path_;
    const Blocked blocked_;
    const std::chrono::seconds timeout_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopped_ = false;
    bool fired_ = false;
    std::thread thread_;
};

} // namespace korvex_test
