// The driver functions of the simulated adapter library, with the library's own
// names and C linkage. Every call is recorded as "name(args)=result" for tests.

#include "simulation.hpp"
#include "timing.hpp"

#include <time.h>

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

// Exported functions get C linkage and default visibility, so the library's loader finds them by
// their plain names.
#define KXS_EXPORT extern "C" __attribute__((visibility("default")))

// The fixture libraries for the binding's tests leave out one export each.
#if defined(KXS_WITHOUT_VERSION_FUNCTION)
#define KXS_EXPORT_VERSION_FUNCTION extern "C"
#else
#define KXS_EXPORT_VERSION_FUNCTION KXS_EXPORT
#endif
#if defined(KXS_WITHOUT_HOST_IFCE_SPEED)
// Without the visibility attribute, whether c_kx_host_ifce_speed is exported is left to the
// build's default visibility. The same holds for kx_c_version when its macro is set above.
#define KXS_EXPORT_HOST_IFCE_SPEED extern "C"
#else
#define KXS_EXPORT_HOST_IFCE_SPEED KXS_EXPORT
#endif

using namespace korvex_standin;

namespace {

/// Bytes of the record that c_kx_open_ext and c_kx_version fill: the firmware
/// version at offset 0 and the hardware version at offset 4, the rest zero.
constexpr std::size_t kFirmwareOffset = 0;
constexpr std::size_t kHardwareOffset = 4;

// The format attribute lets the compiler check each call's arguments against its format string.
void recordCall(Simulation& sim, const char* format, ...) __attribute__((format(printf, 2, 3)));

void recordCall(Simulation& sim, const char* format, ...)
{
    if (!sim.recording)
        return;
    // vsnprintf cuts text longer than 255 characters instead of failing.
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // The record is for tests; a call the record has no room for still happened.
    try {
        sim.addRecord(text);
    } catch (const std::bad_alloc&) {
        // recordDropped is the count that kxsim_record_dropped reports.
        ++sim.recordDropped;
    }
}

const char* pointerText(const void* pointer)
{
    // Only whether a pointer is null goes into the record, never its address, so records compare
    // equal between runs.
    return pointer ? "buf" : "null";
}

/// Room for "[", kRecordedBytesLimit bytes as " HH", " ...]" and the terminator.
struct BytesText
{
    char text[1 + 3 * kRecordedBytesLimit + 5 + 1];
};

/// "[A1 B2]", at most kRecordedBytesLimit bytes shown, then " ...". Built without
/// the heap, since recording must not fail where the call itself went through.
BytesText bytesText(const std::uint8_t* bytes, int length)
{
    BytesText out;
    if (!bytes) {
        std::snprintf(out.text, sizeof out.text, "null");
        return out;
    }
    std::size_t used = 0;
    out.text[used++] = '[';
    // A negative length shows no bytes, so -1 gives "[]". With length 2 and bytes A1 B2, the loop
    // writes "A1" and then " B2", giving "[A1 B2]".
    const int shown = std::min(std::max(length, 0), kRecordedBytesLimit);
    for (int i = 0; i < shown; ++i)
        used += static_cast<std::size_t>(
            std::snprintf(out.text + used, sizeof out.text - used, i ? " %02X" : "%02X", bytes[i]));
    // The ellipsis appears only when length exceeds the number of bytes shown.
    std::snprintf(out.text + used, sizeof out.text - used, length > shown ? " ...]" : "]");
    return out;
}

/// Runs a driver function's call inside the C interface's guard, the simulation's
/// set-up on the library's first call included: without memory for it the call
/// gives kStatusOutOfMemory, and the next call sets up again.
template <typename Call>
int driverCall(Call call)
{
    // simulation() is called inside the guard, so its first-call set-up also runs under the guard.
    return withinCInterface([&] { return call(simulation()); });
}

/// Runs body unless a failure armed for function fires now.
template <typename Body>
int guarded(Simulation& sim, const char* function, Body body)
{
    // An armed failure returns its status before body runs, so that call skips the argument checks
    // and changes no state.
    if (std::optional<int> failure = sim.takeFailure(function))
        return *failure;
    return withinCInterface(body);
}

/// The open handle, or the status that says why it cannot be used.
int lookUp(Simulation& sim, int handle, OpenAdapter*& adapter)
{
    // A missing handle gives kStatusBadHandle before the unplugged flag is checked; adapter is set
    // only when the result is kStatusOk.
    const auto found = sim.handles.find(handle);
    if (found == sim.handles.end())
        return kStatusBadHandle;
    if (found->second.unplugged)
        return kStatusDisconnected;
    adapter = &found->second;
    return kStatusOk;
}

/// Runs body on the open handle, or returns the lookup's status.
template <typename Body>
int onHandle(Simulation& sim, const char* function, int handle, Body body)
{
    return guarded(sim, function, [&] {
        OpenAdapter* adapter = nullptr;
        const int status = lookUp(sim, handle, adapter);
        return status == kStatusOk ? body(*adapter) : status;
    });
}

int clampToInt(std::int64_t value)
{
    // Only the upper end is clamped, so 3000000000 cycles answer INT_MAX.
    return static_cast<int>(std::min<std::int64_t>(value, INT_MAX));
}

// kExtInfoBytes are zeroed first. Each version is then copied as the two bytes of a uint16_t in
// host byte order, so on a little-endian host firmware 0x0102 puts bytes 02 01 at offset 0.
void fillExtInfo(const AdapterSpec& spec, void* info)
{
    unsigned char* bytes = static_cast<unsigned char*>(info);
    std::memset(bytes, 0, kExtInfoBytes);
    std::memcpy(bytes + kFirmwareOffset, &spec.firmware, sizeof spec.firmware);
    std::memcpy(bytes + kHardwareOffset, &spec.hardware, sizeof spec.hardware);
}

int search(Simulation& sim, int maxPorts, std::uint16_t* ports, int maxIds, std::uint32_t* ids)
{
    // A null array is allowed only with a maximum of 0, and search then fills nothing of that
    // kind.
    if (maxPorts < 0 || maxIds < 0 || (maxPorts > 0 && !ports) || (maxIds > 0 && !ids))
        return kStatusBadArgument;
    // When refreshConfiguration fails, the call gives kStatusBadConfig and writes nothing to the
    // arrays.
    if (!sim.refreshConfiguration())
        return kStatusBadConfig;
    // With 5 adapters and maxPorts 2, only ports[0] and ports[1] are written, yet the call returns
    // 5.
    const int found = static_cast<int>(sim.adapters.size());
    for (int i = 0; i < found; ++i) {
        const AdapterSpec& spec = sim.adapters[static_cast<std::size_t>(i)];
        if (i < maxPorts) {
            const bool inUse = spec.inUseByOther || sim.isOpen(spec.port);
            // An adapter that is busy elsewhere, or open through a handle here, has kPortInUseBit
            // ORed into its port number.
            ports[i] = static_cast<std::uint16_t>(spec.port | (inUse ? kPortInUseBit : 0));
        }
        if (i < maxIds)
            ids[i] = spec.uniqueId;
    }
    // Like a real search, the count is of all adapters, even beyond the arrays.
    return found;
}

int openAdapter(Simulation& sim, int port, void* info)
{
    // The checks run in this order: no adapter, then a broken adapter (kStatusNoResponse), then
    // busy or already open (kStatusInUse). info is filled only once all of them pass.
    const AdapterSpec* spec = sim.adapterAt(port);
    if (!spec)
        return kStatusNotFound;
    if (spec->openFails)
        return kStatusNoResponse;
    if (spec->inUseByOther || sim.isOpen(port))
        return kStatusInUse;
    if (info)
        fillExtInfo(*spec, info);
    // The handle comes from a counter that is raised on each successful open. sim.handles[handle]
    // creates a default OpenAdapter, and its port is then set.
    const int handle = sim.nextHandle++;
    OpenAdapter& adapter = sim.handles[handle];
    adapter.port = port;
    return handle;
}

} // namespace

