// The binding against the real stand-in: each wrapper hands its arguments and the
// library's result through unchanged, and the status-text rule picks the right text.

#include "adapter/binding.hpp"
#include "support/standin_fixture.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

namespace kx = vantrel::korvex::gui::adapter;

static_assert(sizeof(kx::KorvexExtInfo) == korvex_standin::kExtInfoBytes,
              "the binding's record must be the size the library fills");

using Binding = standin::FreshStandinTest;

TEST_F(Binding, EveryWrapperForwardsItsArgumentsAndResult)
{
    std::uint16_t ports[127] = {};
    std::uint32_t ids[127] = {};
    kx::KorvexExtInfo info = {};
    std::uint8_t mosi[2] = {0xA1, 0xB2};
    std::uint8_t miso[3] = {};

    EXPECT_EQ(4, kx::c_kx_find_devices(127, ports));
    EXPECT_EQ(4, kx::c_kx_find_devices_ext(127, ports, 127, ids));
    EXPECT_EQ(1, kx::c_kx_open_ext(0, &info));
    EXPECT_EQ(0x0306, info.firmwareVersion);
    EXPECT_EQ(0x0200, info.hardwareVersion);
    // Closing handle 1 and then opening port 3 yields handle 2, which is why the record names
    // handle 2 for every later call.
    EXPECT_EQ(0, kx::c_kx_close(1));
    EXPECT_EQ(2, kx::c_kx_open(3));
    EXPECT_EQ(3, kx::c_kx_port(2));
    EXPECT_EQ(1000000u, kx::c_kx_unique_id(2));
    EXPECT_EQ(0, kx::c_kx_version(2, &info));
    EXPECT_EQ(0x0301, info.firmwareVersion);
    EXPECT_EQ(0x0100, info.hardwareVersion);
    EXPECT_EQ(0, kx::c_kx_sleep_ms(0));
    EXPECT_EQ(1, kx::c_kx_target_power(2, 1));
    EXPECT_EQ(0, kx::c_kx_host_ifce_speed(2));
    EXPECT_EQ(4, kx::c_kx_dev_addr(2));
    EXPECT_EQ(400, kx::c_kx_spi_bitrate(2, 400));
    EXPECT_EQ(0, kx::c_kx_spi_configure(2, 1, 0, 1, 7));
    EXPECT_EQ(0, kx::c_kx_spi_queue_clear(2));
    EXPECT_EQ(0, kx::c_kx_spi_queue_oe(2, 1));
    EXPECT_EQ(8, kx::c_kx_spi_queue_delay_cycles(2, 5));
    EXPECT_EQ(0, kx::c_kx_spi_queue_delay_ns(2, 0));
    EXPECT_EQ(0, kx::c_kx_spi_queue_ss(2, 1));
    EXPECT_EQ(0, kx::c_kx_spi_queue_byte(2, 1, 0xA1));
    EXPECT_EQ(0, kx::c_kx_spi_queue_array(2, 2, mosi));
    // The length counts the one queued byte plus the two array bytes. Outputs are on and SS is
    // asserted before them, so the default target echoes and MISO equals the MOSI bytes A1 A1 B2.
    EXPECT_EQ(3, kx::c_kx_spi_batch_length(2));
    EXPECT_EQ(3, kx::c_kx_spi_batch_shift(2, 3, miso));
    EXPECT_EQ(std::string("\xA1\xA1\xB2", 3), std::string(miso, miso + 3));
    EXPECT_EQ(0, kx::c_kx_spi_async_submit(2));
    EXPECT_EQ(3, kx::c_kx_spi_async_collect(2, 3, miso));
    EXPECT_STREQ("adapter not found", kx::c_kx_status_string(-10));

    // The record prints buffers as buf, except the MOSI array, whose bytes it lists, and the
    // status text, which it quotes. callsExcept drops the kx_c_version lines that the binding's
    // version test adds.
    EXPECT_EQ((std::vector<std::string>{
                  "c_kx_find_devices(127,buf)=4",
                  "c_kx_find_devices_ext(127,buf,127,buf)=4",
                  "c_kx_open_ext(0,buf)=1",
                  "c_kx_close(1)=0",
                  "c_kx_open(3)=2",
                  "c_kx_port(2)=3",
                  "c_kx_unique_id(2)=1000000",
                  "c_kx_version(2,buf)=0",
                  "c_kx_sleep_ms(0)=0",
                  "c_kx_target_power(2,1)=1",
                  "c_kx_host_ifce_speed(2)=0",
                  "c_kx_dev_addr(2)=4",
                  "c_kx_spi_bitrate(2,400)=400",
                  "c_kx_spi_configure(2,1,0,1,7)=0",
                  "c_kx_spi_queue_clear(2)=0",
                  "c_kx_spi_queue_oe(2,1)=0",
                  "c_kx_spi_queue_delay_cycles(2,5)=8",
                  "c_kx_spi_queue_delay_ns(2,0)=0",
                  "c_kx_spi_queue_ss(2,1)=0",
                  "c_kx_spi_queue_byte(2,1,0xA1)=0",
                  "c_kx_spi_queue_array(2,2,[A1 B2])=0",
                  "c_kx_spi_batch_length(2)=3",
                  "c_kx_spi_batch_shift(2,3,buf)=3",
                  "c_kx_spi_async_submit(2)=0",
                  "c_kx_spi_async_collect(2,3,buf)=3",
                  "c_kx_status_string(-10)=\"adapter not found\"",
              }),
              standin::callsExcept({"kx_c_version"}));
}

TEST_F(Binding, StatusTextPrefersTheLibraryThenTheBindingsTextsThenTheNumber)
{
    struct Case
    {
        int status;
        const char* text;
    };
    // The cases run in preference order: texts the library returns, then the binding's own texts
    // for -1, -3 and -4, then 'error N' with a trailing newline for any other number.
    const Case cases[] = {
        {standin::kStatusNotFound, "adapter not found"},
        {standin::kStatusDisconnected, "adapter disconnected"},
        // The library knows none of these, so the binding's own texts stand.
        {-1, "unable to load library"},
        {-3, "unable to load function"},
        {-4, "incompatible library"},
        {-2, "error -2\n"},
        {-99999, "error -99999\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, kx::statusText(c.status)) << c.status;
}

TEST_F(Binding, StatusTextFallsBackWhenTheLibraryGivesNoText)
{
    // Arms only the first c_kx_status_string call to return 0, a null text, so statusText falls
    // back to the number. The second call is no longer armed and gives the library's text again.
    standin::failCall("c_kx_status_string", 1, 0);
    EXPECT_EQ("error -10\n", kx::statusText(standin::kStatusNotFound));
    EXPECT_EQ("adapter not found", kx::statusText(standin::kStatusNotFound));
}

TEST_F(Binding, ResultsTheLibraryMakesUpPassThroughUntouched)
{
    const int handle = kx::c_kx_open(0);
    // The overrides and the armed failure make the library return values it would not produce on
    // its own, including -2, which has no text; each wrapper must return them as given.
    standin::overrideBitrate(-123456);
    standin::overrideBatchLength(-7);
    standin::failCall("c_kx_spi_batch_shift", 1, -2);
    EXPECT_EQ(-123456, kx::c_kx_spi_bitrate(handle, 100));
    EXPECT_EQ(-7, kx::c_kx_spi_batch_length(handle));
    EXPECT_EQ(-2, kx::c_kx_spi_batch_shift(handle, 0, nullptr));
    EXPECT_EQ(0, kx::c_kx_spi_batch_shift(handle, 0, nullptr));
}

} // namespace
