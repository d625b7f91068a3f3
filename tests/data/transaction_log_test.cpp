/*
 * Tests writeTransactionLog, which writes a CSV file of CRLF-ended, quoted lines. It starts with a
 * five-line head carrying the export time, then adds one row per record. A message row holds its
 * timestamp, an empty length field and its text. A transaction row holds "mosi/miso" byte counts
 * and space-separated hex pairs, one per MOSI byte, with XX wherever no MISO byte exists. The
 * fixture writes to one file in a temporary directory and reads it back. Failures arrive as
 * _Exception, and the tests compare its message.
 */
#include "data/transaction_log.hpp"
#include "data/exception.hpp"
#include "data/german_locale.hpp"
#include "support/temp_dir.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>

using vantrel::korvex::gui::data::writeTransactionLog;
using vantrel::korvex::gui::data::_::TransactionRecord;
using vantrel::korvex::gui::data::_::_Exception;
using korvex_test::byteRun;
using korvex_test::readFile;
namespace pt = boost::posix_time;
namespace greg = boost::gregorian;

namespace {

// The export time is printed to whole seconds, unlike record timestamps; every expected file
// begins with exactly these lines.
const std::string kHead =
    "\"Korvex Deskora Transaction Log\"\r\n"
    "\r\n"
    "\"Export Time\",\"2013-Jul-31 14:05:09\"\r\n"
    "\r\n"
    "\"Timestamp\",\"Len\",\"Data\"\r\n";

// 2013-07-31 14:05:09 UTC; the tests run with TZ=UTC.
std::time_t exportTimeUtc()
{
    // Zero-initialising leaves every field not set below defined; tm_mon counts from zero, so 6 is
    // July, and timegm reads the fields as UTC.
    std::tm tm = {};
    tm.tm_year = 2013 - 1900;
    tm.tm_mon = 6;
    tm.tm_mday = 31;
    tm.tm_hour = 14;
    tm.tm_min = 5;
    tm.tm_sec = 9;
    return ::timegm(&tm);
}

pt::ptime at(int h, int m, int s, long micro)
{
    return pt::ptime(greg::date(2013, 7, 31), pt::hours(h) + pt::minutes(m) + pt::seconds(s) + pt::microseconds(micro));
}

TransactionRecord message(int index, const pt::ptime& time, const std::string& text)
{
    TransactionRecord r;
    r.index = index;
    r.timestamp = time;
    r.isMessage = true;
    r.message = text;
    return r;
}

TransactionRecord transaction(int index, const pt::ptime& time, const std::string& mosi, const std::string& miso)
{
    TransactionRecord r;
    r.index = index;
    r.timestamp = time;
    r.isMessage = false;
    r.mosi = mosi;
    r.miso = miso;
    return r;
}

class TransactionLogTest : public ::testing::Test
{
protected:
    // Each call writes the same file `name`, so a later export in one test replaces an earlier
    // one.
    std::string exported(const std::vector<TransactionRecord>& log)
    {
        writeTransactionLog(name, log, exportTimeUtc());
        return readFile(name);
    }
    // Returns the caught exception's message, or an empty string when the write succeeded.
    std::string failureOf(const std::string& target)
    {
        try {
            writeTransactionLog(target, {transaction(0, at(12, 0, 0, 0), "\x01\x02", "\x03")}, exportTimeUtc());
        } catch (const _Exception& e) {
            return e.message;
        }
        return std::string();
    }