KXS_EXPORT_VERSION_FUNCTION std::uint32_t kx_c_version()
{
    // No status fits the word: without memory for the set-up no test can have
    // changed it, so the power-on word stands.
    std::uint32_t word = kDefaultVersionWord;
    // The guard's status is dropped, so word keeps kDefaultVersionWord when the set-up fails.
    driverCall([&](Simulation& sim) {
        word = sim.versionWord;
        recordCall(sim, "kx_c_version()=0x%08X", word);
        return kStatusOk;
    });
    return word;
}

KXS_EXPORT int c_kx_find_devices(int maxPorts, std::uint16_t* ports)
{
    return driverCall([&](Simulation& sim) {
        // The call is recorded with whatever status guarded gave, armed failures included.
        const int result = guarded(sim, "c_kx_find_devices",
                                   [&] { return search(sim, maxPorts, ports, 0, nullptr); });
        recordCall(sim, "c_kx_find_devices(%d,%s)=%d", maxPorts, pointerText(ports), result);
        return result;
    });
}

KXS_EXPORT int c_kx_find_devices_ext(int maxPorts, std::uint16_t* ports, int maxIds, std::uint32_t* ids)
{
    return driverCall([&](Simulation& sim) {
        const int result = guarded(sim, "c_kx_find_devices_ext",
                                   [&] { return search(sim, maxPorts, ports, maxIds, ids); });
        recordCall(sim, "c_kx_find_devices_ext(%d,%s,%d,%s)=%d", maxPorts, pointerText(ports), maxIds,
                   pointerText(ids), result);
        return result;
    });
}

