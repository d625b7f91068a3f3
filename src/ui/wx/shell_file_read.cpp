#include "ui/wx/shell_file_read.hpp"

#include "data/file_open.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

namespace {

/// Bytes asked of the C library per call; the whole file is gathered before the one insert.
constexpr std::size_t kReadChunk = 64 * 1024;

} // namespace

std::FILE* openInsertFile(const std::string& path)
{
    const int fd = data::openFileToRead(path);
    if (fd < 0)
        return nullptr;
    std::FILE* file = fdopen(fd, "rb");
    if (!file)
        ::close(fd);
    return file;
}

InsertFileContents readInsertFile(std::FILE* file, std::size_t limit)
{
    InsertFileContents contents;
    struct stat info;
    if (fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode)) {
        if (static_cast<unsigned long long>(info.st_size) > limit) {
            contents.tooLarge = true;
            return contents;
        }
        // Room for one more chunk than the file holds: the last read that finds the
        // end must not make the string grow (and copy everything) again.
        contents.bytes.reserve(static_cast<std::size_t>(info.st_size) + kReadChunk);
    }
    for (;;) {
        // One byte past the limit tells a file that is too large from one that fits exactly.
        const std::size_t have = contents.bytes.size();
        const std::size_t want = std::min(kReadChunk, limit + 1 - have);
        contents.bytes.resize(have + want);
        const std::size_t got = std::fread(&contents.bytes[have], 1, want, file);
        contents.bytes.resize(have + got);
        if (contents.bytes.size() > limit) {
            contents.tooLarge = true;
            std::string().swap(contents.bytes);
            return contents;
        }
        if (got < want) {
            contents.readError = std::ferror(file) != 0;
            return contents;
        }
    }
}

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
