// The Length and Summary texts of a transaction row.

#include "ui/wx/shell_log_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace kui = vantrel::korvex::gui::ui::wx::_;

// One row's MOSI and MISO bytes with the Length and Summary texts they should produce.
struct RowCase
{
    std::string mosi;
    std::string miso;
    const char* length;
    const char* summary;
};

TEST(LogRowText, LengthAndSummary)
{
    // The cases cover a shorter MISO (XX), a longer one (extra bytes dropped), both empty, exactly
    // ten bytes (no dots) and more than ten (dots after ten pairs).
    const RowCase cases[] = {
        {"\x01\x02\x03", "\xFF\xFE", "3/2", "01/FF 02/FE 03/XX "},
        {std::string(), "\x11\x22", "0/2", ""},
        {std::string(), std::string(), "0/0", ""},
        {"\xA1", "\x5B\x6C\x7D", "1/3", "A1/5B "},
        {std::string(10, '\x00'), std::string(10, '\xFF'), "10/10",
         "00/FF 00/FF 00/FF 00/FF 00/FF 00/FF 00/FF 00/FF 00/FF 00/FF "},
        {std::string("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B", 12), std::string(12, '\x80'), "12/12",
         "00/80 01/80 02/80 03/80 04/80 05/80 06/80 07/80 08/80 09/80 ..."},
        {std::string(11, '\xAB'), std::string(), "11/0",
         "AB/XX AB/XX AB/XX AB/XX AB/XX AB/XX AB/XX AB/XX AB/XX AB/XX ..."},
    };
    for (const RowCase& c : cases) {
        EXPECT_EQ(kui::logLengthText(c.mosi, c.miso), c.length);
        EXPECT_EQ(kui::logSummaryText(c.mosi, c.miso), c.summary);
    }
}

TEST(LogRowText, SummaryStaysShortForLargeTransfers)
{
    const std::string big(100000, '\x5A');
    EXPECT_EQ(kui::logLengthText(big, big), "100000/100000");
    // Ten pairs of six characters, such as "5A/5A ", plus "...", gives 63 characters however large
    // the transfer.
    EXPECT_EQ(kui::logSummaryText(big, big).size(), 10u * 6u + 3u);
}

} // namespace
