#pragma once

#include "data/types.hpp"

#include <boost/signals2.hpp>

#include <string>

namespace vantrel { namespace korvex { namespace gui { namespace model { namespace _ {

/// The device model's notifications, each connected to one operation of the view.
/// Kept apart from the model so that a model stand-in for view tests offers the
/// view exactly these signals and publishes a connection's settings the same way.
class _ModelNotifications
{
public:
    /// Asks the view whether to quit; the answer is the view's.
    boost::signals2::signal<bool(), boost::signals2::last_value<bool>> confirmQuit;
    boost::signals2::signal<void()> quitConfirmed;
    boost::signals2::signal<void(int port, std::string serial, int speed)> connected;
    boost::signals2::signal<void(int port)> disconnected;
    boost::signals2::signal<void(unsigned char mask)> ssMaskChanged;
    boost::signals2::signal<void(DataSpiMode mode)> spiModeChanged;
    boost::signals2::signal<void(KorvexSpiBitorder order)> bitorderChanged;
    boost::signals2::signal<void(unsigned char value)> targetPowerChanged;
    boost::signals2::signal<void(bool activeHigh)> ssPolarityChanged;
    boost::signals2::signal<void(bool enabled)> outputEnableChanged;
    boost::signals2::signal<void(int count)> expectedBytesChanged;
    boost::signals2::signal<void(int delay)> delayChanged;
    boost::signals2::signal<void(DataDelayUnit unit)> delayUnitChanged;
    /// The delay as the adapter applies it, when that differs from what was last reported.
    boost::signals2::signal<void(int delay, DataDelayUnit unit)> delayApplied;
    boost::signals2::signal<void(int kHz)> bitrateChanged;
    boost::signals2::signal<void(const std::string& mosi)> dataChanged;
    boost::signals2::signal<void(const std::string& miso)> dataReceived;

protected:
    _ModelNotifications() = default;
    ~_ModelNotifications() = default;

    /// Publishes the ten settings of a new connection, in the order the view gets
    /// them before it hears of the connection itself.
    void announceSettings(unsigned char ssMask, unsigned char targetPower, int expectedBytes,
                          DataSpiMode spiMode, KorvexSpiBitorder bitorder, bool ssActiveHigh,
                          int bitrateKhz, bool outputEnable, int delay, DataDelayUnit delayUnit)
    {
        ssMaskChanged(ssMask);
        targetPowerChanged(targetPower);
        expectedBytesChanged(expectedBytes);
        spiModeChanged(spiMode);
        bitorderChanged(bitorder);
        ssPolarityChanged(ssActiveHigh);
        bitrateChanged(bitrateKhz);
        outputEnableChanged(outputEnable);
        delayChanged(delay);
        delayUnitChanged(delayUnit);
    }
};

}}}}} // namespace vantrel::korvex::gui::model::_
