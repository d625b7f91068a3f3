/*
 * Checks that formatTimestamp writes a Boost ptime as year, English three-letter month,
 * zero-padded day, 24-hour time and exactly three fractional digits, cut rather than rounded from
 * the microseconds. A parameterised suite runs each kCases row through one comparison and streams
 * the row's label into any failure. Two further tests walk all twelve months: once in the
 * process's default locale, and once while a GermanLocale object is alive. The second is skipped
 * when that locale is missing.
 */
#include "data/timestamp.hpp"
#include "data/german_locale.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

using vantrel::korvex::gui::data::formatTimestamp;
namespace pt = boost::posix_time;
namespace greg = boost::gregorian;

namespace {

// The last argument is microseconds, so 123999 means 0.123999 s, which must print as .123.
pt::ptime at(int year, int month, int day, int h, int m, int s, long micro)
{
    return pt::ptime(greg::date(year, month, day), pt::hours(h) + pt::minutes(m) + pt::seconds(s) +
                                                       pt::microseconds(micro));
}

struct TimestampCase
{
    const char* what;
    pt::ptime time;
    const char* text;
};

// Truncation shows at both ends: 999999 µs prints .999 rather than rolling into the next second,
// and 999 µs prints .000.
const TimestampCase kCases[] = {
    {"example", at(2013, 7, 31, 12, 34, 56, 123999), "2013-Jul-31 12:34:56.123"},
    {"fraction is truncated", at(2013, 7, 31, 12, 34, 56, 999999), "2013-Jul-31 12:34:56.999"},
    {"no fraction", at(2013, 7, 31, 12, 34, 56, 0), "2013-Jul-31 12:34:56.000"},
    {"below a millisecond", at(2013, 7, 31, 12, 34, 56, 999), "2013-Jul-31 12:34:56.000"},
    {"day with leading zero", at(2024, 1, 1, 0, 0, 0, 1000), "2024-Jan-01 00:00:00.001"},
    {"ninth day, 24-hour clock", at(2024, 2, 9, 23, 59, 59, 50000), "2024-Feb-09 23:59:59.050"},
    {"leap day", at(2024, 2, 29, 7, 8, 9, 0), "2024-Feb-29 07:08:09.000"},
};

class TimestampText : public ::testing::TestWithParam<TimestampCase>
{};

TEST_P(TimestampText, PrintsMillisecondsTruncated)
{
    EXPECT_EQ(formatTimestamp(GetParam().time), GetParam().text) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Stamps, TimestampText, ::testing::ValuesIn(kCases));

const char* const kEnglishMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

void expectEnglishMonths()
{
    for (int month = 1; month <= 12; ++month) {
        // Day 5 and 4000 µs give "-05" and ".004" in every month, so only the month name varies
        // between iterations.
        const std::string text = formatTimestamp(at(2013, month, 5, 1, 2, 3, 4000));
        EXPECT_EQ(text, std::string("2013-") + kEnglishMonths[month - 1] + "-05 01:02:03.004");
    }
}

TEST(TimestampMonths, AreEnglishInTheClassicLocale)
{
    expectEnglishMonths();
}

TEST(TimestampMonths, StayEnglishUnderAGermanLocale)
{
    korvex_test::GermanLocale german;
    if (!german.ok()) GTEST_SKIP() << "locale " << korvex_test::kGermanLocale << " not available";
    expectEnglishMonths();
}

} // namespace
