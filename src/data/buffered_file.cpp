#include "data/buffered_file.hpp"

#include "data/exception.hpp"
#include "data/file_open.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace vantrel { namespace korvex { namespace gui { namespace data { namespace _ {

namespace {
const char* const kOpenError = "file open error";
const char* const kWriteError = "file write error";
// Same permissions as a file that fopen creates: everything the umask allows but execution.
const mode_t kNewFileMode = 0666;
} // namespace

BufferedFile::BufferedFile(const std::string& name)
    : fd_(-1), buffer_(kBlockSize), used_(0)
{
    // A FIFO that no one reads would freeze the program in the open: refused.
    fd_ = openWithoutBlocking(name, O_WRONLY | O_CREAT | O_TRUNC, kNewFileMode);
    if (fd_ < 0) throw _Exception(kOpenError);
}

BufferedFile::~BufferedFile()
{
    if (fd_ >= 0) ::close(fd_);
}

void BufferedFile::append(const char* bytes, std::size_t length)
{
    if (length <= kBlockSize - used_) {
        std::memcpy(buffer_.data() + used_, bytes, length);
        used_ += length;
        return;
    }
    flush();
    if (length >= kBlockSize) {
        writeAll(bytes, length);
    } else {
        std::memcpy(buffer_.data(), bytes, length);
        used_ = length;
    }
}

void BufferedFile::flush()
{
    const std::size_t length = used_;
    used_ = 0;
    writeAll(buffer_.data(), length);
}

void BufferedFile::close()
{
    flush();
    const int fd = fd_;
    fd_ = -1;
    // On Linux the descriptor is gone even when close reports an error, so no retry.
    if (::close(fd) != 0) throw _Exception(kWriteError);
}

void BufferedFile::writeAll(const char* bytes, std::size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(fd_, bytes, length);
        if (written < 0) {
            if (errno == EINTR) continue;
            throw _Exception(kWriteError);
        }
        if (written == 0) throw _Exception(kWriteError);
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
}

}}}}} // namespace vantrel::korvex::gui::data::_
