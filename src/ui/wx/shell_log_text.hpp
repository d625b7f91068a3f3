#pragma once

// Texts of one transaction-log row, free of the toolkit so they can be checked alone.

#include <string>

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

/// The "Length" column: "%d/%d" of the MOSI and MISO lengths.
std::string logLengthText(const std::string& mosi, const std::string& miso);

/// The "Summary" column: up to ten "MO/MI " pairs (upper-case hex, "XX" where no
/// MISO byte came back), each with its trailing blank, then "..." when more
/// than ten MOSI bytes were sent. Empty without MOSI bytes.
std::string logSummaryText(const std::string& mosi, const std::string& miso);

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
