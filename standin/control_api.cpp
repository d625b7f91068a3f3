// The simulation controls for tests (declared in kxsim_api.h).

#include "kxsim_api.h"

#include "simulation.hpp"

using namespace korvex_standin;

void kxsim_reset(void)
{
    // The guard's status is dropped, since the function returns nothing.
    withinCInterface([] {
        simulation().reset();
        return kStatusOk;
    });
}

void kxsim_set_version(uint32_t word)
{
    // kx_c_version reports this word on its next call.
    simulation().versionWord = word;
}

void kxsim_clear_adapters(void)
{
    Simulation& sim = simulation();
    sim.adapters.clear();
    sim.adaptersSetByTest = true;
    // Dropping every handle makes kxsim_open_handle_count give 0, and later calls on old handle
    // numbers give kStatusBadHandle.
    sim.handles.clear();
}

int kxsim_add_adapter(int port, int inUseByOther, uint32_t uniqueId, int firmware, int hardware, int hostSpeed,
                      int openExtFails)
{
    Simulation& sim = simulation();
    // These checks run before the guard: a port outside 0..kMaxPort, or one already listed, gives
    // kStatusBadArgument and changes nothing.
    if (port < 0 || port > kMaxPort || sim.adapterAt(port))
        return kStatusBadArgument;
    return withinCInterface([&] {
        sim.adapters.push_back({port, inUseByOther != 0, uniqueId, static_cast<std::uint16_t>(firmware),
                                static_cast<std::uint16_t>(hardware), hostSpeed, openExtFails != 0});
        sim.adaptersSetByTest = true;
        return kStatusOk;
    });
}

int kxsim_unplug_adapter(int port)
{
    Simulation& sim = simulation();
    for (auto it = sim.adapters.begin(); it != sim.adapters.end(); ++it) {
        if (it->port == port) {
            // Only the first adapter on the port is removed. Its handles stay in the table, where
            // lookUp answers those flagged unplugged with kStatusDisconnected and c_kx_close still
            // releases them.
            sim.adapters.erase(it);
            sim.adaptersSetByTest = true;
            sim.markVanishedHandles();
            return kStatusOk;
        }
    }
    return kStatusNotFound;
}

void kxsim_set_target_loopback(void)
{
    Simulation& sim = simulation();
    sim.target = TargetResponse();
    sim.targetSetByTest = true;
}

void kxsim_set_target_invert(void)
{
    Simulation& sim = simulation();
    sim.target = TargetResponse();
    sim.target.kind = TargetResponse::Invert;
    sim.targetSetByTest = true;
}

void kxsim_set_target_pattern(const uint8_t* bytes, int length)
{
    Simulation& sim = simulation();
    sim.target = TargetResponse();
    // A null array, or a length of 0 or less, leaves the default loopback response.
    if (bytes && length > 0) {
        withinCInterface([&] {
            sim.target.pattern.assign(bytes, bytes + length);
            sim.target.kind = TargetResponse::Pattern;
            return kStatusOk;
        });
    }
    sim.targetSetByTest = true;
}

int kxsim_fail_call(const char* function, int nth, int status)
{
    // A null name, an nth below 1, or a name isDriverFunction rejects gives kStatusBadArgument
    // before anything is stored.
    if (!function || nth < 1 || !isDriverFunction(function))
        return kStatusBadArgument;
    return withinCInterface([&] {
        simulation().failures.push_back({function, nth, status});
        return kStatusOk;
    });
}

void kxsim_override_bitrate(int active, int answer)
{
    Simulation& sim = simulation();
    // With active 0 the override is removed, and c_kx_spi_bitrate again answers its own rounded
    // rate through value_or.
    sim.bitrateAnswer = active ? std::optional<int>(answer) : std::nullopt;
}

void kxsim_override_delay(int active, int answer)
{
    Simulation& sim = simulation();
    sim.delayAnswer = active ? std::optional<int>(answer) : std::nullopt;
}

void kxsim_override_batch_length(int active, int answer)
{
    Simulation& sim = simulation();
    sim.batchLengthAnswer = active ? std::optional<int>(answer) : std::nullopt;
}

int kxsim_record_size(void)
{
    return static_cast<int>(simulation().record.size());
}

const char* kxsim_record_entry(int index)
{
    const Simulation& sim = simulation();
    // An index outside the record gives null; otherwise the pointer is into the stored entry's
    // text.
    if (index < 0 || index >= static_cast<int>(sim.record.size()))
        return nullptr;
    return sim.record[static_cast<std::size_t>(index)].c_str();
}

int kxsim_record_dropped(void)
{
    return simulation().recordDropped;
}

void kxsim_clear_record(void)
{
    Simulation& sim = simulation();
    sim.record.clear();
    // This also resets the count of calls the record had no room for.
    sim.recordDropped = 0;
}

void kxsim_set_recording(int enabled)
{
    simulation().recording = enabled != 0;
}

int kxsim_open_handle_count(void)
{
    return static_cast<int>(simulation().handles.size());
}
