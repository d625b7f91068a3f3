#pragma once

#include "data/types.hpp"

#include <cstdint>

// The numbers the model obeys when it talks to the adapter library.
namespace vantrel { namespace korvex { namespace gui { namespace model { namespace _ {

/// Entries of each array handed to a device search; the library fills at most this many.
constexpr int kMaxDevices = 127;
/// Bit of a port word that marks an adapter in use: open in another program, or in this
/// process and not yet closed.
constexpr std::uint16_t kPortInUseBit = 0x8000;
/// Bits of a port word that hold the port number.
constexpr std::uint16_t kPortNumberMask = 0x00FF;
/// The unique id is shown as two groups split at this divisor.
constexpr std::uint32_t kSerialGroupDivisor = 1000000;

/// Slave-select polarity argument of the configure call: all three lines active high.
constexpr std::uint8_t kSsAllLinesActiveHigh = 7;
/// Slave-select polarity argument of the configure call: all lines active low.
constexpr std::uint8_t kSsAllLinesActiveLow = 0;
/// Slave-select mask that releases every line.
constexpr std::uint8_t kSsReleaseAll = 0;

/// Bit rate asked for when a connection is opened, in kHz.
constexpr int kConnectBitrateKhz = 100;

/// The program's cap on a delay in clock cycles, for a field of four digits: the largest
/// four-digit count of whole 8-cycle groups. The adapter library queues longer delays.
constexpr std::int64_t kMaxDelayCycles = 9992;
/// The program's cap on a delay in nanoseconds, for ns, us and ms alike: 2 s, which a
/// four-digit field reaches in ms only (2000 ms). The adapter library queues longer delays.
constexpr std::int64_t kMaxDelayNs = 2000000000;
/// A reported delay is shown with at most four digits before moving to the next unit.
constexpr std::uint32_t kMaxReportedDelayDigits = 9999;
/// Step between two neighbouring delay units when a reported delay is restated. The
/// restating walks the units in their order (cycles, ns, us, ms), so cycles to ns is a
/// step as well, not a conversion; an adapter that rounds up to 8-cycle groups never
/// takes it, since the cycle cap of 9992 is such a group count and has four digits.
constexpr std::uint32_t kDelayUnitStep = 1000;

/// The handle value that means no adapter is open (the library never hands out 0).
constexpr int kNotConnectedHandle = 0;
/// The port value while no adapter is open.
constexpr int kNoPort = -1;

/// "Every byte" for the expected-byte count.
constexpr int kKeepAllBytes = -1;
/// No delay has been reported since the connection was opened.
constexpr int kNoReportedDelay = -1;

/// The factor that turns a delay value of the unit into the adapter's argument.
inline std::int64_t delayMultiplier(DataDelayUnit unit)
{
    switch (unit) {
    case DATA_DELAY_US: return 1000;
    case DATA_DELAY_MS: return 1000000;
    case DATA_DELAY_CYCLES:
    case DATA_DELAY_NS:
    default: return 1;
    }
}

}}}}} // namespace vantrel::korvex::gui::model::_
