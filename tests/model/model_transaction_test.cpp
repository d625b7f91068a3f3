// One SPI transaction: the batch rebuild, clipping to the expected bytes, the delay report.

#include "model_harness.hpp"

#include <algorithm>
#include <climits>

namespace model_test {
namespace {

using Strings = std::vector<std::string>;

// Two bytes used as MOSI in most cases; with the default loopback they come back unchanged.
const std::string kA1B2("\xA1\xB2", 2);

class TransactTest : public ModelTest
{
protected:
    // Every TransactTest starts connected to port 0 with the logs cleared.
    void SetUp() override
    {
        ModelTest::SetUp();
        connectDefault();
    }

    /// Stores the data and the delay, then forgets what that did.
    void prepare(const std::string& mosi, int delay, DataDelayUnit unit)
    {
        model->setData(mosi);
        // The unit is set before the delay, so the delay is capped for the unit it will be used
        // with; forget then leaves only the transaction in the logs.
        model->setDelayUnit(unit);
        model->setDelay(delay);
        forget();
    }

    std::string transact()
    {
        std::string miso;
        // Goes through the view's request, so onDataReceived is recorded in the view's log.
        view.requestTransact(&miso);
        return miso;
    }
};

struct BatchCase
{
    const char* name;
    std::string mosi;
    int delay;
    DataDelayUnit unit;
    Strings calls;
};

TEST_F(TransactTest, RebuildsTheBatchAroundTheBytes)
{
    // Each rebuild clears the queue, configures from the stored settings and brackets the bytes
    // with slave select 1 and 0, then reads the batch length and shifts. A zero delay queues the
    // bytes as one array after a single delay. A nonzero delay queues each byte on its own, with a
    // delay before, between and after; ns, us and ms go out in ns (2 ms becomes 2000000) and
    // cycles in cycles. Empty data with a nonzero delay queues one delay and no bytes, and a
    // zero-byte shift passes null.
    const BatchCase cases[] = {
        {"A1 B2 at 0 ns", kA1B2, 0, DATA_DELAY_NS, {"c_kx_spi_queue_clear(1)", "c_kx_spi_configure(1,0,0,0,0)", "c_kx_spi_queue_ss(1,1)", "c_kx_spi_queue_delay_ns(1,0)", "c_kx_spi_queue_array(1,2,[A1 B2])", "c_kx_spi_queue_ss(1,0)", "c_kx_spi_batch_length(1)", "c_kx_spi_batch_shift(1,2,buf)"}},
        {"A1 B2 at 10 us", kA1B2, 10, DATA_DELAY_US, {"c_kx_spi_queue_clear(1)", "c_kx_spi_configure(1,0,0,0,0)", "c_kx_spi_queue_ss(1,1)", "c_kx_spi_queue_delay_ns(1,10000)", "c_kx_spi_queue_byte(1,1,0xA1)", "c_kx_spi_queue_delay_ns(1,10000)", "c_kx_spi_queue_byte(1,1,0xB2)", "c_kx_spi_queue_delay_ns(1,10000)", "c_kx_spi_queue_ss(1,0)", "c_kx_spi_batch_length(1)", "c_kx_spi_batch_shift(1,2,buf)"}},
        {"A1 B2 at 5 cycles", kA1B2, 5, DATA_DELAY_CYCLES, {"c_kx_spi_queue_clear(1)", "c_kx_spi_configure(1,0,0,0,0)", "c_kx_spi_queue_ss(1,1)", "c_kx_spi_queue_delay_cycles(1,5)", "c_kx_spi_queue_byte(1,1,0xA1)", "c_kx_spi_queue_delay_cycles(1,5)", "c_kx_spi_queue_byte(1,1,0xB2)", "c_kx_spi_queue_delay_cycles(1,5)", "c_kx_spi_queue_ss(1,0)", "c_kx_spi_batch_length(1)", "c_kx_spi_batch_shift(1,2,buf)"}},
        {"2 ms", std::string("\x01", 1), 2, DATA_DELAY_MS, {"c_kx_spi_queue_clear(1)", "c_kx_spi_configure(1,0,0,0,0)", "c_kx_spi_queue_ss(1,1)", "c_kx_spi_queue_delay_ns(1,2000000)", "c_kx_spi_queue_byte(1,1,0x01)", "c_kx_spi_queue_delay_ns(1,2000000)", "c_kx_spi_queue_ss(1,0)", "c_kx_spi_batch_length(1)", "c_kx_spi_batch_shift(1,1,buf)"}},
        {"empty at 0 ns", "", 0, DATA_DELAY_NS, {"c_kx_spi_queue_clear(1)", "c_kx_spi_configure(1,0,0,0,0)", "c_kx_spi_queue_ss(1,1)", "c_kx_spi_queue_delay_ns(1,0)", "c_kx_spi_queue_array(1,0,[])", "c_kx_spi_queue_ss(1,0)", "c_kx_spi_batch_length(1)", "c_kx_spi_batch_shift(1,0,null)"}},
        {"empty at 10 us", "", 10, DATA_DELAY_US, {"c_kx_spi_queue_clear(1)", "c_kx_spi_configure(1,0,0,0,0)", "c_kx_spi_queue_ss(1,1)", "c_kx_spi_queue_delay_ns(1,10000)", "c_kx_spi_queue_ss(1,0)", "c_kx_spi_batch_length(1)", "c_kx_spi_batch_shift(1,0,null)"}},
    };
    for (const BatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        renew();
        connectDefault();
        prepare(c.mosi, c.delay, c.unit);
        // The adapter applies exactly what is asked, so the trace shows the batch only.
        standin::overrideDelay(c.delay * (c.unit == DATA_DELAY_MS ? 1000000 : c.unit == DATA_DELAY_US ? 1000
                                                                                                      : 1));
        transact();
        EXPECT_EQ(adapterCalls(), c.calls);
        // A rebuild leaves the batch clean.
        EXPECT_FALSE(model->queueDirty);
        // Cleared so the next case gets the library's own delay answer again.
        standin::overrideDelay(std::nullopt);
    }
}

TEST_F(TransactTest, ReturnsWhatTheTargetSent)
{
    prepare(kA1B2, 0, DATA_DELAY_NS);
    EXPECT_EQ(transact(), kA1B2); // loopback
    standin::setTargetPattern("\x5A\xC3");
    // setData notifies and marks the batch dirty even for the same bytes, so this transaction
    // rebuilds the batch.
    model->setData(kA1B2);
    forget();
    std::string miso;
    // requestTransact returns the number of bytes received, 2 here.
    EXPECT_EQ(view.requestTransact(&miso), 2);
    EXPECT_EQ(miso, "\x5A\xC3");
    EXPECT_EQ(notified(), (Strings{"onDataReceived(5A C3)"}));
}

TEST_F(TransactTest, ASecondTransactionShiftsTheSameBatchAgain)
{
    prepare(kA1B2, 0, DATA_DELAY_NS);
    transact();
    forget();
    EXPECT_EQ(transact(), kA1B2);
    // With the batch clean, the second transaction skips the rebuild but still configures first,
    // then reads the length and shifts.
    EXPECT_EQ(adapterCalls(), (Strings{"c_kx_spi_configure(1,0,0,0,0)", "c_kx_spi_batch_length(1)",
                                       "c_kx_spi_batch_shift(1,2,buf)"}));
    EXPECT_EQ(notified(), (Strings{"onDataReceived(A1 B2)"}));
}

TEST_F(TransactTest, EveryTransactionConfiguresTheStoredBitOrder)
{
    prepare(kA1B2, 0, DATA_DELAY_NS);
    transact();
    model->setBitorder(KORVEX_SPI_LSB_FIRST);
    forget();
    transact();
    // The bit order reaches the adapter through this configure at the start of the transaction;
    // the fourth argument is now 1.
    EXPECT_EQ(adapterCalls()[0], "c_kx_spi_configure(1,0,0,1,0)");
}

struct ClipCase
{
    int expectedBytes;
    std::string miso;
    const char* shift;
};

TEST_F(TransactTest, KeepsNoMoreThanTheExpectedBytes)
{
    const std::string mosi("\x01\x02\x03\x04\x05", 5);
    // The shift asks for the expected byte count, held to the data length. 0 asks for nothing and
    // passes null, 3 keeps the first three bytes, 9 is held to the 5 queued, and -1 takes all 5.
    const ClipCase cases[] = {
        {0, "", "c_kx_spi_batch_shift(1,0,null)"},
        {3, "\x01\x02\x03", "c_kx_spi_batch_shift(1,3,buf)"},
        {5, mosi, "c_kx_spi_batch_shift(1,5,buf)"},
        {9, mosi, "c_kx_spi_batch_shift(1,5,buf)"},
        {-1, mosi, "c_kx_spi_batch_shift(1,5,buf)"},
    };
    prepare(mosi, 0, DATA_DELAY_NS);
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.expectedBytes);
        model->setExpectedBytes(c.expectedBytes);
        forget();
        EXPECT_EQ(transact(), c.miso);
        EXPECT_EQ(adapterCalls().back(), c.shift);
    }
}

