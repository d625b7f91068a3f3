#pragma once

#include "data/transaction_record.hpp"

#include <ctime>
#include <string>
#include <vector>

namespace vantrel { namespace korvex { namespace gui { namespace data {

/// Exports the transaction history as CSV: the title line, an empty line, the
/// local export time, an empty line, the header, then one row per record in
/// order. Every field is quoted, lines end with CR LF. A transaction row holds
/// "mosiLen/misoLen" and one "MO/MI" pair per MOSI byte (upper-case hex, "XX"
/// where no MISO byte was received). Throws data::_::_Exception with
/// "file open error" or "file write error".
void writeTransactionLog(const std::string& filename, const std::vector<_::TransactionRecord>& log);

/// The same with the export time given instead of read from the clock; it is
/// still shown as local time. Lets a caller (and the tests) fix line 3.
void writeTransactionLog(const std::string& filename, const std::vector<_::TransactionRecord>& log,
                         std::time_t exportTime);

}}}} // namespace vantrel::korvex::gui::data
