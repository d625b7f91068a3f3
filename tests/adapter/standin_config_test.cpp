// The stand-in's configuration file, named by KORVEX_STANDIN_CONFIG: adapters and
// target response, and what a search says about a malformed file or one that is
// no text file at all.

#include "adapter/binding.hpp"
#include "data/exception.hpp"
#include "model/model.hpp"
#include "support/standin_control.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace {

namespace kx = vantrel::korvex::gui::adapter;
using namespace std::string_literals;

constexpr const char* kVariable = "KORVEX_STANDIN_CONFIG";
constexpr int kSearchSize = 127;
// A file of exactly this many bytes is still read; one byte more is refused.
constexpr std::size_t kLimitBytes = std::size_t(1) << 20; // the README's 1 MiB
/// Longest a search may take before it counts as blocked.
constexpr std::chrono::seconds kWatchdog{30};
// How often the watchdog retries freeing a stuck worker.
constexpr std::chrono::milliseconds kUnblockPoll{100};

/// The start of a text that may be huge, so that a failure report stays readable;
/// every text a test expects is shorter.
std::string shortened(const std::string& text)
{
    constexpr std::size_t kShown = 300;
    return text.size() > kShown ? text.substr(0, kShown) + " [cut]" : text;
}

class StandinConfig : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(standin::available());
        char name[] = "/tmp/standin-config-XXXXXX";
        const int fd = ::mkstemp(name);
        ASSERT_GE(fd, 0);
        ::close(fd);
        path = name;
    }

    void TearDown() override
    {
        ::unsetenv(kVariable);
        ::unlink(path.c_str());
        // Reset closes any handles and clears the call record this test left behind.
        standin::reset();
    }

    void useConfig(const std::string& text)
    {
        // The temporary stream is flushed and closed at the end of this statement, before useFile
        // names the file.
        std::ofstream(path, std::ios::trunc) << text;
        useFile(path);
    }

    void useFile(const std::string& file)
    {
        ::setenv(kVariable, file.c_str(), 1);
        // Reset drops adapters or targets set by test controls, which would otherwise override the
        // file.
        standin::reset();
    }

    /// What a search says about the configuration file: its result and status text,
    /// and the message of the model's search.
    struct Answer
    {
        int status;
        std::string text;
        std::string modelMessage;
    };

    /// Names file as the configuration and searches, with the library's reset and
    /// search on a worker: a call still blocked after kWatchdog fails the test, and a
    /// FIFO then gets writers, one for each time a blocked reader opens it, so that
    /// the worker can end.
    Answer searchWithWatchdog(const std::string& file)
    {
        auto answer = std::async(std::launch::async, [&] {
            useFile(file);
            Answer result{search(), "", ""};
            result.text = kx::statusText(result.status);
            try {
                // The model's search must throw with the same text the binding reports. If it does
                // not throw, modelMessage stays empty and any comparison with it fails.
                vantrel::korvex::gui::model::_::_Model().findDevices(nullptr);
            } catch (const vantrel::korvex::gui::data::_::_Exception& error) {
                result.modelMessage = error.message;
            }
            return result;
        });
        // Opening a FIFO for writing without blocking succeeds only while a reader is waiting.
        // Each successful open gives the blocked reader a writer, and closing it gives that reader
        // end of file; for other files the open does no harm. The loop stops when the worker ends
        // or a second watchdog period passes.
        if (answer.wait_for(kWatchdog) == std::future_status::timeout) {
            ADD_FAILURE() << "the search blocked on " << file;
            const auto deadline = std::chrono::steady_clock::now() + kWatchdog;
            do {
                const int writer = ::open(file.c_str(), O_WRONLY | O_NONBLOCK);
                if (writer >= 0)
                    ::close(writer);
            } while (answer.wait_for(kUnblockPoll) == std::future_status::timeout &&
                     std::chrono::steady_clock::now() < deadline);
            // A future from std::async waits for its worker when destroyed, so returning with a
            // stuck worker would hang the run; aborting ends it with a message.
            if (answer.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) {
                std::fprintf(stderr, "the search on %s stays blocked\n", file.c_str());
                std::abort();
            }
        }
        return answer.get();
    }

    int search()
    {
        // Zeroing before each search stops values from an earlier search from passing a check.
        ports.assign(kSearchSize, 0);
        ids.assign(kSearchSize, 0);
        return kx::c_kx_find_devices_ext(kSearchSize, ports.data(), kSearchSize, ids.data());
    }

    std::string path;
    std::vector<std::uint16_t> ports;
    std::vector<std::uint32_t> ids;
};

