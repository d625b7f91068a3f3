// Construction, closing, the quit protocol, the setter rule and the fail path.

#include "model_harness.hpp"

#include <climits>

namespace model_test {
namespace {

using Strings = std::vector<std::string>;

// The message a refused request carries while the model holds no handle.
const char* const kNotConnected = "not connected";
const std::string kCommunicationText = "communication with the adapter failed";

// A fresh model has handle 0 and port -1, and starts with its batch marked dirty, so its first
// transaction rebuilds it.
TEST_F(ModelTest, ConstructionTouchesNoAdapterAndStartsNotConnected)
{
    // Cleared again so that any call left in the log can only come from constructing fresh.
    standin::clearCalls();
    ModelProbe fresh;
    EXPECT_TRUE(adapterCalls().empty());
    EXPECT_EQ(fresh.handle, 0);
    EXPECT_EQ(fresh.port, -1);
    EXPECT_TRUE(fresh.queueDirty);
    EXPECT_TRUE(fresh.data.empty());
}

TEST_F(ModelTest, DisconnectWhileNotConnectedDoesNothing)
{
    model->disconnect();
    EXPECT_TRUE(trace().empty());
}

TEST_F(ModelTest, DisconnectClosesOnceAndReportsTheOldPort)
{
    connectDefault();
    int handleSeen = -1;
    int portSeen = -2;
    std::string refusedInside;
    // The hook runs inside onDisconnected, after c_kx_close, and captures what the model shows the
    // view at that moment.
    view.whileDisconnecting = [&] {
        handleSeen = model->handle;
        portSeen = model->port;
        refusedInside = messageOf([&] { model->setSsMask(2); });
    };
    model->disconnect();
    EXPECT_EQ(trace(), (Strings{"c_kx_close(1)", "onDisconnected(0)"}));
    // Inside the notification the handle is gone but the port still names the adapter.
    EXPECT_EQ(handleSeen, 0);
    EXPECT_EQ(portSeen, 0);
    // A setter called from inside the notification is refused even though port still reads 0,
    // because it is the handle that decides.
    EXPECT_EQ(refusedInside, kNotConnected);
    EXPECT_EQ(model->port, -1);
    EXPECT_EQ(standin::openHandles(), 0);
    // After the notification, port is back to -1 and requests are refused again.
    EXPECT_EQ(messageOf([&] { model->setSpiMode(DATA_SPI_MODE1); }), kNotConnected);
}

struct QuitCase
{
    bool answer;
    Strings expected;
};

// Neither answer closes the handle (1 from the default adapter); quitting only talks to the view.
TEST_F(ModelTest, QuitAsksTheViewAndLeavesTheAdapterOpen)
{
    const QuitCase cases[] = {
        {true, {"onConfirmQuit()", "onQuitConfirmed()"}},
        {false, {"onConfirmQuit()"}},
    };
    connectDefault();
    for (const QuitCase& c : cases) {
        SCOPED_TRACE(c.answer ? "answer yes" : "answer no");
        // Each round clears the log, so the trace holds only that round's quit.
        forget();
        view.answerQuit = c.answer;
        view.requestQuit();
        EXPECT_EQ(trace(), c.expected);
        EXPECT_EQ(model->handle, 1);
        EXPECT_EQ(standin::openHandles(), 1);
    }
}

TEST_F(ModelTest, DestroyingAConnectedModelMakesNoAdapterCall)
{
    connectDefault();
    // Destruction closes nothing, so the library still counts one open handle.
    model.reset();
    EXPECT_TRUE(adapterCalls().empty());
    EXPECT_EQ(standin::openHandles(), 1);
}

struct Refusal
{
    const char* name;
    std::function<void(Model&)> request;
};

TEST_F(ModelTest, EveryRequestButSetDataRefusesWhileNotConnected)
{
    const Refusal refusals[] = {
        {"setSsMask", [](Model& m) { m.setSsMask(2); }},
        {"setSpiMode", [](Model& m) { m.setSpiMode(DATA_SPI_MODE3); }},
        {"setBitorder", [](Model& m) { m.setBitorder(KORVEX_SPI_LSB_FIRST); }},
        {"setTargetPower", [](Model& m) { m.setTargetPower(1); }},
        {"setSsPolarity", [](Model& m) { m.setSsPolarity(true); }},
        {"setOutputEnable", [](Model& m) { m.setOutputEnable(false); }},
        {"setExpectedBytes", [](Model& m) { m.setExpectedBytes(3); }},
        {"setDelay", [](Model& m) { m.setDelay(5); }},
        {"setDelayUnit", [](Model& m) { m.setDelayUnit(DATA_DELAY_MS); }},
        {"setBitrate", [](Model& m) { m.setBitrate(250); }},
        {"transact", [](Model& m) { std::string miso = "keep"; m.transact(&miso); }},
    };
    // Also after a connection has come and gone.
    for (bool afterDisconnect : {false, true}) {
        // The second pass checks that the model refuses in the same way once a connection has been
        // closed, and not only before the first one.
        if (afterDisconnect) {
            model->connect(0);
            model->disconnect();
        }
        for (const Refusal& r : refusals) {
            SCOPED_TRACE(r.name);
            forget();
            // Each refusal throws before any adapter call or notification, so the trace stays
            // empty.
            EXPECT_EQ(messageOf([&] { r.request(*model); }), kNotConnected);
            EXPECT_TRUE(trace().empty());
        }
    }
}

TEST_F(ModelTest, TransactWhileNotConnectedLeavesTheMisoString)
{
    std::string miso = "keep";
    EXPECT_EQ(messageOf([&] { model->transact(&miso); }), kNotConnected);
    EXPECT_EQ(miso, "keep");
}

TEST_F(ModelTest, SetDataNeedsNoConnection)
{
    // Cleared first, so that setData setting the flag back is visible.
    model->queueDirty = false;
    view.requestData(std::string("\xA1\xB2", 2));
    EXPECT_EQ(trace(), (Strings{"onDataChanged(A1 B2)"}));
    EXPECT_EQ(model->data, std::string("\xA1\xB2", 2));
    EXPECT_TRUE(model->queueDirty);
}

TEST_F(ModelTest, DataSurvivesReconnecting)
{
    model->setData("xyz");
    model->connect(0);
    model->disconnect();
    model->connect(3);
    EXPECT_EQ(model->data, "xyz");
}

struct FailStatus
{
    int status;
    std::string text;
};

TEST_F(ModelTest, FailPathClosesAndTellsTheViewBeforeThrowing)
{
    const FailStatus statuses[] = {
        {standin::kStatusCommunication, kCommunicationText},
        {-2, "error -2\n"}, // no text from the library: the binding's fallback
    };
    for (const FailStatus& f : statuses) {
        SCOPED_TRACE(f.status);
        // renew for each status, so every case starts from a fresh adapter library and an
        // unconnected model.
        renew();
        connectDefault();
        // Makes the first c_kx_target_power call answer f.status, as the trace below shows.
        standin::failCall("c_kx_target_power", 1, f.status);
        std::string message = messageOf([&] { view.requestTargetPower(1); });
        // The message is the status text plus "; device disconnected.", for example "error -2\n;
        // device disconnected." for the fallback.
        EXPECT_EQ(message, f.text + "; device disconnected.");
        const std::string status = std::to_string(f.status);
        // Order matters: first the failing call, then close, then the view hears onDisconnected,
        // and only after that is the status text fetched for the message.
        EXPECT_EQ(trace(), (Strings{"c_kx_target_power(1,1)", "c_kx_close(1)", "onDisconnected(0)",
                                    "c_kx_status_string(" + status + ")"}));
        EXPECT_EQ(model->handle, 0);
        EXPECT_EQ(model->port, -1);
        EXPECT_EQ(standin::openHandles(), 0);
        // The setting keeps the value it was given until the next connection.
        EXPECT_EQ(model->targetPower, 1);
    }
}

} // namespace
} // namespace model_test
