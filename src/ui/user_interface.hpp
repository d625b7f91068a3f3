#pragma once

#include "data/device_info.hpp"
#include "data/types.hpp"

#include <boost/shared_array.hpp>
#include <boost/signals2.hpp>

#include <string>

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace _ {

/// The one contract between the application core and a user interface.
/// A view emits requests through the signals below and receives the model's
/// notifications through the virtual operations; it never calls the model.
class _UserInterface : public boost::signals2::trackable
{
public:
    using DeviceArray = boost::shared_array<const data::_::_DataKorvexDevInfo>;

    _UserInterface() = default;
    _UserInterface(const _UserInterface&) = delete;
    _UserInterface& operator=(const _UserInterface&) = delete;
    virtual ~_UserInterface() = default;

    // Requests: each has exactly one receiver, a model operation.
    boost::signals2::signal<void()> requestQuit;
    /// Returns the number of adapters found and replaces *out with their records.
    boost::signals2::signal<int(DeviceArray* out), boost::signals2::last_value<int>> requestFindDevices;
    boost::signals2::signal<void(int port)> requestConnect;
    boost::signals2::signal<void()> requestDisconnect;
    boost::signals2::signal<void(unsigned char mask)> requestSsMask;
    boost::signals2::signal<void(DataSpiMode mode)> requestSpiMode;
    boost::signals2::signal<void(KorvexSpiBitorder order)> requestBitorder;
    boost::signals2::signal<void(unsigned char value)> requestTargetPower;
    boost::signals2::signal<void(bool activeHigh)> requestSsPolarity;
    boost::signals2::signal<void(bool enabled)> requestOutputEnable;
    boost::signals2::signal<void(int count)> requestExpectedBytes;
    boost::signals2::signal<void(int delay)> requestDelay;
    boost::signals2::signal<void(DataDelayUnit unit)> requestDelayUnit;
    /// Returns the bit rate in kHz now in force, which can differ from the request.
    boost::signals2::signal<int(int kHz), boost::signals2::last_value<int>> requestBitrate;
    boost::signals2::signal<void(const std::string& mosi)> requestData;
    /// Returns the transfer's non-negative result and fills *miso with the received bytes.
    boost::signals2::signal<int(std::string* miso), boost::signals2::last_value<int>> requestTransact;

    /// Records of the last device search; the count came with requestFindDevices.
    DeviceArray devices;

    /// The view's main loop; its result becomes the program's exit status.
    virtual int run(int argc, char** argv) = 0;

    // Notifications, delivered only through the model's signals.
    virtual bool onConfirmQuit() { return true; }
    virtual void onQuitConfirmed() {}
    virtual void onConnected(int /*port*/, std::string /*serial*/, int /*speed*/) {}
    virtual void onDisconnected(int /*port*/) {}
    virtual void onSsMaskChanged(unsigned char /*mask*/) {}
    virtual void onSpiModeChanged(DataSpiMode /*mode*/) {}
    virtual void onBitorderChanged(KorvexSpiBitorder /*order*/) {}
    virtual void onTargetPowerChanged(unsigned char /*value*/) {}
    virtual void onSsPolarityChanged(bool /*activeHigh*/) {}
    virtual void onOutputEnableChanged(bool /*enabled*/) {}
    virtual void onExpectedBytesChanged(int /*count*/) {}
    virtual void onDelayChanged(int /*delay*/) {}
    virtual void onDelayUnitChanged(DataDelayUnit /*unit*/) {}
    virtual void onDelayApplied(int /*delay*/, DataDelayUnit /*unit*/) {}
    virtual void onBitrateChanged(int /*kHz*/) {}
    virtual void onDataChanged(const std::string& /*mosi*/) {}
    virtual void onDataReceived(const std::string& /*miso*/) {}
};

/// The view factory: a new view of the given kind, or null for an unknown kind.
/// Defined by the user-interface library.
_UserInterface* createUserInterface(const std::string& kind);

}}}}} // namespace vantrel::korvex::gui::ui::_
