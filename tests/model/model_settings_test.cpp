// The SPI settings: the shared rule, what reaches the adapter, the delay caps.

#include "model_harness.hpp"

#include <climits>

namespace model_test {
namespace {

using Strings = std::vector<std::string>;

// The message of a setter whose adapter call fails with the communication status: its text plus
// the disconnect suffix.
const std::string kFailText = "communication with the adapter failed; device disconnected.";

struct ClampCase
{
    int value;
    DataDelayUnit unit;
    int expected;
};

// The caps per unit are 9992 cycles, 2000000000 ns, 2000000 us and 2000 ms, the last three all two
// seconds. Values at or below the cap, including 0 and negatives down to INT_MIN, come back
// unchanged.
TEST(ClampDelay, CapsEachUnitAtTheLargestDelayAndHasNoLowerBound)
{
    const ClampCase cases[] = {
        {9992, DATA_DELAY_CYCLES, 9992},
        {9993, DATA_DELAY_CYCLES, 9992},
        {INT_MAX, DATA_DELAY_CYCLES, 9992},
        {2000000000, DATA_DELAY_NS, 2000000000},
        {2000000001, DATA_DELAY_NS, 2000000000},
        {INT_MAX, DATA_DELAY_NS, 2000000000},
        {2000000, DATA_DELAY_US, 2000000},
        {2000001, DATA_DELAY_US, 2000000},
        {2000, DATA_DELAY_MS, 2000},
        {2001, DATA_DELAY_MS, 2000},
        {INT_MAX, DATA_DELAY_MS, 2000}, // the product needs 64 bits
        {0, DATA_DELAY_NS, 0},
        {-5, DATA_DELAY_CYCLES, -5},
        {-7, DATA_DELAY_MS, -7},
        {INT_MIN, DATA_DELAY_MS, INT_MIN},
    };
    for (const ClampCase& c : cases)
        EXPECT_EQ(Model::clampDelay(c.value, c.unit), c.expected) << c.value << " in unit " << c.unit;
}

struct SetterCase
{
    const char* name;
    std::function<void(Model&)> request;
    Strings expected; ///< adapter calls and notifications
    bool marksDirty;
};

// What each setting change does, from a connected model whose batch is clean.
TEST_F(ModelTest, EachSettingReachesTheAdapterAsItMust)
{
    // The configure arguments after the handle follow the mode: mode 1 gives 0,1, mode 2 gives 1,0
    // and mode 3 gives 1,1. The fourth argument is the bit order, and the fifth changes to 7 when
    // slave select is active high. Polarity and output enable also rebuild and shift a zero-byte
    // batch at once, yet leave the batch marked dirty. A new ss mask, delay, unit or data only
    // notifies and marks the batch dirty for the next transaction.
    const SetterCase cases[] = {
        {"ss mask 0", [](Model& m) { m.setSsMask(0); }, {"onSsMaskChanged(0)"}, true},
        {"mode 3", [](Model& m) { m.setSpiMode(DATA_SPI_MODE3); }, {"c_kx_spi_configure(1,1,1,0,0)", "onSpiModeChanged(3)"}, false},
        {"mode 2", [](Model& m) { m.setSpiMode(DATA_SPI_MODE2); }, {"c_kx_spi_configure(1,1,0,0,0)", "onSpiModeChanged(2)"}, false},
        {"mode 1", [](Model& m) { m.setSpiMode(DATA_SPI_MODE1); }, {"c_kx_spi_configure(1,0,1,0,0)", "onSpiModeChanged(1)"}, false},
        // The order reaches the adapter with the next transaction only.
        {"lsb first", [](Model& m) { m.setBitorder(KORVEX_SPI_LSB_FIRST); }, {"onBitorderChanged(1)"}, false},
        {"power on", [](Model& m) { m.setTargetPower(1); }, {"c_kx_target_power(1,1)", "onTargetPowerChanged(1)"}, false},
        {"ss active high", [](Model& m) { m.setSsPolarity(true); }, {"c_kx_spi_configure(1,0,0,0,7)", "c_kx_spi_queue_clear(1)", "c_kx_spi_queue_ss(1,0)", "c_kx_spi_batch_shift(1,0,null)", "onSsPolarityChanged(1)"}, true},
        {"outputs off", [](Model& m) { m.setOutputEnable(false); }, {"c_kx_spi_queue_clear(1)", "c_kx_spi_queue_oe(1,0)", "c_kx_spi_batch_shift(1,0,null)", "onOutputEnableChanged(0)"}, true},
        {"expected 3", [](Model& m) { m.setExpectedBytes(3); }, {"onExpectedBytesChanged(3)"}, false},
        {"delay 7", [](Model& m) { m.setDelay(7); }, {"onDelayChanged(7)"}, true},
        {"unit us", [](Model& m) { m.setDelayUnit(DATA_DELAY_US); }, {"onDelayUnitChanged(2)", "onDelayChanged(0)"}, true},
        {"rate 250", [](Model& m) { EXPECT_EQ(m.setBitrate(250), 250); }, {"c_kx_spi_bitrate(1,250)", "onBitrateChanged(250)"}, false},
        {"data", [](Model& m) { m.setData(std::string("\xA1\xB2", 2)); }, {"onDataChanged(A1 B2)"}, true},
    };
    // renew and connectDefault for each case, so each one starts from the connection's initial
    // settings with handle 1.
    for (const SetterCase& c : cases) {
        SCOPED_TRACE(c.name);
        renew();
        connectDefault();
        // Cleared so that marksDirty tells whether the request set the flag.
        model->queueDirty = false;
        c.request(*model);
        // The trace interleaves calls and notifications, so each notification's place after its
        // adapter call is checked too.
        EXPECT_EQ(trace(), c.expected);
        EXPECT_EQ(model->queueDirty, c.marksDirty);
        // The handle is still 1: none of these requests ends the connection.
        EXPECT_EQ(model->handle, 1);
    }
}

// Each c_kx_spi_configure here carries all the stored settings, not just the one changed. After
// LSB first and active high, a mode 2 request sends 1,0 for the mode and keeps the 1 and the 7.
// Clearing polarity afterwards keeps the bit order at 1.
TEST_F(ModelTest, ConfiguringKeepsTheOtherStoredSettings)
{
    connectDefault();
    model->setBitorder(KORVEX_SPI_LSB_FIRST);
    model->setSsPolarity(true);
    forget();
    model->setSpiMode(DATA_SPI_MODE2);
    EXPECT_EQ(adapterCalls(), (Strings{"c_kx_spi_configure(1,1,0,1,7)"}));
    forget();
    model->setSsPolarity(false);
    EXPECT_EQ(adapterCalls()[0], "c_kx_spi_configure(1,1,0,1,0)");
}

struct SameValue
{
    const char* name;
    std::function<void(Model&)> request;
};

TEST_F(ModelTest, ASettingEqualToTheStoredOneDoesNothing)
{
    // The values every connection starts with.
    const SameValue cases[] = {
        {"ss mask", [](Model& m) { m.setSsMask(1); }},
        {"mode", [](Model& m) { m.setSpiMode(DATA_SPI_MODE0); }},
        {"bit order", [](Model& m) { m.setBitorder(KORVEX_SPI_MSB_FIRST); }},
        {"power", [](Model& m) { m.setTargetPower(0); }},
        {"ss polarity", [](Model& m) { m.setSsPolarity(false); }},
        {"outputs", [](Model& m) { m.setOutputEnable(true); }},
        {"expected", [](Model& m) { m.setExpectedBytes(-1); }},
        {"delay", [](Model& m) { m.setDelay(0); }},
        {"unit", [](Model& m) { m.setDelayUnit(DATA_DELAY_NS); }},
        {"rate", [](Model& m) { EXPECT_EQ(m.setBitrate(100), 100); }},
    };
    connectDefault();
    // Both batch states are tried, so a no-op request is shown neither to set nor to clear
    // queueDirty; the empty trace means no notification either.
    for (bool dirty : {true, false}) {
        for (const SameValue& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (dirty ? ", batch dirty" : ", batch clean"));
            forget();
            model->queueDirty = dirty;
            c.request(*model);
            EXPECT_TRUE(trace().empty());
            EXPECT_EQ(model->queueDirty, dirty);
        }
    }
}

// 10000 cycles is capped to 9992 and stored capped. The next request of 10000 differs from 9992
// again, so it is capped, notified and marks the batch dirty once more.
TEST_F(ModelTest, ADelayPastTheCapIsCappedAgainOnEveryRequest)
{
    connectDefault();
    model->setDelayUnit(DATA_DELAY_CYCLES);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        forget();
        model->queueDirty = false;
        view.requestDelay(10000);
        EXPECT_EQ(trace(), (Strings{"onDelayChanged(9992)"}));
        EXPECT_EQ(model->delay, 9992);
        EXPECT_TRUE(model->queueDirty);
    }
}

