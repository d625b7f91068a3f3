#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <string>

namespace vantrel { namespace korvex { namespace gui { namespace data { namespace _ {

/// One entry of the transaction history: a setting/connection message or one
/// SPI transaction. A plain value: the view appends it and never changes it;
/// the log list, the details dialog and the CSV export only read it.
struct TransactionRecord
{
    int index = 0;                      ///< number of records before this one when it was appended
    boost::posix_time::ptime timestamp; ///< local date and time it was made, microsecond resolution
    bool isMessage = false;             ///< true: a message record; false: a transaction
    std::string message;                ///< text of a message record; empty for a transaction
    std::string mosi;                   ///< bytes sent; empty for a message record
    std::string miso;                   ///< bytes received; empty for a message record
};

}}}}} // namespace vantrel::korvex::gui::data::_
