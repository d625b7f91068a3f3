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

} // namespace

int openWithoutBlocking(const std::string& name, int flags, mode_t mode)
{
    if (std::memchr(name.data(), '\0', name.size()) != nullptr) return -1;
    int fd;
    do {
        fd = ::open(name.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;

    struct stat info;
    const int status = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &info) != 0 || !neverWaitsOnAPartner(info.st_mode) || status < 0 ||
        ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}}}} // namespace vantrel::korvex::gui::data
