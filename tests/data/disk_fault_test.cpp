// The writers on a disk that fails: a file size limit that cuts a write short
// (as a full disk does), a folder that is gone, files and folders that the user
// may not write, and special files that would make the program wait. Permission
// cases run as an unprivileged user in a child.

#include "data/data_file.hpp"
#include "data/exception.hpp"
#include "support/fifo_watchdog.hpp"
#include "support/temp_dir.hpp"
#include "data/transaction_log.hpp"

#include <gtest/gtest.h>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace data = vantrel::korvex::gui::data;
using korvex_test::byteRun;
using korvex_test::readFile;
using korvex_test::writeFile;

namespace {

const uid_t kNobody = 65534;
const std::size_t kMessageLimit = 256;

/// The message of the writer's exception, or "" when it succeeds.
std::string failureOf(const std::function<void()>& write)
{
    try {
        write();
    } catch (const data::_::_Exception& e) {
        return e.message;
    }
    return std::string();
}

/// Runs write in a child process after prepare (which may drop privileges or
/// set limits) and returns the child's failureOf text. "prepare failed" when
/// prepare returned false.
std::string failureInChild(const std::function<bool()>& prepare, const std::function<void()>& write)
{
    int channel[2];
    if (::pipe(channel) != 0) return "pipe failed";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const std::string text = prepare() ? failureOf(write) : "prepare failed";
        const ssize_t ignored = ::write(channel[1], text.data(), text.size());
        (void)ignored;
        ::_exit(0);
    }
    ::close(channel[1]);
    char buffer[kMessageLimit];
    std::string text;
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return text;
}

bool dropToNobody()
{
    return ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

/// Writes beyond limit bytes fail with EFBIG instead of raising SIGXFSZ.
std::function<bool()> fileSizeLimit(rlim_t limit)
{
    return [limit] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit cap = {limit, limit};
        return ::setrlimit(RLIMIT_FSIZE, &cap) == 0;
    };
}

class DiskFaultTest : public ::testing::Test
{
protected:
    korvex_test::TempDir dir;
    const std::vector<data::_::TransactionRecord> log = {
        {0, boost::posix_time::ptime(boost::gregorian::date(2013, 7, 31)), false, "", byteRun(300), byteRun(300)},
        {1, boost::posix_time::ptime(boost::gregorian::date(2013, 7, 31)), false, "", byteRun(300), ""},
    };
};

TEST_F(DiskFaultTest, WriteCutShortKeepsWhatReachedTheFile)
{
    const std::string data = byteRun(1000);
    // 10 lines of 63 bytes fit under the limit, the 11th does not.
    const std::size_t limit = 10 * 63;
    const std::string full = dir.file("full.hex");
    data::saveData(full, data);
    const std::string cut = dir.file("cut.hex");
    EXPECT_EQ(failureInChild(fileSizeLimit(limit), [&] { data::saveData(cut, data); }), "file write error");
    EXPECT_EQ(readFile(cut), readFile(full).substr(0, limit));

    const std::string raw = dir.file("cut.bin");
    EXPECT_EQ(failureInChild(fileSizeLimit(limit), [&] { data::saveData(raw, data); }), "file write error");
    EXPECT_EQ(readFile(raw), data.substr(0, limit));

    const std::string csv = dir.file("full.csv");
    data::writeTransactionLog(csv, log, 0);
    const std::string cutCsv = dir.file("cut.csv");
    EXPECT_EQ(failureInChild(fileSizeLimit(limit), [&] { data::writeTransactionLog(cutCsv, log, 0); }),
              "file write error");
    EXPECT_EQ(readFile(cutCsv), readFile(csv).substr(0, limit));
}

TEST_F(DiskFaultTest, FolderThatIsGoneIsAnOpenError)
{
    const std::string folder = dir.file("removed");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    ASSERT_EQ(::rmdir(folder.c_str()), 0);
    EXPECT_EQ(failureOf([&] { data::saveData(folder + "/dump.hex", "x"); }), "file open error");
    EXPECT_EQ(failureOf([&] { data::writeTransactionLog(folder + "/log.csv", log, 0); }), "file open error");
    struct stat info;
    EXPECT_NE(::stat(folder.c_str(), &info), 0);
}

