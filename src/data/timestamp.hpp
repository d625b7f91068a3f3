#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <string>

namespace vantrel { namespace korvex { namespace gui { namespace data {

/// The one text form of a log record's time stamp, "%Y-%b-%d %H:%M:%S.%f" cut to
/// milliseconds, for example "2013-Jul-31 12:34:56.123". The fraction is truncated,
/// never rounded, and the month names are English whatever the user's locale.
std::string formatTimestamp(const boost::posix_time::ptime& time);

/// Appends the text of formatTimestamp to out; the CSV export calls this once per
/// record, so it must not build streams or allocate per call.
void appendTimestamp(std::string& out, const boost::posix_time::ptime& time);

}}}} // namespace vantrel::korvex::gui::data
