#include "data/data_file.hpp"

#include "data/buffered_file.hpp"
#include "data/exception.hpp"
#include "data/file_name.hpp"

#include <cstdint>

namespace vantrel { namespace korvex { namespace gui { namespace data {

namespace {

const char* const kInvalidName = "invalid filename; please try again";
const char* const kHexDumpExtension = ".hex";

const std::size_t kBytesPerLine = 16;
const std::size_t kBytesPerGroup = 8;
// "%08x:  " + 16 x "%02x " + 2 group gaps + CR LF: 63 bytes.
const std::size_t kLineLength = 11 + kBytesPerLine * 3 + 2 + 2;
// Offsets past 4 GiB need up to eight more digits.
const std::size_t kMaxLineLength = kLineLength + 8;
const std::size_t kLinesPerBlock = _::BufferedFile::kBlockSize / kMaxLineLength;

const char kLowerHexDigits[] = "0123456789abcdef";

// Two lower-case digits for every byte value, so a byte costs one table read.
struct LowerHexPairs
{
    char pairs[256][2];
    LowerHexPairs()
    {
        for (int b = 0; b < 256; ++b) {
            pairs[b][0] = kLowerHexDigits[b >> 4];
            pairs[b][1] = kLowerHexDigits[b & 0xF];
        }
    }
};
const LowerHexPairs kHexPairs;

char* putOffset(char* out, std::uint64_t offset)
{
    // Eight digits as "%08x" prints them; beyond 4 GiB the offset would need more.
    int digits = 8;
    while (digits < 16 && (offset >> (4 * digits)) != 0) ++digits;
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        *out++ = kLowerHexDigits[(offset >> shift) & 0xF];
    *out++ = ':';
    *out++ = ' ';
    *out++ = ' ';
    return out;
}

char* putLine(char* out, const unsigned char* bytes, std::size_t count, std::uint64_t offset)
{
    out = putOffset(out, offset);
    for (std::size_t i = 0; i < count; ++i) {
        const char* pair = kHexPairs.pairs[bytes[i]];
        *out++ = pair[0];
        *out++ = pair[1];
        *out++ = ' ';
        if ((i + 1) % kBytesPerGroup == 0) *out++ = ' ';
    }
    *out++ = '\r';
    *out++ = '\n';
    return out;
}

void writeHexDump(_::BufferedFile& file, const std::string& data)
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(data.data());
    const std::size_t size = data.size();
    std::size_t offset = 0;
    while (offset < size) {
        // Whole lines only, so every block the file receives ends with a line end.
        char* out = file.reserve(kLinesPerBlock * kMaxLineLength);
        for (std::size_t line = 0; line < kLinesPerBlock && offset < size; ++line) {
            const std::size_t count = size - offset < kBytesPerLine ? size - offset : kBytesPerLine;
            out = putLine(out, bytes + offset, count, offset);
            offset += count;
        }
        file.commit(out);
    }
}

} // namespace

void saveData(const std::string& filename, const std::string& data)
{
    if (!isValidFileName(filename)) throw _::_Exception(kInvalidName);
    const bool hexDump = fileNameExtension(filename) == kHexDumpExtension;

    _::BufferedFile file(filename);
    if (hexDump) {
        writeHexDump(file, data);
    } else {
        file.append(data.data(), data.size());
    }
    file.close();
}

}}}} // namespace vantrel::korvex::gui::data
