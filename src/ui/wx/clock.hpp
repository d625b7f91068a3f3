#pragma once

#include <boost/date_time/posix_time/ptime.hpp>

#include <functional>

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

/// A source of local date and time for new log records.
using RecordClock = std::function<boost::posix_time::ptime()>;

/// The computer's local date and time now, with microsecond resolution: the time
/// stamp of a new log record.
boost::posix_time::ptime recordTime();

/// Replaces the clock that recordTime reads, so tests can fix the time stamps; an
/// empty clock restores the system clock.
void setRecordClock(RecordClock clock);

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
