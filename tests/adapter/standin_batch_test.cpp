// The stand-in's queued batch and SPI target: what a shift returns for the steps
// queued, and when the target answers.

#include "adapter/binding.hpp"
#include "support/address_space.hpp"
#include "support/standin_fixture.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace kx = vantrel::korvex::gui::adapter;

class StandinBatch : public standin::OpenAdapterTest
{
protected:
    void SetUp() override
    {
        OpenAdapterTest::SetUp();
        // If the base setup failed fatally there is no usable handle, so outputs are not switched
        // on.
        if (HasFatalFailure())
            return;
        setOutputs(true);
    }

    /// Runs a batch holding only an output-enable step, as the model does.
    void setOutputs(bool on)
    {
        // Clearing first keeps earlier steps out of this batch, and a shift of no bytes runs the
        // output-enable step alone. Clearing afterwards keeps that step out of the next batch. The
        // ASSERT returns only from this helper.
        kx::c_kx_spi_queue_clear(handle);
        kx::c_kx_spi_queue_oe(handle, on ? 1 : 0);
        ASSERT_EQ(0, kx::c_kx_spi_batch_shift(handle, 0, nullptr));
        kx::c_kx_spi_queue_clear(handle);
    }

    void queue(const std::string& bytes)
    {
        kx::c_kx_spi_queue_array(handle, static_cast<int>(bytes.size()),
                                 reinterpret_cast<const std::uint8_t*>(bytes.data()));
    }

    /// Shifts with room for n bytes; the bytes the shift reported writing.
    std::string shift(int n)
    {
        std::vector<std::uint8_t> miso(static_cast<std::size_t>(n), 0x5A);
        const int written = kx::c_kx_spi_batch_shift(handle, n, miso.data());
        EXPECT_GE(written, 0);
        // A negative status counts as no bytes, after the EXPECT above has reported it.
        return std::string(miso.begin(), miso.begin() + (written > 0 ? written : 0));
    }

    /// The model's batch: assert mask, delay, bytes, release.
    void queueFrame(std::uint8_t mask, const std::string& bytes)
    {
        kx::c_kx_spi_queue_ss(handle, mask);
        kx::c_kx_spi_queue_delay_ns(handle, 0);
        queue(bytes);
        kx::c_kx_spi_queue_ss(handle, 0);
    }
};

TEST_F(StandinBatch, LengthCountsTheMosiBytesAndAShiftReturnsAtMostThat)
{
    EXPECT_EQ(0, kx::c_kx_spi_batch_length(handle));
    queueFrame(1, "\xA1\xB2");
    kx::c_kx_spi_queue_byte(handle, 3, 0xC3);
    kx::c_kx_spi_queue_delay_cycles(handle, 16);
    // Five MOSI bytes: two from the array and three from the repeated C3 step; the delay step adds
    // none.
    EXPECT_EQ(5, kx::c_kx_spi_batch_length(handle));

    EXPECT_EQ(std::string("\xA1\xB2\xFF\xFF\xFF"), shift(5)); // the C3s follow the release
    // A smaller buffer gets only as many bytes as it holds, and a larger one gets no more than the
    // batch length.
    EXPECT_EQ(std::string("\xA1\xB2\xFF"), shift(3));
    EXPECT_EQ(std::string("\xA1\xB2\xFF\xFF\xFF"), shift(64));
    EXPECT_EQ(0, kx::c_kx_spi_batch_shift(handle, 0, nullptr));
}

TEST_F(StandinBatch, TheBatchStaysQueuedUntilCleared)
{
    queueFrame(1, "\x01\x02\x03");
    EXPECT_EQ("\x01\x02\x03", shift(3));
    // Shifting does not consume the queue, so the same frame runs again.
    EXPECT_EQ("\x01\x02\x03", shift(3));
    EXPECT_EQ(3, kx::c_kx_spi_batch_length(handle));
    kx::c_kx_spi_queue_clear(handle);
    EXPECT_EQ(0, kx::c_kx_spi_batch_length(handle));
    EXPECT_EQ("", shift(3));
}

