#include "model/model.hpp"

#include "adapter/binding.hpp"
#include "model/model_limits.hpp"

namespace vantrel { namespace korvex { namespace gui { namespace model { namespace _ {

namespace adapter = ::vantrel::korvex::gui::adapter;

// Every setter but setData: refuse while not connected, and ignore a value that
// is already stored (no adapter call, no notification, the batch left as it is).

void _Model::setSsMask(unsigned char mask)
try {
    requireConnection();
    if (mask == ssMask)
        return;
    ssMask = mask;
    ssMaskChanged(ssMask);
    queueDirty = true;
} catch (...) {
    rethrowRequestFailure();
}

void _Model::setSpiMode(DataSpiMode mode)
try {
    requireConnection();
    if (mode == spiMode)
        return;
    spiMode = mode;
    int status = configureAdapter();
    if (status < 0)
        disconnectAndThrow(status);
    spiModeChanged(spiMode);
} catch (...) {
    rethrowRequestFailure();
}

// The adapter learns the order when the next transaction configures it.
void _Model::setBitorder(KorvexSpiBitorder order)
try {
    requireConnection();
    if (order == bitorder)
        return;
    bitorder = order;
    bitorderChanged(bitorder);
} catch (...) {
    rethrowRequestFailure();
}

void _Model::setTargetPower(unsigned char power)
try {
    requireConnection();
    if (power == targetPower)
        return;
    targetPower = power;
    int status = adapter::c_kx_target_power(handle, targetPower);
    if (status < 0)
        disconnectAndThrow(status);
    targetPowerChanged(targetPower);
} catch (...) {
    rethrowRequestFailure();
}

void _Model::setSsPolarity(bool activeHigh)
try {
    requireConnection();
    if (activeHigh == ssActiveHigh)
        return;
    int status = applySsPolarity(activeHigh);
    if (status < 0)
        disconnectAndThrow(status);
    ssPolarityChanged(ssActiveHigh);
    queueDirty = true;
} catch (...) {
    rethrowRequestFailure();
}

void _Model::setOutputEnable(bool enable)
try {
    requireConnection();
    if (enable == outputEnable)
        return;
    int status = applyOutputEnable(enable);
    if (status < 0)
        disconnectAndThrow(status);
    outputEnableChanged(outputEnable);
    queueDirty = true;
} catch (...) {
    rethrowRequestFailure();
}

// Only clips what a transaction collects; the queued batch stays as it is.
void _Model::setExpectedBytes(int count)
try {
    requireConnection();
    if (count == expectedBytes)
        return;
    expectedBytes = count;
    expectedBytesChanged(expectedBytes);
} catch (...) {
    rethrowRequestFailure();
}

// Compared with the stored, already capped value: asking again for a value past
// the cap caps and reports it again.
void _Model::setDelay(int value)
try {
    requireConnection();
    if (value == delay)
        return;
    delay = clampDelay(value, delayUnit);
    delayChanged(delay);
    queueDirty = true;
} catch (...) {
    rethrowRequestFailure();
}

// The number stays and is only capped for the new unit, not converted.
void _Model::setDelayUnit(DataDelayUnit unit)
try {
    requireConnection();
    if (unit == delayUnit)
        return;
    delayUnit = unit;
    delay = clampDelay(delay, delayUnit);
    delayUnitChanged(delayUnit);
    delayChanged(delay);
    queueDirty = true;
} catch (...) {
    rethrowRequestFailure();
}

int _Model::setBitrate(int kHz)
try {
    requireConnection();
    if (kHz == bitrate)
        return bitrate;
    int rate = adapter::c_kx_spi_bitrate(handle, kHz);
    if (rate < 0)
        disconnectAndThrow(rate);
    bitrate = rate;
    bitrateChanged(bitrate);
    return bitrate;
} catch (...) {
    rethrowRequestFailure();
}

void _Model::setData(const std::string& bytes)
try {
    data = bytes;
    dataChanged(data);
    queueDirty = true;
} catch (...) {
    rethrowRequestFailure();
}

int _Model::applyOutputEnable(bool enable)
{
    outputEnable = enable;
    adapter::c_kx_spi_queue_clear(handle);
    queueDirty = true;
    adapter::c_kx_spi_queue_oe(handle, outputEnable ? 1 : 0);
    // The batch holding only the output-enable step runs at once.
    return adapter::c_kx_spi_batch_shift(handle, 0, nullptr);
}

int _Model::applySsPolarity(bool activeHigh)
{
    ssActiveHigh = activeHigh;
    int status = configureAdapter();
    if (status < 0)
        return status;
    adapter::c_kx_spi_queue_clear(handle);
    queueDirty = true;
    // Drives the lines to their released level under the new polarity.
    adapter::c_kx_spi_queue_ss(handle, kSsReleaseAll);
    return adapter::c_kx_spi_batch_shift(handle, 0, nullptr);
}

int _Model::configureAdapter()
{
    int polarity = static_cast<int>(spiMode) >> 1;
    int phase = static_cast<int>(spiMode) & 1;
    return adapter::c_kx_spi_configure(handle, polarity, phase, bitorder,
                                       ssActiveHigh ? kSsAllLinesActiveHigh : kSsAllLinesActiveLow);
}

int _Model::clampDelay(int value, DataDelayUnit unit)
{
    const std::int64_t multiplier = delayMultiplier(unit);
    std::int64_t total = static_cast<std::int64_t>(value) * multiplier;
    const std::int64_t cap = unit == DATA_DELAY_CYCLES ? kMaxDelayCycles : kMaxDelayNs;
    if (total > cap)
        total = cap;
    return static_cast<int>(total / multiplier);
}

}}}}} // namespace vantrel::korvex::gui::model::_
