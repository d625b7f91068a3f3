#include "data/transaction_log.hpp"

#include "data/buffered_file.hpp"
#include "data/exception.hpp"
#include "data/timestamp.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace vantrel { namespace korvex { namespace gui { namespace data {

namespace {

const char* const kWriteError = "file write error";
const char* const kLineEnd = "\r\n";
const char* const kTitleLines = "\"Korvex Deskora Transaction Log\"\r\n\r\n";
const char* const kHeaderLines = "\r\n\"Timestamp\",\"Len\",\"Data\"\r\n";

// "MO/MI " is six bytes; pairs are formatted in chunks that fit the file's buffer.
const std::size_t kPairLength = 6;
const std::size_t kPairSlack = 2; // the 8-byte store of the last pair reaches 2 bytes further
const std::size_t kPairsPerChunk = 4096;
static_assert(kPairsPerChunk * kPairLength + kPairSlack <= _::BufferedFile::kBlockSize,
              "chunk must fit the buffer");

const char kUpperHexDigits[] = "0123456789ABCDEF";

// A pair "MO/MI " as a number whose byte k (from the low end) is character k.
const int kMosiShift = 0;
const int kMisoShift = 24;
const std::uint64_t kPairTemplate = (std::uint64_t('/') << 16) | (std::uint64_t(' ') << 40);
// The two characters of a hex pair as a 16-bit number, first character low.
std::uint16_t charsWord(char first, char second)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(first) | (static_cast<unsigned char>(second) << 8));
}
const std::uint16_t kMissingMisoWord = charsWord('X', 'X');

std::uint64_t toMemoryOrder(std::uint64_t littleEndian)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    return __builtin_bswap64(littleEndian);
#else
    return littleEndian;
#endif
}

struct UpperHexPairs
{
    std::uint16_t words[256];
    UpperHexPairs()
    {
        for (int b = 0; b < 256; ++b) words[b] = charsWord(kUpperHexDigits[b >> 4], kUpperHexDigits[b & 0xF]);
    }
};
const UpperHexPairs kHexPairs;

std::string exportTimeText(std::time_t exportTime)
{
    std::tm local;
    if (localtime_r(&exportTime, &local) == nullptr) throw _::_Exception(kWriteError);
    try {
        const boost::posix_time::ptime time(
            boost::gregorian::date(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
            boost::posix_time::time_duration(local.tm_hour, local.tm_min, local.tm_sec));
        return boost::posix_time::to_simple_string(time);
    } catch (const std::out_of_range&) {
        // A clock outside the years the calendar covers cannot be written.
        throw _::_Exception(kWriteError);
    }
}

// Writes "MO/MI " for pairs [begin, end) at p, each pair as one 8-byte store (the
// last two bytes are overwritten by the next pair or lie in the reserved slack);
// in is null where no MISO byte was received.
char* putPairs(char* p, const unsigned char* out, const unsigned char* in, std::size_t begin, std::size_t end)
{
    for (std::size_t i = begin; i < end; ++i) {
        std::uint64_t pair = kPairTemplate;
        pair |= std::uint64_t(kHexPairs.words[out[i]]) << kMosiShift;
        pair |= std::uint64_t(in ? kHexPairs.words[in[i]] : kMissingMisoWord) << kMisoShift;
        pair = toMemoryOrder(pair);
        std::memcpy(p, &pair, sizeof pair);
        p += kPairLength;
    }
    return p;
}

void writePairs(_::BufferedFile& file, const std::string& mosi, const std::string& miso)
{
    const unsigned char* out = reinterpret_cast<const unsigned char*>(mosi.data());
    const unsigned char* in = reinterpret_cast<const unsigned char*>(miso.data());
    const std::size_t count = mosi.size();
    const std::size_t received = std::min(miso.size(), count);

    for (std::size_t start = 0; start < count; start += kPairsPerChunk) {
        const std::size_t end = std::min(count, start + kPairsPerChunk);
        const std::size_t split = std::min(std::max(received, start), end);
        char* p = file.reserve((end - start) * kPairLength + kPairSlack);
        p = putPairs(p, out, in, start, split);
        p = putPairs(p, out, nullptr, split, end);
        // No blank after the last pair.
        if (end == count) --p;
        file.commit(p);
    }
}

void writeRecord(_::BufferedFile& file, const _::TransactionRecord& record, std::string& scratch)
{
    scratch.assign(1, '"');
    appendTimestamp(scratch, record.timestamp);
    scratch += "\",";
    if (record.isMessage) {
        scratch += "\"\",\"";
        file.append(scratch);
        file.append(record.message);
        file.append("\"", 1);
    } else {
        scratch += '"';
        scratch += std::to_string(record.mosi.size());
        scratch += '/';
        scratch += std::to_string(record.miso.size());
        scratch += "\",\"";
        file.append(scratch);
        writePairs(file, record.mosi, record.miso);
        file.append("\"", 1);
    }
    file.append(kLineEnd, 2);
}

} // namespace

void writeTransactionLog(const std::string& filename, const std::vector<_::TransactionRecord>& log)
{
    writeTransactionLog(filename, log, std::time(nullptr));
}

void writeTransactionLog(const std::string& filename, const std::vector<_::TransactionRecord>& log,
                         std::time_t exportTime)
{
    _::BufferedFile file(filename);
    file.append(kTitleLines);
    file.append("\"Export Time\",\"" + exportTimeText(exportTime) + "\"" + kLineEnd);
    file.append(kHeaderLines);

    std::string scratch;
    for (const _::TransactionRecord& record : log) writeRecord(file, record, scratch);
    file.close();
}

}}}} // namespace vantrel::korvex::gui::data
