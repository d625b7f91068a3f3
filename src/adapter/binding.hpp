#pragma once

#include <cstdint>
#include <string>

// The binding to the adapter driver library, loaded at run time on first use.
// One wrapper per library function, each with the library function's own name.
// Kept in a C++ namespace (never extern "C") so the library's own internal calls
// can never bind to these wrappers.
namespace vantrel { namespace korvex { namespace gui { namespace adapter {

/// The binding's own statuses, returned where the library function's result would be.
enum BindingStatus
{
    KX_BINDING_NO_LIBRARY = -1,  ///< the library cannot be loaded
    KX_BINDING_NO_FUNCTION = -3, ///< the library has no function of that name
    KX_BINDING_INCOMPATIBLE = -4 ///< version function missing or version word rejected
};

/// Layout of the record that c_kx_open_ext fills; only the two version words are read.
struct KorvexExtInfo
{
    std::uint16_t firmwareVersion; ///< byte offset 0
    std::uint16_t reserved0;
    std::uint16_t hardwareVersion; ///< byte offset 4
    std::uint16_t reserved1;
    std::uint32_t reserved[14];
};

int c_kx_find_devices(int maxPorts, std::uint16_t* ports);
int c_kx_find_devices_ext(int maxPorts, std::uint16_t* ports, int maxIds, std::uint32_t* uniqueIds);
int c_kx_open(int port);
int c_kx_open_ext(int port, KorvexExtInfo* info);
int c_kx_close(int handle);
int c_kx_port(int handle);
std::uint32_t c_kx_unique_id(int handle);
const char* c_kx_status_string(int status);
int c_kx_version(int handle, KorvexExtInfo* info);
int c_kx_sleep_ms(int milliseconds);
int c_kx_target_power(int handle, std::uint8_t power);
int c_kx_host_ifce_speed(int handle);
int c_kx_dev_addr(int handle);
int c_kx_spi_bitrate(int handle, int kHz);
int c_kx_spi_configure(int handle, int polarity, int phase, int bitorder, std::uint8_t ssPolarity);
int c_kx_spi_queue_clear(int handle);
int c_kx_spi_queue_oe(int handle, std::uint8_t enable);
int c_kx_spi_queue_delay_cycles(int handle, int cycles);
int c_kx_spi_queue_delay_ns(int handle, int ns);
int c_kx_spi_queue_ss(int handle, std::uint8_t mask);
int c_kx_spi_queue_byte(int handle, int count, std::uint8_t value);
int c_kx_spi_queue_array(int handle, int length, const std::uint8_t* bytes);
int c_kx_spi_batch_length(int handle);
int c_kx_spi_batch_shift(int handle, int length, std::uint8_t* misoBuffer);
int c_kx_spi_async_submit(int handle);
int c_kx_spi_async_collect(int handle, int length, std::uint8_t* misoBuffer);

/// The one place that turns a negative status into text: the library's own text,
/// else the binding's texts for -1, -3 and -4, else "error %d\n".
std::string statusText(int status);

}}}} // namespace vantrel::korvex::gui::adapter