KXS_EXPORT int c_kx_open(int port)
{
    return driverCall([&](Simulation& sim) {
        // Passing null info makes openAdapter skip filling the version record.
        const int result = guarded(sim, "c_kx_open", [&] { return openAdapter(sim, port, nullptr); });
        recordCall(sim, "c_kx_open(%d)=%d", port, result);
        return result;
    });
}

KXS_EXPORT int c_kx_open_ext(int port, void* info)
{
    return driverCall([&](Simulation& sim) {
        const int result = guarded(sim, "c_kx_open_ext", [&] {
            // Here a null info is an argument error, checked before openAdapter, so no handle is
            // taken.
            return info ? openAdapter(sim, port, info) : kStatusBadArgument;
        });
        recordCall(sim, "c_kx_open_ext(%d,%s)=%d", port, pointerText(info), result);
        return result;
    });
}

KXS_EXPORT int c_kx_close(int handle)
{
    return driverCall([&](Simulation& sim) {
        // erase returns the number of entries removed, 0 or 1, and that count selects the status.
        const int result = guarded(sim, "c_kx_close", [&] {
            // An unplugged adapter's handle is still released.
            return sim.handles.erase(handle) ? kStatusOk : kStatusBadHandle;
        });
        recordCall(sim, "c_kx_close(%d)=%d", handle, result);
        return result;
    });
}

KXS_EXPORT int c_kx_port(int handle)
{
    return driverCall([&](Simulation& sim) {
        // An unknown or unplugged handle gives the lookUp status instead of a port.
        const int result = onHandle(sim, "c_kx_port", handle, [](OpenAdapter& a) { return a.port; });
        recordCall(sim, "c_kx_port(%d)=%d", handle, result);
        return result;
    });
}

KXS_EXPORT std::uint32_t c_kx_unique_id(int handle)
{
    // No status fits an unsigned id: an unusable handle, or no memory for the
    // set-up (when no handle can be open), gives 0.
    std::uint32_t result = 0;
    driverCall([&](Simulation& sim) {
        // takeFailure is called directly because guarded would return the status as an int. The
        // armed status is returned as its uint32_t bit pattern, so -1 reads 0xFFFFFFFF.
        if (std::optional<int> failure = sim.takeFailure("c_kx_unique_id")) {
            result = static_cast<std::uint32_t>(*failure);
        } else {
            OpenAdapter* adapter = nullptr;
            // A handle that lookUp refuses leaves result at 0.
            if (lookUp(sim, handle, adapter) == kStatusOk)
                result = sim.adapterAt(adapter->port)->uniqueId;
        }
        recordCall(sim, "c_kx_unique_id(%d)=%u", handle, result);
        return kStatusOk;
    });
    return result;
}

