// Speed of the data writers against plain baselines measured in the same run:
//   hex dump of 16 MiB by saveData      vs  xxd of the same bytes
//   raw 16 MiB by saveData              vs  one write() of the same bytes
//   CSV of 10000 x 1 KiB transactions   vs  one stream write of the same file bytes
// Each figure is the best of several rounds, writer and baseline taking turns; the
// ratio is writer time / baseline time.

#include "bench_report.hpp"

#include "data/data_file.hpp"
#include "data/exception.hpp"
#include "data/transaction_log.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/filesystem.hpp>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <utility>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace data = vantrel::korvex::gui::data;

namespace {

const std::size_t kDumpBytes = std::size_t(16) << 20;
const std::size_t kRecords = 10000;
const std::size_t kRecordBytes = 1024;
// The file system of a shared machine is noisy (one 60 MB write takes 12 to 30 ms
// from one moment to the next), so enough turns for both sides to meet a quiet one.
const int kRounds = 15;

// The bars the writers are held to.
const double kHexDumpBar = 1.0;
const double kRawBar = 1.5;
const double kCsvBar = 3.0;

/// Best times of writer and baseline, run in turns so both meet the same machine load.
std::pair<double, double> bestOfTurns(const std::function<void()>& writer, const std::function<void()>& baseline)
{
    double bestWriter = 1e30, bestBaseline = 1e30;
    for (int round = 0; round < kRounds; ++round) {
        bestWriter = std::min(bestWriter, bench::secondsOf(writer));
        bestBaseline = std::min(bestBaseline, bench::secondsOf(baseline));
    }
    return {bestWriter, bestBaseline};
}

std::string randomBytes(std::size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
    return bytes;
}

void writeWhole(const std::string& name, const std::string& bytes)
{
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) {
        std::perror(name.c_str());
        std::exit(1);
    }
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n <= 0) {
            std::perror("write");
            std::exit(1);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    ::close(fd);
}

std::string readWhole(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// Runs xxd input > output; false when xxd cannot be run.
bool runXxd(const std::string& input, const std::string& output)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    std::string program = "xxd", argument = input;
    char* argv[] = {&program[0], &argument[0], nullptr};
    pid_t child;
    const int started = posix_spawnp(&child, "xxd", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return false;
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

int main()
{
    char pattern[] = "/tmp/korvex-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string dir = pattern;
    const std::string input = dir + "/input.bin";

    bool allMet = true;
    try {
        const std::string bytes = randomBytes(kDumpBytes, 1);
        writeWhole(input, bytes);

        bool xxdRan = true;
        const auto dump = bestOfTurns([&] { data::saveData(dir + "/dump.hex", bytes); },
                                      [&] { xxdRan = runXxd(input, dir + "/xxd.txt") && xxdRan; });
        if (xxdRan) {
            allMet = bench::report("save hex dump 16 MiB", dump.first, "xxd", dump.second, kHexDumpBar) && allMet;
        } else {
            std::printf("[MISS] save hex dump 16 MiB: xxd could not be run, no baseline\n");
            allMet = false;
        }

        const auto raw = bestOfTurns([&] { data::saveData(dir + "/raw.bin", bytes); },
                                     [&] { writeWhole(dir + "/write.bin", bytes); });
        allMet = bench::report("save raw 16 MiB", raw.first, "one write()", raw.second, kRawBar) && allMet;

        std::vector<data::_::TransactionRecord> log(kRecords);
        const boost::posix_time::ptime start(boost::gregorian::date(2013, 7, 31), boost::posix_time::hours(12));
        for (std::size_t i = 0; i < kRecords; ++i) {
            log[i].index = static_cast<int>(i);
            log[i].timestamp = start + boost::posix_time::milliseconds(static_cast<long>(i));
            log[i].mosi = randomBytes(kRecordBytes, static_cast<unsigned>(2 * i + 2));
            log[i].miso = randomBytes(kRecordBytes, static_cast<unsigned>(2 * i + 3));
        }
        const std::string csvName = dir + "/log.csv";
        data::writeTransactionLog(csvName, log, 0);
        const std::string csvBytes = readWhole(csvName);
        const auto csv = bestOfTurns([&] { data::writeTransactionLog(csvName, log, 0); },
                                     [&] {
                                         std::ofstream out(dir + "/stream.csv", std::ios::binary | std::ios::trunc);
                                         out.write(csvBytes.data(), static_cast<std::streamsize>(csvBytes.size()));
                                     });
        allMet = bench::report("export log 10000 x 1 KiB", csv.first, "one stream write", csv.second, kCsvBar) &&
                 allMet;
    } catch (const data::_::_Exception& e) {
        std::fprintf(stderr, "writer failed: %s\n", e.message.c_str());
        return 1;
    }

    boost::filesystem::remove_all(dir);
    return allMet ? 0 : 1;
}
