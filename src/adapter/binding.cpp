#include "adapter/binding.hpp"

#include "adapter/library_loader.hpp"

#include <cstdio>

namespace vantrel { namespace korvex { namespace gui { namespace adapter {

namespace {

constexpr int kResolved = 0;

// Version test: the low half of the word is the library's own version and must be
// newer than 3.05; the high half is the oldest program it serves and must not be
// newer than this program, 3.06.
constexpr std::uint32_t kVersionHalfMask = 0xFFFFu;
constexpr std::uint32_t kNewestRejectedLibraryVersion = 0x0305u;
constexpr std::uint32_t kProgramVersion = 0x0306u;
constexpr const char* kVersionFunctionName = "kx_c_version";

constexpr const char* kTextNoLibrary = "unable to load library";
constexpr const char* kTextNoFunction = "unable to load function";
constexpr const char* kTextIncompatible = "incompatible library";

using VersionFunction = std::uint32_t (*)();

/// The loaded library that passed the version test; null until then.
void* acceptedLibrary = nullptr;

struct Resolution
{
    void* address;
    int status;
};

bool versionAccepted(VersionFunction version)
{
    const std::uint32_t first = version();
    const std::uint32_t second = version();
    const std::uint32_t libraryVersion = first & kVersionHalfMask;
    const std::uint32_t oldestServedProgram = (second >> 16) & kVersionHalfMask;
    return libraryVersion > kNewestRejectedLibraryVersion && oldestServedProgram <= kProgramVersion;
}

Resolution resolveLibraryFunction(const char* name)
{
    if (!acceptedLibrary) {
        void* library = _::loadAdapterLibrary();
        if (!library)
            return {nullptr, KX_BINDING_NO_LIBRARY};
        // A rejected library is only forgotten, never unloaded, so the next call
        // loads and tests it again.
        void* version = _::findLibrarySymbol(library, kVersionFunctionName);
        if (!version || !versionAccepted(reinterpret_cast<VersionFunction>(version)))
            return {nullptr, KX_BINDING_INCOMPATIBLE};
        acceptedLibrary = library;
    }
    void* address = _::findLibrarySymbol(acceptedLibrary, name);
    return {address, address ? kResolved : KX_BINDING_NO_FUNCTION};
}

/// Resolves a wrapper's function on first use; afterwards only the cached test.
/// Returns kResolved when function is set, else the binding's status.
template <typename Function>
int ensureResolved(Function& function, const char* name)
{
    if (function)
        return kResolved;
    const Resolution resolution = resolveLibraryFunction(name);
    function = reinterpret_cast<Function>(resolution.address);
    return resolution.status;
}

} // namespace

// Each wrapper: its cached address, resolved lazily, then the forwarded call; when
// the name cannot be resolved the binding's status stands in for the result.
// The library function has the wrapper's own signature.
#define KX_FORWARD(name, ...)                           \
    static decltype(&name) function = nullptr;          \
    const int status = ensureResolved(function, #name); \
    if (!function)                                      \
        return status;                                  \
    return function(__VA_ARGS__)

int c_kx_find_devices(int maxPorts, std::uint16_t* ports)
{
    KX_FORWARD(c_kx_find_devices, maxPorts, ports);
}

int c_kx_find_devices_ext(int maxPorts, std::uint16_t* ports, int maxIds, std::uint32_t* uniqueIds)
{
    KX_FORWARD(c_kx_find_devices_ext, maxPorts, ports, maxIds, uniqueIds);
}

int c_kx_open(int port)
{
    KX_FORWARD(c_kx_open, port);
}

int c_kx_open_ext(int port, KorvexExtInfo* info)
{
    KX_FORWARD(c_kx_open_ext, port, info);
}

int c_kx_close(int handle)
{
    KX_FORWARD(c_kx_close, handle);
}

int c_kx_port(int handle)
{
    KX_FORWARD(c_kx_port, handle);
}

std::uint32_t c_kx_unique_id(int handle)
{
    // The binding's negative status travels in the unsigned result as its bit pattern.
    static std::uint32_t (*function)(int) = nullptr;
    const int status = ensureResolved(function, "c_kx_unique_id");
    if (!function)
        return static_cast<std::uint32_t>(status);
    return function(handle);
}

const char* c_kx_status_string(int status)
{
    static const char* (*function)(int) = nullptr;
    ensureResolved(function, "c_kx_status_string");
    return function ? function(status) : nullptr;
}

int c_kx_version(int handle, KorvexExtInfo* info)
{
    KX_FORWARD(c_kx_version, handle, info);
}

int c_kx_sleep_ms(int milliseconds)
{
    KX_FORWARD(c_kx_sleep_ms, milliseconds);
}

int c_kx_target_power(int handle, std::uint8_t power)
{
    KX_FORWARD(c_kx_target_power, handle, power);
}

int c_kx_host_ifce_speed(int handle)
{
    KX_FORWARD(c_kx_host_ifce_speed, handle);
}

int c_kx_dev_addr(int handle)
{
    KX_FORWARD(c_kx_dev_addr, handle);
}

int c_kx_spi_bitrate(int handle, int kHz)
{
    KX_FORWARD(c_kx_spi_bitrate, handle, kHz);
}

int c_kx_spi_configure(int handle, int polarity, int phase, int bitorder, std::uint8_t ssPolarity)
{
    KX_FORWARD(c_kx_spi_configure, handle, polarity, phase, bitorder, ssPolarity);
}

int c_kx_spi_queue_clear(int handle)
{
    KX_FORWARD(c_kx_spi_queue_clear, handle);
}

int c_kx_spi_queue_oe(int handle, std::uint8_t enable)
{
    KX_FORWARD(c_kx_spi_queue_oe, handle, enable);
}

int c_kx_spi_queue_delay_cycles(int handle, int cycles)
{
    KX_FORWARD(c_kx_spi_queue_delay_cycles, handle, cycles);
}

int c_kx_spi_queue_delay_ns(int handle, int ns)
{
    KX_FORWARD(c_kx_spi_queue_delay_ns, handle, ns);
}

int c_kx_spi_queue_ss(int handle, std::uint8_t mask)
{
    KX_FORWARD(c_kx_spi_queue_ss, handle, mask);
}

int c_kx_spi_queue_byte(int handle, int count, std::uint8_t value)
{
    KX_FORWARD(c_kx_spi_queue_byte, handle, count, value);
}

int c_kx_spi_queue_array(int handle, int length, const std::uint8_t* bytes)
{
    KX_FORWARD(c_kx_spi_queue_array, handle, length, bytes);
}

int c_kx_spi_batch_length(int handle)
{
    KX_FORWARD(c_kx_spi_batch_length, handle);
}

int c_kx_spi_batch_shift(int handle, int length, std::uint8_t* misoBuffer)
{
    KX_FORWARD(c_kx_spi_batch_shift, handle, length, misoBuffer);
}

int c_kx_spi_async_submit(int handle)
{
    KX_FORWARD(c_kx_spi_async_submit, handle);
}

int c_kx_spi_async_collect(int handle, int length, std::uint8_t* misoBuffer)
{
    KX_FORWARD(c_kx_spi_async_collect, handle, length, misoBuffer);
}

#undef KX_FORWARD

std::string statusText(int status)
{
    if (const char* text = c_kx_status_string(status))
        return text;
    switch (status) {
    case KX_BINDING_NO_LIBRARY:
        return kTextNoLibrary;
    case KX_BINDING_NO_FUNCTION:
        return kTextNoFunction;
    case KX_BINDING_INCOMPATIBLE:
        return kTextIncompatible;
    default: {
        char text[32];
        std::snprintf(text, sizeof text, "error %d\n", status);
        return text;
    }
    }
}

}}}} // namespace vantrel::korvex::gui::adapter
