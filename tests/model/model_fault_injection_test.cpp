// Every adapter call a request makes, failed in turn: the calls whose result the
// model tests end the request with the right text and state; the others are
// shrugged off without harm.

#include "model_harness.hpp"

#include <map>
#include <set>

namespace model_test {
namespace {

using Strings = std::vector<std::string>;

// The status every injected failure answers with.
const int kInjected = standin::kStatusCommunication;
const std::string kInjectedText = "communication with the adapter failed";

struct Scenario
{
    const char* name;
    // When set, port 0 is connected before prepare runs, and the request is expected to keep that
    // connection when an untested call fails.
    bool connectFirst;
    std::function<void(ModelProbe&)> prepare;
    std::function<void(ModelProbe&)> request;
    /// The functions whose failure ends the request, with the message it throws.
    std::map<std::string, std::string> tested;
};

// Turns "c_kx_open(0)" into "c_kx_open", so calls can be counted per function.
std::string functionOf(const std::string& call)
{
    return call.substr(0, call.find('('));
}

// A failure on an open connection throws the status text with this ending, and the adapter is
// closed.
const std::string kFailPath = kInjectedText + "; device disconnected.";
const std::string kConnectFailed = "error while connecting";

// For connect, only a failing open gives the status text, and later tested steps give
// kConnectFailed. A call missing from a map, such as c_kx_unique_id, may fail without ending the
// request.
std::vector<Scenario> scenarios()
{
    auto nothing = [](ModelProbe&) {};
    auto data = [](ModelProbe& m) { m.setData(std::string("\xA1\xB2", 2)); };
    // Builds a prepare step that sets two data bytes, then a delay unit and delay. The three
    // transact scenarios differ only in the queue calls they test: queue_array at 0 ns, queue_byte
    // with queue_delay_ns at 10 us, and queue_delay_cycles at 5 cycles.
    auto delayed = [data](DataDelayUnit unit, int delay) {
        return [=](ModelProbe& m) {
            data(m);
            m.setDelayUnit(unit);
            m.setDelay(delay);
        };
    };
    auto transact = [](ModelProbe& m) { std::string miso; m.transact(&miso); };
    return {
        {"connect", false, nothing, [](ModelProbe& m) { m.connect(0); }, {{"c_kx_open", kInjectedText}, {"c_kx_host_ifce_speed", kConnectFailed}, {"c_kx_spi_configure", kConnectFailed}, {"c_kx_spi_batch_shift", kConnectFailed}, {"c_kx_spi_bitrate", kConnectFailed}, {"c_kx_target_power", kConnectFailed}}},
        {"spi mode", true, nothing, [](ModelProbe& m) { m.setSpiMode(DATA_SPI_MODE3); }, {{"c_kx_spi_configure", kFailPath}}},
        {"target power", true, nothing, [](ModelProbe& m) { m.setTargetPower(1); }, {{"c_kx_target_power", kFailPath}}},
        {"ss polarity", true, nothing, [](ModelProbe& m) { m.setSsPolarity(true); }, {{"c_kx_spi_configure", kFailPath}, {"c_kx_spi_batch_shift", kFailPath}}},
        {"output enable", true, nothing, [](ModelProbe& m) { m.setOutputEnable(false); }, {{"c_kx_spi_batch_shift", kFailPath}}},
        {"bit rate", true, nothing, [](ModelProbe& m) { m.setBitrate(250); }, {{"c_kx_spi_bitrate", kFailPath}}},
        {"transact at 0 ns", true, data, transact, {{"c_kx_spi_configure", kFailPath}, {"c_kx_spi_queue_ss", kFailPath}, {"c_kx_spi_queue_delay_ns", kFailPath}, {"c_kx_spi_queue_array", kFailPath}, {"c_kx_spi_batch_length", kFailPath}, {"c_kx_spi_batch_shift", kFailPath}}},
        {"transact at 10 us", true, delayed(DATA_DELAY_US, 10), transact, {{"c_kx_spi_configure", kFailPath}, {"c_kx_spi_queue_ss", kFailPath}, {"c_kx_spi_queue_delay_ns", kFailPath}, {"c_kx_spi_queue_byte", kFailPath}, {"c_kx_spi_batch_length", kFailPath}, {"c_kx_spi_batch_shift", kFailPath}}},
        {"transact at 5 cycles", true, delayed(DATA_DELAY_CYCLES, 5), transact, {{"c_kx_spi_configure", kFailPath}, {"c_kx_spi_queue_ss", kFailPath}, {"c_kx_spi_queue_delay_cycles", kFailPath}, {"c_kx_spi_queue_byte", kFailPath}, {"c_kx_spi_batch_length", kFailPath}, {"c_kx_spi_batch_shift", kFailPath}}},
        {"search", false, nothing, [](ModelProbe& m) { DeviceArray d; m.findDevices(&d); }, {{"c_kx_find_devices_ext", kInjectedText}}},
    };
}

TEST_F(ModelTest, EveryAdapterCallFailedInTurn)
{
    for (const Scenario& s : scenarios()) {
        // The calls of the request when nothing fails.
        renew();
        if (s.connectFirst)
            model->connect(0);
        s.prepare(*model);
        forget();
        s.request(*model);
        const Strings good = adapterCalls();
        ASSERT_FALSE(good.empty()) << s.name;

        std::map<std::string, int> seen;
        for (const std::string& call : good) {
            const std::string function = functionOf(call);
            // nth counts repeated calls of the same function, so each occurrence of a function
            // called twice fails in its own run.
            const int nth = ++seen[function];
            SCOPED_TRACE(std::string(s.name) + ": " + function + " call " + std::to_string(nth));
            renew();
            if (s.connectFirst)
                model->connect(0);
            s.prepare(*model);
            forget();
            // The setup runs again with nothing failing, so the single injected failure hits the
            // request alone.
            standin::failCall(function, nth, kInjected);
            const std::string message = messageOf([&] { s.request(*model); });

            const auto tested = s.tested.find(function);
            if (tested == s.tested.end()) {
                // A result nobody relies on: the request goes through.
                EXPECT_EQ(message, "");
                // A shrugged-off failure leaves the connection as a good run would: open after
                // connect, or when it was connected before, and closed otherwise.
                EXPECT_EQ(model->handle != 0, s.connectFirst || s.name == std::string("connect"));
                continue;
            }
            EXPECT_EQ(message, tested->second);
            EXPECT_EQ(model->handle, 0);
            EXPECT_EQ(model->port, -1);
            EXPECT_EQ(standin::openHandles(), 0);
            // A request that fails on an open connection announces the disconnect exactly once,
            // and last. Only delay notices may come before it.
            const Strings told = notified();
            if (s.connectFirst) {
                // Closed and told, and no news of the setting or the data.
                ASSERT_FALSE(told.empty());
                EXPECT_EQ(told.back(), "onDisconnected(0)");
                EXPECT_EQ(std::count(told.begin(), told.end(), "onDisconnected(0)"), 1);
                for (const std::string& n : told)
                    EXPECT_TRUE(n == "onDisconnected(0)" || n.rfind("onDelayApplied", 0) == 0) << n;
            } else {
                // Without a connection to lose, nothing is announced.
                EXPECT_TRUE(told.empty());
            }
        }
    }
}

TEST_F(ModelTest, FailPathWithoutALibraryTextStillEndsTheMessage)
{
    connectDefault();
    standin::failCall("c_kx_target_power", 1, kInjected);
    standin::failCall("c_kx_status_string", 1, 0);
    // When c_kx_status_string answers 0, the text is "error ", the injected code and a newline,
    // followed by the usual ending.
    EXPECT_EQ(messageOf([&] { model->setTargetPower(1); }), "error -17\n; device disconnected.");
    EXPECT_EQ(model->handle, 0);
}

TEST_F(ModelTest, AnUnreadableUniqueIdStillConnects)
{
    standin::failCall("c_kx_unique_id", 1, kInjected);
    model->connect(0);
    // The id is whatever word the library answered; the connection stands.
    EXPECT_EQ(notified().back(), "onConnected(0,VT4294-967279,1)");
    EXPECT_EQ(model->handle, 1);
}

} // namespace
} // namespace model_test
