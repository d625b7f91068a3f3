/*
 * Tests saveData against real files in a per-fixture temporary folder: a name whose last element
 * ends in exactly ".hex" gets a hex dump of sixteen bytes per CRLF line with lower-case digits,
 * any other name gets the bytes unchanged, and each failure arrives as an _Exception with a fixed
 * text. byteRun(n) supplies bytes counting up from 0, as the expected dumps show, and readFile
 * reads back the result. A rejected name is refused before any file is opened or truncated.
 */
#include "data/data_file.hpp"
#include "data/exception.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

using vantrel::korvex::gui::data::saveData;
using vantrel::korvex::gui::data::_::_Exception;
using korvex_test::byteRun;
using korvex_test::readFile;
using korvex_test::writeFile;

namespace {

// Each full line is 63 bytes: an 8-digit offset and colon (9), two blanks (11), eight "xx " groups
// (35), an extra blank (36), eight more groups (60), a trailing blank (61) and CRLF (63).
const std::string kFirstLine = "00000000:  00 01 02 03 04 05 06 07  08 09 0a 0b 0c 0d 0e 0f  \r\n";

class SaveDataTest : public ::testing::Test
{
protected:
    /// The message of the exception that saveData throws, or "" when it succeeds.
    std::string failureOf(const std::string& name, const std::string& data)
    {
        try {
            saveData(name, data);
        } catch (const _Exception& e) {
            return e.message;
        }
        return std::string();
    }

