/*
 * Holds the one simulated adapter state per process and its bookkeeping. reset restores the
 * power-on fields, then calls refreshConfiguration, which fills the adapter table and the target
 * from the file named by an environment variable, or from the built-in defaults, unless tests have
 * replaced them. Each refresh ends with markVanishedHandles so handles to ports that left the
 * table count as unplugged. takeFailure counts down armed failures per call, addRecord appends to
 * a capped call record, statusTextOf maps statuses to texts, and simulation() builds the instance
 * on first use.
 */
#include "simulation.hpp"

#include "config_file.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>

namespace korvex_standin {

namespace {

// isDriverFunction compares against these with strcmp, so a name must match exactly, prefix
// included.
constexpr const char* kDriverFunctions[] = {
    "c_kx_find_devices",
    "c_kx_find_devices_ext",
    "c_kx_open",
    "c_kx_open_ext",
    "c_kx_close",
    "c_kx_port",
    "c_kx_unique_id",
    "c_kx_status_string",
    "c_kx_version",
    "c_kx_sleep_ms",
    "c_kx_target_power",
    "c_kx_host_ifce_speed",
    "c_kx_dev_addr",
    "c_kx_spi_bitrate",
    "c_kx_spi_configure",
    "c_kx_spi_queue_clear",
    "c_kx_spi_queue_oe",
    "c_kx_spi_queue_delay_cycles",
    "c_kx_spi_queue_delay_ns",
    "c_kx_spi_queue_ss",
    "c_kx_spi_queue_byte",
    "c_kx_spi_queue_array",
    "c_kx_spi_batch_length",
    "c_kx_spi_batch_shift",
    "c_kx_spi_async_submit",
    "c_kx_spi_async_collect",
};

// Used by statusTextOf when configError is empty or there is no simulation to ask.
constexpr const char* kBadConfigFallback = "malformed configuration file";
constexpr const char* kConfigOutOfMemory = "configuration file cannot be read: out of memory";

/// Reads the file; running out of memory refuses it rather than let the exception
/// leave the library through a C function.
ConfigResult readConfigurationSafely(const char* path)
{
    ConfigResult result;
    // Catching std::exception covers a std::bad_alloc thrown while reading or parsing the file.
    try {
        result = readConfigFile(path);
    } catch (const std::exception&) {
        // Assigning the text can itself allocate; if that throws as well, error stays empty.
        try {
            result.error = kConfigOutOfMemory;
        } catch (const std::exception&) {
            // An empty text: the status text falls back to kBadConfigFallback.
        }
    }
    return result;
}

} // namespace

void Simulation::reset()
{
    // The two flags must be cleared before refreshConfiguration runs; while either is still set,
    // the refresh would keep the test's adapters or target instead of the file's.
    versionWord = kDefaultVersionWord;
    adaptersSetByTest = false;
    targetSetByTest = false;
    target = TargetResponse();
    // Dropping every entry closes all handles; with nextHandle back at kFirstHandle, the first
    // open after a reset gets handle 1 again.
    handles.clear();
    nextHandle = kFirstHandle;
    failures.clear();
    bitrateAnswer.reset();
    delayAnswer.reset();
    batchLengthAnswer.reset();
    record.clear();
    recordDropped = 0;
    recording = true;
    refreshConfiguration();
}

bool Simulation::refreshConfiguration()
{
    // When tests own both the table and the target, the file could change nothing, so it is not
    // read and no handle is re-marked.
    if (adaptersSetByTest && targetSetByTest)
        return true;
    const char* path = std::getenv(kConfigEnvironmentVariable);
    // An unset or empty variable means the built-in table, and any earlier file error is
    // forgotten.
    if (!path || !*path) {
        configError.clear();
        if (!adaptersSetByTest)
            adapters.assign(std::begin(kDefaultAdapters), std::end(kDefaultAdapters));
        markVanishedHandles();
        return true;
    }
    ConfigResult result = readConfigurationSafely(path);
    // Moved, not copied: nothing here may allocate (and throw) any more.
    if (!result.ok) {
        configError = std::move(result.error);
        if (!adaptersSetByTest)
            adapters.clear();
        markVanishedHandles();
        // The table is left empty unless a test set it, so every handle still open becomes
        // unplugged.
        return false;
    }
    configError.clear();
    if (!adaptersSetByTest)
        adapters = std::move(result.configuration.adapters);
    // The target changes only when the file describes one; otherwise the current target stays.
    if (!targetSetByTest && result.configuration.target)
        target = std::move(*result.configuration.target);
    markVanishedHandles();
    return true;
}

const AdapterSpec* Simulation::adapterAt(int port) const
{
    for (const AdapterSpec& adapter : adapters) {
        if (adapter.port == port)
            return &adapter;
    }
    return nullptr;
}

bool Simulation::isOpen(int port) const
{
    return std::any_of(handles.begin(), handles.end(), [port](const auto& entry) {
        return entry.second.port == port && !entry.second.unplugged;
    });
}

void Simulation::markVanishedHandles()
{
    for (auto& entry : handles) {
        if (!adapterAt(entry.second.port))
            entry.second.unplugged = true;
    }
}

std::optional<int> Simulation::takeFailure(const char* function)
{
    std::optional<int> fired;
    for (auto it = failures.begin(); it != failures.end();) {
        // Every armed entry for this name is counted down, not just the first. Entries reaching
        // zero are removed, and when several fire on one call the earliest armed supplies the
        // status. Example: arming nth 2 then nth 1 for c_kx_open makes the next call fail with the
        // second status and the call after it with the first.
        if (it->function == function && --it->callsLeft == 0) {
            if (!fired)
                fired = it->status;
            it = failures.erase(it);
        } else {
            ++it;
        }
    }
    return fired;
}

void Simulation::addRecord(std::string entry)
{
    // Full means later calls are only counted; nothing is evicted, so the record keeps the oldest
    // calls.
    if (static_cast<int>(record.size()) >= kRecordLimit) {
        ++recordDropped;
        return;
    }
    record.push_back(std::move(entry));
}

Simulation& simulation()
{
    // An exception leaves the instance unset, so the next call starts again.
    static Simulation* const instance = [] {
        // If reset throws, the unique_ptr deletes the half-built instance as the exception leaves,
        // so nothing leaks.
        std::unique_ptr<Simulation> created(new Simulation);
        created->reset();
        return created.release(); // lives until the process ends
    }();
    return *instance;
}

const char* statusTextOf(const Simulation* sim, int status)
{
    // The returned pointer is configError's buffer, valid until the configuration is refreshed
    // again.
    if (status == kStatusBadConfig)
        return !sim || sim->configError.empty() ? kBadConfigFallback : sim->configError.c_str();
    for (const StatusText& entry : kStatusTexts) {
        if (entry.status == status)
            return entry.text;
    }
    // Statuses outside the table, such as the binding's own -1, get null.
    return nullptr;
}

bool isDriverFunction(const char* name)
{
    return std::any_of(std::begin(kDriverFunctions), std::end(kDriverFunctions),
                       [name](const char* function) { return std::strcmp(function, name) == 0; });
}

} // namespace korvex_standin