KXS_EXPORT const char* c_kx_status_string(int status)
{
    const char* text = nullptr;
    const int setUp = driverCall([&](Simulation& sim) {
        // An armed failure makes this call return null.
        text = sim.takeFailure("c_kx_status_string") ? nullptr : statusTextOf(&sim, status);
        if (text)
            recordCall(sim, "c_kx_status_string(%d)=\"%s\"", status, text);
        else
            recordCall(sim, "c_kx_status_string(%d)=null", status);
        return kStatusOk;
    });
    // Without memory for the set-up the library's own texts still stand.
    if (setUp != kStatusOk)
        text = statusTextOf(nullptr, status);
    return text;
}

KXS_EXPORT int c_kx_version(int handle, void* info)
{
    return driverCall([&](Simulation& sim) {
        const int result = onHandle(sim, "c_kx_version", handle, [&](OpenAdapter& a) {
            if (!info)
                return kStatusBadArgument;
            // The record is refilled from the adapter list for the handle's port, as c_kx_open_ext
            // does when the adapter is opened.
            fillExtInfo(*sim.adapterAt(a.port), info);
            return kStatusOk;
        });
        recordCall(sim, "c_kx_version(%d,%s)=%d", handle, pointerText(info), result);
        return result;
    });
}

KXS_EXPORT int c_kx_sleep_ms(int milliseconds)
{
    return driverCall([&](Simulation& sim) {
        const int result = guarded(sim, "c_kx_sleep_ms", [&] {
            if (milliseconds < 0)
                return kStatusBadArgument;
            // As an example, 1500 ms becomes 1 s and 500000000 ns. The sleep is real, and the
            // result is the number of milliseconds asked for.
            const timespec pause{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
            nanosleep(&pause, nullptr);
            return milliseconds;
        });
        recordCall(sim, "c_kx_sleep_ms(%d)=%d", milliseconds, result);
        return result;
    });
}

KXS_EXPORT int c_kx_target_power(int handle, std::uint8_t power)
{
    return driverCall([&](Simulation& sim) {
        const int result = onHandle(sim, "c_kx_target_power", handle, [&](OpenAdapter& a) {
            // power is stored as given and echoed back as an int.
            a.targetPower = power;
            return static_cast<int>(power);
        });
        recordCall(sim, "c_kx_target_power(%d,%d)=%d", handle, power, result);
        return result;
    });
}

KXS_EXPORT_HOST_IFCE_SPEED int c_kx_host_ifce_speed(int handle)
{
    return driverCall([&](Simulation& sim) {
        const int result = onHandle(sim, "c_kx_host_ifce_speed", handle,
                                    [&](OpenAdapter& a) { return sim.adapterAt(a.port)->hostSpeed; });
        recordCall(sim, "c_kx_host_ifce_speed(%d)=%d", handle, result);
        return result;
    });
}

KXS_EXPORT int c_kx_dev_addr(int handle)
{
    return driverCall([&](Simulation& sim) {
        const int result = onHandle(sim, "c_kx_dev_addr", handle,
                                    [](OpenAdapter& a) { return kFirstUsbAddress + a.port; });
        recordCall(sim, "c_kx_dev_addr(%d)=%d", handle, result);
        return result;
    });
}

KXS_EXPORT int c_kx_spi_bitrate(int handle, int kHz)
{
    return driverCall([&](Simulation& sim) {
        const int result = onHandle(sim, "c_kx_spi_bitrate", handle, [&](OpenAdapter& a) {
            // The rounded rate is stored even when an override replaces the answer, and
            // c_kx_spi_queue_delay_ns converts delays with it.
            a.bitrateKhz = nearestBitrateKhz(kHz);
            return sim.bitrateAnswer.value_or(a.bitrateKhz);
        });
        recordCall(sim, "c_kx_spi_bitrate(%d,%d)=%d", handle, kHz, result);
        return result;
    });
}

KXS_EXPORT int c_kx_spi_configure(int handle, int polarity, int phase, int bitorder, std::uint8_t ssPolarity)
{
    return driverCall([&](Simulation& sim) {
        const int result = onHandle(sim, "c_kx_spi_configure", handle, [&](OpenAdapter& a) {
            const auto isBit = [](int value) { return value == 0 || value == 1; };
            // All three checks come before any assignment, so a rejected call leaves the previous
            // settings in place.
            if (!isBit(polarity) || !isBit(phase) || !isBit(bitorder))
                return kStatusBadArgument;
            a.polarity = polarity;
            a.phase = phase;
            a.bitorder = bitorder;
            // Bits of ssPolarity beyond the slave-select lines are dropped.
            a.ssPolarity = ssPolarity & kAllSlaveSelects;
            return kStatusOk;
        });
        recordCall(sim, "c_kx_spi_configure(%d,%d,%d,%d,%d)=%d", handle, polarity, phase, bitorder, ssPolarity,
                   result);
        return result;
    });
}

KXS_EXPORT int c_kx_spi_queue_clear(int handle)
{
    return driverCall([&](Simulation& sim) {
        const int result = onHandle(sim, "c_kx_spi_queue_clear", handle, [](OpenAdapter& a) {
            // Clearing the batch leaves the line state as it is, since that state persists between
            // shifts.
            a.batch.clear();
            return kStatusOk;
        });
        recordCall(sim, "c_kx_spi_queue_clear(%d)=%d", handle, result);
        return result;
    });
}

KXS_EXPORT int c_kx_spi_queue_oe(int handle, std::uint8_t enable)
{
    return driverCall([&](Simulation& sim) {
        const int result = onHandle(sim, "c_kx_spi_queue_oe", handle, [&](OpenAdapter& a) {
            a.batch.appendOutputEnable(enable != 0);
            return kStatusOk;
        });
        recordCall(sim, "c_kx_spi_queue_oe(%d,%d)=%d", handle, enable, result);
        return result;
    });
}

KXS_EXPORT int c_kx_spi_queue_delay_cycles(int handle, int cycles)
{
    return driverCall([&](Simulation& sim) {
        const int result = onHandle(sim, "c_kx_spi_queue_delay_cycles", handle, [&](OpenAdapter& a) {
            // The quantised cycle count is what gets queued and, clamped to int, what the call
            // answers unless an override is active.
            const std::int64_t queued = quantiseDelayCycles(cycles);
            a.batch.appendDelayCycles(queued);
            return sim.delayAnswer.value_or(clampToInt(queued));
        });
        recordCall(sim, "c_kx_spi_queue_delay_cycles(%d,%d)=%d", handle, cycles, result);
        return result;
    });
}

KXS_EXPORT int c_kx_spi_queue_delay_ns(int handle, int ns)
{
    return driverCall([&](Simulation& sim) {
        const int result = onHandle(sim, "c_kx_spi_queue_delay_ns", handle, [&](OpenAdapter& a) {
            // The conversion uses the bitrate stored by the last c_kx_spi_bitrate on this handle,
            // so the same ns can give different cycle counts at different rates. The answer
            // converts the queued cycles back to ns, so it reports the delay actually queued.
            const std::int64_t queued = delayNsToCycles(ns, a.bitrateKhz);
            a.batch.appendDelayCycles(queued);
            return sim.delayAnswer.value_or(clampToInt(cyclesToDelayNs(queued, a.bitrateKhz)));
        });
        recordCall(sim, "c_kx_spi_queue_delay_ns(%d,%d)=%d", handle, ns, result);
        return result;
    });
}

KXS_EXPORT int c_kx_spi_queue_ss(int handle, std::uint8_t mask)
{
    return driverCall([&](Simulation& sim) {
        const int result = onHandle(sim, "c_kx_spi_queue_ss", handle, [&](OpenAdapter& a) {
            a.batch.appendSlaveSelect(mask);
            return kStatusOk;
        });
        recordCall(sim, "c_kx_spi_queue_ss(%d,%d)=%d", handle, mask, result);
        return result;
    });
}

KXS_EXPORT int c_kx_spi_queue_byte(int handle, int count, std::uint8_t value)
{
    return driverCall([&](Simulation& sim) {
        const int result = onHandle(sim, "c_kx_spi_queue_byte", handle, [&](OpenAdapter& a) {
            // The limit counts bytes already queued: with kMaxBatchBytes - 10 queued, a count of
            // 11 is refused and nothing is appended. A count of 0 succeeds without adding a step.
            if (count < 0 || a.batch.mosiLength() + static_cast<std::size_t>(count) > kMaxBatchBytes)
                return kStatusBadArgument;
            a.batch.appendRepeatedByte(value, static_cast<std::size_t>(count));
            return kStatusOk;
        });
        recordCall(sim, "c_kx_spi_queue_byte(%d,%d,0x%02X)=%d", handle, count, value, result);
        return result;
    });
}

KXS_EXPORT int c_kx_spi_queue_array(int handle, int length, const std::uint8_t* bytes)
{
    return driverCall([&](Simulation& sim) {
        const int result = onHandle(sim, "c_kx_spi_queue_array", handle, [&](OpenAdapter& a) {
            // bytes may be null only when length is 0.
            if (length < 0 || (length > 0 && !bytes) ||
                a.batch.mosiLength() + static_cast<std::size_t>(length) > kMaxBatchBytes)
                return kStatusBadArgument;
            a.batch.appendBytes(bytes, static_cast<std::size_t>(length));
            return kStatusOk;
        });
        // Checking recording first skips building the bytes text when nothing will be recorded.
        if (sim.recording)
            recordCall(sim, "c_kx_spi_queue_array(%d,%d,%s)=%d", handle, length, bytesText(bytes, length).text,
                       result);
        return result;
    });
}

KXS_EXPORT int c_kx_spi_batch_length(int handle)
{
    return driverCall([&](Simulation& sim) {
        const int result = onHandle(sim, "c_kx_spi_batch_length", handle, [&](OpenAdapter& a) {
            // An override replaces the answer without touching the batch.
            return sim.batchLengthAnswer.value_or(static_cast<int>(a.batch.mosiLength()));
        });
        recordCall(sim, "c_kx_spi_batch_length(%d)=%d", handle, result);
        return result;
    });
}

KXS_EXPORT int c_kx_spi_batch_shift(int handle, int length, std::uint8_t* miso)
{
    return driverCall([&](Simulation& sim) {
        const int result = onHandle(sim, "c_kx_spi_batch_shift", handle, [&](OpenAdapter& a) {
            // A length of 0 with null miso is allowed; it still runs every step and so updates the
            // line state.
            if (length < 0 || (length > 0 && !miso))
                return kStatusBadArgument;
            // run is const on the batch, so the queued steps stay and a later shift runs them
            // again. The result is min(length, queued bytes).
            return static_cast<int>(a.batch.run(a.lines, sim.target, miso, static_cast<std::size_t>(length)));
        });
        recordCall(sim, "c_kx_spi_batch_shift(%d,%d,%s)=%d", handle, length, pointerText(miso), result);
        return result;
    });
}

KXS_EXPORT int c_kx_spi_async_submit(int handle)
{
    return driverCall([&](Simulation& sim) {
        const int result = onHandle(sim, "c_kx_spi_async_submit", handle, [&](OpenAdapter& a) {
            // The whole batch runs at submit time, into a buffer of exactly the queued byte count.
            // A new submit replaces a result that has not yet been collected.
            std::vector<std::uint8_t> miso(a.batch.mosiLength());
            a.batch.run(a.lines, sim.target, miso.data(), miso.size());
            a.submitted = std::move(miso);
            return kStatusOk;
        });
        recordCall(sim, "c_kx_spi_async_submit(%d)=%d", handle, result);
        return result;
    });
}

KXS_EXPORT int c_kx_spi_async_collect(int handle, int length, std::uint8_t* miso)
{
    return driverCall([&](Simulation& sim) {
        const int result = onHandle(sim, "c_kx_spi_async_collect", handle, [&](OpenAdapter& a) {
            // A collect without a pending submit gives kStatusBadArgument.
            if (!a.submitted || length < 0 || (length > 0 && !miso))
                return kStatusBadArgument;
            const std::size_t count = std::min(static_cast<std::size_t>(length), a.submitted->size());
            // Bytes beyond length are lost, because the submitted result is dropped after one
            // collect. With 8 bytes submitted and length 5, 5 bytes are copied and a second
            // collect fails.
            std::copy_n(a.submitted->begin(), count, miso);
            a.submitted.reset();
            return static_cast<int>(count);
        });
        recordCall(sim, "c_kx_spi_async_collect(%d,%d,%s)=%d", handle, length, pointerText(miso), result);
        return result;
    });
}
