// The binding with no adapter library anywhere, then with one that appears beside
// the executable while the program runs.

#include "adapter/binding.hpp"
#include "support/standin_control.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace kx = vantrel::korvex::gui::adapter;

// Path of libkorvex.so in the test executable's own directory, found through /proc/self/exe; empty
// when readlink fails.
std::string besideExecutable()
{
    char path[4096];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return std::string();
    std::string exe(path, static_cast<std::size_t>(length));
    // rfind plus one keeps the trailing slash.
    return exe.substr(0, exe.rfind('/') + 1) + "libkorvex.so";
}

void copyFile(const std::string& from, const std::string& to)
{
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out << in.rdbuf();
    // A failed ASSERT here only returns from copyFile; the caller's available() check is what
    // stops the test.
    ASSERT_TRUE(in && out) << "copying " << from << " to " << to;
}

struct Wrapper
{
    const char* name;
    std::function<int()> call;
};

// Every int-returning wrapper, with harmless arguments.
std::vector<Wrapper> everyWrapper()
{
    // Static buffers let the capture-free lambdas pass pointers that outlive everyWrapper; the
    // sizes match the counts passed. Handle 1 is the one kFirstHandle gives the first open.
    static std::uint16_t ports[127];
    static std::uint32_t ids[127];
    static std::uint8_t bytes[4];
    static kx::KorvexExtInfo info;
    return {
        {"c_kx_find_devices", [] { return kx::c_kx_find_devices(127, ports); }},
        {"c_kx_find_devices_ext", [] { return kx::c_kx_find_devices_ext(127, ports, 127, ids); }},
        {"c_kx_open", [] { return kx::c_kx_open(0); }},
        {"c_kx_open_ext", [] { return kx::c_kx_open_ext(0, &info); }},
        {"c_kx_close", [] { return kx::c_kx_close(1); }},
        {"c_kx_port", [] { return kx::c_kx_port(1); }},
        {"c_kx_unique_id", [] { return static_cast<int>(kx::c_kx_unique_id(1)); }},
        {"c_kx_version", [] { return kx::c_kx_version(1, &info); }},
        {"c_kx_sleep_ms", [] { return kx::c_kx_sleep_ms(0); }},
        {"c_kx_target_power", [] { return kx::c_kx_target_power(1, 0); }},
        {"c_kx_host_ifce_speed", [] { return kx::c_kx_host_ifce_speed(1); }},
        {"c_kx_dev_addr", [] { return kx::c_kx_dev_addr(1); }},
        {"c_kx_spi_bitrate", [] { return kx::c_kx_spi_bitrate(1, 100); }},
        {"c_kx_spi_configure", [] { return kx::c_kx_spi_configure(1, 0, 0, 0, 0); }},
        {"c_kx_spi_queue_clear", [] { return kx::c_kx_spi_queue_clear(1); }},
        {"c_kx_spi_queue_oe", [] { return kx::c_kx_spi_queue_oe(1, 1); }},
        {"c_kx_spi_queue_delay_cycles", [] { return kx::c_kx_spi_queue_delay_cycles(1, 8); }},
        {"c_kx_spi_queue_delay_ns", [] { return kx::c_kx_spi_queue_delay_ns(1, 0); }},
        {"c_kx_spi_queue_ss", [] { return kx::c_kx_spi_queue_ss(1, 1); }},
        {"c_kx_spi_queue_byte", [] { return kx::c_kx_spi_queue_byte(1, 1, 0xA1); }},
        {"c_kx_spi_queue_array", [] { return kx::c_kx_spi_queue_array(1, 4, bytes); }},
        {"c_kx_spi_batch_length", [] { return kx::c_kx_spi_batch_length(1); }},
        {"c_kx_spi_batch_shift", [] { return kx::c_kx_spi_batch_shift(1, 4, bytes); }},
        {"c_kx_spi_async_submit", [] { return kx::c_kx_spi_async_submit(1); }},
        {"c_kx_spi_async_collect", [] { return kx::c_kx_spi_async_collect(1, 4, bytes); }},
    };
}

// Deletes any library copy beside the executable before and after each test, so every test starts
// with none and leaves none behind.
class BindingWithoutLibrary : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An empty path means the directory is unknown and the library's presence cannot be
        // controlled.
        ASSERT_FALSE(besideExecutable().empty());
        ::unlink(besideExecutable().c_str());
    }
    void TearDown() override { ::unlink(besideExecutable().c_str()); }
};

TEST_F(BindingWithoutLibrary, EveryWrapperReportsTheMissingLibraryThenPicksItUpOnceItAppears)
{
    // Twice each: a failed load is not remembered, every call tries again.
    for (int round = 0; round < 2; ++round) {
        for (const Wrapper& wrapper : everyWrapper())
            EXPECT_EQ(-1, wrapper.call()) << wrapper.name << ", round " << round;
        // With no library, the status text wrapper gives null instead of a status.
        EXPECT_EQ(nullptr, kx::c_kx_status_string(-1));
    }
    // The binding's own statuses have fixed texts; any other code is formatted as "error N" with a
    // newline.
    EXPECT_EQ("unable to load library", kx::statusText(-1));
    EXPECT_EQ("unable to load function", kx::statusText(-3));
    EXPECT_EQ("incompatible library", kx::statusText(-4));
    EXPECT_EQ("error -2\n", kx::statusText(-2));

    copyFile(KORVEX_TEST_STANDIN_FILE, besideExecutable());
    ASSERT_TRUE(standin::available());
    // Resetting empties the call record, so only calls made from here on are compared below.
    standin::reset();

    std::uint16_t ports[127] = {};
    std::uint32_t ids[127] = {};
    // Four is the default adapter table, assuming no configuration file is named.
    EXPECT_EQ(4, kx::c_kx_find_devices_ext(127, ports, 127, ids));
    // Both version queries are logged after the reset, so the binding makes them while handling
    // this first call, ahead of the search itself.
    EXPECT_EQ((std::vector<std::string>{
                  "kx_c_version()=0x03000306",
                  "kx_c_version()=0x03000306",
                  "c_kx_find_devices_ext(127,buf,127,buf)=4",
              }),
              standin::calls());
    EXPECT_STREQ("adapter not found", kx::c_kx_status_string(standin::kStatusNotFound));
}

} // namespace