TEST_F(StandinConfig, AdaptersAndTargetComeFromTheFile)
{
    // Comments, blank lines, a trailing comment and decimal fields are all accepted. 774 and 512
    // are 0x0306 and 0x0200, and the pattern's hex digits may be lower case.
    useConfig("# two adapters\n"
              "adapter 4 busy 2237000001 0x0306 0x0200 1\n"
              "\n"
              "adapter 9 free 17 774 512 0   # decimal works too\n"
              "target pattern 5A a5\n");
    ASSERT_EQ(2, search());
    EXPECT_EQ(0x8004, ports[0]);
    EXPECT_EQ(9, ports[1]);
    EXPECT_EQ(2237000001u, ids[0]);
    EXPECT_EQ(17u, ids[1]);

    kx::KorvexExtInfo info = {};
    const int handle = kx::c_kx_open_ext(9, &info);
    ASSERT_GT(handle, 0);
    EXPECT_EQ(0x0306, info.firmwareVersion);
    EXPECT_EQ(0x0200, info.hardwareVersion);

    // Outputs and SS are enabled within this batch; the two-byte pattern repeats across three MISO
    // bytes.
    kx::c_kx_spi_queue_oe(handle, 1);
    kx::c_kx_spi_queue_ss(handle, 1);
    const std::uint8_t mosi[3] = {1, 2, 3};
    kx::c_kx_spi_queue_array(handle, 3, mosi);
    std::uint8_t miso[3] = {};
    ASSERT_EQ(3, kx::c_kx_spi_batch_shift(handle, 3, miso));
    EXPECT_EQ(std::string("\x5A\xA5\x5A"), std::string(miso, miso + 3));
}

TEST_F(StandinConfig, AnEmptyFileMeansNoAdapters)
{
    useConfig("# nothing attached\n");
    EXPECT_EQ(0, search());
}

