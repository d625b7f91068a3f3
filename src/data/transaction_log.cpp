#include "data/transaction_log.hpp"

#include "data/buffered_file.hpp"
#include "data/exception.hpp"
#include "data/timestamp.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <algorithm>
#include <stdexcept>

namespace vantrel { namespace korvex { namespace gui { namespace data {

namespace {

const char* const kWriteError = "file write error";
const char* const kLineEnd = "\r\n";
const char* const kTitleLines = "\"Korvex Deskora Transaction Log\"\r\n\r\n";
const char* const kHeaderLines = "\r\n\"Timestamp\",\"Len\",\"Data\"\r\n";

// "MO/MI " is six bytes; pairs are formatted in chunks that fit the file's buffer.
const std::size_t kPairLength = 6;
const std::size_t kPairsPerChunk = 4096;
static_assert(kPairsPerChunk * kPairLength <= _::BufferedFile::kBlockSize, "chunk must fit the buffer");

const char kUpperHexDigits[] = "0123456789ABCDEF";

struct UpperHexPairs
{
    char pairs[256][2];
    UpperHexPairs()
    {
        for (int b = 0; b < 256; ++b) {
            pairs[b][0] = kUpperHexDigits[b >> 4];
            pairs[b][1] = kUpperHexDigits[b & 0xF];
        }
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

void writePairs(_::BufferedFile& file, const std::string& mosi, const std::string& miso)
{
    const unsigned char* out = reinterpret_cast<const unsigned char*>(mosi.data());
    const unsigned char* in = reinterpret_cast<const unsigned char*>(miso.data());
    const std::size_t count = mosi.size();
    const std::size_t received = std::min(miso.size(), count);

    for (std::size_t start = 0; start < count; start += kPairsPerChunk) {
        const std::size_t end = std::min(count, start + kPairsPerChunk);
        char* p = file.reserve((end - start) * kPairLength);
        for (std::size_t i = start; i < end; ++i) {
            const char* mo = kHexPairs.pairs[out[i]];
            p[0] = mo[0];
            p[1] = mo[1];
            p[2] = '/';
            if (i < received) {
                const char* mi = kHexPairs.pairs[in[i]];
                p[3] = mi[0];
                p[4] = mi[1];
            } else {
                p[3] = 'X';
                p[4] = 'X';
            }
            p[5] = ' ';
            p += kPairLength;
        }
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
