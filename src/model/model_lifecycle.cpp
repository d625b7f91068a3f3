#include "model/model.hpp"

#include "adapter/binding.hpp"
#include "data/exception.hpp"
#include "model/model_limits.hpp"

#include <new>

namespace vantrel { namespace korvex { namespace gui { namespace model { namespace _ {

namespace adapter = ::vantrel::korvex::gui::adapter;

namespace {
const char* const kNotConnectedText = "not connected";
const char* const kDisconnectedSuffix = "; device disconnected.";
}

// The settings get the values a fresh connection gives them, so nothing in the
// object is ever undefined; connect() sets them again anyway.
_Model::_Model()
    : ssMask(1),
      spiMode(DATA_SPI_MODE0),
      bitorder(KORVEX_SPI_MSB_FIRST),
      targetPower(0),
      ssActiveHigh(false),
      outputEnable(true),
      bitrate(0),
      expectedBytes(kKeepAllBytes),
      delay(0),
      delayUnit(DATA_DELAY_NS),
      queueDirty(true),
      reportedDelay(kNoReportedDelay),
      reportedDelayUnit(DATA_DELAY_NS),
      data(),
      handle(kNotConnectedHandle),
      port(kNoPort)
{
}

_Model::~_Model() = default;

void _Model::quit()
try {
    if (confirmQuit())
        quitConfirmed();
} catch (...) {
    rethrowRequestFailure();
}

void _Model::disconnect()
try {
    closeDevice();
} catch (...) {
    rethrowRequestFailure();
}

void _Model::closeDevice()
{
    if (handle == kNotConnectedHandle)
        return;
    adapter::c_kx_close(handle);
    handle = kNotConnectedHandle;
    // The view hears of it while port still names the closed adapter.
    disconnected(port);
    port = kNoPort;
}

void _Model::disconnectAndThrow(int status)
{
    closeDevice();
    throw data::_::_Exception(adapter::statusText(status) + kDisconnectedSuffix);
}

void _Model::requireConnection() const
{
    if (handle == kNotConnectedHandle)
        throw data::_::_Exception(kNotConnectedText);
}

void _Model::rethrowRequestFailure()
{
    queueDirty = true;
    try {
        throw;
    } catch (const std::bad_alloc&) {
        throw data::_::_Exception(data::kOutOfMemoryText);
    }
}

}}}}} // namespace vantrel::korvex::gui::model::_
