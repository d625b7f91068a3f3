// The library's first call sets up the simulation, which takes memory. With every
// allocation refused from the first call on, each driver function with a status
// gives the out-of-memory status, the ones without a status give their plain
// answer, and no exception leaves the library; with memory again the next call sets
// up whole. The set-up happens once per library instance, so each case loads the
// library afresh in a child process of its own.
//
// This executable replaces operator new for the whole process (the library
// included), so it is a program of its own.

#include "support/address_space.hpp"
#include "support/failing_allocations.hpp"
#include "support/standin_control.hpp"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <type_traits>

namespace {

/// What a child saw of its case; written whole through a pipe.
struct Answer
{
    bool called = false;  ///< the library loaded and the function was found
    bool threw = false;   ///< an exception left the library
    long long number = 0; ///< the result, or for a text whether there was one
    char text[64] = {};
    std::size_t refused = 0; ///< allocations refused during the call
    int searchAfter = 0;     ///< a search once memory is back
};

using Call = std::function<void(void* function, Answer& answer)>;

/// Calls the function as Result(Args...) with args and notes its result.
template <typename Result, typename... Args>
Call callWith(Args... args)
{
    return [=](void* function, Answer& answer) {
        const Result result = reinterpret_cast<Result (*)(Args...)>(function)(args...);
        if constexpr (std::is_pointer_v<Result>) {
            answer.number = result != nullptr;
            if (result)
                std::snprintf(answer.text, sizeof answer.text, "%s", result);
        } else {
            answer.number = static_cast<long long>(result);
        }
    };
}

std::uint16_t ports[4];
std::uint32_t ids[4];
std::uint8_t info[64];
std::uint8_t bytes[2] = {0xA1, 0xB2};
std::uint8_t miso[2];

struct FirstCallCase
{
    const char* function;
    Call call;
    long long answer;
    const char* text; ///< the text c_kx_status_string gives; null for the others
};

const long long kOutOfMemory = standin::kStatusOutOfMemory;
/// The number of default adapters a search finds.
const int kDefaultAdapters = 4;

const FirstCallCase kCases[] = {
    {"c_kx_find_devices", callWith<int>(4, ports), kOutOfMemory, nullptr},
    {"c_kx_find_devices_ext", callWith<int>(4, ports, 4, ids), kOutOfMemory, nullptr},
    {"c_kx_open", callWith<int>(0), kOutOfMemory, nullptr},
    {"c_kx_open_ext", callWith<int>(0, static_cast<void*>(info)), kOutOfMemory, nullptr},
    {"c_kx_close", callWith<int>(1), kOutOfMemory, nullptr},
    {"c_kx_port", callWith<int>(1), kOutOfMemory, nullptr},
    {"c_kx_version", callWith<int>(1, static_cast<void*>(info)), kOutOfMemory, nullptr},
    {"c_kx_sleep_ms", callWith<int>(0), kOutOfMemory, nullptr},
    {"c_kx_target_power", callWith<int>(1, std::uint8_t(1)), kOutOfMemory, nullptr},
    {"c_kx_host_ifce_speed", callWith<int>(1), kOutOfMemory, nullptr},
    {"c_kx_dev_addr", callWith<int>(1), kOutOfMemory, nullptr},
    {"c_kx_spi_bitrate", callWith<int>(1, 1000), kOutOfMemory, nullptr},
    {"c_kx_spi_configure", callWith<int>(1, 0, 0, 0, std::uint8_t(0)), kOutOfMemory, nullptr},
    {"c_kx_spi_queue_clear", callWith<int>(1), kOutOfMemory, nullptr},
    {"c_kx_spi_queue_oe", callWith<int>(1, std::uint8_t(1)), kOutOfMemory, nullptr},
    {"c_kx_spi_queue_delay_cycles", callWith<int>(1, 8), kOutOfMemory, nullptr},
    {"c_kx_spi_queue_delay_ns", callWith<int>(1, 1000), kOutOfMemory, nullptr},
    {"c_kx_spi_queue_ss", callWith<int>(1, std::uint8_t(1)), kOutOfMemory, nullptr},
    {"c_kx_spi_queue_byte", callWith<int>(1, 2, std::uint8_t(0xA1)), kOutOfMemory, nullptr},
    {"c_kx_spi_queue_array", callWith<int>(1, 2, static_cast<const std::uint8_t*>(bytes)), kOutOfMemory, nullptr},
    {"c_kx_spi_batch_length", callWith<int>(1), kOutOfMemory, nullptr},
    {"c_kx_spi_batch_shift", callWith<int>(1, 2, static_cast<std::uint8_t*>(miso)), kOutOfMemory, nullptr},
    {"c_kx_spi_async_submit", callWith<int>(1), kOutOfMemory, nullptr},
    {"c_kx_spi_async_collect", callWith<int>(1, 2, static_cast<std::uint8_t*>(miso)), kOutOfMemory, nullptr},
    // No status fits these: the power-on version word, id 0 as for a handle that is
    // not open, and the library's own text.
    {"kx_c_version", callWith<std::uint32_t>(), 0x03000306, nullptr},
    {"c_kx_unique_id", callWith<std::uint32_t>(1), 0, nullptr},
    {"c_kx_status_string", callWith<const char*>(kOutOfMemory), 1, "out of memory"},
};

/// Runs the case's call as the first call of a freshly loaded library, with every
/// allocation refused, in a child process.
Answer firstCallWithoutMemory(const FirstCallCase& c)
{
    Answer answer;
    int channel[2];
    if (::pipe(channel) != 0)
        return answer;
    // The child's watchdog alarm ends a call that hangs, as a failure.
    const int status = korvex_test::exitStatusOfChild([&] {
        ::close(channel[0]);
        void* library = ::dlopen(KORVEX_TEST_STANDIN_FILE, RTLD_NOW | RTLD_LOCAL);
        void* function = library ? ::dlsym(library, c.function) : nullptr;
        void* search = library ? ::dlsym(library, "c_kx_find_devices_ext") : nullptr;
        if (function && search) {
            answer.called = true;
            const std::size_t refusedBefore = korvex_test::refusedAllocations();
            korvex_test::failAllocationsFrom(1);
            try {
                c.call(function, answer);
            } catch (...) {
                answer.threw = true;
            }
            korvex_test::allowAllAllocations();
            answer.refused = korvex_test::refusedAllocations() - refusedBefore;
            answer.searchAfter =
                reinterpret_cast<int (*)(int, std::uint16_t*, int, std::uint32_t*)>(search)(4, ports, 4, ids);
        }
        const bool written = ::write(channel[1], &answer, sizeof answer) == static_cast<ssize_t>(sizeof answer);
        return written ? 0 : 1;
    });
    ::close(channel[1]);
    if (status != 0 || ::read(channel[0], &answer, sizeof answer) != static_cast<ssize_t>(sizeof answer))
        answer = Answer();
    ::close(channel[0]);
    return answer;
}

TEST(StandinFirstCallNoMemory, EveryFunctionAnswersWithoutLettingAnExceptionOut)
{
    for (const FirstCallCase& c : kCases) {
        SCOPED_TRACE(c.function);
        const Answer answer = firstCallWithoutMemory(c);
        ASSERT_TRUE(answer.called);
        EXPECT_FALSE(answer.threw);
        EXPECT_GT(answer.refused, 0u);
        if (!answer.threw) {
            EXPECT_EQ(answer.number, c.answer);
        }
        if (c.text) {
            EXPECT_STREQ(answer.text, c.text);
        }
        EXPECT_EQ(answer.searchAfter, kDefaultAdapters);
    }
}

} // namespace
