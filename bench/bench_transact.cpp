// The processor time of one transaction through the real binding and the stand-in
// adapter, as a share of the time the same transaction lasts on the wire at the
// fastest rate: 8 bits a byte at 50000 kHz, plus every delay step as long as the
// stand-in makes it (it rounds a delay up to whole groups of 8 clock cycles, so 10 ns
// lasts 160 ns at this rate). A program that keeps up with the adapter spends a small
// share of that time. 1 MiB, with no delay (the bytes queued in one call) and with
// 10 ns (each byte queued with its delay, a delay step before the first byte and after
// each one). Each figure is the best of several rounds of storing the data and
// transacting, so every round rebuilds the batch as the program's Send does.
// Bars: delay 0 at most 1 %, 10 ns at most 25 %.
//
// Beside them, as information: 1 MiB against ten times 100 KiB, and the same memory
// passes over plain buffers. Without delay a transaction is four passes over its bytes
// (the model's copy of the data, the adapter's copy in its batch, the zero-filled
// answer, the shifted answer), all in the C library's memmove and memset; where
// 100 KiB buffers stay in a core's cache and 1 MiB ones do not, that ratio is the
// machine's, not the program's.

#include "bench_report.hpp"

#include "../standin/kxsim_api.h"
#include "model/model.hpp"
#include "data/exception.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <unistd.h>

namespace model = vantrel::korvex::gui::model;

namespace {

const std::size_t kLargeBytes = std::size_t(1) << 20;
const std::size_t kSmallBytes = 100 * 1024;
const int kSmallRepeats = 10;
const int kRounds = 9;
const int kFastestKhz = 50000;
const int kBitsPerByte = 8;
const int kDelaysNs[] = {0, 10};
const double kShareBars[] = {0.01, 0.25}; // for each delay of kDelaysNs
const char* const kStandinBesideBench = "/../bin/libkorvex.so";

/// The bench lives in <build>/bench, the stand-in in <build>/bin. Loaded here by its
/// full path, it is the library the binding then finds by its bare name.
void* loadStandin()
{
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return nullptr;
    path[length] = '\0';
    std::string directory(path);
    directory.resize(directory.rfind('/'));
    return dlopen((directory + kStandinBesideBench).c_str(), RTLD_NOW | RTLD_GLOBAL);
}

std::string pattern(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 131 + 7);
    return bytes;
}

/// The memory passes of one transaction without delay, over plain buffers.
struct PlainPasses
{
    std::string stored;
    std::string queued;

    void run(const std::string& mosi)
    {
        stored = mosi;
        queued.assign(stored);
        std::string answer(queued.size(), '\0');
        std::memcpy(&answer[0], queued.data(), queued.size());
        std::string miso;
        miso.swap(answer);
    }
};

/// Stores the bytes and runs one transaction; false when not every byte came back.
bool sendOnce(model::_::_Model& device, const std::string& mosi)
{
    std::string miso;
    device.setData(mosi);
    device.transact(&miso);
    return miso.size() == mosi.size();
}

/// Nanoseconds of a delay in one of the model's time units.
long long delayNs(int delay, DataDelayUnit unit)
{
    const long long perUnit = unit == DATA_DELAY_MS ? 1000000 : unit == DATA_DELAY_US ? 1000
                                                                                      : 1;
    return delay * perUnit;
}

/// Seconds that a transaction of `bytes` lasts on the wire at kHz, with a delay step
/// of stepNs before the first byte and after each one (none when stepNs is 0).
double wireSeconds(std::size_t bytes, int kHz, long long stepNs)
{
    const double bitSeconds = 1.0 / (kHz * 1e3);
    const double steps = stepNs > 0 ? static_cast<double>(bytes + 1) : 0.0;
    return static_cast<double>(bytes) * kBitsPerByte * bitSeconds + steps * static_cast<double>(stepNs) * 1e-9;
}

} // namespace

