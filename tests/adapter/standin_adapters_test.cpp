// The stand-in's simulated adapters as the model meets them through the binding:
// the default set, handles, in-use marking, unplugging and armed failures.

#include "adapter/binding.hpp"
#include "support/standin_fixture.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

namespace kx = vantrel::korvex::gui::adapter;

constexpr int kSearchSize = 127;
constexpr std::uint16_t kInUseBit = 0x8000;

class StandinAdapters : public standin::FreshStandinTest
{
protected:

    /// The port words of a search.
    std::vector<std::uint16_t> search()
    {
        // found is a negative status when the search fails, so both vectors are clamped to empty
        // in that case.
        std::uint16_t ports[kSearchSize] = {};
        std::uint32_t ids[kSearchSize] = {};
        const int found = kx::c_kx_find_devices_ext(kSearchSize, ports, kSearchSize, ids);
        lastIds.assign(ids, ids + (found > 0 ? found : 0));
        return std::vector<std::uint16_t>(ports, ports + (found > 0 ? found : 0));
    }

    // Ids from the latest search, in the same order as its port words.
    std::vector<std::uint32_t> lastIds;
};

TEST_F(StandinAdapters, DefaultSetHasAFreeAnInUseAndABrokenAdapter)
{
    // Default set: port 0 free, port 1 marked in use (0x8001), port 2 listed as free but answering
    // no open, and port 3 free.
    EXPECT_EQ((std::vector<std::uint16_t>{0x0000, 0x8001, 0x0002, 0x0003}), search());
    EXPECT_EQ((std::vector<std::uint32_t>{2237001234u, 2237005678u, 1000u, 1000000u}), lastIds);

    kx::KorvexExtInfo info = {};
    const int handle = kx::c_kx_open_ext(0, &info);
    EXPECT_GT(handle, 0);
    EXPECT_EQ(0x0306, info.firmwareVersion);
    EXPECT_EQ(0x0200, info.hardwareVersion);
    EXPECT_EQ(1, kx::c_kx_host_ifce_speed(handle));
    kx::c_kx_close(handle);

    // Each refused open, whether the adapter is busy, unresponsive or the port unknown, must leave
    // no handle behind, as the count below checks.
    EXPECT_EQ(standin::kStatusInUse, kx::c_kx_open_ext(1, &info));
    EXPECT_EQ(standin::kStatusNoResponse, kx::c_kx_open_ext(2, &info));
    EXPECT_EQ(standin::kStatusNoResponse, kx::c_kx_open(2));
    EXPECT_EQ(standin::kStatusNotFound, kx::c_kx_open(4));
    EXPECT_EQ(0, standin::openHandles());
}

TEST_F(StandinAdapters, HandlesArePositiveAndNeverReusedWhileOpen)
{
    // Adapters given only a port take defaults for their other fields, and all three open below.
    standin::setAdapters({{0}, {1}, {2}});
    const int first = kx::c_kx_open(0);
    const int second = kx::c_kx_open(1);
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(0, kx::c_kx_close(first));
    const int third = kx::c_kx_open(2);
    const int fourth = kx::c_kx_open(0);
    EXPECT_EQ((std::set<int>{second, third, fourth}.size()), 3u);
    EXPECT_GT(third, 0);
    EXPECT_GT(fourth, 0);
    EXPECT_EQ(3, standin::openHandles());

    // Closing first again fails, which also shows that neither later open was given its number.
    // Zero and negative handles are refused as well.
    EXPECT_EQ(standin::kStatusBadHandle, kx::c_kx_close(first));
    EXPECT_EQ(standin::kStatusBadHandle, kx::c_kx_spi_bitrate(0, 100));
    EXPECT_EQ(standin::kStatusBadHandle, kx::c_kx_spi_batch_shift(-1, 0, nullptr));
}

TEST_F(StandinAdapters, AnAdapterOpenInThisProcessIsInUseForASearchUntilClosed)
{
    const int handle = kx::c_kx_open(0);
    ASSERT_GT(handle, 0);
    EXPECT_EQ(kInUseBit | 0, search()[0]);
    EXPECT_EQ(standin::kStatusInUse, kx::c_kx_open(0));
    kx::c_kx_close(handle);
    EXPECT_EQ(0, search()[0]);
}

TEST_F(StandinAdapters, AnUnpluggedAdapterVanishesAndItsHandleFailsUntilClosed)
{
    const int handle = kx::c_kx_open(3);
    ASSERT_GT(handle, 0);
    // After unplugging, the adapter drops out of the search and calls on its handle report
    // Disconnected. Close still succeeds and frees the handle, and reopening then finds no port 3.
    standin::unplug(3);
    EXPECT_EQ((std::vector<std::uint16_t>{0x0000, 0x8001, 0x0002}), search());
    EXPECT_EQ(standin::kStatusDisconnected, kx::c_kx_spi_configure(handle, 0, 0, 0, 0));
    EXPECT_EQ(standin::kStatusDisconnected, kx::c_kx_spi_batch_shift(handle, 0, nullptr));
    EXPECT_EQ("adapter disconnected", kx::statusText(standin::kStatusDisconnected));
    EXPECT_EQ(0, kx::c_kx_close(handle));
    EXPECT_EQ(0, standin::openHandles());
    EXPECT_EQ(standin::kStatusNotFound, kx::c_kx_open(3));
}