TEST_F(StandinBatch, TheTargetAnswersOnlyWhileSelectedWithOutputsOn)
{
    struct Case
    {
        const char* what;
        std::uint8_t mask;
        bool outputsOn;
        std::string miso;
    };
    // Any asserted SS bit selects the target. With no SS asserted, or with outputs off, the line
    // reads 0xFF.
    const Case cases[] = {
        {"SS0 asserted", 0x01, true, "\x12\x34"},
        {"SS2 asserted", 0x04, true, "\x12\x34"},
        {"all asserted", 0x07, true, "\x12\x34"},
        {"none asserted", 0x00, true, "\xFF\xFF"},
        {"outputs off", 0x01, false, "\xFF\xFF"},
    };
    for (const Case& c : cases) {
        setOutputs(c.outputsOn);
        queueFrame(c.mask, "\x12\x34");
        EXPECT_EQ(c.miso, shift(2)) << c.what;
        kx::c_kx_spi_queue_clear(handle);
    }
}

TEST_F(StandinBatch, OutputEnableInsideABatchTakesEffectFromThatStep)
{
    setOutputs(false);
    kx::c_kx_spi_queue_ss(handle, 1);
    queue("\x01");
    kx::c_kx_spi_queue_oe(handle, 1);
    queue("\x02");
    // The byte before the output-enable step reads 0xFF and the byte after it is echoed, so the
    // step takes effect mid-batch.
    EXPECT_EQ("\xFF\x02", shift(2));
}

TEST_F(StandinBatch, AnAlternativeTargetTellsMisoFromMosi)
{
    standin::setTargetInvert();
    queueFrame(1, std::string("\x00\x0F\xA5", 3));
    // Invert answers each MOSI byte with its complement: 00, 0F and A5 give FF, F0 and 5A. The
    // frame stays queued while the target is switched below.
    EXPECT_EQ("\xFF\xF0\x5A", shift(3));

    standin::setTargetPattern("\xC0\xDE");
    EXPECT_EQ("\xC0\xDE\xC0", shift(3));
    EXPECT_EQ("\xC0\xDE", shift(2)); // from the start again on every shift

    standin::setTargetLoopback();
    EXPECT_EQ(std::string("\x00\x0F\xA5", 3), shift(3));
}

