// Speed of one transaction through the real binding and the stand-in adapter:
// 1 MiB against ten times 100 KiB, with no delay (the bytes queued in one call) and
// with a 10 ns delay (each byte queued with its delay). A transaction whose cost
// grows with the data size alone gives a ratio near 1 (1 MiB is 1.024 x 1000 KiB).
// Each figure is the best of several rounds of storing the data and transacting,
// so every round rebuilds the batch as the program's Send does. Large and small take
// turns in every round, so both meet the same machine load.
// Bar: 1 MiB at most 1.2 x ten times 100 KiB.
//
// Without delay a transaction is four passes over its bytes (the model's copy of the
// data, the adapter's copy in its batch, the zero-filled answer, the shifted answer),
// all in the C library's memmove and memset. The same four passes over plain buffers
// are measured beside it: where 100 KiB buffers stay in a core's cache and 1 MiB ones
// do not, that ratio is the machine's, not the program's.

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
const double kLinearBar = 1.2;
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
        if (miso.size() != mosi.size())
            std::fprintf(stderr, "plain passes lost bytes\n");
    }
};

/// Stores the bytes and runs one transaction; checks that they came back.
void sendOnce(model::_::_Model& device, const std::string& mosi)
{
    std::string miso;
    device.setData(mosi);
    device.transact(&miso);
    if (miso.size() != mosi.size())
        std::fprintf(stderr, "short answer: %zu of %zu bytes\n", miso.size(), mosi.size());
}

} // namespace

int main()
{
    void* standin = loadStandin();
    if (!standin)
    {
        std::fprintf(stderr, "bench_transact: the stand-in library is not in <build>/bin (%s)\n", dlerror());
        return 1;
    }
    auto reset = reinterpret_cast<decltype(&kxsim_reset)>(dlsym(standin, "kxsim_reset"));
    auto setRecording = reinterpret_cast<decltype(&kxsim_set_recording)>(dlsym(standin, "kxsim_set_recording"));
    if (!reset || !setRecording)
    {
        std::fprintf(stderr, "bench_transact: the stand-in has no test controls\n");
        return 1;
    }
    reset();
    setRecording(0);   // the call record would dominate the per-byte case

    const std::string large = pattern(kLargeBytes);
    const std::string small = pattern(kSmallBytes);
    model::_::_Model device;
    bool allMet = true;
    try
    {
        device.connect(0);
        std::printf("transaction through the binding and the stand-in, best of %d rounds\n", kRounds);
        for (int delayNs : {0, 10})
        {
            device.setDelayUnit(DATA_DELAY_NS);
            device.setDelay(delayNs);
            double largeSeconds = 1e30, smallSeconds = 1e30;
            for (int round = 0; round < kRounds; ++round)
            {
                largeSeconds = std::min(largeSeconds, bench::secondsOf([&] { sendOnce(device, large); }));
                smallSeconds = std::min(smallSeconds, bench::secondsOf([&] {
                    for (int i = 0; i < kSmallRepeats; ++i)
                        sendOnce(device, small);
                }));
            }
            char figure[64];
            std::snprintf(figure, sizeof figure, "transact 1 MiB, delay %d ns", delayNs);
            allMet = bench::report(figure, largeSeconds, "10 x 100 KiB", smallSeconds, kLinearBar) && allMet;
        }
        PlainPasses plain;
        double largeSeconds = 1e30, smallSeconds = 1e30;
        for (int round = 0; round < kRounds; ++round)
        {
            largeSeconds = std::min(largeSeconds, bench::secondsOf([&] { plain.run(large); }));
            smallSeconds = std::min(smallSeconds, bench::secondsOf([&] {
                for (int i = 0; i < kSmallRepeats; ++i)
                    plain.run(small);
            }));
        }
        bench::noteRatio("plain memory passes 1 MiB (no bar)", largeSeconds, "10 x 100 KiB", smallSeconds);
    }
    catch (const vantrel::korvex::gui::data::_::_Exception& e)
    {
        std::fprintf(stderr, "bench_transact: %s\n", e.message.c_str());
        return 1;
    }
    device.disconnect();
    return allMet ? 0 : 1;
}
