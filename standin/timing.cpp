/*
 * Models the adapter's clock divider. The makeable bit rates are computed once and requests are
 * snapped to the nearest of them. Delays in nanoseconds become clock cycles at the current rate,
 * rounded up, then rounded up again to whole groups of kDelayQuantumCycles. cyclesToDelayNs is the
 * inverse, rounded down.
 */
#include "timing.hpp"

#include "standin_constants.hpp"

#include <algorithm>
#include <vector>

namespace korvex_standin {

namespace {

/// Every whole-kHz rate the divider makes, slowest first.
const std::vector<int>& makeableRates()
{
    // The divisor runs from 300000 down to 48 and only exact divisors of 2,400,000 are kept, so
    // rates come out ascending from 8 to 50000 kHz, the order lower_bound needs.
    static const std::vector<int> rates = [] {
        std::vector<int> result;
        const std::int64_t slowestDivisor = kReferenceKhz / kMinBitrateKhz;
        const std::int64_t fastestDivisor = kReferenceKhz / kMaxBitrateKhz;
        for (std::int64_t divisor = slowestDivisor; divisor >= fastestDivisor; --divisor) {
            if (kReferenceKhz % divisor == 0)
                result.push_back(static_cast<int>(kReferenceKhz / divisor));
        }
        return result;
    }();
    return rates;
}

} // namespace

int nearestBitrateKhz(int requestedKhz)
{
    const std::vector<int>& rates = makeableRates();
    // Also catches requests of 0 or less.
    if (requestedKhz <= rates.front())
        return rates.front();
    if (requestedKhz >= rates.back())
        return rates.back();
    const auto above = std::lower_bound(rates.begin(), rates.end(), requestedKhz);
    if (*above == requestedKhz)
        return requestedKhz;
    const int faster = *above;
    const int slower = *(above - 1);
    // Strict less-than sends ties to the slower rate. Example: 49000 lies 1000 from both 48000
    // (divisor 50) and 50000 (divisor 48), and 49 does not divide 2,400,000, so it gets 48000.
    return (faster - requestedKhz) < (requestedKhz - slower) ? faster : slower;
}

std::int64_t quantiseDelayCycles(std::int64_t cycles)
{
    if (cycles <= 0)
        return 0;
    // Ceiling to a multiple of 8: 9 cycles becomes (9+7)/8*8 = 16, while 8 stays 8.
    return (cycles + kDelayQuantumCycles - 1) / kDelayQuantumCycles * kDelayQuantumCycles;
}

std::int64_t delayNsToCycles(std::int64_t ns, int bitrateKhz)
{
    if (ns <= 0 || bitrateKhz <= 0)
        return 0;
    // One cycle lasts 1e6 / kHz ns.
    const std::int64_t cycles = (ns * bitrateKhz + kNsPerMs - 1) / kNsPerMs;
    return quantiseDelayCycles(cycles);
}

std::int64_t cyclesToDelayNs(std::int64_t cycles, int bitrateKhz)
{
    if (cycles <= 0 || bitrateKhz <= 0)
        return 0;
    // Floor division: 8 cycles at 1000 kHz is 8000 ns, and 8000 ns converts back to exactly 8
    // cycles.
    return cycles * kNsPerMs / bitrateKhz;
}

} // namespace korvex_standin
