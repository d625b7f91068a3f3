#pragma once

// Test controls of the stand-in adapter library. They carry their own prefix so
// they can never be mistaken for the driver API, and the program never calls them.
// Tests reach them through tests/support/standin_control.hpp.

#include <stdint.h>

#if defined(KXSIM_BUILDING_LIBRARY)
#define KXSIM_API __attribute__((visibility("default")))
#else
#define KXSIM_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/// Back to the power-on state: every handle closed, the adapter table taken from
/// the configuration file (or the default set), loopback target, default version
/// word, no armed failures, no overrides, empty call record, handles counted from 1.
KXSIM_API void kxsim_reset(void);

/// The word that kx_c_version returns from now on.
KXSIM_API void kxsim_set_version(uint32_t word);

/// Empties the adapter table (closing every open handle); the configuration file
/// is no longer consulted until the next reset.
KXSIM_API void kxsim_clear_adapters(void);

/// Adds one simulated adapter. inUseByOther sets bit 15 of its port word;
/// openExtFails makes c_kx_open_ext and c_kx_open fail for it.
/// Returns 0, or a negative status for a port outside 0..255 or already present.
KXSIM_API int kxsim_add_adapter(int port, int inUseByOther, uint32_t uniqueId,
                                int firmware, int hardware, int hostSpeed, int openExtFails);

/// The adapter at port is unplugged: it vanishes from searches and every call on a
/// handle opened to it fails with the "adapter disconnected" status (closing it
/// still releases the handle). Returns 0, or a negative status for an unknown port.
KXSIM_API int kxsim_unplug_adapter(int port);

/// The SPI target: MISO echoes MOSI (the default).
KXSIM_API void kxsim_set_target_loopback(void);
/// The SPI target: MISO is the bitwise complement of MOSI.
KXSIM_API void kxsim_set_target_invert(void);
/// The SPI target: MISO repeats the given bytes, from the first byte of each shift
/// (length 0 or a null pointer returns to loopback).
KXSIM_API void kxsim_set_target_pattern(const uint8_t* bytes, int length);

/// The nth call from now (1 = the next) of the named c_kx_* function returns status
/// and does nothing else. Several failures can be armed at once. Returns 0, or a
/// negative status for an unknown name or nth < 1. c_kx_status_string "fails" by
/// returning null.
KXSIM_API int kxsim_fail_call(const char* function, int nth, int status);

/// While active is non-zero, c_kx_spi_bitrate answers `answer` (the rate in force
/// becomes the nearest makeable rate to the request as usual).
KXSIM_API void kxsim_override_bitrate(int active, int answer);
/// While active is non-zero, both delay calls answer `answer` (the batch still gets
/// the quantised delay).
KXSIM_API void kxsim_override_delay(int active, int answer);
/// While active is non-zero, c_kx_spi_batch_length answers `answer`.
KXSIM_API void kxsim_override_batch_length(int active, int answer);

/// The call record: one text per call, oldest first, "name(args)=result".
KXSIM_API int kxsim_record_size(void);
/// Entry index of the record, or null when out of range. Valid until the next call.
KXSIM_API const char* kxsim_record_entry(int index);
/// Calls not kept because the record was full.
KXSIM_API int kxsim_record_dropped(void);
KXSIM_API void kxsim_clear_record(void);
/// Recording on (the default) or off; benchmarks turn it off.
KXSIM_API void kxsim_set_recording(int enabled);

/// Handles currently open.
KXSIM_API int kxsim_open_handle_count(void);

#ifdef __cplusplus
}
#endif