TEST_F(StandinAdapters, ConfiguredTableGivesPortWordsIdsVersionsAndSpeed)
{
    standin::setAdapters({
        {5, true, 42u, 0x0306, 0x0200, 1, false},
        {7, false, 0xFFFFFFFFu, 0x0102, 0x0304, 0, false},
    });
    // Port 5 is marked busy in the table, so its word is 0x8005; port 7's word is its plain
    // number.
    EXPECT_EQ((std::vector<std::uint16_t>{0x8005, 0x0007}), search());
    EXPECT_EQ((std::vector<std::uint32_t>{42u, 0xFFFFFFFFu}), lastIds);
    kx::KorvexExtInfo info = {};
    const int handle = kx::c_kx_open_ext(7, &info);
    EXPECT_EQ(0x0102, info.firmwareVersion);
    EXPECT_EQ(0x0304, info.hardwareVersion);
    EXPECT_EQ(0, kx::c_kx_host_ifce_speed(handle));
    EXPECT_EQ(0xFFFFFFFFu, kx::c_kx_unique_id(handle));
}

TEST_F(StandinAdapters, NoAdaptersGivesAnEmptySearch)
{
    standin::setAdapters({});
    EXPECT_TRUE(search().empty());
}

TEST_F(StandinAdapters, SearchCountsEveryAdapterButFillsOnlyTheArrays)
{
    std::vector<standin::Adapter> many;
    for (int port = 0; port < 130; ++port)
        many.push_back({port});
    standin::setAdapters(many);
    std::uint16_t ports[kSearchSize + 1] = {};
    std::uint32_t ids[kSearchSize + 1] = {};
    ports[kSearchSize] = 0xBEEF;
    ids[kSearchSize] = 0xDEADBEEF;
    // The result counts all 130 adapters, but only the 127 slots given are written: ports[126]
    // holds port 126, and the sentinels one past the end are untouched.
    EXPECT_EQ(130, kx::c_kx_find_devices_ext(kSearchSize, ports, kSearchSize, ids));
    EXPECT_EQ(126, ports[126]);
    EXPECT_EQ(0xBEEF, ports[kSearchSize]);
    EXPECT_EQ(0xDEADBEEFu, ids[kSearchSize]);
}

TEST_F(StandinAdapters, AnArmedFailureHitsOnlyTheNthCallOfThatFunction)
{
    const int handle = kx::c_kx_open(0);
    // Arms the second c_kx_spi_bitrate call after this point. The configure call in between does
    // not count, and the bitrate call after the failing one works again.
    standin::failCall("c_kx_spi_bitrate", 2, standin::kStatusCommunication);
    standin::clearCalls();
    EXPECT_EQ(1000, kx::c_kx_spi_bitrate(handle, 1000));
    EXPECT_EQ(0, kx::c_kx_spi_configure(handle, 0, 0, 0, 0));
    EXPECT_EQ(standin::kStatusCommunication, kx::c_kx_spi_bitrate(handle, 400));
    EXPECT_EQ(400, kx::c_kx_spi_bitrate(handle, 400));
    EXPECT_EQ((std::vector<std::string>{
                  "c_kx_spi_bitrate(1,1000)=1000",
                  "c_kx_spi_configure(1,0,0,0,0)=0",
                  "c_kx_spi_bitrate(1,400)=-17",
                  "c_kx_spi_bitrate(1,400)=400",
              }),
              standin::calls());
    EXPECT_EQ("communication with the adapter failed", kx::statusText(standin::kStatusCommunication));
}

TEST_F(StandinAdapters, AFailedOpenGivesNoHandle)
{
    standin::failCall("c_kx_open", 1, standin::kStatusCommunication);
    EXPECT_EQ(standin::kStatusCommunication, kx::c_kx_open(0));
    EXPECT_EQ(0, standin::openHandles());
    // The failed open used up no handle number, so the first real open gets 1.
    EXPECT_EQ(1, kx::c_kx_open(0));
}

TEST_F(StandinAdapters, ResetClosesEverythingAndCountsHandlesFromOne)
{
    kx::c_kx_open(0);
    kx::c_kx_open(3);
    standin::setVersion(0x00000305u);
    // Reset closes both handles and empties the record, and numbering restarts so the next open
    // gets 1.
    standin::reset();
    EXPECT_EQ(0, standin::openHandles());
    EXPECT_TRUE(standin::calls().empty());
    EXPECT_EQ(1, kx::c_kx_open(0));
}

} // namespace