TEST_F(StandinConfig, AMalformedFileMakesTheSearchFailWithATextSayingWhy)
{
    struct Case
    {
        std::string text;
        std::string complaint;
    };
    // With its newline, this word makes the file exactly kLimitBytes long, the largest size
    // accepted, so the complaint concerns the keyword and not the size.
    const std::string longWord(kLimitBytes - 1, 'x'); // the file's whole size
    const Case cases[] = {
        {"adapter 1 free 5 1 1 1\nadaptor 2 free 5 1 1 1\n", "line 2: unknown keyword 'adaptor'"},
        {"adapter 1 free 5 1 1\n", "line 1: 'adapter' needs port, state, unique id, firmware, hardware and speed"},
        {"adapter 256 free 5 1 1 1\n", "line 1: port 256 is out of range 0..255"},
        {"adapter 1 free 5 1 1 1\nadapter 1 busy 6 1 1 1\n", "line 2: port 1 is listed twice"},
        {"adapter 1 idle 5 1 1 1\n", "line 1: state 'idle' is not free, busy or broken"},
        {"adapter 1 free five 1 1 1\n", "line 1: unique id 'five' is not a number"},
        {"adapter 1 free 5 0x10000 1 1\n", "line 1: firmware version 0x10000 is out of range 0..65535"},
        {"target pattern 5\n", "line 1: pattern byte '5' is not two hex digits"},
        {"target echo\n", "line 1: 'target' must be followed by loopback, invert, or pattern and hex bytes"},
        // A word is quoted as written, never longer than 40 bytes, control bytes escaped.
        {"target pattern 0x\n", "line 1: pattern byte '0x' is not two hex digits"},
        {"target pattern 5A +5\n", "line 1: pattern byte '+5' is not two hex digits"},
        {"adapter 1 free 5 1 1 1\nadapter 01 busy 6 1 1 1\n", "line 2: port 01 is listed twice"},
        {"adapter 5\0junk free 5 1 1 1\n"s, "line 1: port '5\\x00junk' is not a number"},
        {"adapter 1 fr\x1B"
         "ee 5 1 1 1\n",
         "line 1: state 'fr\\x1B"
         "ee' is not free, busy or broken"},
        {"ad\x01\x7Fpter\n", "line 1: unknown keyword 'ad\\x01\\x7Fpter'"},
        {std::string(40, 'k') + "\n", "line 1: unknown keyword '" + std::string(40, 'k') + "'"},
        {std::string(41, 'k') + "\n", "line 1: unknown keyword '" + std::string(40, 'k') + "...'"},
        {longWord + "\n", "line 1: unknown keyword '" + std::string(40, 'x') + "...'"},
        {std::string(41, '\0') + "\n", "line 1: unknown keyword '" + [] {
             // Forty NUL bytes, each escaped as \x00, then the ellipsis for the forty-first.
             std::string escaped;
             for (int i = 0; i < 40; ++i)
                 escaped += "\\x00";
             return escaped;
         }() + "...'"},
        // A cut that would split the two bytes of "é" comes before it.
        {std::string(39, 'a') + "\xC3\xA9"
                                "b\n",
         "line 1: unknown keyword '" + std::string(39, 'a') + "...'"},
        {"adapter " + std::string(100, '1') + " free 5 1 1 1\n", "line 1: port " + std::string(40, '1') + "... is out of range 0..255"},
    };
    // Each case rewrites the file and resets. The expected text is the file's path, a comma and
    // the complaint, with lines counted from 1.
    for (const Case& c : cases) {
        useConfig(c.text);
        const int status = search();
        EXPECT_EQ(standin::kStatusBadConfig, status) << shortened(c.text);
        EXPECT_EQ("configuration file " + path + ", " + c.complaint, shortened(kx::statusText(status)))
            << shortened(c.text);
    }
}

TEST_F(StandinConfig, NumbersAreDecimalOrHexadecimalWithoutSign)
{
    struct Case
    {
        std::string word;
        std::uint32_t id;
    };
    // Leading zeros never make a number octal or too long: 010 is ten, and many zeros before 7 or
    // after 0x still parse. The prefix may be 0x or 0X.
    const Case accepted[] = {
        {"010", 10}, // decimal, whatever the leading zeros
        {"0x10", 16},
        {"0XaB", 0xAB},
        {"4294967295", 0xFFFFFFFFu},
        {"0xFFFFFFFF", 0xFFFFFFFFu},
        {"0000000000000000000000000000000000000000000007", 7},
        {"0x000000000000000000000000000000000000000000001", 1},
    };
    for (const Case& c : accepted) {
        // Tabs and CR are blanks too.
        useConfig("adapter\t1 free " + c.word + " 1 1 1\r\n");
        ASSERT_EQ(1, search()) << c.word << ": " << kx::statusText(standin::kStatusBadConfig);
        EXPECT_EQ(c.id, ids[0]) << c.word;
    }

    // A sign, a bare prefix, an exponent, a non-hex digit or an embedded NUL each make the word no
    // number; '-0' is refused even though its value is zero.
    const std::string refused[] = {"+5", "-0", "0x", "0x+5", "1e3", "0x1G", "5\0junk"s};
    for (const std::string& word : refused) {
        useConfig("adapter 1 free " + word + " 1 1 1\n");
        EXPECT_EQ(standin::kStatusBadConfig, search()) << word;
        std::string quoted = word;
        // The complaint escapes the NUL, so the expected quote escapes it too.
        if (quoted.find('\0') != std::string::npos)
            quoted.replace(quoted.find('\0'), 1, "\\x00");
        EXPECT_EQ("configuration file " + path + ", line 1: unique id '" + quoted + "' is not a number",
                  kx::statusText(standin::kStatusBadConfig));
    }

    // Values that do not fit in 32 bits are reported as out of range, and unlike non-numbers they
    // appear without quotes.
    const std::string tooLarge[] = {"4294967296", "0x100000000", "99999999999999999999999"};
    for (const std::string& word : tooLarge) {
        useConfig("adapter 1 free " + word + " 1 1 1\n");
        EXPECT_EQ(standin::kStatusBadConfig, search()) << word;
        EXPECT_EQ("configuration file " + path + ", line 1: unique id " + word + " is out of range 0..4294967295",
                  kx::statusText(standin::kStatusBadConfig));
    }
}

