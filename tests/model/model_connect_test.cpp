// Device search and connection.

#include "model_harness.hpp"

#include <algorithm>

namespace model_test {
namespace {

using Strings = std::vector<std::string>;
using Record = vantrel::korvex::gui::data::_::_DataKorvexDevInfo;

// The message connect throws when a call after the open fails, in place of the library's status
// text.
const char* const kConnectError = "error while connecting";

// Opening port 0 of the default adapters (id 2237001234, high speed): every adapter
// call and notification in order.
const Strings kConnectTrace = {
    "c_kx_open(0)",
    "c_kx_host_ifce_speed(1)",
    "c_kx_spi_configure(1,0,0,0,0)",
    "c_kx_spi_queue_clear(1)",
    "c_kx_spi_queue_ss(1,0)",
    "c_kx_spi_batch_shift(1,0,null)",
    "c_kx_spi_bitrate(1,100)",
    "c_kx_target_power(1,0)",
    "c_kx_spi_queue_clear(1)",
    "c_kx_spi_queue_oe(1,1)",
    "c_kx_spi_batch_shift(1,0,null)",
    "onSsMaskChanged(1)",
    "onTargetPowerChanged(0)",
    "onExpectedBytesChanged(-1)",
    "onSpiModeChanged(0)",
    "onBitorderChanged(0)",
    "onSsPolarityChanged(0)",
    "onBitrateChanged(100)",
    "onOutputEnableChanged(1)",
    "onDelayChanged(0)",
    "onDelayUnitChanged(1)",
    "c_kx_unique_id(1)",
    "onConnected(0,VT2237-001234,1)",
};

/// The same trace with the adapter calls made on another handle than 1.
Strings onHandle(Strings lines, int handle)
{
    // Only adapter calls whose first argument is exactly 1 are rewritten: "(1" must be followed by
    // ',' or ')'. So "c_kx_open(0)" and notifications such as "onSsMaskChanged(1)" stay as they
    // are, while "c_kx_spi_queue_ss(1,0)" with handle 2 becomes "c_kx_spi_queue_ss(2,0)".
    for (std::string& line : lines)
        if (line.rfind("c_kx_", 0) == 0 && line.compare(line.find('('), 2, "(1") == 0 && (line[line.find('(') + 2] == ',' || line[line.find('(') + 2] == ')'))
            line.replace(line.find('('), 2, "(" + std::to_string(handle));
    return lines;
}

// ---- search ----

TEST_F(ModelTest, SearchListsTheDefaultAdapters)
{
    DeviceArray devices;
    int count = view.requestFindDevices(&devices);
    // The default set has four adapters on ports 0 to 3.
    ASSERT_EQ(count, 4);
    // Port 1 is in use (bit 15), so it is not opened; port 2 does not open.
    EXPECT_EQ(trace(), (Strings{"c_kx_find_devices_ext(127,buf,127,buf)", "c_kx_open_ext(0,buf)",
                                "c_kx_close(1)", "c_kx_open_ext(2,buf)", "c_kx_open_ext(3,buf)",
                                "c_kx_close(2)"}));
    EXPECT_EQ(devices[0].port, 0);
    EXPECT_FALSE(devices[0].inUse);
    EXPECT_EQ(devices[0].serialNumber, "VT2237-001234");
    EXPECT_EQ(devices[0].firmwareVersion, 0x0306);
    EXPECT_EQ(devices[0].hardwareVersion, 0x0200);
    EXPECT_EQ(devices[1].port, 1);
    EXPECT_TRUE(devices[1].inUse);
    EXPECT_EQ(devices[1].serialNumber, "VT2237-005678");
    EXPECT_EQ(devices[2].port, 2);
    EXPECT_TRUE(devices[2].inUse);
    EXPECT_EQ(devices[2].serialNumber, "VT0000-001000");
    EXPECT_EQ(devices[3].port, 3);
    EXPECT_FALSE(devices[3].inUse);
    EXPECT_EQ(devices[3].firmwareVersion, 0x0301);
    EXPECT_EQ(devices[3].hardwareVersion, 0x0100);
    // Every adapter that search opened to read its details was closed again.
    EXPECT_EQ(standin::openHandles(), 0);
    EXPECT_TRUE(view.notifications.empty());
}

// The serial is "VT", then the id divided by 1000000 in four digits, a hyphen, and the remainder
// in six digits. For example, 2147483648 becomes "2147" and "483648". The ids cover the full
// unsigned 32-bit range, up to 4294967295.
TEST_F(ModelTest, SearchFormsSerialNumbersFromTheUniqueId)
{
    struct Serial
    {
        std::uint32_t id;
        const char* text;
    };
    const Serial serials[] = {
        {0u, "VT0000-000000"},
        {1000u, "VT0000-001000"},
        {1000000u, "VT0001-000000"},
        {4294967295u, "VT4294-967295"},
        {2147483648u, "VT2147-483648"},
    };
    std::vector<standin::Adapter> adapters;
    for (const Serial& s : serials) {
        standin::Adapter a;
        // Ports are numbered 0 to 4 in the order of the ids, so devices[i] matches serials[i].
        a.port = static_cast<int>(adapters.size());
        a.uniqueId = s.id;
        adapters.push_back(a);
    }
    standin::setAdapters(adapters);
    DeviceArray devices;
    ASSERT_EQ(model->findDevices(&devices), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(devices[i].serialNumber, serials[i].text) << "id " << serials[i].id;
}

TEST_F(ModelTest, SearchDoesNotOpenAnAdapterMarkedInUse)
{
    standin::Adapter busy;
    busy.port = 5;
    busy.inUseByOther = true;
    standin::setAdapters({busy});
    standin::clearCalls();
    DeviceArray devices;
    ASSERT_EQ(model->findDevices(&devices), 1);
    EXPECT_EQ(devices[0].port, 5);
    EXPECT_TRUE(devices[0].inUse);
    // Only the find call is made: no open is attempted for a busy adapter.
    EXPECT_EQ(adapterCalls(), (Strings{"c_kx_find_devices_ext(127,buf,127,buf)"}));
}

TEST_F(ModelTest, SearchListsAnAdapterThatDoesNotOpenAsInUse)
{
    standin::Adapter one;
    standin::setAdapters({one});
    standin::clearCalls();
    // The first open answers 0, which counts as not opened. The adapter is listed as in use, and
    // no close follows.
    standin::failCall("c_kx_open_ext", 1, 0);
    DeviceArray devices;
    ASSERT_EQ(model->findDevices(&devices), 1);
    EXPECT_TRUE(devices[0].inUse);
    EXPECT_EQ(adapterCalls(), (Strings{"c_kx_find_devices_ext(127,buf,127,buf)", "c_kx_open_ext(0,buf)"}));
}

TEST_F(ModelTest, SearchWithNoAdaptersGivesAnEmptyArray)
{
    standin::setAdapters({});
    // The old array shows whether findDevices replaces it: with no adapters, the array is still
    // swapped for a new one.
    Record* old = new Record[1]();
    DeviceArray devices(old);
    EXPECT_EQ(model->findDevices(&devices), 0);
    EXPECT_NE(devices.get(), old);
}

TEST_F(ModelTest, SearchFailureThrowsTheStatusTextAndKeepsTheArray)
{
    Record* old = new Record[1]();
    DeviceArray devices(old);
    standin::failCall("c_kx_find_devices_ext", 1, standin::kStatusCommunication);
    EXPECT_EQ(messageOf([&] { model->findDevices(&devices); }), "communication with the adapter failed");
    // On failure, the status text is thrown and the array the caller passed is left as it was.
    EXPECT_EQ(devices.get(), old);
}

TEST_F(ModelTest, SearchListsNoMoreAdaptersThanTheArraysHold)
{
    // The library counts all 130 adapters but can describe only the 127 entries it was given.
    std::vector<standin::Adapter> adapters(130);
    for (int i = 0; i < 130; ++i) {
        adapters[i].port = i;
        adapters[i].uniqueId = static_cast<std::uint32_t>(i);
    }
    standin::setAdapters(adapters);
    standin::clearCalls();
    DeviceArray devices;
    // The find call offers arrays of 127 entries, so the result is capped there.
    ASSERT_EQ(model->findDevices(&devices), 127);
    EXPECT_EQ(devices[126].port, 126);
    EXPECT_EQ(devices[126].serialNumber, "VT0000-000126");
    EXPECT_FALSE(devices[126].inUse);
    const Strings calls = adapterCalls();
    // Port 126 is opened once for its details, and port 127 is never reached.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "c_kx_open_ext(126,buf)"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "c_kx_open_ext(127,buf)"), 0);
}

TEST_F(ModelTest, SearchWorksWhileConnected)
{
    connectDefault();
    DeviceArray devices;
    ASSERT_EQ(model->findDevices(&devices), 4);
    // The adapter this program holds open counts as in use.
    EXPECT_TRUE(devices[0].inUse);
    // The search leaves the open connection on handle 1 untouched.
    EXPECT_EQ(model->handle, 1);
    EXPECT_TRUE(view.notifications.empty());
}

// ---- connect ----

TEST_F(ModelTest, ConnectResetsEverySettingAndAnnouncesItLast)
{
    // The trace fixes the order. Every setting is written to the adapter first, then each setting
    // is announced, then the unique id is read, and onConnected comes last with the serial formed
    // from that id.
    view.requestConnect(0);
    EXPECT_EQ(trace(), kConnectTrace);
    EXPECT_EQ(model->handle, 1);
    EXPECT_EQ(model->port, 0);
    EXPECT_TRUE(model->queueDirty);
    EXPECT_EQ(model->reportedDelay, -1);
    // Exactly one handle is left open: the new connection's.
    EXPECT_EQ(standin::openHandles(), 1);
}

TEST_F(ModelTest, ConnectResetsSettingsChangedBefore)
{
    // Every setting is moved away from its default before reconnecting, so a reconnect that kept
    // any of them would change the trace.
    connectDefault();
    model->setSsMask(4);
    model->setSpiMode(DATA_SPI_MODE3);
    model->setBitorder(KORVEX_SPI_LSB_FIRST);
    model->setTargetPower(1);
    model->setSsPolarity(true);
    model->setOutputEnable(false);
    model->setExpectedBytes(3);
    model->setDelayUnit(DATA_DELAY_MS);
    model->setDelay(7);
    model->setBitrate(250);
    model->disconnect();
    // forget drops everything recorded so far, so the trace holds only the second connect.
    forget();
    model->connect(0);
    // The second open may return a handle other than 1, so the expected calls are rewritten to use
    // it.
    EXPECT_EQ(trace(), onHandle(kConnectTrace, model->handle));
}

TEST_F(ModelTest, ConnectingToTheOpenPortClosesItFirst)
{
    connectDefault();
    // Connecting to the port that is already open first closes handle 1 and announces the
    // disconnect, then opens the port again.
    model->connect(0);
    const Strings t = trace();
    ASSERT_GE(t.size(), 3u);
    EXPECT_EQ(t[0], "c_kx_close(1)");
    EXPECT_EQ(t[1], "onDisconnected(0)");
    EXPECT_EQ(t[2], "c_kx_open(0)");
    EXPECT_EQ(Strings(t.begin() + 2, t.end()), onHandle(kConnectTrace, model->handle));
    EXPECT_EQ(standin::openHandles(), 1);
}

TEST_F(ModelTest, FailedOpenWhileConnectedLeavesTheModelNotConnected)
{
    connectDefault();
    // The failure code is turned into its status text by a c_kx_status_string call, which is the
    // message thrown.
    standin::failCall("c_kx_open", 1, standin::kStatusNotFound);
    EXPECT_EQ(messageOf([&] { model->connect(3); }), "adapter not found");
    EXPECT_EQ(trace(), (Strings{"c_kx_close(1)", "onDisconnected(0)", "c_kx_open(3)", "c_kx_status_string(-10)"}));
    // The earlier connection is gone too, so later settings throw "not connected".
    EXPECT_EQ(model->handle, 0);
    EXPECT_EQ(model->port, -1);
    EXPECT_EQ(messageOf([&] { model->setSsMask(2); }), "not connected");
}

TEST_F(ModelTest, AnAdapterThatDoesNotOpenGivesTheLibraryText)
{
    // Port 2 of the default set does not open; the message is the library's own text.
    std::string message = messageOf([&] { model->connect(2); });
    EXPECT_FALSE(message.empty());
    // The message is the library's own text, not kConnectError.
    EXPECT_EQ(message.find("error while connecting"), std::string::npos);
    EXPECT_EQ(model->handle, 0);
    EXPECT_TRUE(view.notifications.empty());
}

TEST_F(ModelTest, OpenAnsweringZeroIsAFailedOpen)
{
    // An open that answers 0 throws kConnectError without asking for a status text, and makes no
    // other adapter call.
    standin::failCall("c_kx_open", 1, 0);
    EXPECT_EQ(messageOf([&] { model->connect(0); }), kConnectError);
    EXPECT_EQ(adapterCalls(), (Strings{"c_kx_open(0)"}));
    EXPECT_EQ(model->handle, 0);
    EXPECT_EQ(model->port, -1);
    EXPECT_TRUE(view.notifications.empty());
}

struct ConnectStepFailure
{
    const char* function;
    int nth; ///< which call of the function during connect fails
};

// Lets gtest print a parameter as, for example, "c_kx_spi_batch_shift call 2".
void PrintTo(const ConnectStepFailure& f, std::ostream* os)
{
    *os << f.function << " call " << f.nth;
}

// Each call that connect tests, failed in turn: the adapter is closed again
// silently, and the model is plainly not connected.
class ConnectStepTest : public ModelTest, public ::testing::WithParamInterface<ConnectStepFailure>
{
};

TEST_P(ConnectStepTest, ClosesTheAdapterAndThrows)
{
    const ConnectStepFailure& f = GetParam();
    // Only the nth call of that function fails. Earlier calls of it succeed.
    standin::failCall(f.function, f.nth, standin::kStatusCommunication);
    EXPECT_EQ(messageOf([&] { model->connect(0); }), kConnectError);

    // The calls of a good connection up to the failing one, then the close.
    Strings expected;
    int seen = 0;
    // Copies the good trace up to and including the nth line of the failing function. Matching the
    // name followed by "(" keeps other functions that share the same prefix from being counted. No
    // notification lines are reached before any of the tested steps, so none appear in the
    // expected trace.
    for (const std::string& line : kConnectTrace) {
        expected.push_back(line);
        if (line.rfind(std::string(f.function) + "(", 0) == 0 && ++seen == f.nth)
            break;
    }
    expected.push_back("c_kx_close(1)");
    EXPECT_EQ(trace(), expected);
    EXPECT_EQ(model->handle, 0);
    EXPECT_EQ(model->port, -1);
    // The handle opened for the attempt was closed, so none stay open.
    EXPECT_EQ(standin::openHandles(), 0);
    EXPECT_EQ(messageOf([&] { model->setSsMask(2); }), "not connected");
    // Nothing was left open for a later disconnect to close.
    forget();
    // After a failed connect, disconnect makes no adapter call and sends no notification.
    model->disconnect();
    EXPECT_TRUE(trace().empty());
}

// c_kx_spi_batch_shift is listed twice because connect calls it twice, and each call is checked on
// its own.
INSTANTIATE_TEST_SUITE_P(EveryTestedStep, ConnectStepTest,
                         ::testing::Values(ConnectStepFailure{"c_kx_host_ifce_speed", 1},
                                           ConnectStepFailure{"c_kx_spi_configure", 1},
                                           ConnectStepFailure{"c_kx_spi_batch_shift", 1},
                                           ConnectStepFailure{"c_kx_spi_bitrate", 1},
                                           ConnectStepFailure{"c_kx_target_power", 1},
                                           ConnectStepFailure{"c_kx_spi_batch_shift", 2}),
                         [](const ::testing::TestParamInfo<ConnectStepFailure>& info) {
                             // Drops the five-character "c_kx_" prefix, giving test names such as
                             // "spi_batch_shift_2". gtest accepts only letters, digits and
                             // underscores here.
                             return std::string(info.param.function + 5) + "_" + std::to_string(info.param.nth);
                         });

} // namespace
} // namespace model_test
