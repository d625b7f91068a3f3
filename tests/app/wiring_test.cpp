// The one wiring of view and model, with a model fake that has the device model's names.

#include "app/wiring.hpp"
#include "data/exception.hpp"
#include "test_view.hpp"

#include <gtest/gtest.h>

#include <boost/signals2.hpp>

#include <functional>
#include <memory>

namespace app_test {
namespace {

using Strings = std::vector<std::string>;
using DeviceArray = View::DeviceArray;
using Exception = vantrel::korvex::gui::data::_::_Exception;
namespace sig = boost::signals2;

/// Records each operation as "name(args)"; answers with values the tests can recognise.
class FakeModel : public sig::trackable
{
public:
    // last_value hands back the last connected slot's result, so quit() learns the view's answer;
    // with no slot connected, invoking it throws rather than answering.
    sig::signal<bool(), sig::last_value<bool>> confirmQuit;
    sig::signal<void()> quitConfirmed;
    sig::signal<void(int, std::string, int)> connected;
    sig::signal<void(int)> disconnected;
    sig::signal<void(unsigned char)> ssMaskChanged;
    sig::signal<void(DataSpiMode)> spiModeChanged;
    sig::signal<void(KorvexSpiBitorder)> bitorderChanged;
    sig::signal<void(unsigned char)> targetPowerChanged;
    sig::signal<void(bool)> ssPolarityChanged;
    sig::signal<void(bool)> outputEnableChanged;
    sig::signal<void(int)> expectedBytesChanged;
    sig::signal<void(int)> delayChanged;
    sig::signal<void(DataDelayUnit)> delayUnitChanged;
    sig::signal<void(int, DataDelayUnit)> delayApplied;
    sig::signal<void(int)> bitrateChanged;
    sig::signal<void(const std::string&)> dataChanged;
    sig::signal<void(const std::string&)> dataReceived;

    virtual ~FakeModel() = default;
    // Asks confirmQuit while recording, so one record shows both that quit ran and how the view
    // answered, e.g. "quit:no" once answerQuit is false.
    virtual void quit() { calls.push_back(std::string("quit:") + (confirmQuit() ? "yes" : "no")); }
    // Hands out deviceCount value-initialised records through out and returns the count; with the
    // default 2 the request test sees 2 and a non-null array.
    int findDevices(DeviceArray* out)
    {
        calls.push_back("findDevices");
        *out = DeviceArray(new vantrel::korvex::gui::data::_::_DataKorvexDevInfo[deviceCount]());
        return deviceCount;
    }
    void connect(int port) { calls.push_back("connect(" + std::to_string(port) + ")"); }
    void disconnect() { calls.push_back("disconnect()"); }
    void setSsMask(unsigned char m) { calls.push_back("setSsMask(" + std::to_string(m) + ")"); }
    void setSpiMode(DataSpiMode m) { calls.push_back("setSpiMode(" + std::to_string(m) + ")"); }
    void setBitorder(KorvexSpiBitorder o) { calls.push_back("setBitorder(" + std::to_string(o) + ")"); }
    void setTargetPower(unsigned char p) { calls.push_back("setTargetPower(" + std::to_string(p) + ")"); }
    void setSsPolarity(bool h) { calls.push_back("setSsPolarity(" + std::to_string(h) + ")"); }
    void setOutputEnable(bool e) { calls.push_back("setOutputEnable(" + std::to_string(e) + ")"); }
    void setExpectedBytes(int c) { calls.push_back("setExpectedBytes(" + std::to_string(c) + ")"); }
    // Records before throwing, so a refused delay still shows up in calls; a negative d such as -3
    // throws with the message "refused -3".
    void setDelay(int d)
    {
        calls.push_back("setDelay(" + std::to_string(d) + ")");
        if (d < 0)
            throw Exception("refused " + std::to_string(d));
    }
    void setDelayUnit(DataDelayUnit u) { calls.push_back("setDelayUnit(" + std::to_string(u) + ")"); }
    // Returns k + 1 so a test can tell that the model's answer came back through the request: 7
    // in, 8 out, not the argument echoed.
    int setBitrate(int k)
    {
        calls.push_back("setBitrate(" + std::to_string(k) + ")");
        return k + 1;
    }
    void setData(const std::string& d) { calls.push_back("setData(" + d + ")"); }
    // Fills miso and returns 42, two values the transact case checks after they pass back through
    // requestTransact.
    int transact(std::string* miso)
    {
        calls.push_back("transact");
        *miso = "MISO";
        return 42;
    }

