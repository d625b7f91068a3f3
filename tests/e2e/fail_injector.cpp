// Preloaded into the program by the end-to-end test that needs an adapter fault.
//
// The program loads the stand-in library by its full path; loading the same file
// here yields the same instance, so a failure scheduled through the stand-in's own
// test control reaches the program's calls. Both names come from the environment:
//   KORVEX_E2E_STANDIN  full path of the stand-in library the program will load
//   KORVEX_E2E_FAIL     "function:nth:status", e.g. "c_kx_spi_batch_shift:3:-17"
// Without them this library does nothing.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string>

namespace {

using FailCall = int (*)(const char* function, int nth, int status);

__attribute__((constructor)) void scheduleFailure()
{
    const char* library = std::getenv("KORVEX_E2E_STANDIN");
    const char* spec = std::getenv("KORVEX_E2E_FAIL");
    if (!library || !spec)
        return;
    std::string text(spec);
    std::size_t first = text.find(':');
    std::size_t second = first == std::string::npos ? first : text.find(':', first + 1);
    if (second == std::string::npos) {
        std::fprintf(stderr, "fail injector: KORVEX_E2E_FAIL must be function:nth:status\n");
        std::exit(97);
    }
    std::string function = text.substr(0, first);
    int nth = std::atoi(text.substr(first + 1, second - first - 1).c_str());
    int status = std::atoi(text.substr(second + 1).c_str());

    void* handle = dlopen(library, RTLD_NOW);
    FailCall failCall = handle ? reinterpret_cast<FailCall>(dlsym(handle, "kxsim_fail_call")) : nullptr;
    if (!failCall || failCall(function.c_str(), nth, status) < 0) {
        std::fprintf(stderr, "fail injector: cannot schedule the failure in %s\n", library);
        std::exit(98);
    }
}

} // namespace
