#pragma once

// Waiting on a condition where no event loop runs (processes, files): polled, and
// bounded by a timeout the caller turns into a failure.

#include <chrono>
#include <functional>
#include <thread>

namespace korvex_test {

/// Waits until condition holds, at most timeout; true when it came.
inline bool pollUntil(const std::function<bool()>& condition, std::chrono::seconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace korvex_test
