#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vantrel { namespace korvex { namespace gui { namespace data { namespace _ {

/// A file opened for writing with truncation, written in large blocks.
/// The data writers format straight into its buffer and never go through a
/// C string or a text-mode translation, so every byte lands as given.
/// Failures are thrown as _Exception: "file open error" from the constructor,
/// "file write error" from any write or from close. A partly written file stays.
class BufferedFile
{
public:
    /// Bytes gathered before one write to the file.
    static const std::size_t kBlockSize = 256 * 1024;

    /// Opens (creating or emptying) the file without waiting; throws "file open
    /// error", also for a FIFO or socket, whose writes could wait on another program.
    explicit BufferedFile(const std::string& name);
    /// Closes the file if close was not called; errors are lost then.
    ~BufferedFile();

    BufferedFile(const BufferedFile&) = delete;
    BufferedFile& operator=(const BufferedFile&) = delete;

    /// Room for at least n more bytes (n at most kBlockSize) at the returned
    /// position; the caller formats there and hands the end to commit.
    char* reserve(std::size_t n)
    {
        if (kBlockSize - used_ < n) flush();
        return buffer_.data() + used_;
    }
    void commit(const char* end) { used_ = static_cast<std::size_t>(end - buffer_.data()); }

    /// Appends bytes of any length; large runs go to the file without a copy.
    void append(const char* bytes, std::size_t length);
    void append(const std::string& bytes) { append(bytes.data(), bytes.size()); }

    /// Writes what is buffered to the file.
    void flush();
    /// Writes what is buffered and closes the file; throws "file write error".
    void close();

private:
    void writeAll(const char* bytes, std::size_t length);

    int fd_;
    std::vector<char> buffer_;
    std::size_t used_;
};

}}}}} // namespace vantrel::korvex::gui::data::_