    // Each operation appends exactly one entry, so comparing with a one-element vector catches a
    // missing, duplicated or wrong call.
    Strings calls;
    /// How many records findDevices hands out.
    int deviceCount = 2;
};

// Gives each test a fresh view and model, wired once; view is declared before model, so at
// teardown the model is destroyed first.
class WiringTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view.reset(new TestView);
        model.reset(new FakeModel);
        // Called exactly once per test; the slot-count test relies on that to expect one
        // connection per signal.
        vantrel::korvex::gui::app::wireViewAndModel(*view, *model);
    }

    std::unique_ptr<TestView> view;
    std::unique_ptr<FakeModel> model;
};

// One request case: the lambda emits a single view request, and expected names the one model
// record it must produce.
struct RequestCase
{
    const char* expected;
    std::function<void(View&)> emit;
};

TEST_F(WiringTest, EveryRequestReachesItsOneModelOperation)
{
    // Enumerators appear in the expected strings as the integers std::to_string prints for them,
    // the same way the fake formats them.
    const RequestCase cases[] = {
        {"quit:yes", [](View& v) { v.requestQuit(); }},
        {"findDevices", [](View& v) { DeviceArray d; EXPECT_EQ(v.requestFindDevices(&d), 2); EXPECT_TRUE(d); }},
        {"connect(7)", [](View& v) { v.requestConnect(7); }},
        {"disconnect()", [](View& v) { v.requestDisconnect(); }},
        {"setSsMask(4)", [](View& v) { v.requestSsMask(4); }},
        {"setSpiMode(3)", [](View& v) { v.requestSpiMode(DATA_SPI_MODE3); }},
        {"setBitorder(1)", [](View& v) { v.requestBitorder(KORVEX_SPI_LSB_FIRST); }},
        {"setTargetPower(1)", [](View& v) { v.requestTargetPower(1); }},
        {"setSsPolarity(1)", [](View& v) { v.requestSsPolarity(true); }},
        {"setOutputEnable(0)", [](View& v) { v.requestOutputEnable(false); }},
        {"setExpectedBytes(3)", [](View& v) { v.requestExpectedBytes(3); }},
        {"setBitrate(7)", [](View& v) { EXPECT_EQ(v.requestBitrate(7), 8); }},
        {"setDelay(5)", [](View& v) { v.requestDelay(5); }},
        {"setDelayUnit(2)", [](View& v) { v.requestDelayUnit(DATA_DELAY_US); }},
        {"setData(AB)", [](View& v) { v.requestData("AB"); }},
        {"transact", [](View& v) { std::string m; EXPECT_EQ(v.requestTransact(&m), 42); EXPECT_EQ(m, "MISO"); }},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.expected);
        // Both logs are cleared per case, so each comparison sees only what this one request
        // caused.
        model->calls.clear();
        view->notes.clear();
        c.emit(*view);
        EXPECT_EQ(model->calls, (Strings{c.expected}));
    }
}

// Sixteen request signals on the view and seventeen notification signals on the model must each
// carry exactly one slot after wiring.
TEST_F(WiringTest, EachSignalHasExactlyOneConnection)
{
    const std::size_t requestSlots[] = {
        view->requestQuit.num_slots(),
        view->requestFindDevices.num_slots(),
        view->requestConnect.num_slots(),
        view->requestDisconnect.num_slots(),
        view->requestSsMask.num_slots(),
        view->requestSpiMode.num_slots(),
        view->requestBitorder.num_slots(),
        view->requestTargetPower.num_slots(),
        view->requestSsPolarity.num_slots(),
        view->requestOutputEnable.num_slots(),
        view->requestExpectedBytes.num_slots(),
        view->requestDelay.num_slots(),
        view->requestDelayUnit.num_slots(),
        view->requestBitrate.num_slots(),
        view->requestData.num_slots(),
        view->requestTransact.num_slots(),
    };
    for (std::size_t slots : requestSlots)
        EXPECT_EQ(slots, 1u);
    const std::size_t notificationSlots[] = {
        model->confirmQuit.num_slots(),
        model->quitConfirmed.num_slots(),
        model->connected.num_slots(),
        model->disconnected.num_slots(),
        model->ssMaskChanged.num_slots(),
        model->spiModeChanged.num_slots(),
        model->bitorderChanged.num_slots(),
        model->targetPowerChanged.num_slots(),
        model->ssPolarityChanged.num_slots(),
        model->outputEnableChanged.num_slots(),
        model->expectedBytesChanged.num_slots(),
        model->delayChanged.num_slots(),
        model->delayUnitChanged.num_slots(),
        model->delayApplied.num_slots(),
        model->bitrateChanged.num_slots(),
        model->dataChanged.num_slots(),
        model->dataReceived.num_slots(),
    };
    for (std::size_t slots : notificationSlots)
        EXPECT_EQ(slots, 1u);
}

