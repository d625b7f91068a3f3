#include "data/file_open.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrel { namespace korvex { namespace gui { namespace data {

namespace {

/// Kinds of file whose open, reads and writes return without waiting on another program.
bool neverWaitsOnAPartner(mode_t type)
{
    return S_ISREG(type) || S_ISDIR(type) || S_ISCHR(type) || S_ISBLK(type);
}

/// Kinds of file whose reading gives what they hold and then their end, or fails at once.
bool holdsWhatItGives(mode_t type)
{
    return S_ISREG(type) || S_ISDIR(type);
}

bool namesAnotherFile(const std::string& name)
{
    return std::memchr(name.data(), '\0', name.size()) != nullptr;
}

int openRetrying(const std::string& name, int flags, mode_t mode)
{
    int fd;
    do {
        fd = ::open(name.c_str(), flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

/// Clears O_NONBLOCK on fd when fstat's file type passes `accepted`; else closes it.
int inBlockingModeIf(int fd, bool (*accepted)(mode_t))
{
    struct stat info;
    const int status = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &info) != 0 || !accepted(info.st_mode) || status < 0 ||
        ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

int openWithoutBlocking(const std::string& name, int flags, mode_t mode)
{
    if (namesAnotherFile(name)) return -1;
    const int fd = openRetrying(name, flags | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0) return -1;
    return inBlockingModeIf(fd, neverWaitsOnAPartner);
}

int openFileToRead(const std::string& name)
{
    if (namesAnotherFile(name)) return -1;
    struct stat info;
    if (::stat(name.c_str(), &info) != 0 || !holdsWhatItGives(info.st_mode)) return -1;
    // Should it be a terminal by now, it must not become the program's controlling one.
    const int fd = openRetrying(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0);
    if (fd < 0) return -1;
    return inBlockingModeIf(fd, holdsWhatItGives);
}

}}}} // namespace vantrel::korvex::gui::data