int main()
{
    void* standin = loadStandin();
    if (!standin) {
        std::fprintf(stderr, "bench_transact: the stand-in library is not in <build>/bin (%s)\n", dlerror());
        return 1;
    }
    auto reset = reinterpret_cast<decltype(&kxsim_reset)>(dlsym(standin, "kxsim_reset"));
    auto setRecording = reinterpret_cast<decltype(&kxsim_set_recording)>(dlsym(standin, "kxsim_set_recording"));
    if (!reset || !setRecording) {
        std::fprintf(stderr, "bench_transact: the stand-in has no test controls\n");
        return 1;
    }
    reset();
    setRecording(0); // the call record would dominate the per-byte case

    const std::string large = pattern(kLargeBytes);
    const std::string small = pattern(kSmallBytes);
    model::_::_Model device;
    // The delay the stand-in really queues, as the model learns it from the adapter.
    long long appliedNs = 0;
    device.delayApplied.connect([&](int delay, DataDelayUnit unit) { appliedNs = delayNs(delay, unit); });
    bool allMet = true;
    try {
        device.connect(0);
        const int kHz = device.setBitrate(kFastestKhz);
        std::printf("transaction through the binding and the stand-in at %d kHz, best of %d rounds\n", kHz, kRounds);
        for (std::size_t d = 0; d < sizeof kDelaysNs / sizeof kDelaysNs[0]; ++d) {
            device.setDelayUnit(DATA_DELAY_NS);
            device.setDelay(kDelaysNs[d]);
            appliedNs = kDelaysNs[d];
            bool complete = sendOnce(device, large); // also learns the applied delay
            double cpuSeconds = 1e30, largeSeconds = 1e30, smallSeconds = 1e30;
            for (int round = 0; round < kRounds; ++round) {
                cpuSeconds = std::min(cpuSeconds, bench::cpuSecondsOf([&] { complete = sendOnce(device, large) && complete; }));
                largeSeconds = std::min(largeSeconds, bench::secondsOf([&] { complete = sendOnce(device, large) && complete; }));
                smallSeconds = std::min(smallSeconds, bench::secondsOf([&] {
                                            for (int i = 0; i < kSmallRepeats; ++i)
                                                complete = sendOnce(device, small) && complete;
                                        }));
            }
            char figure[64];
            std::snprintf(figure, sizeof figure, "transact 1 MiB, delay %d ns: processor time", kDelaysNs[d]);
            char wire[64];
            std::snprintf(wire, sizeof wire, "on the wire (steps of %lld ns)", appliedNs);
            allMet = (complete ? bench::reportShare(figure, cpuSeconds, wire, wireSeconds(kLargeBytes, kHz, appliedNs),
                                                    kShareBars[d])
                               : bench::reportFailedCheck(figure, "an answer came back short")) &&
                     allMet;
            std::snprintf(figure, sizeof figure, "  1 MiB, delay %d ns (no bar)", kDelaysNs[d]);
            bench::noteRatio(figure, largeSeconds, "10 x 100 KiB", smallSeconds);
        }
        PlainPasses plain;
        double largeSeconds = 1e30, smallSeconds = 1e30;
        for (int round = 0; round < kRounds; ++round) {
            largeSeconds = std::min(largeSeconds, bench::secondsOf([&] { plain.run(large); }));
            smallSeconds = std::min(smallSeconds, bench::secondsOf([&] {
                                        for (int i = 0; i < kSmallRepeats; ++i)
                                            plain.run(small);
                                    }));
        }
        bench::noteRatio("  plain memory passes 1 MiB (no bar)", largeSeconds, "10 x 100 KiB", smallSeconds);
    } catch (const vantrel::korvex::gui::data::_::_Exception& e) {
        std::fprintf(stderr, "bench_transact: %s\n", e.message.c_str());
        return 1;
    }
    device.disconnect();
    return allMet ? 0 : 1;
}
