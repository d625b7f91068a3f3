#pragma once

// The simulated adapters and everything the library remembers between calls.
// One instance per process, created on first use.

#include "batch.hpp"
#include "standin_constants.hpp"

#include <cstdint>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace korvex_standin {

/// One open handle: the adapter's settings and its queued batch.
struct OpenAdapter
{
    int port = 0;
    bool unplugged = false;
    int bitrateKhz = kPowerOnBitrateKhz;
    int polarity = 0;
    int phase = 0;
    int bitorder = 0;
    std::uint8_t ssPolarity = 0;
    std::uint8_t targetPower = 0;
    LineState lines;
    Batch batch;
    std::optional<std::vector<std::uint8_t>> submitted; ///< MISO of an async batch
};

/// A failure armed by a test: the nth call from arming returns status.
struct ArmedFailure
{
    std::string function;
    int callsLeft;
    int status;
};

struct Simulation
{
    std::uint32_t versionWord = kDefaultVersionWord;

    std::vector<AdapterSpec> adapters;
    bool adaptersSetByTest = false; ///< the configuration file no longer applies
    bool targetSetByTest = false;
    std::string configError; ///< text of kStatusBadConfig; empty when fine

    TargetResponse target;
    std::map<int, OpenAdapter> handles;
    int nextHandle = kFirstHandle;

    std::vector<ArmedFailure> failures;
    std::optional<int> bitrateAnswer;
    std::optional<int> delayAnswer;
    std::optional<int> batchLengthAnswer;

    std::vector<std::string> record;
    int recordDropped = 0;
    bool recording = true;

    /// Power-on state (also re-reads the configuration).
    void reset();

    /// Takes the adapters (and target) from the configuration file when one is named
    /// and tests have not taken over. Returns false, with configError set, when the
    /// file is malformed; the table is then empty.
    bool refreshConfiguration();

    const AdapterSpec* adapterAt(int port) const;
    bool isOpen(int port) const;

    /// Open handles whose adapter is no longer in the table count as unplugged.
    void markVanishedHandles();

    /// Consumes one call of function against the armed failures; returns the status
    /// of a failure that fires now.
    std::optional<int> takeFailure(const char* function);

    void addRecord(std::string entry);
};

/// Runs body for a function of the library's C interface, which no C++ exception may
/// leave: running out of memory becomes kStatusOutOfMemory.
template <typename Body>
int withinCInterface(Body body)
{
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return kStatusOutOfMemory;
    }
}

/// The process's one simulation, set up on the first call. Throws std::bad_alloc,
/// leaving nothing behind, when there is no memory for the set-up; the next call
/// tries again.
Simulation& simulation();

/// Text of the library's own statuses, or null for any other. The configuration
/// file's fault comes from sim; with none (no simulation yet) it has a general text.
const char* statusTextOf(const Simulation* sim, int status);

/// True for the name of a driver function the library exports.
bool isDriverFunction(const char* name);

} // namespace korvex_standin
