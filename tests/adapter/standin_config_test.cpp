// The stand-in's configuration file, named by KORVEX_STANDIN_CONFIG: adapters and
// target response, and what a search says about a malformed file.

#include "adapter/binding.hpp"
#include "support/standin_control.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace kx = vantrel::korvex::gui::adapter;

constexpr const char* kVariable = "KORVEX_STANDIN_CONFIG";
constexpr int kSearchSize = 127;

class StandinConfig : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(standin::available());
        char name[] = "/tmp/standin-config-XXXXXX";
        const int fd = ::mkstemp(name);
        ASSERT_GE(fd, 0);
        ::close(fd);
        path = name;
    }

    void TearDown() override
    {
        ::unsetenv(kVariable);
        ::unlink(path.c_str());
        standin::reset();
    }

    void useConfig(const std::string& text)
    {
        std::ofstream(path, std::ios::trunc) << text;
        ::setenv(kVariable, path.c_str(), 1);
        standin::reset();
    }

    int search()
    {
        ports.assign(kSearchSize, 0);
        ids.assign(kSearchSize, 0);
        return kx::c_kx_find_devices_ext(kSearchSize, ports.data(), kSearchSize, ids.data());
    }

    std::string path;
    std::vector<std::uint16_t> ports;
    std::vector<std::uint32_t> ids;
};

TEST_F(StandinConfig, AdaptersAndTargetComeFromTheFile)
{
    useConfig("# two adapters\n"
              "adapter 4 busy 2237000001 0x0306 0x0200 1\n"
              "\n"
              "adapter 9 free 17 774 512 0   # decimal works too\n"
              "target pattern 5A a5\n");
    ASSERT_EQ(2, search());
    EXPECT_EQ(0x8004, ports[0]);
    EXPECT_EQ(9, ports[1]);
    EXPECT_EQ(2237000001u, ids[0]);
    EXPECT_EQ(17u, ids[1]);

    kx::KorvexExtInfo info = {};
    const int handle = kx::c_kx_open_ext(9, &info);
    ASSERT_GT(handle, 0);
    EXPECT_EQ(0x0306, info.firmwareVersion);
    EXPECT_EQ(0x0200, info.hardwareVersion);

    kx::c_kx_spi_queue_oe(handle, 1);
    kx::c_kx_spi_queue_ss(handle, 1);
    const std::uint8_t mosi[3] = {1, 2, 3};
    kx::c_kx_spi_queue_array(handle, 3, mosi);
    std::uint8_t miso[3] = {};
    ASSERT_EQ(3, kx::c_kx_spi_batch_shift(handle, 3, miso));
    EXPECT_EQ(std::string("\x5A\xA5\x5A"), std::string(miso, miso + 3));
}

TEST_F(StandinConfig, AnEmptyFileMeansNoAdapters)
{
    useConfig("# nothing attached\n");
    EXPECT_EQ(0, search());
}

TEST_F(StandinConfig, AMalformedFileMakesTheSearchFailWithATextSayingWhy)
{
    struct Case
    {
        const char* text;
        const char* complaint;
    };
    const Case cases[] = {
        {"adapter 1 free 5 1 1 1\nadaptor 2 free 5 1 1 1\n", "line 2: unknown keyword 'adaptor'"},
        {"adapter 1 free 5 1 1\n", "line 1: 'adapter' needs port, state, unique id, firmware, hardware and speed"},
        {"adapter 256 free 5 1 1 1\n", "line 1: port 256 is out of range 0..255"},
        {"adapter 1 free 5 1 1 1\nadapter 1 busy 6 1 1 1\n", "line 2: port 1 is listed twice"},
        {"adapter 1 idle 5 1 1 1\n", "line 1: state 'idle' is not free, busy or broken"},
        {"adapter 1 free five 1 1 1\n", "line 1: unique id 'five' is not a number"},
        {"adapter 1 free 5 0x10000 1 1\n", "line 1: firmware version 0x10000 is out of range 0..65535"},
        {"target pattern 5\n", "line 1: pattern byte '5' is not two hex digits"},
        {"target echo\n", "line 1: 'target' must be followed by loopback, invert, or pattern and hex bytes"},
    };
    for (const Case& c : cases) {
        useConfig(c.text);
        const int status = search();
        EXPECT_EQ(standin::kStatusBadConfig, status) << c.text;
        EXPECT_EQ("configuration file " + path + ", " + c.complaint, kx::statusText(status)) << c.text;
    }
}

TEST_F(StandinConfig, AMissingFileIsReportedBySearch)
{
    useConfig("");
    ::unlink(path.c_str());
    EXPECT_EQ(standin::kStatusBadConfig, search());
    EXPECT_EQ("configuration file " + path + " cannot be read", kx::statusText(standin::kStatusBadConfig));
}

TEST_F(StandinConfig, EditsToTheFileShowAtTheNextSearch)
{
    useConfig("adapter 1 free 5 1 1 1\n");
    EXPECT_EQ(1, search());
    std::ofstream(path, std::ios::trunc) << "adapter 1 free 5 1 1 1\nadapter 2 free 6 1 1 1\n";
    EXPECT_EQ(2, search());
}

TEST_F(StandinConfig, TestControlsTakeOverFromTheFile)
{
    useConfig("adapter 1 free 5 1 1 1\n");
    standin::setAdapters({{3}, {4}, {5}});
    EXPECT_EQ(3, search());
}

} // namespace
