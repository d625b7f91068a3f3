// Speed of one transaction through the real binding and the stand-in adapter:
// 1 MiB against ten times 100 KiB, with no delay (the bytes queued in one call) and
// with a 10 ns delay (each byte queued with its delay). A transaction whose cost
// grows with the data size alone gives a ratio near 1 (1 MiB is 1.024 x 1000 KiB).
// Each figure is the best of several rounds of storing the data and transacting,
// so every round rebuilds the batch as the program's Send does.

#include "../standin/kxsim_api.h"
#include "model/model.hpp"
#include "data/exception.hpp"

#include <chrono>
#include <cstdio>
#include <dlfcn.h>
#include <functional>
#include <string>
#include <unistd.h>

namespace model = vantrel::korvex::gui::model;

namespace {

const std::size_t kLargeBytes = std::size_t(1) << 20;
const std::size_t kSmallBytes = 100 * 1024;
const int kSmallRepeats = 10;
const int kRounds = 5;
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

double bestSeconds(const std::function<void()>& run)
{
    double best = 1e30;
    for (int round = 0; round < kRounds; ++round)
    {
        const auto start = std::chrono::steady_clock::now();
        run();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (took.count() < best)
            best = took.count();
    }
    return best;
}

std::string pattern(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 131 + 7);
    return bytes;
}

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
    try
    {
        device.connect(0);
        std::printf("transaction through the binding and the stand-in, best of %d rounds\n", kRounds);
        std::printf("%-10s %14s %18s %24s\n", "delay", "1 MiB [ms]", "10 x 100 KiB [ms]", "1MiB/(10x100KiB)");
        for (int delayNs : {0, 10})
        {
            device.setDelayUnit(DATA_DELAY_NS);
            device.setDelay(delayNs);
            const double largeSeconds = bestSeconds([&] { sendOnce(device, large); });
            const double smallSeconds = bestSeconds([&] {
                for (int i = 0; i < kSmallRepeats; ++i)
                    sendOnce(device, small);
            });
            char label[16];
            std::snprintf(label, sizeof label, "%d ns", delayNs);
            std::printf("%-10s %14.3f %18.3f %24.3f\n", label, largeSeconds * 1e3, smallSeconds * 1e3,
                        largeSeconds / smallSeconds);
        }
    }
    catch (const vantrel::korvex::gui::data::_::_Exception& e)
    {
        std::fprintf(stderr, "bench_transact: %s\n", e.message.c_str());
        return 1;
    }
    device.disconnect();
    return 0;
}