TEST_F(TransactTest, BytesTheShiftDoesNotWriteAreZero)
{
    prepare(kA1B2, 0, DATA_DELAY_NS);
    standin::overrideBatchLength(5);
    // The batch claims 5 bytes while only 2 were queued; the 3 bytes the shift leaves unwritten
    // come back as zeros.
    EXPECT_EQ(transact(), std::string("\xA1\xB2\x00\x00\x00", 5));
}

struct DelayReport
{
    const char* name;
    int delay;
    DataDelayUnit unit;
    std::optional<int> applied; ///< the adapter's answer; none = what the stand-in makes of it
    Strings reports;            ///< delayApplied notifications of the first rebuild
    int delayAfter;
    DataDelayUnit unitAfter;
};

// The first rebuild after connecting always reports; a differing answer is rescaled
// to at most four digits and replaces the model's delay.
TEST_F(TransactTest, ReportsTheDelayTheAdapterApplies)
{
    // The unit numbers here are 0 cycles, 1 ns, 2 us and 3 ms. 9000 ns answered as 12000 ns
    // becomes 12 us, and 9999 ns answered as 10000 becomes 10 us. 3012 ns for 3 us is kept as 3
    // us, with the remainder dropped. An INT_MAX ns answer, 2147 ms, is capped to 2000 ms.
    const DelayReport cases[] = {
        {"0 ns exact", 0, DATA_DELAY_NS, 0, {"onDelayApplied(0,1)"}, 0, DATA_DELAY_NS},
        {"9000 ns as 12000", 9000, DATA_DELAY_NS, 12000, {"onDelayApplied(12,2)"}, 12, DATA_DELAY_US},
        {"3 us as 3012 ns", 3, DATA_DELAY_US, 3012, {"onDelayApplied(3,2)"}, 3, DATA_DELAY_US},
        {"9999 ns as 10000", 9999, DATA_DELAY_NS, 10000, {"onDelayApplied(10,2)"}, 10, DATA_DELAY_US},
        {"5 cycles as 8", 5, DATA_DELAY_CYCLES, 8, {"onDelayApplied(8,0)"}, 8, DATA_DELAY_CYCLES},
        {"2000 ms as more", 2000, DATA_DELAY_MS, INT_MAX, {"onDelayApplied(2000,3)"}, 2000, DATA_DELAY_MS},
        {"10 ns as all of an int", 10, DATA_DELAY_NS, INT_MAX, {"onDelayApplied(2000,3)"}, 2000, DATA_DELAY_MS},
    };
    for (const DelayReport& c : cases) {
        SCOPED_TRACE(c.name);
        renew();
        connectDefault();
        prepare(kA1B2, c.delay, c.unit);
        standin::overrideDelay(c.applied);
        transact();
        Strings expected = c.reports;
        // The delay report comes before the received data.
        expected.push_back("onDataReceived(A1 B2)");
        EXPECT_EQ(notified(), expected);
        EXPECT_EQ(model->delay, c.delayAfter);
        EXPECT_EQ(model->delayUnit, c.unitAfter);
        // The rescaled delay came with delayApplied alone, and is in force from the next rebuild.
        forget();
        // A second full rebuild, forced by setData, brings neither onDelayApplied nor
        // onDelayChanged.
        model->setData(kA1B2);
        transact();
        EXPECT_EQ(notified(), (Strings{"onDataChanged(A1 B2)", "onDataReceived(A1 B2)"}));
        standin::overrideDelay(std::nullopt);
    }
}

