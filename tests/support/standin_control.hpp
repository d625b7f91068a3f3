#pragma once

// Test access to the stand-in adapter library's simulation controls.
//
// The controls act on the very library instance the binding uses: the first call
// loads libkorvex.so through the binding's own loader (the test executable's
// directory first, then the system search path), and the dynamic loader hands out
// one instance per file, so the binding and these controls share all state.
//
// Finding the library: every test executable lives in <build>/tests, and
// <build>/tests/libkorvex.so is a link to <build>/bin/libkorvex.so, so a test finds
// the stand-in beside itself exactly as the program does. Link the test with
// `korvex_standin_control` (defined in tests/adapter/CMakeLists.txt); it carries the
// build dependency on the stand-in. Binding tests that need another library (or
// none) run from their own directories.
//
// Call record: one text per library call, oldest first, "name(args)=result":
//   - arguments and results in decimal, no blanks: "c_kx_open(0)=1",
//     "c_kx_spi_configure(1,0,0,0,0)=0", "c_kx_spi_queue_ss(1,1)=0"
//   - pointers as "null" or "buf": "c_kx_find_devices_ext(127,buf,127,buf)=4",
//     "c_kx_open_ext(0,buf)=1", "c_kx_spi_batch_shift(1,0,null)=0"
//   - the byte of queue_byte in hex: "c_kx_spi_queue_byte(1,1,0xA1)=0"
//   - queue_array's bytes in brackets, upper-case hex, at most 16 shown:
//     "c_kx_spi_queue_array(1,2,[A1 B2])=0", "c_kx_spi_queue_array(1,0,[])=0",
//     "c_kx_spi_queue_array(1,20,[00 01 ... 0F ...])=0" (16 bytes then " ...")
//   - the version word in hex: "kx_c_version()=0x03000306"
//   - status texts quoted, or null: "c_kx_status_string(-10)=\"adapter not found\"",
//     "c_kx_status_string(-2)=null"
//   - c_kx_unique_id's result unsigned: "c_kx_unique_id(1)=2237001234"
// Every queue call returns 0 on success; the delay calls return what was queued.
//
// Default adapters (after reset, with no configuration file named by
// KORVEX_STANDIN_CONFIG): port 0 free (id 2237001234, firmware 0x0306, hardware
// 0x0200, high speed 1); port 1 in use by another program (bit 15); port 2 whose
// open fails (id 1000, 0x0305/0x0100, speed 0); port 3 free (id 1000000,
// 0x0301/0x0100, speed 0). The stand-in's statuses are in standin_constants.hpp.

#include "../../standin/standin_constants.hpp"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace standin {

using korvex_standin::kStatusBadArgument;
using korvex_standin::kStatusBadConfig;
using korvex_standin::kStatusBadHandle;
using korvex_standin::kStatusCommunication;
using korvex_standin::kStatusDisconnected;
using korvex_standin::kStatusInUse;
using korvex_standin::kStatusNoResponse;
using korvex_standin::kStatusNotFound;
using korvex_standin::kStatusOutOfMemory;

/// One simulated adapter.
struct Adapter
{
    int port = 0;
    bool inUseByOther = false; ///< sets bit 15 of its port word in a search
    std::uint32_t uniqueId = 0;
    std::uint16_t firmware = 0x0306;
    std::uint16_t hardware = 0x0200;
    int hostSpeed = 1;         ///< what c_kx_host_ifce_speed answers
    bool openExtFails = false; ///< c_kx_open_ext (and c_kx_open) fail for it
};

/// True when the stand-in could be loaded; every other call requires it and fails
/// the running test when it is missing.
bool available();

/// Power-on state: all handles closed, default (or configured) adapters, loopback
/// target, default version word, no failures, no overrides, empty record, handles
/// counted from 1.
void reset();

/// The word kx_c_version returns.
void setVersion(std::uint32_t word);

/// Replaces the adapter table (closes every open handle).
void setAdapters(const std::vector<Adapter>& adapters);

/// Unplugs the adapter at port: gone from searches, its open handles fail with
/// kStatusDisconnected (closing still releases them).
void unplug(int port);

/// MISO echoes MOSI while a slave-select line is asserted and outputs are on
/// (0xFF otherwise). This is the default.
void setTargetLoopback();
/// MISO is the complement of MOSI (same conditions).
void setTargetInvert();
/// MISO repeats these bytes from the start of each shift (same conditions).
void setTargetPattern(const std::string& bytes);

/// The nth call from now (1 = the next) of function returns status and does
/// nothing else. c_kx_status_string fails by returning null.
void failCall(const std::string& function, int nth, int status);

/// Fixed answers; std::nullopt returns to the simulated answer.
void overrideBitrate(std::optional<int> answer);
void overrideDelay(std::optional<int> answer);
void overrideBatchLength(std::optional<int> answer);

/// Every call since the last reset or clear, oldest first.
std::vector<std::string> calls();
/// The same without the calls of the named functions, for example
/// callsExcept({"kx_c_version", "c_kx_status_string"}).
std::vector<std::string> callsExcept(std::initializer_list<const char*> names);
void clearCalls();
/// Recording on or off (benchmarks).
void setRecording(bool enabled);

/// Handles currently open.
int openHandles();

} // namespace standin