// 2000 ms is exactly the cap and is kept; 2001 notifies the capped 2000.
TEST_F(ModelTest, MillisecondDelaysAreCappedAtTwoSeconds)
{
    connectDefault();
    model->setDelayUnit(DATA_DELAY_MS);
    model->setDelay(2000);
    EXPECT_EQ(model->delay, 2000);
    forget();
    model->setDelay(2001);
    EXPECT_EQ(notified(), (Strings{"onDelayChanged(2000)"}));
}

struct UnitSwitch
{
    DataDelayUnit from;
    int delay;
    DataDelayUnit to;
    Strings expected;
    int delayAfter;
};

// The stored number is recapped for the new unit, and the delay is notified after the unit even
// when it stays the same. 5000 ns to ms gives 2000, 20000 ns to cycles gives 9992, 2000 ms to
// cycles keeps 2000 under the 9992 cap, and 5 us to ms keeps 5.
TEST_F(ModelTest, SwitchingTheUnitKeepsTheNumberCappedForTheNewUnit)
{
    const UnitSwitch cases[] = {
        {DATA_DELAY_NS, 5000, DATA_DELAY_MS, {"onDelayUnitChanged(3)", "onDelayChanged(2000)"}, 2000},
        {DATA_DELAY_MS, 2000, DATA_DELAY_CYCLES, {"onDelayUnitChanged(0)", "onDelayChanged(2000)"}, 2000},
        {DATA_DELAY_US, 5, DATA_DELAY_MS, {"onDelayUnitChanged(3)", "onDelayChanged(5)"}, 5},
        {DATA_DELAY_NS, 20000, DATA_DELAY_CYCLES, {"onDelayUnitChanged(0)", "onDelayChanged(9992)"}, 9992},
    };
    for (const UnitSwitch& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        renew();
        connectDefault();
        model->setDelayUnit(c.from);
        model->setDelay(c.delay);
        forget();
        view.requestDelayUnit(c.to);
        EXPECT_EQ(trace(), c.expected);
        EXPECT_EQ(model->delay, c.delayAfter);
        EXPECT_TRUE(model->queueDirty);
    }
}