TEST_F(StandinBatch, AMebibyteGoesThroughInOneStepAndComesBackWhole)
{
    std::string mosi(1 << 20, '\0');
    // Byte i is i*7+3 modulo 256, so a byte that is shifted or dropped would show in the
    // comparison.
    for (std::size_t i = 0; i < mosi.size(); ++i)
        mosi[i] = static_cast<char>(i * 7 + 3);
    queueFrame(1, mosi);
    EXPECT_EQ(1 << 20, kx::c_kx_spi_batch_length(handle));
    EXPECT_EQ(mosi, shift(1 << 20));
    // The record keeps the call, not the mebibyte.
    const std::vector<std::string> calls = standin::calls();
    bool found = false;
    for (const std::string& call : calls) {
        if (call.rfind("c_kx_spi_queue_array(", 0) == 0) {
            found = true;
            // The record lists only the first 16 bytes (03, 0A, 11 and so on), followed by an
            // ellipsis.
            EXPECT_EQ("c_kx_spi_queue_array(1,1048576,[03 0A 11 18 1F 26 2D 34 3B 42 49 50 57 5E 65 6C ...])=0",
                      call);
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(StandinBatch, NonsenseArgumentsAreRefusedNotObeyed)
{
    std::uint8_t byte = 0;
    EXPECT_EQ(standin::kStatusBadArgument, kx::c_kx_spi_queue_array(handle, -1, &byte));
    EXPECT_EQ(standin::kStatusBadArgument, kx::c_kx_spi_queue_array(handle, 4, nullptr));
    EXPECT_EQ(standin::kStatusBadArgument, kx::c_kx_spi_queue_byte(handle, -1, 0));
    EXPECT_EQ(standin::kStatusBadArgument, kx::c_kx_spi_batch_shift(handle, -1, &byte));
    EXPECT_EQ(standin::kStatusBadArgument, kx::c_kx_spi_batch_shift(handle, 4, nullptr));
    EXPECT_EQ(standin::kStatusBadArgument, kx::c_kx_spi_configure(handle, 2, 0, 0, 0));
    // A zero-length array with no data is accepted. The length of 0 that follows shows that none
    // of the refused calls queued anything.
    EXPECT_EQ(0, kx::c_kx_spi_queue_array(handle, 0, nullptr));
    EXPECT_EQ(0, kx::c_kx_spi_batch_length(handle));
}

TEST_F(StandinBatch, AnOverriddenLengthChangesOnlyTheAnswer)
{
    queueFrame(1, "\x01\x02");
    standin::overrideBatchLength(5);
    EXPECT_EQ(5, kx::c_kx_spi_batch_length(handle));
    EXPECT_EQ("\x01\x02", shift(5));
}

struct OutOfMemoryCase
{
    const char* name;
    std::function<int(int handle, const std::vector<std::uint8_t>& bytes)> queue;
};

// A C library lets no exception out: a step it has no memory for is refused with a
// status and a text of its own, and the batch runs as if it had never been asked.
TEST_F(StandinBatch, AStepWithoutMemoryIsRefusedAndLeavesTheBatchAlone)
{
    if (!korvex_test::kAddressSpaceLimitWorks)
        GTEST_SKIP() << korvex_test::kAddressSpaceLimitSkipReason;
    // The limit allows only 8 MiB above current use, so the library cannot hold a 40 MiB step. The
    // test's own bytes are allocated before the child starts and before the limit is set.
    const std::size_t bigStep = std::size_t(40) << 20;
    const std::size_t headroom = std::size_t(8) << 20;
    const OutOfMemoryCase cases[] = {
        {"array", [](int h, const std::vector<std::uint8_t>& b) {
             return kx::c_kx_spi_queue_array(h, static_cast<int>(b.size()), b.data());
         }},
        {"repeated byte", [](int h, const std::vector<std::uint8_t>& b) {
             return kx::c_kx_spi_queue_byte(h, static_cast<int>(b.size()), 0x5A);
         }},
    };
    enum
    {
        kRefused,
        kWrongStatus,
        kWrongText,
        kBatchChanged
    };
    for (const OutOfMemoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> bytes(bigStep, 0x5A);
        const int outcome = korvex_test::exitStatusOfChild([&] {
            // SS is queued before the limit is set, so only the oversized step runs into it.
            kx::c_kx_spi_queue_ss(handle, 1);
            if (!korvex_test::limitAddressSpace(korvex_test::addressSpaceInUse() + headroom))
                return korvex_test::kChildWithoutLimit;
            const int status = c.queue(handle, bytes);
            // The text is requested while the limit still holds.
            const char* text = kx::c_kx_status_string(status);
            korvex_test::liftAddressSpaceLimit();
            if (status != standin::kStatusOutOfMemory)
                return static_cast<int>(kWrongStatus);
            if (!text || std::strcmp(text, "out of memory") != 0)
                return static_cast<int>(kWrongText);
            queue("\xA1\xB2");
            kx::c_kx_spi_queue_ss(handle, 0);
            // If the refused step left nothing behind, the batch is SS, A1 B2, release, and the
            // shift returns exactly A1 B2. Any bytes from the big step would change that.
            return static_cast<int>(shift(64) == "\xA1\xB2" ? kRefused : kBatchChanged);
        });
        EXPECT_EQ(outcome, kRefused);
    }
}

} // namespace
