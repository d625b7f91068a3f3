#pragma once

// One way for every benchmark to state a figure: the time measured, the baseline
// measured in the same run, their ratio, the bar the ratio is held to and whether it
// is met. scripts/run-benchmarks.sh collects the lines that start with "[PASS]" or
// "[MISS]" into its summary, so keep that prefix.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double secondsOf(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    const std::chrono::duration<double> took = Clock::now() - start;
    return took.count();
}

/// The best of `rounds` runs of work, in seconds; prepare runs untimed before each.
inline double bestSeconds(int rounds, const std::function<void()>& prepare, const std::function<void()>& work)
{
    double best = 1e30;
    for (int round = 0; round < rounds; ++round) {
        prepare();
        best = std::min(best, secondsOf(work));
    }
    return best;
}

/// The processor time the calling thread spends on work, in seconds: unlike the time
/// on the clock, it leaves out the time other processes take on a loaded machine.
inline double cpuSecondsOf(const std::function<void()>& work)
{
    const auto now = [] {
        timespec spent{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spent);
        return static_cast<double>(spent.tv_sec) + static_cast<double>(spent.tv_nsec) * 1e-9;
    };
    const double start = now();
    work();
    return now() - start;
}

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

/// Prints one figure as a ratio against its same-run baseline; true when the ratio is
/// at most the bar.
inline bool report(const char* figure, double measuredSeconds, const char* baselineName,
                   double baselineSeconds, double bar)
{
    const double ratio = measuredSeconds / baselineSeconds;
    const bool met = ratio <= bar;
    std::printf("[%s] %-46s ratio %6.2f  bar <= %4.2f   (%.3f ms vs %s %.3f ms)\n", met ? "PASS" : "MISS",
                figure, ratio, bar, measuredSeconds * 1e3, baselineName, baselineSeconds * 1e3);
    std::fflush(stdout);
    return met;
}

/// Prints a figure whose work did not do what it should: missed, whatever it measured.
inline bool reportFailedCheck(const char* figure, const char* failedCheck)
{
    std::printf("[MISS] %-46s check failed: %s\n", figure, failedCheck);
    std::fflush(stdout);
    return false;
}

/// Prints a figure whose bar is a time (start-up), with the same-run baseline as a
/// multiple beside it.
inline bool reportTime(const char* figure, double measuredMs, double barMs, const char* baselineName,
                       double baselineMs)
{
    const bool met = measuredMs <= barMs;
    std::printf("[%s] %-46s %6.1f ms  bar <= %.0f ms   (%.0fx %s %.2f ms)\n", met ? "PASS" : "MISS", figure,
                measuredMs, barMs, measuredMs / baselineMs, baselineName, baselineMs);
    std::fflush(stdout);
    return met;
}

/// A ratio without a bar of its own, printed to explain a figure that has one.
inline void noteRatio(const char* figure, double measuredSeconds, const char* baselineName, double baselineSeconds)
{
    std::printf("[info] %-46s ratio %6.2f               (%.3f ms vs %s %.3f ms)\n", figure,
                measuredSeconds / baselineSeconds, measuredSeconds * 1e3, baselineName, baselineSeconds * 1e3);
    std::fflush(stdout);
}

/// A figure that has no bar of its own, printed to explain another one.
inline void note(const char* figure, double seconds, const char* remark)
{
    std::printf("[info] %-46s %9.3f ms   %s\n", figure, seconds * 1e3, remark);
    std::fflush(stdout);
}

/// Prints a figure that is a share of another time (a cost against the time the work
/// lasts anyway); true when the share is at most barShare.
inline bool reportShare(const char* figure, double measuredSeconds, const char* wholeName, double wholeSeconds,
                        double barShare)
{
    const double share = measuredSeconds / wholeSeconds;
    const bool met = share <= barShare;
    std::printf("[%s] %-46s share %5.2f %%  bar <= %2.0f %%   (%.3f ms vs %s %.3f ms)\n", met ? "PASS" : "MISS", figure,
                share * 100, barShare * 100, measuredSeconds * 1e3, wholeName, wholeSeconds * 1e3);
    std::fflush(stdout);
    return met;
}

} // namespace bench