TEST_F(TransactTest, TheBatchJustQueuedKeepsTheDelayAskedFor)
{
    prepare(kA1B2, 9000, DATA_DELAY_NS);
    standin::overrideDelay(12000);
    transact();
    Strings calls = adapterCalls();
    // Indices 3 and 5 are the delays before and after the first byte. The batch already queued
    // uses the 9000 ns asked for, while the rebuild that follows uses the 12000 ns the model took
    // over.
    EXPECT_EQ(calls[3], "c_kx_spi_queue_delay_ns(1,9000)");
    EXPECT_EQ(calls[5], "c_kx_spi_queue_delay_ns(1,9000)");
    forget();
    model->setData(kA1B2);
    transact();
    EXPECT_EQ(adapterCalls()[3], "c_kx_spi_queue_delay_ns(1,12000)");
}

TEST_F(TransactTest, ARealAdapterRoundsTheDelayUpToEightCycles)
{
    // At 100 kHz a cycle lasts 10 us, so 10 us become 8 cycles = 80 us.
    prepare(kA1B2, 10, DATA_DELAY_US);
    // With no override, the library's own answer gives 80 us, reported in us (unit 2).
    transact();
    EXPECT_EQ(notified(), (Strings{"onDelayApplied(80,2)", "onDataReceived(A1 B2)"}));
}

