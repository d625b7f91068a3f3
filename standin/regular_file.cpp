#include "regular_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace korvex_standin {

namespace {

constexpr std::size_t kReadChunkBytes = 16 * 1024;

/// Closes the descriptor however the reading ends.
class Descriptor
{
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int fd() const { return fd_; }

private:
    int fd_;
};

} // namespace

FileRead readRegularFile(const std::string& path, std::size_t limit, std::string& text)
{
    text.clear();
    // A NUL byte would cut the name short and name some other file.
    if (path.find('\0') != std::string::npos)
        return FileRead::CannotRead;
    // Without O_NONBLOCK, opening a FIFO waits for a writer; the type check below
    // then refuses it at once.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status = {};
    if (file.fd() < 0 || ::fstat(file.fd(), &status) != 0 || !S_ISREG(status.st_mode))
        return FileRead::CannotRead;
    if (static_cast<std::uintmax_t>(status.st_size) > limit)
        return FileRead::TooLarge;
    text.reserve(static_cast<std::size_t>(status.st_size));

    // The size is only a hint (a file may grow, and those under /proc claim 0), so
    // the reading itself stops one byte past the limit.
    char chunk[kReadChunkBytes];
    for (;;) {
        const std::size_t wanted = std::min(kReadChunkBytes, limit + 1 - text.size());
        const ssize_t got = ::read(file.fd(), chunk, wanted);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return FileRead::CannotRead;
        if (got == 0)
            return FileRead::Done;
        text.append(chunk, static_cast<std::size_t>(got));
        if (text.size() > limit)
            return FileRead::TooLarge;
    }
}

} // namespace korvex_standin
