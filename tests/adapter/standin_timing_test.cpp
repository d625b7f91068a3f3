// The stand-in's clock: bit rates like real hardware and delays quantised to whole
// groups of 8 clock cycles, nanoseconds converted at the bit rate in force.

#include "adapter/binding.hpp"
#include "support/standin_fixture.hpp"

#include <gtest/gtest.h>

namespace {

namespace kx = vantrel::korvex::gui::adapter;

using StandinTiming = standin::OpenAdapterTest;

TEST_F(StandinTiming, EveryPresetOfTheViewIsMetExactly)
{
    const int presets[] = {100, 200, 400, 800, 1000, 2000, 4000, 8000,
                           16000, 20000, 25000, 32000, 40000, 48000, 50000};
    for (int kHz : presets)
        EXPECT_EQ(kHz, kx::c_kx_spi_bitrate(handle, kHz));
}

TEST_F(StandinTiming, OtherRequestsGetTheNearestMakeableRate)
{
    struct Case
    {
        int requested;
        int answered;
    };
    const Case cases[] = {
        {7, 8}, // below the slowest rate
        {0, 8}, // no rate at all: the slowest
        {-5, 8},
        {-2147483647 - 1, 8},
        {9, 8},   // halfway between 8 and 10: the slower
        {11, 10}, // halfway between 10 and 12: the slower
        {999, 1000},
        {47000, 48000}, // rates above 40000: 48000 and 50000 only
        {43000, 40000},
        {49000, 48000}, // halfway: the slower
        {50001, 50000}, // above the fastest rate
        {2147483647, 50000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.answered, kx::c_kx_spi_bitrate(handle, c.requested)) << "request " << c.requested;
}

TEST_F(StandinTiming, CycleDelaysRoundUpToWholeGroupsOfEight)
{
    struct Case
    {
        int requested;
        int queued;
    };
    const Case cases[] = {{0, 0}, {-5, 0}, {1, 8}, {5, 8}, {8, 8}, {9, 16}, {9992, 9992}, {9993, 10000}};
    for (const Case& c : cases)
        EXPECT_EQ(c.queued, kx::c_kx_spi_queue_delay_cycles(handle, c.requested)) << c.requested;
}

TEST_F(StandinTiming, NanosecondDelaysAreConvertedAtTheBitRateInForce)
{
    struct Case
    {
        int kHz;
        int requestedNs;
        int queuedNs;
    };
    const Case cases[] = {
        {100, 0, 0},
        {100, 1, 80000}, // one cycle is 10 us; eight of them
        {100, 80000, 80000},
        {100, 80001, 160000},
        {8000, 1000, 1000}, // one cycle is 125 ns
        {8000, 1001, 2000},
        {8000, 9000, 9000},
        {1000, 10000, 16000}, // 10 cycles round up to 16
        {48000, 100, 166},    // eight cycles last 166.67 ns: the whole ns below
        {48000, 166, 166},    // asking for the answer again queues the same
        {50000, 2000000000, 2000000000},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.kHz, kx::c_kx_spi_bitrate(handle, c.kHz));
        EXPECT_EQ(c.queuedNs, kx::c_kx_spi_queue_delay_ns(handle, c.requestedNs))
            << c.requestedNs << " ns at " << c.kHz << " kHz";
    }
}

TEST_F(StandinTiming, OverriddenAnswersReplaceTheSimulatedOnes)
{
    standin::overrideBitrate(8);
    EXPECT_EQ(8, kx::c_kx_spi_bitrate(handle, 7));
    standin::overrideBitrate(std::nullopt);
    EXPECT_EQ(400, kx::c_kx_spi_bitrate(handle, 400));

    standin::overrideDelay(12000);
    EXPECT_EQ(12000, kx::c_kx_spi_queue_delay_ns(handle, 9000));
    EXPECT_EQ(12000, kx::c_kx_spi_queue_delay_cycles(handle, 5));
    standin::overrideDelay(std::nullopt);
    EXPECT_EQ(8, kx::c_kx_spi_queue_delay_cycles(handle, 5));
}

} // namespace
