#include "data/timestamp.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <locale>
#include <sstream>

namespace vantrel { namespace korvex { namespace gui { namespace data {

namespace {

const char* const kTimestampPattern = "%Y-%b-%d %H:%M:%S.%f";
// "%f" prints microseconds; the shown text keeps milliseconds.
const std::size_t kCutMicroDigits = 3;

// Fixed here rather than taken from a locale: the log is read the same everywhere.
const char kMonthNames[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

void appendDigits(std::string& out, long value, int width)
{
    char digits[12];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 && n < static_cast<int>(sizeof digits));
    while (n < width) digits[n++] = '0';
    while (n > 0) out.push_back(digits[--n]);
}

// Special values (not-a-date-time, infinities) never occur in the log; they keep
// the text that the date-time library's own facet gives them.
std::string formatWithFacet(const boost::posix_time::ptime& time)
{
    std::ostringstream stream;
    stream.imbue(std::locale(std::locale::classic(), new boost::posix_time::time_facet(kTimestampPattern)));
    stream << time;
    std::string text = stream.str();
    text.erase(text.size() >= kCutMicroDigits ? text.size() - kCutMicroDigits : 0);
    return text;
}

} // namespace

void appendTimestamp(std::string& out, const boost::posix_time::ptime& time)
{
    if (time.is_special()) {
        out += formatWithFacet(time);
        return;
    }
    const boost::gregorian::date::ymd_type ymd = time.date().year_month_day();
    const boost::posix_time::time_duration day = time.time_of_day();
    const long microseconds = static_cast<long>(
        day.fractional_seconds() * 1000000 / boost::posix_time::time_duration::ticks_per_second());

    appendDigits(out, ymd.year, 4);
    out.push_back('-');
    out.append(kMonthNames[ymd.month - 1], 3);
    out.push_back('-');
    appendDigits(out, ymd.day, 2);
    out.push_back(' ');
    appendDigits(out, day.hours(), 2);
    out.push_back(':');
    appendDigits(out, day.minutes(), 2);
    out.push_back(':');
    appendDigits(out, day.seconds(), 2);
    out.push_back('.');
    appendDigits(out, microseconds / 1000, 3);
}

std::string formatTimestamp(const boost::posix_time::ptime& time)
{
    std::string text;
    text.reserve(24);
    appendTimestamp(text, time);
    return text;
}

}}}} // namespace vantrel::korvex::gui::data
