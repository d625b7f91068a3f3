#pragma once

// A watchdog for code under test that may block: should it still run after the
// timeout, the watchdog's own thread runs an action that frees it, and records that it
// had to. A faulty program then fails its test instead of hanging it.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace korvex_test {

class Watchdog
{
public:
    /// Runs on the watchdog's thread once the timeout has passed; it may wait on the
    /// watchdog's end with waitForStop.
    using Free = std::function<void(Watchdog&)>;

    explicit Watchdog(Free free, std::chrono::milliseconds timeout = std::chrono::seconds(10))
        : free_(std::move(free)), thread_([this, timeout] {
              if (waitForStop(timeout))
                  return;
              {
                  std::lock_guard<std::mutex> lock(mutex_);
                  fired_ = true;
              }
              if (free_)
                  free_(*this);
          })
    {
    }

    /// A watchdog whose action needs no wait of its own.
    explicit Watchdog(const std::function<void()>& free, std::chrono::milliseconds timeout = std::chrono::seconds(10))
        : Watchdog(Free([free](Watchdog&) {
                       if (free)
                           free();
                   }),
                   timeout)
    {
    }

    /// Ends the watch; the code under test has returned by now.
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopped_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    /// True when the code under test still ran after the timeout.
    bool fired() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return fired_;
    }

    /// Waits at most `time` for the watchdog's end; true once it has ended.
    bool waitForStop(std::chrono::milliseconds time)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return wake_.wait_for(lock, time, [this] { return stopped_; });
    }

private:
    Free free_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopped_ = false;
    bool fired_ = false;
    std::thread thread_; // last: it starts once the rest is made
};

} // namespace korvex_test