TEST_F(TransactTest, AFailingShiftReportsItsOwnStatus)
{
    prepare(kA1B2, 0, DATA_DELAY_NS);
    standin::failCall("c_kx_spi_batch_shift", 1, standin::kStatusCommunication);
    std::string miso = "keep";
    EXPECT_EQ(messageOf([&] { view.requestTransact(&miso); }),
              "communication with the adapter failed; device disconnected.");
    EXPECT_EQ(miso, "keep");
    // The shift fails after the whole batch was queued, so the trace ends with the shift, close,
    // onDisconnected and the status lookup, and miso keeps its old contents.
    const Strings t = trace();
    ASSERT_GE(t.size(), 4u);
    EXPECT_EQ(Strings(t.end() - 4, t.end()), (Strings{"c_kx_spi_batch_shift(1,2,buf)", "c_kx_close(1)",
                                                      "onDisconnected(0)", "c_kx_status_string(-17)"}));
    EXPECT_EQ(model->handle, 0);
    // Once closed, a further transaction is refused.
    EXPECT_EQ(messageOf([&] { model->transact(&miso); }), "not connected");
}

TEST_F(TransactTest, AFailingConfigureQueuesNothing)
{
    prepare(kA1B2, 0, DATA_DELAY_NS);
    standin::failCall("c_kx_spi_configure", 1, standin::kStatusDisconnected);
    std::string miso = "keep";
    EXPECT_EQ(messageOf([&] { model->transact(&miso); }), "adapter disconnected; device disconnected.");
    // configure is the step right after queue_clear, so nothing is queued before the close; status
    // -15 gives the disconnected text.
    EXPECT_EQ(trace(), (Strings{"c_kx_spi_queue_clear(1)", "c_kx_spi_configure(1,0,0,0,0)", "c_kx_close(1)",
                                "onDisconnected(0)", "c_kx_status_string(-15)"}));
    EXPECT_EQ(miso, "keep");
}

TEST_F(TransactTest, ANegativeBatchLengthTakesTheFailPath)
{
    prepare(kA1B2, 0, DATA_DELAY_NS);
    standin::overrideBatchLength(standin::kStatusBadHandle);
    std::string miso = "keep";
    EXPECT_EQ(messageOf([&] { model->transact(&miso); }), "invalid adapter handle; device disconnected.");
    const Strings calls = adapterCalls();
    // A negative length is treated as a failed status: the shift is never made, and that status,
    // -12, supplies the message.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "c_kx_spi_batch_shift(1,0,null)"), 0);
    EXPECT_EQ(calls.back(), "c_kx_status_string(-12)");
    EXPECT_EQ(model->handle, 0);
    EXPECT_EQ(miso, "keep");
}

struct RefusedStep
{
    const char* name;
    std::size_t mosiBytes;
    std::optional<int> delayAnswer; ///< the adapter's answer to the delay calls
    std::string message;
    Strings notifications;
};

// Nothing was sent, so nothing may look sent: no MISO, and a delay report only from
// an answer that was no error.
TEST_F(TransactTest, AStepTheAdapterRefusesTakesTheFailPath)
{
    // One case queues one byte past kMaxBatchBytes; its delay answer is no error, so
    // onDelayApplied(0,1) is still sent before the disconnect. The other makes the delay call
    // answer kStatusBadArgument, so nothing but the disconnect is reported.
    const RefusedStep cases[] = {
        {"MOSI past the batch limit", korvex_standin::kMaxBatchBytes + 1, std::nullopt, "invalid argument; device disconnected.", {"onDelayApplied(0,1)", "onDisconnected(0)"}},
        {"a negative delay answer", 2, standin::kStatusBadArgument, "invalid argument; device disconnected.", {"onDisconnected(0)"}},
    };
    for (const RefusedStep& c : cases) {
        SCOPED_TRACE(c.name);
        renew();
        connectDefault();
        // Stored directly: the recording view would spell 64 MiB out as hex.
        model->data.assign(c.mosiBytes, '\x5A');
        standin::overrideDelay(c.delayAnswer);
        std::string miso = "keep";
        EXPECT_EQ(messageOf([&] { model->transact(&miso); }), c.message);
        EXPECT_EQ(notified(), c.notifications);
        EXPECT_EQ(miso, "keep");
        EXPECT_EQ(model->handle, 0);
        EXPECT_EQ(standin::openHandles(), 0);
        standin::overrideDelay(std::nullopt);
    }
}

TEST_F(TransactTest, AnUnpluggedAdapterEndsTheConnection)
{
    prepare(kA1B2, 0, DATA_DELAY_NS);
    // The transaction then fails with the disconnected text, and the model gives up the handle it
    // held.
    standin::unplug(0);
    std::string miso;
    EXPECT_EQ(messageOf([&] { model->transact(&miso); }), "adapter disconnected; device disconnected.");
    EXPECT_EQ(model->handle, 0);
    EXPECT_EQ(standin::openHandles(), 0);
}

} // namespace
} // namespace model_test
