#include "model/model.hpp"

#include "adapter/binding.hpp"
#include "model/model_limits.hpp"

#include <climits>

namespace vantrel { namespace korvex { namespace gui { namespace model { namespace _ {

namespace adapter = ::vantrel::korvex::gui::adapter;

namespace {
/// Queues one delay step in the unit the adapter counts it in; returns what was queued.
int queueDelay(int handle, DataDelayUnit unit, int amount)
{
    if (unit == DATA_DELAY_CYCLES)
        return adapter::c_kx_spi_queue_delay_cycles(handle, amount);
    return adapter::c_kx_spi_queue_delay_ns(handle, amount);
}

/// The adapter's delay argument: clock cycles, or nanoseconds for every other unit.
/// The capped delay always fits; only a negative delay could leave the int range.
int delayAmount(int value, DataDelayUnit unit)
{
    std::int64_t amount = static_cast<std::int64_t>(value) * delayMultiplier(unit);
    if (amount < INT_MIN)
        amount = INT_MIN;
    if (amount > INT_MAX)
        amount = INT_MAX;
    return static_cast<int>(amount);
}
}

int _Model::transact(std::string* miso)
try {
    requireConnection();
    if (queueDirty)
        adapter::c_kx_spi_queue_clear(handle);
    // Every transaction configures the adapter, so a changed bit order takes effect here.
    int status = configureAdapter();
    if (status < 0)
        disconnectAndThrow(status);
    if (queueDirty)
        rebuildBatch();

    int length = adapter::c_kx_spi_batch_length(handle);
    if (length < 0)
        disconnectAndThrow(length);
    if (expectedBytes >= 0 && expectedBytes < length)
        length = expectedBytes;

    // Zero-filled, so bytes the shift leaves unwritten are never stale memory. The
    // bytes are received straight into the string that the caller gets.
    std::string received(static_cast<std::size_t>(length), '\0');
    std::uint8_t* buffer = length > 0 ? reinterpret_cast<std::uint8_t*>(&received[0]) : nullptr;
    int shifted = adapter::c_kx_spi_batch_shift(handle, length, buffer);
    if (shifted < 0)
        disconnectAndThrow(shifted);

    if (!miso) {
        dataReceived(received);
        return shifted;
    }
    miso->swap(received);
    dataReceived(*miso);
    return shifted;
} catch (...) {
    rethrowRequestFailure();
}

void _Model::rebuildBatch()
{
    // A step the adapter refused leaves a batch that is not the transaction asked for:
    // it fails like a refused shift, before the delay report can learn from it.
    const auto queued = [this](int status) {
        if (status < 0)
            disconnectAndThrow(status);
        return status;
    };
    queued(adapter::c_kx_spi_queue_ss(handle, ssMask));
    const int amount = delayAmount(delay, delayUnit);
    // The unit of this batch: the delay report may change delayUnit for the next one.
    const DataDelayUnit unit = delayUnit;
    int applied = queued(queueDelay(handle, unit, amount));
    reportAppliedDelay(amount, applied);

    const std::uint8_t* bytes = reinterpret_cast<const std::uint8_t*>(data.data());
    if (amount == 0) {
        queued(adapter::c_kx_spi_queue_array(handle, static_cast<int>(data.size()), bytes));
    } else {
        for (std::size_t i = 0; i < data.size(); ++i) {
            queued(adapter::c_kx_spi_queue_byte(handle, 1, bytes[i]));
            queued(queueDelay(handle, unit, amount));
        }
    }
    queued(adapter::c_kx_spi_queue_ss(handle, kSsReleaseAll));
    queueDirty = false;
}

void _Model::reportAppliedDelay(int asked, int applied)
{
    bool changed = reportedDelay != delay || reportedDelayUnit != delayUnit;
    // A negative answer is an error, not an amount: nothing is learnt from it.
    if (applied != asked && applied >= 0) {
        std::uint32_t value = static_cast<std::uint32_t>(applied) / static_cast<std::uint32_t>(delayMultiplier(delayUnit));
        int unit = delayUnit;
        while (value > kMaxReportedDelayDigits && unit < DATA_DELAY_MS) {
            value /= kDelayUnitStep;
            ++unit;
        }
        // The learnt delay must stay a delay the model could have been given.
        const DataDelayUnit newUnit = static_cast<DataDelayUnit>(unit);
        const int newDelay = clampDelay(static_cast<int>(value), newUnit);
        if (newDelay != delay || newUnit != delayUnit) {
            delay = newDelay;
            delayUnit = newUnit;
            changed = true;
        }
    }
    if (changed) {
        reportedDelay = delay;
        reportedDelayUnit = delayUnit;
        delayApplied(delay, delayUnit);
    }
}

}}}}} // namespace vantrel::korvex::gui::model::_
