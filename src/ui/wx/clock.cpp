#include "ui/wx/clock.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <utility>

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

namespace {

RecordClock& replacementClock()
{
    static RecordClock clock;
    return clock;
}

} // namespace

// The wall clock in the computer's time zone, not a monotonic clock: records follow
// clock changes and daylight-saving time as the user reads them.
boost::posix_time::ptime recordTime()
{
    const RecordClock& clock = replacementClock();
    if (clock)
        return clock();
    return boost::posix_time::microsec_clock::local_time();
}

void setRecordClock(RecordClock clock) { replacementClock() = std::move(clock); }

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
