/*
 * Table-driven checks of isValidFileName, which accepts Windows-shaped paths with either slash,
 * drive prefixes and network prefixes but rejects elements ending in a blank or dot, three dots,
 * control characters, reserved punctuation and empty elements, and of fileNameExtension, which
 * takes the last dot onward within the last path element.
 */
#include "data/file_name.hpp"

#include <gtest/gtest.h>

using vantrel::korvex::gui::data::fileNameExtension;
using vantrel::korvex::gui::data::isValidFileName;

namespace {

struct NameCase
{
    const char* what;
    std::string name;
    bool accepted;
};

// An empty name counts as accepted because only the shape is checked; SaveDataTest shows such a
// name failing later at open. A colon passes only right after a drive letter, and the NUL case is
// built with an explicit length so the NUL stays in.
const NameCase kNameCases[] = {
    {"empty name", "", true},
    {"plain name", "dump.hex", true},
    {"absolute unix path", "/tmp/data/dump.bin", true},
    {"backslash path with drive", "C:\\Data\\dump.hex", true},
    {"drive without root", "C:dump.bin", true},
    {"drive root alone", "C:\\", true},
    {"network prefix", "\\\\server\\share\\dump.bin", true},
    {"network prefix with slashes", "//server/share/dump.bin", true},
    {"dot element", "/tmp/./dump.bin", true},
    {"dot-dot element", "/tmp/../tmp/dump.bin", true},
    {"leading blanks", "/tmp/  dump.bin", true},
    {"blank inside", "/tmp/my dump.bin", true},
    {"mixed separators", "/tmp\\sub/dump.bin", true},
    {"trailing blank", "/tmp/dump.bin ", false},
    {"folder with trailing blank", "/tmp/data /dump.bin", false},
    {"trailing dot", "/tmp/dump.", false},
    {"folder with trailing dot", "/tmp/data./dump.bin", false},
    {"three dots", "/tmp/.../dump.bin", false},
    {"control character", std::string("/tmp/du\x01mp.bin"), false},
    {"tab", "/tmp/du\tmp.bin", false},
    {"NUL byte", std::string("/tmp/dump\0.bin", 14), false},
    {"bar", "/tmp/a|b.bin", false},
    {"less than", "/tmp/a<b.bin", false},
    {"greater than", "/tmp/a>b.bin", false},
    {"double quote", "/tmp/a\"b.bin", false},
    {"colon in an element", "/tmp/a:b.bin", false},
    {"empty element", "/tmp//dump.bin", false},
    {"empty element after drive", "C:\\\\dump.bin", false},
};

class FileNameCheck : public ::testing::TestWithParam<NameCase>
{};

TEST_P(FileNameCheck, AcceptsOnlyWindowsShapedNames)
{
    const NameCase& c = GetParam();
    EXPECT_EQ(isValidFileName(c.name), c.accepted) << c.what << ": \"" << c.name << "\"";
}

INSTANTIATE_TEST_SUITE_P(Names, FileNameCheck, ::testing::ValuesIn(kNameCases));

// Both slash kinds end an element; a last element without a dot gives "", a leading dot still
// counts, and the extension keeps its case.
TEST(FileNameExtension, IsTheLastElementsLastDotOn)
{
    const struct
    {
        const char* name;
        const char* extension;
    } cases[] = {
        {"capture.hex", ".hex"},
        {"a.b.hex", ".hex"},
        {"dump.hex.bin", ".bin"},
        {"DUMP.HEX", ".HEX"},
        {"/tmp/dump.hex/capture", ""},
        {"C:\\dump.hex\\capture", ""},
        {"/tmp/capture", ""},
        {"/tmp/.hex", ".hex"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(fileNameExtension(c.name), c.extension) << c.name;
}

} // namespace
