/*
 * Implements the fake model's receivers, each of which starts with record, so a call that has a
 * scripted failure queued stops there after being logged. With publish on, a setting or request
 * checks the connection, compares with the stored field, stores and fires the inherited
 * notification signals. With publish off, settings, setBitrate, transact and quit return after
 * recording, connect and disconnect only move connectedPort, and findDevices and setData still do
 * their work. The public fields are both what the receivers compare against and what tests preset
 * or read.
 */
#include "fake_model.hpp"

#include <algorithm>

namespace korvex_test {

namespace {

const char* const kNotConnectedText = "not connected";

std::string number(long long value) { return std::to_string(value); }

} // namespace

// The default target returns the MOSI bytes unchanged, so transact echoes whatever setData stored.
FakeModel::FakeModel()
    : target([](const std::string& mosi) { return mosi; })
{
}

int FakeModel::count(const std::string& receiver) const
{
    // Matching the name with its opening parenthesis keeps receivers that share a prefix apart:
    // count("setDelay") does not count "setDelayUnit(3)".
    const std::string prefix = receiver + "(";
    return static_cast<int>(std::count_if(requests.begin(), requests.end(), [&](const std::string& r) {
        return r.compare(0, prefix.size(), prefix) == 0;
    }));
}

void FakeModel::failNext(const std::string& receiver, const std::string& message)
{
    failures[receiver].push_back(Failure{message, false});
}

void FakeModel::failNextDisconnecting(const std::string& receiver, const std::string& message)
{
    failures[receiver].push_back(Failure{message, true});
}

int FakeModel::pendingFailures(const std::string& receiver) const
{
    // find rather than operator[], so asking about a receiver never scripted answers 0 and adds no
    // empty queue.
    auto found = failures.find(receiver);
    return found == failures.end() ? 0 : static_cast<int>(found->second.size());
}

// Records the request, lets the test look in, then throws a scripted failure if one
// is queued for this receiver.
void FakeModel::record(const std::string& receiver, const std::string& arguments)
{
    requests.push_back(receiver + "(" + arguments + ")");
    if (onRequest)
        onRequest(receiver);
    auto found = failures.find(receiver);
    if (found == failures.end() || found->second.empty())
        return;
    // The failure is copied before pop_front destroys the queued element, and disconnected is
    // published before the throw, so listeners see the closed connection before the caller gets
    // the exception.
    Failure failure = found->second.front();
    found->second.pop_front();
    if (failure.disconnects)
        emitDisconnect();
    throw vantrel::korvex::gui::data::_::_Exception(failure.message);
}

void FakeModel::requireConnection() const
{
    if (!isConnected())
        throw vantrel::korvex::gui::data::_::_Exception(kNotConnectedText);
}

void FakeModel::quit()
{
    record("quit", "");
    if (publish)
        emitQuit();
}

int FakeModel::findDevices(DeviceArray* out)
{
    record("findDevices", "");
    // The copy goes to the shared_array, which frees it with delete[], or is freed here when there
    // is no out pointer; an empty device list gives a zero-length array and 0.
    DeviceInfo* copies = new DeviceInfo[devices.size()];
    std::copy(devices.begin(), devices.end(), copies);
    if (out)
        *out = DeviceArray(copies);
    else
        delete[] copies;
    return static_cast<int>(devices.size());
}

void FakeModel::connect(int port)
{
    record("connect", number(port));
    // Without publishing only the port is stored, so isConnected turns true but no setting is
    // reset.
    if (!publish) {
        connectedPort = port;
        return;
    }
    if (isConnected())
        emitDisconnect();
    emitConnectSequence(port, serial, speed, kConnectBitrateKhz);
}

void FakeModel::disconnect()
{
    record("disconnect", "");
    if (publish)
        emitDisconnect();
    else
        connectedPort = -1;
}

// The settings follow one pattern: record, refuse while not connected, ignore an
// unchanged value, store, publish.
#define KORVEX_FAKE_SETTING(receiver, field, value, signal)  \
    record(receiver, number(static_cast<long long>(value))); \
    if (!publish)                                            \
        return;                                              \
    requireConnection();                                     \
    if ((value) == field)                                    \
        return;                                              \
    field = (value);                                         \
    signal(field)

// The macro records the value through a long long cast, so a mask shows as a decimal number
// ("setSsMask(5)"), not as a character.
void FakeModel::setSsMask(unsigned char mask)
{
    KORVEX_FAKE_SETTING("setSsMask", ssMask, mask, ssMaskChanged);
}
void FakeModel::setSpiMode(DataSpiMode mode) { KORVEX_FAKE_SETTING("setSpiMode", spiMode, mode, spiModeChanged); }
void FakeModel::setBitorder(KorvexSpiBitorder order)
{
    KORVEX_FAKE_SETTING("setBitorder", bitorder, order, bitorderChanged);
}
void FakeModel::setTargetPower(unsigned char power)
{
    KORVEX_FAKE_SETTING("setTargetPower", targetPower, power, targetPowerChanged);
}
void FakeModel::setSsPolarity(bool activeHigh)
{
    KORVEX_FAKE_SETTING("setSsPolarity", ssActiveHigh, activeHigh, ssPolarityChanged);
}
void FakeModel::setOutputEnable(bool enable)
{
    KORVEX_FAKE_SETTING("setOutputEnable", outputEnable, enable, outputEnableChanged);
}
void FakeModel::setExpectedBytes(int count)
{
    KORVEX_FAKE_SETTING("setExpectedBytes", expectedBytes, count, expectedBytesChanged);
}
// Example: with delay already 10, setDelay(10) still records "setDelay(10)" but fires no
// delayChanged.
void FakeModel::setDelay(int value) { KORVEX_FAKE_SETTING("setDelay", delay, value, delayChanged); }

#undef KORVEX_FAKE_SETTING

void FakeModel::setDelayUnit(DataDelayUnit unit)
{
    // Written out because a unit change fires two notifications, the new unit and then the
    // unchanged delay.
    record("setDelayUnit", number(unit));
    if (!publish)
        return;
    requireConnection();
    if (unit == delayUnit)
        return;
    delayUnit = unit;
    delayUnitChanged(delayUnit);
    delayChanged(delay);
}

int FakeModel::setBitrate(int kHz)
{
    record("setBitrate", number(kHz));
    int answer = kHz;
    // The scripted answer is taken before the publish and connection checks, so every call that
    // passes record uses one up. Example: bitrate 100, answers {400}: setBitrate(200) stores,
    // publishes and returns 400, while setBitrate(100) returns 100 and discards the 400.
    if (!bitrateAnswers.empty()) {
        answer = bitrateAnswers.front();
        bitrateAnswers.pop_front();
    }
    if (!publish)
        return answer;
    requireConnection();
    if (kHz == bitrate)
        return bitrate;
    bitrate = answer;
    bitrateChanged(bitrate);
    return bitrate;
}

void FakeModel::setData(const std::string& bytes)
{
    record("setData", "[" + hexText(bytes) + "]");
    // Stored whatever publish says, so a later transact sees the bytes either way.
    data = bytes;
    if (publish)
        dataChanged(data);
}

int FakeModel::transact(std::string* miso)
{
    record("transact", "");
    if (!publish)
        return transactResult;
    requireConnection();
    // dataReceived fires even when the caller passes no miso pointer.
    std::string received = target(data);
    if (miso)
        *miso = received;
    dataReceived(received);
    return transactResult;
}

void FakeModel::emitConnectSequence(int port, const std::string& serialText, int usbSpeed, int bitRateKhz)
{
    // The state is set before any notification, so a handler that reads the fake already finds it
    // connected with the fresh values.
    connectedPort = port;
    ssMask = 1;
    targetPower = 0;
    expectedBytes = -1;
    spiMode = DATA_SPI_MODE0;
    bitorder = KORVEX_SPI_MSB_FIRST;
    ssActiveHigh = false;
    bitrate = bitRateKhz;
    outputEnable = true;
    delay = 0;
    delayUnit = DATA_DELAY_NS;

    announceSettings(ssMask, targetPower, expectedBytes, spiMode, bitorder, ssActiveHigh, bitrate,
                     outputEnable, delay, delayUnit);
    connected(port, serialText, usbSpeed);
}

void FakeModel::emitDisconnect()
{
    if (!isConnected())
        return;
    // The port is cleared before disconnected fires, so handlers see isConnected false; a second
    // call publishes nothing.
    int port = connectedPort;
    connectedPort = -1;
    disconnected(port);
}

bool FakeModel::emitQuit()
{
    bool yes = confirmQuit();
    if (yes)
        quitConfirmed();
    return yes;
}

} // namespace korvex_test
