#pragma once

// The adapter's clock: which bit rates it can make and how delays are quantised.

#include <cstdint>

namespace korvex_standin {

/// The makeable rate nearest to the request (ties go to the slower rate); requests
/// of 0 or less get the slowest rate.
int nearestBitrateKhz(int requestedKhz);

/// Cycles actually queued for a request: rounded up to whole groups of 8 cycles;
/// 0 or less queues nothing.
std::int64_t quantiseDelayCycles(std::int64_t cycles);

/// Cycles queued for a delay in nanoseconds at the given bit rate: the delay is
/// converted to clock cycles (rounded up), then quantised.
std::int64_t delayNsToCycles(std::int64_t ns, int bitrateKhz);

/// The nanoseconds that a number of cycles lasts at the given bit rate, rounded down
/// (so asking for the answer again queues the same cycles).
std::int64_t cyclesToDelayNs(std::int64_t cycles, int bitrateKhz);

} // namespace korvex_standin