TEST_F(ModelTest, TheBitRateIsWhatTheAdapterMakes)
{
    connectDefault();
    // 7 kHz cannot be made; the adapter answers with the nearest rate it can make.
    EXPECT_EQ(view.requestBitrate(7), 8);
    EXPECT_EQ(trace(), (Strings{"c_kx_spi_bitrate(1,7)", "onBitrateChanged(8)"}));
    EXPECT_EQ(model->bitrate, 8);
    // 7 is not the stored rate, so the adapter is asked again.
    forget();
    EXPECT_EQ(view.requestBitrate(7), 8);
    EXPECT_EQ(trace(), (Strings{"c_kx_spi_bitrate(1,7)", "onBitrateChanged(8)"}));
    // setBitrate returns the adapter's answer. A request of 8 equals the stored 8, so it makes
    // neither a call nor a notification.
    forget();
    EXPECT_EQ(view.requestBitrate(8), 8);
    EXPECT_TRUE(trace().empty());
}

struct FailingSetter
{
    const char* function;
    int nth;
    std::function<void(Model&)> request;
    Strings before; ///< the calls up to and including the failing one
};

TEST_F(ModelTest, AFailingSettingClosesTheAdapterAndSendsNoSettingNotification)
{
    // Each case fails the first call of the named function with the communication status (-17 in
    // the trace). The calls before it have already run, as the before list shows.
    const FailingSetter cases[] = {
        {"c_kx_spi_configure", 1, [](Model& m) { m.setSpiMode(DATA_SPI_MODE1); }, {"c_kx_spi_configure(1,0,1,0,0)"}},
        {"c_kx_target_power", 1, [](Model& m) { m.setTargetPower(1); }, {"c_kx_target_power(1,1)"}},
        {"c_kx_spi_configure", 1, [](Model& m) { m.setSsPolarity(true); }, {"c_kx_spi_configure(1,0,0,0,7)"}},
        {"c_kx_spi_batch_shift", 1, [](Model& m) { m.setSsPolarity(true); }, {"c_kx_spi_configure(1,0,0,0,7)", "c_kx_spi_queue_clear(1)", "c_kx_spi_queue_ss(1,0)", "c_kx_spi_batch_shift(1,0,null)"}},
        {"c_kx_spi_batch_shift", 1, [](Model& m) { m.setOutputEnable(false); }, {"c_kx_spi_queue_clear(1)", "c_kx_spi_queue_oe(1,0)", "c_kx_spi_batch_shift(1,0,null)"}},
        {"c_kx_spi_bitrate", 1, [](Model& m) { m.setBitrate(250); }, {"c_kx_spi_bitrate(1,250)"}},
    };
    for (const FailingSetter& c : cases) {
        // Labelled by the failing call, which tells apart the two setSsPolarity cases.
        SCOPED_TRACE(c.before.back());
        renew();
        connectDefault();
        standin::failCall(c.function, c.nth, standin::kStatusCommunication);
        EXPECT_EQ(messageOf([&] { c.request(*model); }), kFailText);
        Strings expected = c.before;
        // After the failing call come close, the disconnect notification and the status text
        // lookup, and no setting notification.
        expected.insert(expected.end(), {"c_kx_close(1)", "onDisconnected(0)", "c_kx_status_string(-17)"});
        EXPECT_EQ(trace(), expected);
        EXPECT_EQ(model->handle, 0);
        EXPECT_EQ(model->port, -1);
        EXPECT_EQ(standin::openHandles(), 0);
    }
}

} // namespace
} // namespace model_test