TEST_F(DiskFaultTest, ReadOnlyFileAndFolderAreOpenErrorsAndStayUntouched)
{
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const std::string locked = dir.file("locked.bin");
    writeFile(locked, "old");
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
    const std::string closedFolder = dir.file("closed");
    ASSERT_EQ(::mkdir(closedFolder.c_str(), 0555), 0);

    // Root may write anything; the user the program runs as may not.
    const bool root = ::geteuid() == 0;
    const std::function<bool()> asUser = root ? std::function<bool()>(dropToNobody) : [] { return true; };
    const auto run = [&](const std::function<void()>& write) { return failureInChild(asUser, write); };

    const std::string probe = run([] {});
    if (probe == "prepare failed") GTEST_SKIP() << "cannot switch to an unprivileged user (uid " << kNobody << ")";


    EXPECT_EQ(run([&] { data::saveData(locked, "new"); }), "file open error");
    // The same user can write where it may: the failures below come from the permissions.
    const std::string openFolder = dir.file("open");
    ASSERT_EQ(::mkdir(openFolder.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(openFolder.c_str(), 0777), 0);
    EXPECT_EQ(run([&] { data::saveData(openFolder + "/dump.hex", "new"); }), "");
    EXPECT_EQ(run([&] { data::writeTransactionLog(openFolder + "/log.csv", log, 0); }), "");
    EXPECT_EQ(run([&] { data::writeTransactionLog(locked, log, 0); }), "file open error");
    EXPECT_EQ(readFile(locked), "old");
    EXPECT_EQ(run([&] { data::saveData(closedFolder + "/dump.bin", "new"); }), "file open error");
    EXPECT_EQ(run([&] { data::writeTransactionLog(closedFolder + "/log.csv", log, 0); }), "file open error");
}

// Opening a FIFO that no one reads waits until someone does; the program must not.
TEST_F(DiskFaultTest, FifosAndSocketsAreRefusedWithoutWaiting)
{
    using korvex_test::FifoWatchdog;
    const struct
    {
        const char* what;
        std::function<void(const std::string&)> write;
        const char* name;
    } writers[] = {
        {"raw data", [](const std::string& path) { data::saveData(path, "x"); }, "data.bin"},
        {"hex dump", [](const std::string& path) { data::saveData(path, "x"); }, "dump.hex"},
        {"CSV log", [this](const std::string& path) { data::writeTransactionLog(path, log, 0); }, "log.csv"},
    };
    for (const auto& writer : writers) {
        SCOPED_TRACE(writer.what);
        {
            FifoWatchdog unread(dir.file(std::string("unread-") + writer.name), FifoWatchdog::Blocked::writer);
            EXPECT_EQ(failureOf([&] { writer.write(unread.path()); }), "file open error") << "a FIFO no one reads";
            EXPECT_FALSE(unread.fired()) << "the writer waited for a reader";
        }
        {
            // Read by another program, it would still block once that program stops reading.
            FifoWatchdog read(dir.file(std::string("read-") + writer.name), FifoWatchdog::Blocked::writer);
            const int reader = ::open(read.path().c_str(), O_RDONLY | O_NONBLOCK);
            ASSERT_GE(reader, 0);
            EXPECT_EQ(failureOf([&] { writer.write(read.path()); }), "file open error") << "a FIFO being read";
            char byte;
            EXPECT_LE(::read(reader, &byte, 1), 0) << "bytes reached the FIFO";
            ::close(reader);
        }
        const std::string socketPath = dir.file(std::string("socket-") + writer.name);
        const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(listening, 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        ASSERT_LT(socketPath.size(), sizeof address.sun_path);
        std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
        ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(failureOf([&] { writer.write(socketPath); }), "file open error") << "a socket";
        ::close(listening);
    }
}

} // namespace
