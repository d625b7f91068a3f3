#include "model/model.hpp"

#include "adapter/binding.hpp"
#include "data/exception.hpp"
#include "model/model_limits.hpp"

#include <cstdio>

namespace vantrel { namespace korvex { namespace gui { namespace model { namespace _ {

namespace adapter = ::vantrel::korvex::gui::adapter;

namespace {
const char* const kConnectFailedText = "error while connecting";

/// "VT%04d-%06d" of the two groups of the unique id.
std::string formatSerial(std::uint32_t uniqueId)
{
    char text[32];
    std::snprintf(text, sizeof text, "VT%04d-%06d",
                  static_cast<int>(uniqueId / kSerialGroupDivisor),
                  static_cast<int>(uniqueId % kSerialGroupDivisor));
    return text;
}
}

int _Model::findDevices(DeviceArray* out)
try {
    std::uint16_t ports[kMaxDevices] = {};
    std::uint32_t ids[kMaxDevices] = {};
    int count = adapter::c_kx_find_devices_ext(kMaxDevices, ports, kMaxDevices, ids);
    if (count < 0)
        throw data::_::_Exception(adapter::statusText(count));
    // Only kMaxDevices entries exist, whatever number the library reports.
    if (count > kMaxDevices)
        count = kMaxDevices;

    data::_::_DataKorvexDevInfo* records = new data::_::_DataKorvexDevInfo[count]();
    DeviceArray owned(records);
    for (int i = 0; i < count; ++i) {
        data::_::_DataKorvexDevInfo& record = records[i];
        record.port = static_cast<std::uint8_t>(ports[i] & kPortNumberMask);
        record.serialNumber = formatSerial(ids[i]);
        record.inUse = true;
        if (ports[i] & kPortInUseBit)
            continue;
        adapter::KorvexExtInfo info = {};
        int probe = adapter::c_kx_open_ext(record.port, &info);
        if (probe > 0) {
            record.inUse = false;
            record.firmwareVersion = info.firmwareVersion;
            record.hardwareVersion = info.hardwareVersion;
            adapter::c_kx_close(probe);
        }
    }
    if (out)
        *out = owned;
    return count;
} catch (...) {
    rethrowRequestFailure();
}

void _Model::connect(int newPort)
try {
    if (handle != kNotConnectedHandle)
        disconnect();

    int opened = adapter::c_kx_open(newPort);
    if (opened < 0)
        throw data::_::_Exception(adapter::statusText(opened));
    // A handle is never 0; a library that answers 0 has opened nothing usable.
    if (opened == kNotConnectedHandle)
        throw data::_::_Exception(kConnectFailedText);

    handle = opened;
    port = newPort;
    ssMask = 1;
    targetPower = 0;
    expectedBytes = kKeepAllBytes;
    spiMode = DATA_SPI_MODE0;
    bitorder = KORVEX_SPI_MSB_FIRST;
    delay = 0;
    delayUnit = DATA_DELAY_NS;

    int speed = adapter::c_kx_host_ifce_speed(handle);
    if (speed < 0)
        abandonConnection();
    if (applySsPolarity(false) < 0)
        abandonConnection();
    int rate = adapter::c_kx_spi_bitrate(handle, kConnectBitrateKhz);
    if (rate < 0)
        abandonConnection();
    bitrate = rate;
    if (adapter::c_kx_target_power(handle, targetPower) < 0)
        abandonConnection();
    // An adapter whose outputs cannot be switched on is no working connection.
    if (applyOutputEnable(true) < 0)
        abandonConnection();
    queueDirty = true;
    reportedDelay = kNoReportedDelay;

    announceSettings(ssMask, targetPower, expectedBytes, spiMode, bitorder, ssActiveHigh, bitrate,
                     outputEnable, delay, delayUnit);

    std::string serial = formatSerial(adapter::c_kx_unique_id(handle));
    connected(port, serial, speed);
} catch (...) {
    // Only a failure beside the adapter calls (running out of memory, say) gets here
    // with the adapter still open: it is closed with its notification, so model and
    // view agree that no connection stands. A view that fails to take that notice in
    // too has still been told; the first failure is the one reported.
    try {
        closeDevice();
    } catch (...) {
    }
    rethrowRequestFailure();
}

// The view has heard nothing of this connection yet, so it is closed silently:
// afterwards the model is plainly not connected, as the view believes.
void _Model::abandonConnection()
{
    adapter::c_kx_close(handle);
    handle = kNotConnectedHandle;
    port = kNoPort;
    throw data::_::_Exception(kConnectFailedText);
}

}}}}} // namespace vantrel::korvex::gui::model::_
