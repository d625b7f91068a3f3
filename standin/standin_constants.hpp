#pragma once

// Every number and text the simulated adapter is made of, in one place.

#include <cstddef>
#include <cstdint>

namespace korvex_standin {

// ---- Statuses of the simulated library (the binding's own are -1, -3 and -4) ----
constexpr int kStatusOk = 0;
constexpr int kStatusNotFound = -10;      ///< no adapter at that port
constexpr int kStatusInUse = -11;         ///< the adapter is already open (here or elsewhere)
constexpr int kStatusBadHandle = -12;     ///< the handle is not open
constexpr int kStatusBadArgument = -13;   ///< a count, length or pointer makes no sense
constexpr int kStatusBadConfig = -14;     ///< the configuration file is malformed
constexpr int kStatusDisconnected = -15;  ///< the adapter was unplugged while open
constexpr int kStatusNoResponse = -16;    ///< the adapter does not answer on open
constexpr int kStatusCommunication = -17; ///< a transfer to the adapter failed
constexpr int kStatusOutOfMemory = -18;   ///< the library could not get the memory a call needs

struct StatusText
{
    int status;
    const char* text;
};

// kStatusBadConfig has no fixed text: it says what is wrong with the file.
constexpr StatusText kStatusTexts[] = {
    {kStatusOk, "ok"},
    {kStatusNotFound, "adapter not found"},
    {kStatusInUse, "adapter already in use"},
    {kStatusBadHandle, "invalid adapter handle"},
    {kStatusBadArgument, "invalid argument"},
    {kStatusDisconnected, "adapter disconnected"},
    {kStatusNoResponse, "adapter does not respond"},
    {kStatusCommunication, "communication with the adapter failed"},
    {kStatusOutOfMemory, "out of memory"},
};

// ---- Library version: low half the library's version, high half the oldest ----
// ---- program version it serves, each major << 8 | minor.                   ----
constexpr std::uint32_t kDefaultVersionWord = 0x03000306u;

// ---- Adapters ----
constexpr int kMaxPort = 255;                   ///< the port number is the low 8 bits of the port word
constexpr std::uint16_t kPortInUseBit = 0x8000; ///< bit 15 of a port word
constexpr int kHostSpeedFull = 0;               ///< USB full speed
constexpr int kHostSpeedHigh = 1;               ///< USB high speed
constexpr int kFirstHandle = 1;                 ///< handles count up from here, never 0
constexpr int kFirstUsbAddress = 1;             ///< c_kx_dev_addr: the port's address on the bus
constexpr std::size_t kExtInfoBytes = 64;       ///< record filled by c_kx_open_ext and c_kx_version

struct AdapterSpec
{
    int port;
    bool inUseByOther;
    std::uint32_t uniqueId;
    std::uint16_t firmware;
    std::uint16_t hardware;
    int hostSpeed;
    bool openFails;
};

/// The adapters attached when nothing is configured.
constexpr AdapterSpec kDefaultAdapters[] = {
    {0, false, 2237001234u, 0x0306, 0x0200, kHostSpeedHigh, false},
    {1, true, 2237005678u, 0x0306, 0x0200, kHostSpeedHigh, false},
    {2, false, 1000u, 0x0305, 0x0100, kHostSpeedFull, true},
    {3, false, 1000000u, 0x0301, 0x0100, kHostSpeedFull, false},
};

// ---- Bit rates: the SPI clock divides a 2.4 GHz reference by a whole number, ----
// ---- and only divisors that give a whole number of kHz are offered.          ----
constexpr std::int64_t kReferenceKhz = 2400000;
constexpr int kMinBitrateKhz = 8;     ///< divisor 300000
constexpr int kMaxBitrateKhz = 50000; ///< divisor 48
constexpr int kPowerOnBitrateKhz = 1000;

// ---- Delays: queued in whole groups of 8 clock cycles ----
constexpr int kDelayQuantumCycles = 8;
constexpr std::int64_t kNsPerMs = 1000000; ///< ns per kHz period: 1e6 / kHz

// ---- SPI target ----
constexpr std::uint8_t kIdleMiso = 0xFF; ///< MISO floats high with no target selected
constexpr std::uint8_t kAllSlaveSelects = 0x07;
constexpr std::size_t kMaxBatchBytes = std::size_t(64) << 20; ///< MOSI bytes one batch holds

// ---- Configuration ----
constexpr const char* kConfigEnvironmentVariable = "KORVEX_STANDIN_CONFIG";
constexpr std::size_t kMaxConfigFileBytes = std::size_t(1) << 20; ///< 1 MiB, far more than any table needs
constexpr std::size_t kMaxQuotedWordBytes = 40;                   ///< bytes of a word that an error text shows

// ---- Call record ----
constexpr int kRecordLimit = 200000;    ///< entries kept after a clear
constexpr int kRecordedBytesLimit = 16; ///< array bytes shown in a record entry

} // namespace korvex_standin
