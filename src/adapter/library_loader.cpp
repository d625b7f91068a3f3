#include "adapter/library_loader.hpp"

#include <dlfcn.h>
#include <unistd.h>

#include <string>

namespace vantrel { namespace korvex { namespace gui { namespace adapter { namespace _ {

namespace {

/// Directory of the running executable with a trailing '/', or empty when unknown.
std::string executableDirectory()
{
    std::string path(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", &path[0], path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size())
        return std::string();
    path.resize(static_cast<std::size_t>(length));
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

void* loadAdapterLibrary()
{
    // Beside the executable first, as the program's own copy must win over any
    // other installed one; then wherever the system looks.
    const std::string directory = executableDirectory();
    if (!directory.empty()) {
        const std::string besideExecutable = directory + kAdapterLibraryFileName;
        if (::access(besideExecutable.c_str(), F_OK) == 0) {
            if (void* library = ::dlopen(besideExecutable.c_str(), RTLD_NOW | RTLD_LOCAL))
                return library;
        }
    }
    return ::dlopen(kAdapterLibraryFileName, RTLD_NOW | RTLD_LOCAL);
}

void* findLibrarySymbol(void* library, const char* name)
{
    return library ? ::dlsym(library, name) : nullptr;
}

}}}}} // namespace vantrel::korvex::gui::adapter::_