TEST_F(StandinConfig, OnlyARegularFileIsReadAndNeverBlocks)
{
    korvex_test::TempDir dir("standin-config-");
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
    const std::string files[] = {
        dir.path(),       // a folder
        fifo,             // a FIFO with no writer
        "/proc/self/mem", // a regular file whose first read fails (EIO)
        "/dev/zero",      // a device without end
    };
    // Each file goes through the watchdog, because a FIFO or a device could block a plain search.
    for (const std::string& file : files) {
        const Answer answer = searchWithWatchdog(file);
        EXPECT_EQ(standin::kStatusBadConfig, answer.status) << file;
        EXPECT_EQ("configuration file " + file + " cannot be read", answer.text);
        EXPECT_EQ(answer.text, answer.modelMessage);
    }
}

TEST_F(StandinConfig, AFileOfMoreThanOneMiBIsRefusedUnread)
{
    struct Case
    {
        std::size_t bytes;
        int found; ///< adapters, or the status
    };
    const Case cases[] = {
        {kLimitBytes, 0},
        {kLimitBytes + 1, standin::kStatusBadConfig},
        {std::size_t(1) << 30, standin::kStatusBadConfig}, // 1 GiB, sparse
    };
    // Writes '#', pads the file with zero bytes to one short of the target size, and appends a
    // newline. The file is then exactly c.bytes long and holds a single comment line.
    for (const Case& c : cases) {
        // A comment that fills the file.
        std::ofstream(path, std::ios::trunc) << "#";
        ASSERT_EQ(0, ::truncate(path.c_str(), static_cast<off_t>(c.bytes - 1)));
        std::ofstream(path, std::ios::app) << "\n";
        const Answer answer = searchWithWatchdog(path);
        EXPECT_EQ(c.found, answer.status) << c.bytes;
        // Only a refused file has a text to compare; the accepted one finds no adapters.
        if (c.found < 0) {
            EXPECT_EQ("configuration file " + path + " is larger than 1 MiB", answer.text) << c.bytes;
            EXPECT_EQ(answer.text, answer.modelMessage);
        }
    }
}

TEST_F(StandinConfig, AMissingFileIsReportedBySearch)
{
    useConfig("");
    ::unlink(path.c_str());
    // useConfig set the variable and reset before the file was deleted, so the search finds the
    // named path missing.
    EXPECT_EQ(standin::kStatusBadConfig, search());
    EXPECT_EQ("configuration file " + path + " cannot be read", kx::statusText(standin::kStatusBadConfig));
}

TEST_F(StandinConfig, EditsToTheFileShowAtTheNextSearch)
{
    useConfig("adapter 1 free 5 1 1 1\n");
    EXPECT_EQ(1, search());
    // The file is rewritten without a reset, and the next search reads it again.
    std::ofstream(path, std::ios::trunc) << "adapter 1 free 5 1 1 1\nadapter 2 free 6 1 1 1\n";
    EXPECT_EQ(2, search());
}

TEST_F(StandinConfig, TestControlsTakeOverFromTheFile)
{
    useConfig("adapter 1 free 5 1 1 1\n");
    // Adapters set by the control replace the file's single adapter.
    standin::setAdapters({{3}, {4}, {5}});
    EXPECT_EQ(3, search());
}

} // namespace
