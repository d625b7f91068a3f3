// The clipboard text format on its own: formatting, parsing, the round trip, and the
// data object that carries it.

#include "hexedit/hex_clipboard_source.hpp"
#include "hexedit/hex_text.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

// Formats the whole string from offset 0, so the line breaks count from its first byte.
std::string format(const std::string& data)
{
    return hexedit::formatClipboardText(data, 0, data.size());
}

} // namespace

// Each byte becomes two uppercase hex digits, with a space between bytes on a line and "\r\n"
// after every 16th byte except the last, so the text never ends with a separator.
// clipboardTextLength must predict the same size: 17 bytes give 47 characters for the first line
// plus 4 for "\r\n10", which is 51.
TEST(HexText, FormatBreaksAfterEvery16thByteAndEndsBare)
{
    struct Case
    {
        std::string data;
        std::string text;
    };
    // The first 16 bytes go into sixteen and byte 16 into seventeen, which is then prefixed with
    // sixteen to hold bytes 0 through 16.
    std::string sixteen, seventeen;
    for (int i = 0; i < 17; ++i)
        (i < 16 ? sixteen : seventeen).push_back(static_cast<char>(i));
    seventeen = sixteen + seventeen;
    const std::string line = "00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F";
    const Case cases[] = {
        {"", ""},
        {std::string(1, '\x0a'), "0A"},
        {"\xff\x80\x7f", "FF 80 7F"},
        {sixteen, line},
        {seventeen, line + "\r\n10"},
        {sixteen + sixteen, line + "\r\n" + line},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(format(c.data), c.text);
        EXPECT_EQ(hexedit::clipboardTextLength(c.data.size()), c.text.size());
    }
}

TEST(HexText, FormatOfAPartStartsCountingAtItsFirstByte)
{
    std::string data;
    for (int i = 0; i < 40; ++i)
        data.push_back(static_cast<char>(i));
    // Taking 17 bytes from offset 5 gives bytes 0x05 to 0x15. The break comes after the 16th byte
    // taken (0x14), not at an offset in data that is a multiple of 16.
    EXPECT_EQ(hexedit::formatClipboardText(data, 5, 17),
              "05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 13 14\r\n15");
}

// Pairs of hex digits in either case are accepted, with any ASCII whitespace around or between
// pairs, or with none at all. A digit split from its partner, an odd digit count, a prefix, a
// comma, a non-hex letter or non-ASCII bytes fail the whole text.
TEST(HexText, ParseTable)
{
    struct Case
    {
        const char* text;
        bool ok;
        std::string bytes;
    };
    const Case cases[] = {
        {"01 02 03 41 42 45", true, "\x01\x02\x03"
                                    "ABE"},
        {"0a0B\n\t0c", true, "\x0a\x0b\x0c"},
        {"0102", true, "\x01\x02"},
        {" \r\n\v\f\t", true, ""},
        {"", true, ""},
        {"fF", true, "\xff"},
        {"0 1", false, ""},
        {"012", false, ""},
        {"0x01", false, ""},
        {"01,02", false, ""},
        {"0g", false, ""},
        {"01\xc3\xa9", false, ""},
    };
    for (const Case& c : cases) {
        // out starts non-empty, so the check shows that bytes are appended, and that a failed
        // parse adds nothing, not even the pairs before the bad one.
        std::string out = "keep";
        EXPECT_EQ(hexedit::parseClipboardText(c.text, std::strlen(c.text), out), c.ok) << c.text;
        EXPECT_EQ(out, c.ok ? "keep" + c.bytes : std::string("keep")) << c.text;
    }
}

TEST(HexText, WideParseRejectsCharactersBeyondLatin1AndAccepts0x41)
{
    std::string out;
    // The count is in wide characters: "41 4a" is 5.
    EXPECT_TRUE(hexedit::parseClipboardText(L"41 4a", 5, out));
    EXPECT_EQ(out, "AJ");
    // A wide character whose low byte is a hex digit must not pass for one.
    const wchar_t tricky[] = {L'4', static_cast<wchar_t>(0x0141), 0};
    EXPECT_FALSE(hexedit::parseClipboardText(tricky, 2, out));
    // The failed parse left the earlier result "AJ" as it was.
    EXPECT_EQ(out, "AJ");
}

TEST(HexText, RandomBytesSurviveFormatThenParse)
{
    // The fixed seed makes every round repeatable. Lengths run from 0 to 99, so the empty string
    // is covered too.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::string data(random() % 100, '\0');
        for (char& b : data)
            b = static_cast<char>(random() & 0xFF);
        const std::string text = format(data);
        std::string back;
        ASSERT_TRUE(hexedit::parseClipboardText(text.data(), text.size(), back));
        EXPECT_EQ(back, data);
    }
}

TEST(HexClipboardSource, WritesTheBytesAsTextOnlyWhenReadAndParsesWhatItReceives)
{
    wxHexClipboardSource sent(std::string("\x0A\x0B\x0C", 3));
    const wxDataFormat format(wxDF_UNICODETEXT);
    // The size is the length of "0A 0B 0C" (3 bytes times 3, minus 1), with no terminator counted.
    ASSERT_EQ(sent.GetDataSize(format), 8u);
    std::string buffer(8, '\0');
    ASSERT_TRUE(sent.GetDataHere(format, &buffer[0]));
    EXPECT_EQ(buffer, "0A 0B 0C");
    EXPECT_EQ(sent.GetText(), wxString("0A 0B 0C"));

    wxHexClipboardSource received{std::string()};
    const char withZero[] = "41 42"; // sizeof counts the zero in
    // The size includes the terminating zero, and the parse still succeeds.
    ASSERT_TRUE(received.SetData(format, sizeof withZero, withZero));
    EXPECT_TRUE(received.Valid());
    EXPECT_EQ(received.TakeBytes(), "AB");
    // Plain text is accepted as well as Unicode text.
    ASSERT_TRUE(received.SetData(wxDataFormat(wxDF_TEXT), 2, "ff"));
    EXPECT_EQ(received.TakeBytes(), "\xFF");
    // The pair "4G" is not hex, so the received data is marked as not valid.
    received.SetData(format, 3, "4G1");
    EXPECT_FALSE(received.Valid());
}
