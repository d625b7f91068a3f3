// Reading an insert file: the whole file, and never more than the editor can take.

#include "ui/wx/shell_file_read.hpp"

#include "support/fifo_watchdog.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <thread>

namespace {

namespace kui = vantrel::korvex::gui::ui::wx::_;

// Each test gets a fresh temporary folder, and `dir` is that folder's path, so the files that
// `write` and `fifo` make never collide across tests.
class FileReadTest : public ::testing::Test
{
protected:
    // A failed open fails the test and yields a default `InsertFileContents`; otherwise the
    // fixture closes the stream itself once `readInsertFile` has returned.
    kui::InsertFileContents read(const std::string& path, std::size_t limit)
    {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        EXPECT_NE(file, nullptr) << path;
        if (!file)
            return {};
        kui::InsertFileContents contents = kui::readInsertFile(file, limit);
        std::fclose(file);
        return contents;
    }

    std::string write(const std::string& name, const std::string& bytes)
    {
        const std::string path = folder.file(name);
        korvex_test::writeFile(path, bytes);
        return path;
    }

    /// A FIFO that a writer thread fills with bytes and then closes.
    std::string fifo(const std::string& bytes, std::thread& writer)
    {
        // The FIFO's name is fixed, so `mkfifo` fails for a second one until the first is
        // unlinked, as the FIFO test does between its two cases.
        const std::string path = dir + "/fifo";
        EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
        // The writer's `fopen` blocks until a reader opens the FIFO, so the caller must read the
        // path before it joins the thread.
        writer = std::thread([path, bytes] {
            std::FILE* out = std::fopen(path.c_str(), "wb");
            if (!out)
                return;
            std::fwrite(bytes.data(), 1, bytes.size(), out);
            std::fclose(out);
        });
        return path;
    }

    korvex_test::TempDir folder{"shell-read-"};
    const std::string dir = folder.path();
};

TEST_F(FileReadTest, RegularFilesUpToTheLimitAreReadWhole)
{
    std::string bytes;
    // 31 is odd, so `i * 31` truncated to a byte runs through all 256 values, and every byte value
    // is read back.
    for (int i = 0; i < 200000; ++i)
        bytes += static_cast<char>(i * 31);
    const std::string path = write("big.bin", bytes);

    kui::InsertFileContents fits = read(path, bytes.size());
    EXPECT_FALSE(fits.tooLarge);
    EXPECT_FALSE(fits.readError);
    EXPECT_EQ(fits.bytes, bytes);

    // A limit one byte short of the size makes the file too large, and no partial bytes are kept.
    kui::InsertFileContents over = read(path, bytes.size() - 1);
    EXPECT_TRUE(over.tooLarge);
    EXPECT_TRUE(over.bytes.empty());

    // An empty file with a limit of 0 still fits: the size equals the limit.
    EXPECT_EQ(read(write("empty.bin", ""), 0).bytes, "");
    EXPECT_FALSE(read(write("empty2.bin", ""), 0).tooLarge);
}

TEST_F(FileReadTest, FifosAndDevicesAreReadOnlyUpToTheLimit)
{
    std::thread writer;
    // A FIFO gives no size up front, so the ten bytes are read and fit a limit of exactly 10.
    kui::InsertFileContents small = read(fifo("0123456789", writer), 10);
    writer.join();
    EXPECT_FALSE(small.tooLarge);
    EXPECT_EQ(small.bytes, "0123456789");

    unlink((dir + "/fifo").c_str());
    // The reader stops early, so the writer's last bytes meet a closed pipe.
    std::signal(SIGPIPE, SIG_IGN);
    // 100000 bytes against a limit of 70000: the read gives up past the limit and keeps nothing.
    kui::InsertFileContents big = read(fifo(std::string(100000, 'x'), writer), 70000);
    writer.join();
    EXPECT_TRUE(big.tooLarge);
    EXPECT_TRUE(big.bytes.empty());

    // `/dev/zero` never ends, so only the limit can stop the read.
    kui::InsertFileContents endless = read("/dev/zero", 1000);
    EXPECT_TRUE(endless.tooLarge);
}

// The frame opens an insert file without waiting on another program, and only a file
// that holds what it gives: a regular file, or a folder whose reading then fails.
TEST_F(FileReadTest, OpeningTakesRegularFilesOnly)
{
    korvex_test::FifoWatchdog unwritten(dir + "/unwritten", korvex_test::FifoWatchdog::Blocked::reader);
    EXPECT_EQ(kui::openInsertFile(unwritten.path()), nullptr) << "a FIFO no one writes";
    EXPECT_FALSE(unwritten.fired()) << "the open waited for a writer";

    int master = -1;
    int terminal = -1;
    // The pseudo-terminal's slave side gives a real terminal path, through `ttyname`, for the
    // cases below.
    ASSERT_EQ(openpty(&master, &terminal, nullptr, nullptr, nullptr), 0);
    const struct
    {
        const char* what;
        std::string path;
        bool opened;
    } cases[] = {
        {"a regular file", write("data.bin", "0123"), true},
        {"a folder", dir, true},
        {"a missing file", dir + "/missing.bin", false},
        {"a character device", "/dev/zero", false},
        {"a terminal", ttyname(terminal), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::FILE* file = kui::openInsertFile(c.path);
        // A mismatch ends the test, since a wrongly opened or missing stream would spoil the
        // checks after it.
        ASSERT_EQ(file != nullptr, c.opened);
        if (!file)
            continue;
        // Reads wait for data, as after a plain fopen.
        EXPECT_EQ(fcntl(fileno(file), F_GETFL) & O_NONBLOCK, 0);
        std::fclose(file);
    }
    close(terminal);
    close(master);
}

TEST_F(FileReadTest, AReadErrorKeepsWhatCameBefore)
{
    // Opening a folder succeeds, but reading from it fails, so `readError` is set with nothing
    // read and no size limit hit.
    kui::InsertFileContents folder = read(dir, 1000);
    EXPECT_TRUE(folder.readError);
    EXPECT_FALSE(folder.tooLarge);
    EXPECT_TRUE(folder.bytes.empty());
}

} // namespace
