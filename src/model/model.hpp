#pragma once

#include "data/device_info.hpp"
#include "data/types.hpp"
#include "model/model_notifications.hpp"

#include <boost/shared_array.hpp>
#include <boost/signals2.hpp>

#include <string>

namespace vantrel { namespace korvex { namespace gui { namespace model { namespace _ {

/// The device model: the one object that talks to the adapter. It holds the
/// connection to at most one adapter, every SPI setting, the MOSI bytes of the
/// next transaction and the state of the adapter's queued batch. Accepted changes
/// are published through the notification signals; failures are thrown as
/// data::_::_Exception, running out of memory too ("out of memory"). A request that
/// fails leaves the batch marked for rebuilding, and the connection as the view was
/// told: still open, or closed with its disconnected notification.
class _Model : public _ModelNotifications, public boost::signals2::trackable
{
public:
    using DeviceArray = boost::shared_array<const data::_::_DataKorvexDevInfo>;

    _Model();
    _Model(const _Model&) = delete;
    _Model& operator=(const _Model&) = delete;
    /// Makes no adapter call: an adapter still open stays open.
    virtual ~_Model();

    // Operations bound to the view's requests.
    /// Asks the view to confirm and, on yes, tells it to quit. Leaves the connection alone.
    virtual void quit();
    /// Lists the attached adapters into *out and returns their number.
    int findDevices(DeviceArray* out);
    /// Opens the adapter at port, resets every setting and announces the connection.
    void connect(int port);
    /// Closes the open adapter, if any.
    void disconnect();
    void setSsMask(unsigned char mask);
    void setSpiMode(DataSpiMode mode);
    void setBitorder(KorvexSpiBitorder order);
    void setTargetPower(unsigned char power);
    void setSsPolarity(bool activeHigh);
    void setOutputEnable(bool enable);
    /// Most MISO bytes a transaction keeps; -1 keeps all.
    void setExpectedBytes(int count);
    /// Delay in the current unit, capped to what the adapter can queue.
    void setDelay(int value);
    /// Changes the unit; the delay keeps its number, capped for the new unit.
    void setDelayUnit(DataDelayUnit unit);
    /// Returns the rate now in force, which can differ from the one asked for.
    int setBitrate(int kHz);
    /// Stores the MOSI bytes of the next transaction; needs no connection.
    void setData(const std::string& bytes);
    /// Runs one SPI transaction; *miso receives the MISO bytes. Returns the shift's result.
    int transact(std::string* miso);

    /// The smaller of value and the largest delay of unit; no lower bound.
    static int clampDelay(int value, DataDelayUnit unit);

protected:
    /// Closes the adapter and announces it; does nothing while not connected.
    void closeDevice();
    /// Closes the adapter and throws the status text followed by "; device disconnected.".
    [[noreturn]] void disconnectAndThrow(int status);
    /// Throws "not connected" while no adapter is open.
    void requireConnection() const;
    /// Called from a request's handler: marks the batch for rebuilding, since the
    /// request may have stopped halfway through it, and rethrows the failure, with
    /// std::bad_alloc turned into data::_::_Exception "out of memory".
    [[noreturn]] void rethrowRequestFailure();
    /// Stores and applies output enable at once through a data-less batch.
    int applyOutputEnable(bool enable);
    /// Stores and applies slave-select polarity and releases every line at once.
    int applySsPolarity(bool activeHigh);

    /// Closes an adapter whose connection could not be completed, without notification.
    [[noreturn]] void abandonConnection();
    /// The configure call with the stored mode, bit order and slave-select polarity.
    int configureAdapter();
    /// Queues the whole batch anew: assert, delay, bytes with delays, release. A step
    /// the adapter refuses takes the fail path.
    void rebuildBatch();
    /// Learns the delay the adapter applied and reports it when it changed.
    void reportAppliedDelay(int asked, int applied);

    unsigned char ssMask;            ///< slave-select lines a transaction asserts (bit 0 = SS0)
    DataSpiMode spiMode;             ///< SPI mode 0 to 3
    KorvexSpiBitorder bitorder;      ///< bit order on the wire
    unsigned char targetPower;       ///< value of the adapter's target-power call
    bool ssActiveHigh;               ///< slave-select polarity: true = active high
    bool outputEnable;               ///< the adapter's outputs enabled
    int bitrate;                     ///< bit rate in kHz as the adapter reports it
    int expectedBytes;               ///< most MISO bytes a transaction keeps; -1 = all
    int delay;                       ///< delay value, counted in delayUnit
    DataDelayUnit delayUnit;         ///< unit of delay
    bool queueDirty;                 ///< the queued batch must be rebuilt before the next shift
    int reportedDelay;               ///< delay last published with delayApplied; -1 = none
    DataDelayUnit reportedDelayUnit; ///< unit last published with delayApplied
    std::string data;                ///< MOSI bytes of the next transaction
    int handle;                      ///< handle of the open adapter; 0 = not connected
    int port;                        ///< port of the open adapter; -1 = none
};

}}}}} // namespace vantrel::korvex::gui::model::_