    korvex_test::TempDir dir;
    std::string name = dir.file("log.csv");
};

TEST_F(TransactionLogTest, WritesTheSevenLinesOfAMessageAndATransaction)
{
    const std::vector<TransactionRecord> log = {
        message(0, at(12, 0, 1, 250000), "Bit rate set to 1000 kHz."),
        transaction(1, at(12, 0, 5, 500000), "\x01\x02\x03", "\xA0\xA1"),
    };
    // Three MOSI bytes against two MISO bytes give "3/2", and the third pair reads 03/XX.
    EXPECT_EQ(exported(log), kHead +
                                 "\"2013-Jul-31 12:00:01.250\",\"\",\"Bit rate set to 1000 kHz.\"\r\n"
                                 "\"2013-Jul-31 12:00:05.500\",\"3/2\",\"01/A0 02/A1 03/XX\"\r\n");
}

TEST_F(TransactionLogTest, EmptyHistoryGivesTheFiveHeadLines)
{
    EXPECT_EQ(exported({}), kHead);
}

TEST_F(TransactionLogTest, PairsFollowTheMosiBytes)
{
    // MISO bytes past the MOSI length count in Len ("1/3") but get no pair. Strings holding a zero
    // byte are built with an explicit length, because the bare literal would stop at that byte.
    const struct
    {
        const char* what;
        std::string mosi, miso;
        const char* row;
    } cases[] = {
        {"fewer MISO bytes", "\xAB\xCD\xEF", "\x5A", "\"3/1\",\"AB/5A CD/XX EF/XX\""},
        {"more MISO bytes", "\x0f", std::string("\xf0\x00\x11", 3), "\"1/3\",\"0F/F0\""},
        {"no MISO bytes", std::string("\x00\xff", 2), "", "\"2/0\",\"00/XX FF/XX\""},
        {"no MOSI bytes", "", "\x12\x34", "\"0/2\",\"\""},
        {"nothing at all", "", "", "\"0/0\",\"\""},
    };
    for (const auto& c : cases) {
        const std::string row = std::string("\"2013-Jul-31 09:08:07.006\",") + c.row + "\r\n";
        EXPECT_EQ(exported({transaction(0, at(9, 8, 7, 6000), c.mosi, c.miso)}), kHead + row) << c.what;
    }
}

TEST_F(TransactionLogTest, WritesLongTransactionsWhole)
{
    const std::size_t length = 10000;
    const std::string mosi = byteRun(length);
    const std::string miso = byteRun(length, 0x80);
    // The second record's MISO ends inside the writer's second chunk of pairs.
    const std::size_t shortMiso = 4100;
    // Builds the expected row on its own: the first pair has no leading space, and each later pair
    // " XX/YY" needs 6 characters plus the terminator, which fits in pair[8].
    const auto row = [&](std::size_t received) {
        std::string text = "\"2013-Jul-31 12:00:00.000\",\"" + std::to_string(length) + "/" +
                           std::to_string(received) + "\",\"";
        char pair[8];
        for (std::size_t i = 0; i < length; ++i) {
            if (i < received)
                std::snprintf(pair, sizeof pair, "%s%02X/%02X", i ? " " : "", static_cast<unsigned char>(mosi[i]),
                              static_cast<unsigned char>(miso[i]));
            else
                std::snprintf(pair, sizeof pair, " %02X/XX", static_cast<unsigned char>(mosi[i]));
            text += pair;
        }
        return text + "\"\r\n";
    };
    EXPECT_EQ(exported({transaction(0, at(12, 0, 0, 0), mosi, miso),
                        transaction(1, at(12, 0, 0, 0), mosi, miso.substr(0, shortMiso))}),
              kHead + row(length) + row(shortMiso));
}

TEST_F(TransactionLogTest, SecondExportReplacesTheFirst)
{
    // The first export writes a large file, so the empty log matching kHead exactly shows the
    // second write truncated it.
    exported({transaction(0, at(12, 0, 0, 0), byteRun(3000), byteRun(3000))});
    EXPECT_EQ(exported({}), kHead);
}

TEST_F(TransactionLogTest, ExportTimeIsLocalTime)
{
    const char* saved = std::getenv("TZ");
    const std::string savedTz = saved ? saved : "";
    // Central European summer time, two hours ahead of UTC in July.
    ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    ::tzset();
    // Under CEST, which is UTC+2 in July, 12:05:09 UTC shows as 14:05:09, the time in kHead; the
    // head is therefore written in local time.
    writeTransactionLog(name, {}, exportTimeUtc() - 2 * 3600);
    // TZ is restored before the check, so later tests still see the environment they started with.
    if (saved) ::setenv("TZ", savedTz.c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
    EXPECT_EQ(readFile(name), kHead);
}

TEST_F(TransactionLogTest, MonthNamesStayEnglishUnderAGermanLocale)
{
    korvex_test::GermanLocale german;
    if (!german.ok()) GTEST_SKIP() << "locale " << korvex_test::kGermanLocale << " not available";
    // tm_mon 2 is March, and the record falls in December, so month names are checked both in the
    // head and in a row.
    std::tm march = {};
    march.tm_year = 2014 - 1900;
    march.tm_mon = 2;
    march.tm_mday = 3;
    march.tm_hour = 4;
    const std::vector<TransactionRecord> log = {message(
        0, pt::ptime(greg::date(2014, 12, 24), pt::hours(18)), "Outputs enabled.")};
    writeTransactionLog(name, log, ::timegm(&march));
    EXPECT_EQ(readFile(name),
              "\"Korvex Deskora Transaction Log\"\r\n\r\n"
              "\"Export Time\",\"2014-Mar-03 04:00:00\"\r\n\r\n"
              "\"Timestamp\",\"Len\",\"Data\"\r\n"
              "\"2014-Dec-24 18:00:00.000\",\"\",\"Outputs enabled.\"\r\n");
}

TEST_F(TransactionLogTest, ReportsOpenAndWriteFailures)
{
    // A missing directory, a directory and an empty name all fail at open; /dev/full opens but
    // fails on the write.
    EXPECT_EQ(failureOf(dir.file("missing/log.csv")), "file open error");
    EXPECT_EQ(failureOf(dir.path()), "file open error");
    EXPECT_EQ(failureOf(""), "file open error");
    EXPECT_EQ(failureOf("/dev/full"), "file write error");
}

TEST_F(TransactionLogTest, ReadsTheClockWhenNoTimeIsGiven)
{
    const std::time_t before = std::time(nullptr);
    writeTransactionLog(name, {});
    const std::time_t after = std::time(nullptr);
    const std::string text = readFile(name);
    const std::string lead = "\"Export Time\",\"";
    const std::size_t begin = text.find(lead);
    ASSERT_NE(begin, std::string::npos);
    // 20 characters is the width of a "YYYY-Mon-DD HH:MM:SS" stamp. The loop accepts any second
    // from before to after, in case the clock ticks during the write; from_time_t gives UTC, which
    // equals local time under TZ=UTC.
    const std::string shown = text.substr(begin + lead.size(), 20);
    bool matches = false;
    for (std::time_t t = before; t <= after; ++t)
        matches = matches || shown == pt::to_simple_string(pt::from_time_t(t));
    EXPECT_TRUE(matches) << shown;
}

} // namespace