struct NotificationCase
{
    const char* expected;
    std::function<void(FakeModel&)> emit;
};

TEST_F(WiringTest, EveryNotificationReachesItsViewOperation)
{
    // confirmQuit returns whatever the view answers; EXPECT_TRUE here relies on the view answering
    // yes while answerQuit is left at its default.
    const NotificationCase cases[] = {
        {"onConfirmQuit()", [](FakeModel& m) { EXPECT_TRUE(m.confirmQuit()); }},
        {"onQuitConfirmed()", [](FakeModel& m) { m.quitConfirmed(); }},
        {"onConnected(3,VT0001-000002,1)", [](FakeModel& m) { m.connected(3, "VT0001-000002", 1); }},
        {"onDisconnected(3)", [](FakeModel& m) { m.disconnected(3); }},
        {"onSsMaskChanged(5)", [](FakeModel& m) { m.ssMaskChanged(5); }},
        {"onSpiModeChanged(2)", [](FakeModel& m) { m.spiModeChanged(DATA_SPI_MODE2); }},
        {"onBitorderChanged(1)", [](FakeModel& m) { m.bitorderChanged(KORVEX_SPI_LSB_FIRST); }},
        {"onTargetPowerChanged(1)", [](FakeModel& m) { m.targetPowerChanged(1); }},
        {"onSsPolarityChanged(1)", [](FakeModel& m) { m.ssPolarityChanged(true); }},
        {"onOutputEnableChanged(0)", [](FakeModel& m) { m.outputEnableChanged(false); }},
        {"onExpectedBytesChanged(-1)", [](FakeModel& m) { m.expectedBytesChanged(-1); }},
        {"onBitrateChanged(250)", [](FakeModel& m) { m.bitrateChanged(250); }},
        {"onDelayChanged(9992)", [](FakeModel& m) { m.delayChanged(9992); }},
        {"onDelayUnitChanged(3)", [](FakeModel& m) { m.delayUnitChanged(DATA_DELAY_MS); }},
        {"onDelayApplied(12,2)", [](FakeModel& m) { m.delayApplied(12, DATA_DELAY_US); }},
        {"onDataChanged(mosi)", [](FakeModel& m) { m.dataChanged("mosi"); }},
        {"onDataReceived(miso)", [](FakeModel& m) { m.dataReceived("miso"); }},
    };
    for (const NotificationCase& c : cases) {
        SCOPED_TRACE(c.expected);
        view->notes.clear();
        c.emit(*model);
        EXPECT_EQ(view->notes, (Strings{c.expected}));
        // A notification must reach only the view: none of them may trigger a model operation on
        // the way.
        EXPECT_TRUE(model->calls.empty());
    }
}

TEST_F(WiringTest, TheViewsQuitAnswerReachesTheModel)
{
    // The answer travels view request, model quit, model confirmQuit, view answer, and comes back
    // into the model's record as "quit:no".
    view->answerQuit = false;
    view->requestQuit();
    EXPECT_EQ(model->calls, (Strings{"quit:no"}));
}

// An exception thrown inside a slot passes out of the signal invocation to whoever emitted the
// request, with its message intact.
TEST_F(WiringTest, AModelExceptionReachesTheEmitterUnchanged)
{
    try {
        view->requestDelay(-3);
        // Reached only when requestDelay returned normally, meaning the exception was lost on the
        // way.
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message, "refused -3");
    }
}

TEST_F(WiringTest, DestroyingTheViewCutsEveryNotification)
{
    // With the view gone its notification slots must be gone too, so emitting afterwards cannot
    // call into a destroyed object.
    view.reset();
    EXPECT_EQ(model->quitConfirmed.num_slots(), 0u);
    EXPECT_EQ(model->dataReceived.num_slots(), 0u);
    model->disconnected(1); // reaches nobody
    model->dataReceived("x");
}

TEST_F(WiringTest, DestroyingTheModelCutsEveryRequest)
{
    // FakeModel derives from trackable, which cuts slots bound to it when it is destroyed; the
    // view's request signals must then report no slots.
    model.reset();
    EXPECT_EQ(view->requestQuit.num_slots(), 0u);
    EXPECT_EQ(view->requestTransact.num_slots(), 0u);
    view->requestConnect(1); // a request without a result and without a receiver does nothing
}

} // namespace
} // namespace app_test
