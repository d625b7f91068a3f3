// Memory running out while the stand-in reads its configuration file: each
// allocation of the reading fails in turn, and each time the search refuses the
// file with the -14 status and says why; no exception leaves the library.
//
// This executable replaces operator new for the whole process (the library
// included), so it is a program of its own.

#include "adapter/binding.hpp"
#include "support/standin_control.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>
#include <vector>

namespace {

/// Allocations still allowed before the one that fails; negative: none fails.
std::atomic<long> allocationsBeforeFailure{-1};

void* allocate(std::size_t size)
{
    if (allocationsBeforeFailure.load() >= 0 && allocationsBeforeFailure.fetch_sub(1) == 0)
        throw std::bad_alloc();
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size)
{
    return allocate(size);
}

void* operator new[](std::size_t size)
{
    return allocate(size);
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete[](void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    std::free(block);
}

namespace {

namespace kx = vantrel::korvex::gui::adapter;

constexpr int kSearchSize = 127;
/// Far more allocations than reading the file below takes.
constexpr long kMostAllocations = 100000;

// The README's example file: three adapters and a pattern target.
const char* const kExample = "adapter 0 free   2237001234 0x0306 0x0200 1\n"
                             "adapter 1 busy   2237005678 0x0306 0x0200 1\n"
                             "adapter 2 broken 1000       0x0305 0x0100 0\n"
                             "target pattern 5A A5\n";

TEST(StandinConfigNoMemory, EveryFailingAllocationOfTheReadingRefusesTheFile)
{
    ASSERT_TRUE(standin::available());
    char path[] = "/tmp/standin-nomemory-XXXXXX";
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    ::close(fd);
    std::ofstream(path, std::ios::trunc) << kExample;
    ::setenv("KORVEX_STANDIN_CONFIG", path, 1);
    standin::reset();
    standin::setRecording(false); // the call record allocates too; only the reading counts

    std::vector<std::uint16_t> ports(kSearchSize);
    std::vector<std::uint32_t> ids(kSearchSize);
    const auto search = [&] { return kx::c_kx_find_devices_ext(kSearchSize, ports.data(), kSearchSize, ids.data()); };
    ASSERT_EQ(3, search()); // the binding has resolved what it needs

    long refused = 0;
    for (long allowed = 0; allowed < kMostAllocations; ++allowed) {
        allocationsBeforeFailure = allowed;
        const int found = search();
        const bool failed = allocationsBeforeFailure.exchange(-1) < 0;
        if (!failed) {
            EXPECT_EQ(3, found) << "with " << allowed << " allocations";
            break;
        }
        ++refused;
        EXPECT_EQ(standin::kStatusBadConfig, found) << "allocation " << allowed << " failed";
        EXPECT_EQ("configuration file cannot be read: out of memory", kx::statusText(found));
    }
    EXPECT_GT(refused, 0);

    ::unsetenv("KORVEX_STANDIN_CONFIG");
    ::unlink(path);
    standin::reset();
}

} // namespace
