#pragma once

// A device model without an adapter, for tests of the wx view and its windows.
//
// It has the real model's 17 notification signals (the same base class) and its 16
// request receivers under the same names, so app::wireViewAndModel wires it to a
// real _Gui exactly as the program wires the real model. It records every request
// as a short text, returns scripted results, throws scripted data::_::_Exception's,
// and by default publishes the notifications the real model publishes, in the real
// model's order (the setting notifications of a connection through the same code):
//   - connect: (a disconnect first when connected), then the ten setting
//     notifications with a fresh connection's values, then connected;
//   - a setting: refused with "not connected" while not connected, ignored when equal
//     to the stored value, otherwise stored and published (a delay-unit change
//     publishes the unit, then the delay);
//   - setBitrate: the scripted (or the asked) rate is stored, published and returned;
//   - setData: stored and published, no connection needed;
//   - transact: "not connected" while not connected, else the target's MISO bytes
//     are published with dataReceived and written to *miso;
//   - quit: confirmQuit, then quitConfirmed on yes.
// Link the target `korvex_fake_model`.

#include "data/device_info.hpp"
#include "data/exception.hpp"
#include "data/types.hpp"
#include "hex_text.hpp"
#include "model/model_notifications.hpp"

#include <boost/shared_array.hpp>
#include <boost/signals2.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace korvex_test {

class FakeModel : public vantrel::korvex::gui::model::_::_ModelNotifications,
                  public boost::signals2::trackable
{
public:
    using DeviceInfo = vantrel::korvex::gui::data::_::_DataKorvexDevInfo;
    using DeviceArray = boost::shared_array<const DeviceInfo>;

    /// Bit rate a fresh connection reports, as the real model's.
    static constexpr int kConnectBitrateKhz = 100;

    FakeModel();
    FakeModel(const FakeModel&) = delete;
    FakeModel& operator=(const FakeModel&) = delete;

    // Receivers of the view's requests: the real model's names and signatures.
    void quit();
    int findDevices(DeviceArray* out);
    void connect(int port);
    void disconnect();
    void setSsMask(unsigned char mask);
    void setSpiMode(DataSpiMode mode);
    void setBitorder(KorvexSpiBitorder order);
    void setTargetPower(unsigned char power);
    void setSsPolarity(bool activeHigh);
    void setOutputEnable(bool enable);
    void setExpectedBytes(int count);
    void setDelay(int value);
    void setDelayUnit(DataDelayUnit unit);
    int setBitrate(int kHz);
    void setData(const std::string& bytes);
    int transact(std::string* miso);

    // ---- Record of requests -------------------------------------------------------
    /// One text per request, oldest first, recorded before anything else happens:
    /// "quit()", "findDevices()", "connect(0)", "disconnect()", "setSsMask(5)",
    /// "setSpiMode(2)", "setBitorder(1)", "setTargetPower(1)", "setSsPolarity(1)",
    /// "setOutputEnable(0)", "setExpectedBytes(-1)", "setDelay(10)",
    /// "setDelayUnit(3)", "setBitrate(400)", "setData([A1 B2])", "setData([])",
    /// "transact()". Numbers in decimal, bools as 0/1, bytes in upper-case hex.
    std::vector<std::string> requests;
    /// Number of recorded requests of the receiver named (e.g. "setBitrate").
    int count(const std::string& receiver) const;
    void clearRequests() { requests.clear(); }

    // ---- Scripted behaviour -------------------------------------------------------
    /// The next call of the named receiver ("connect", "setBitrate", "transact", ...)
    /// throws data::_::_Exception(message) after being recorded and changes nothing.
    /// Several failures for one receiver are used in order.
    void failNext(const std::string& receiver, const std::string& message);
    /// Like failNext, but as an adapter failure does it: the connection is closed
    /// first (disconnected is published when connected), then the message is thrown.
    void failNextDisconnecting(const std::string& receiver, const std::string& message);
    /// Failures still queued for the receiver.
    int pendingFailures(const std::string& receiver) const;

    /// Adapters a search reports; findDevices returns their number.
    std::vector<DeviceInfo> devices;
    /// Answers of setBitrate in order; with none queued the asked rate is the answer.
    std::deque<int> bitrateAnswers;
    /// MISO bytes for the stored MOSI bytes; loopback (a copy) by default.
    std::function<std::string(const std::string& mosi)> target;
    /// What transact returns.
    int transactResult = 0;
    /// What connect reports for the adapter.
    std::string serial = "VT2237-001234";
    int speed = 1;
    /// False: the receivers only record and script, they publish nothing.
    bool publish = true;
    /// Called with the receiver's name after recording and before the receiver's own
    /// work, for tests that look at the view while a request runs.
    std::function<void(const std::string& receiver)> onRequest;

    // ---- The model's state as the fake keeps it ----------------------------------
    bool isConnected() const { return connectedPort >= 0; }
    int connectedPort = -1; ///< -1: not connected
    unsigned char ssMask = 1;
    DataSpiMode spiMode = DATA_SPI_MODE0;
    KorvexSpiBitorder bitorder = KORVEX_SPI_MSB_FIRST;
    unsigned char targetPower = 0;
    bool ssActiveHigh = false;
    bool outputEnable = true;
    int expectedBytes = -1;
    int delay = 0;
    DataDelayUnit delayUnit = DATA_DELAY_NS;
    int bitrate = 0;
    std::string data; ///< MOSI bytes stored by setData

    // ---- The real model's notification orders, for replay --------------------------
    /// What a successful connect publishes: the ten setting notifications with a fresh
    /// connection's values (mask 1, power 0, expected -1, mode 0, MSB, active low,
    /// bitRateKhz, outputs on, delay 0, ns), then connected(port, serial, speed).
    /// Also sets the fake's state to match.
    void emitConnectSequence(int port, const std::string& serialText, int usbSpeed,
                             int bitRateKhz = kConnectBitrateKhz);
    /// Closes the connection as the model does: publishes disconnected(port) when connected.
    void emitDisconnect();
    /// The quit protocol; returns the view's answer.
    bool emitQuit();

private:
    void record(const std::string& receiver, const std::string& arguments);
    void requireConnection() const;

    struct Failure
    {
        std::string message;
        bool disconnects;
    };
    std::map<std::string, std::deque<Failure>> failures;
};

/// One adapter as the model's search lists it.
inline FakeModel::DeviceInfo fakeAdapter(int port, bool inUse, const char* serial, unsigned firmware = 0,
                                         unsigned hardware = 0)
{
    FakeModel::DeviceInfo info{};
    info.port = static_cast<std::uint8_t>(port);
    info.inUse = inUse;
    info.serialNumber = serial;
    info.firmwareVersion = static_cast<std::uint16_t>(firmware);
    info.hardwareVersion = static_cast<std::uint16_t>(hardware);
    return info;
}

} // namespace korvex_test
