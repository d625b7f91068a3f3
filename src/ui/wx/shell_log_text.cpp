/*
 * Builds the two text cells of a transaction's log row: the MOSI/MISO byte counts, and a hex
 * summary of the first byte pairs.
 */
#include "ui/wx/shell_log_text.hpp"

#include "ui/wx/shell_ids.hpp"

#include <cstdio>

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

namespace {

void appendHexByte(std::string& out, char byte)
{
    static const char digits[] = "0123456789ABCDEF";
    const unsigned char value = static_cast<unsigned char>(byte);
    out += digits[value >> 4];
    out += digits[value & 0x0F];
}

} // namespace

std::string logLengthText(const std::string& mosi, const std::string& miso)
{
    char text[32];
    // Both sizes are cast to int; for example, 3 MOSI bytes and 0 MISO bytes give "3/0".
    std::snprintf(text, sizeof text, "%d/%d", static_cast<int>(mosi.size()), static_cast<int>(miso.size()));
    return text;
}

std::string logSummaryText(const std::string& mosi, const std::string& miso)
{
    std::string summary;
    // MOSI sets the length. For example, MOSI 0A FF with MISO 01 gives "0A/01 FF/XX ". More than
    // 10 MOSI bytes add "...".
    for (std::size_t i = 0; i < mosi.size() && i < shell_limit::summaryPairs; ++i) {
        appendHexByte(summary, mosi[i]);
        summary += '/';
        if (i < miso.size())
            appendHexByte(summary, miso[i]);
        else
            summary += "XX";
        summary += ' ';
    }
    if (mosi.size() > shell_limit::summaryPairs)
        summary += "...";
    return summary;
}

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