    korvex_test::TempDir dir;
};

// One length of byteRun input, with the exact file size and content its dump must have.
struct DumpCase
{
    std::size_t length;
    std::size_t fileSize;
    std::string content;
};

class HexDumpTest : public SaveDataTest, public ::testing::WithParamInterface<DumpCase>
{};

TEST_P(HexDumpTest, WritesSixteenBytesPerLineWithCrLf)
{
    const DumpCase& c = GetParam();
    const std::string name = dir.file("dump.hex");
    saveData(name, byteRun(c.length));
    const std::string written = readFile(name);
    EXPECT_EQ(written.size(), c.fileSize);
    EXPECT_EQ(written, c.content);
}

// Sizes traced: 1 byte gives 11 + 3 + 2 = 16; 8 bytes add the group blank, 11 + 24 + 1 + 2 = 38;
// 17 bytes give 63 + 16 = 79; 20 give 63 + 11 + 12 + 2 = 88.
INSTANTIATE_TEST_SUITE_P(Lengths, HexDumpTest, ::testing::Values(DumpCase{0, 0, ""}, DumpCase{1, 16, "00000000:  00 \r\n"}, DumpCase{8, 38, "00000000:  00 01 02 03 04 05 06 07  \r\n"}, DumpCase{16, 63, kFirstLine}, DumpCase{17, 79, kFirstLine + "00000010:  10 \r\n"}, DumpCase{20, 88, kFirstLine + "00000010:  10 11 12 13 \r\n"}, DumpCase{32, 126, kFirstLine + "00000010:  10 11 12 13 14 15 16 17  18 19 1a 1b 1c 1d 1e 1f  \r\n"}));

TEST_F(SaveDataTest, HexDumpUsesLowerCaseDigitsForBytesAndOffsets)
{
    const std::string name = dir.file("dump.hex");
    saveData(name, std::string(1, '\xAB'));
    EXPECT_EQ(readFile(name), "00000000:  ab \r\n");

    // 0xa0 + 16 bytes puts the line at offset 0x000000b0 and shows bytes a0 to bf.
    saveData(name, byteRun(0xc0));
    const std::string dump = readFile(name);
    // The leading CRLF pins the offset to the start of a line, so a match inside a byte column
    // cannot pass.
    EXPECT_NE(dump.find("\r\n000000b0:  b0 b1 b2 b3 b4 b5 b6 b7  b8 b9 ba bb bc bd be bf  \r\n"),
              std::string::npos);
    EXPECT_EQ(dump.find_first_of("ABCDEF"), std::string::npos);
}

TEST_F(SaveDataTest, RawFormKeepsEveryByte)
{
    // Built with an explicit length so the NULs stay; CR, LF and the other bytes must come out
    // unchanged, with no line-end translation.
    std::string data("\x00\x0a\x0d\x0d\x0a\x00\xff\x1a", 8);
    data += byteRun(256);
    const std::string name = dir.file("capture.bin");
    saveData(name, data);
    EXPECT_EQ(readFile(name), data);
}

TEST_F(SaveDataTest, EmptyDataGivesAnEmptyFileInBothForms)
{
    for (const char* leaf : {"empty.bin", "empty.hex"}) {
        const std::string name = dir.file(leaf);
        // An empty hex dump has no line at all, not even an offset-only one, so both files are 0
        // bytes.
        saveData(name, std::string());
        struct stat info;
        ASSERT_EQ(::stat(name.c_str(), &info), 0) << leaf;
        EXPECT_EQ(info.st_size, 0) << leaf;
    }
}

TEST_F(SaveDataTest, OnlyTheExactLowerCaseExtensionChoosesTheHexDump)
{
    // A folder named dump.hex makes "dump.hex/capture" a name whose ".hex" sits in a folder
    // element, not the last one.
    ASSERT_EQ(::mkdir(dir.file("dump.hex").c_str(), 0755), 0);
    const struct
    {
        const char* leaf;
        bool dump;
    } cases[] = {
        {"dump.hex/capture", false},
        {"x.hex", true},
        {"DUMP.HEX", false},
        {"dump.Hex", false},
        {"dump.hex.bin", false},
        {"a.b.hex", true},
    };
    const std::string data = byteRun(20);
    // Only an exact ".hex" after the last dot of the last element picks the dump; case counts, and
    // a later ".bin" wins.
    for (const auto& c : cases) {
        const std::string name = dir.file(c.leaf);
        saveData(name, data);
        const std::string written = readFile(name);
        if (c.dump)
            EXPECT_EQ(written, kFirstLine + "00000010:  10 11 12 13 \r\n") << c.leaf;
        else
            EXPECT_EQ(written, data) << c.leaf;
    }
}

TEST_F(SaveDataTest, SavingOverALongerFileLeavesNoTraceOfIt)
{
    for (const char* leaf : {"old.bin", "old.hex"}) {
        const std::string name = dir.file(leaf);
        // Prefilled far longer than the new output, so any missing truncation would leave Z bytes
        // behind; one byte dumps to 16 bytes at most.
        writeFile(name, std::string(4096, 'Z'));
        saveData(name, std::string(1, '\x01'));
        const std::string written = readFile(name);
        EXPECT_EQ(written.find('Z'), std::string::npos) << leaf;
        EXPECT_LE(written.size(), 16u) << leaf;
    }
}

TEST_F(SaveDataTest, ReportsEachFailureWithItsText)
{
    const std::string data = byteRun(40);
    const struct
    {
        const char* what;
        std::string name;
        const char* text;
    } cases[] = {
        {"invalid name", dir.file("bad|name.bin"), "invalid filename; please try again"},
        {"trailing blank", dir.file("dump.hex "), "invalid filename; please try again"},
        {"missing folder", dir.file("missing/dump.bin"), "file open error"},
        {"missing folder, hex", dir.file("missing/dump.hex"), "file open error"},
        {"a folder's name", dir.path(), "file open error"},
        {"empty name", "", "file open error"},
        {"full disk, raw", "/dev/full", "file write error"},
    };
    // A bar or trailing blank is rejected as invalid before any open, while an empty name passes
    // the name check and fails at open; /dev/full accepts the open but fails the write.
    for (const auto& c : cases) EXPECT_EQ(failureOf(c.name, data), c.text) << c.what;
}

TEST_F(SaveDataTest, FullDiskDuringHexDumpIsAWriteError)
{
    // /dev/full has no extension; a symbolic link gives it one.
    const std::string name = dir.file("full.hex");
    // The link's .hex name sends the dump path onto /dev/full, which the raw case above already
    // covers.
    ASSERT_EQ(::symlink("/dev/full", name.c_str()), 0);
    EXPECT_EQ(failureOf(name, byteRun(100)), "file write error");
}

TEST_F(SaveDataTest, RejectedNameTouchesNoFile)
{
    // The trailing blank makes saveData reject the name before opening, so the file writeFile
    // created keeps "old".
    const std::string name = dir.file("keep.bin ");
    writeFile(name, "old");
    EXPECT_EQ(failureOf(name, "new"), "invalid filename; please try again");
    EXPECT_EQ(readFile(name), "old");
}

} // namespace
