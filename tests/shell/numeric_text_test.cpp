// The bit-rate text, the numeric fields' number rule and the key filter's verdicts.

#include "ui/wx/numeric_text.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <random>
#include <string>

namespace {

namespace kui = vantrel::korvex::gui::ui::wx::_;

struct BitrateCase
{
    const char* text;
    bool ok;
    // The rate is compared only for rows where ok is true, so rejected rows leave it at zero.
    int kHz;
};

TEST(BitrateText, TypedTextsGiveTheirRateOrAFormatError)
{
    // The rows show that a bare number is kHz, that k and kHz keep it and m and MHz multiply it by
    // 1000, and that the suffix case does not matter. Trailing whitespace is allowed only without
    // a suffix, and leading whitespace, signs and decimals are refused. A result past INT_MAX is
    // refused even after scaling: 2147483m gives 2147483000, but 2147484m would be 2147484000,
    // which is above 2147483647.
    const BitrateCase cases[] = {
        {"5000", true, 5000},
        {"1000 kHz", true, 1000},
        {"2000k", true, 2000},
        {"1 MHz", true, 1000},
        {"20m", true, 20000},
        {"48000 KHZ", true, 48000},
        {"100   ", true, 100},
        {"100\t\r\n\v\f", true, 100},
        {"k", true, 0},
        {"", true, 0},
        {"mhz", true, 0},
        {"2147483647", true, 2147483647},
        {"2147483k", true, 2147483},
        {"2147483m", true, 2147483000},
        {" 100", false, 0},
        {"1.5m", false, 0},
        {"100 k hz", false, 0},
        {"100kHz.", false, 0},
        {"100 kHz ", false, 0},
        {"-100", false, 0},
        {"100 Hz", false, 0},
        {"2147483648", false, 0},
        {"4294967296", false, 0},
        {"99999999999k", false, 0},
        {"2147484m", false, 0},
        {"3000000 MHz", false, 0},
    };
    for (const BitrateCase& c : cases) {
        // Seeded with a value no row expects, so an accepted text that left the output untouched
        // would fail.
        int kHz = -12345;
        // The text is quoted in the message so that empty and whitespace-only rows can be told
        // apart.
        EXPECT_EQ(kui::parseBitrateText(c.text, kHz), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_EQ(kHz, c.kHz) << '"' << c.text << '"';
        }
    }
}

TEST(BitrateText, EveryRateShownByTheFrameReadsBackUnchanged)
{
    // The combo box shows "%d kHz"; committing that text again must ask for the same rate.
    std::mt19937 random(7);
    // Both ends are inclusive, so every non-negative int can be drawn.
    std::uniform_int_distribution<int> rates(0, INT_MAX);
    for (int i = 0; i < 2000; ++i) {
        // The first two rounds pin the edges 0 and INT_MAX, so the bounds are covered whatever the
        // seed draws.
        const int rate = i < 2 ? (i == 0 ? 0 : INT_MAX) : rates(random);
        char text[32];
        // 32 bytes holds the longest text, "2147483647 kHz" (14 characters) plus its terminator.
        std::snprintf(text, sizeof text, "%d kHz", rate);
        int kHz = -1;
        // A refusal stops the loop, since the rate check after it would mean nothing.
        ASSERT_TRUE(kui::parseBitrateText(text, kHz)) << text;
        EXPECT_EQ(kHz, rate);
    }
}

TEST(BitrateText, NoTextEverYieldsANegativeOrWrappedRate)
{
    // Digits, both cases of every suffix letter, separators and signs, so random texts reach
    // suffix, sign and overflow paths.
    const std::string alphabet = "0123456789 kKmMhHzZ.-+\t";
    std::mt19937 random(11);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        // Lengths run from 0 to 15, so runs of up to 15 digits go far past INT_MAX.
        const int length = static_cast<int>(random() % 16);
        for (int j = 0; j < length; ++j)
            text += alphabet[random() % alphabet.size()];
        int kHz = -1;
        // Refusals are fine here; only accepted texts must keep a non-negative rate.
        if (kui::parseBitrateText(text, kHz)) {
            // A wrapped overflow would show up here as a negative rate.
            EXPECT_GE(kHz, 0) << '"' << text << '"';
        }
    }
}

struct NumberCase
{
    const char* text;
    bool ok;
    int value;
};

TEST(WholeNumber, OnlyZeroToIntMaxCounts)
{
    // Leading spaces and a plus sign are accepted, and "-0" gives 0. Any other minus, trailing
    // character, inner space, hex prefix, empty text or value above 2147483647 is refused.
    const NumberCase cases[] = {
        {"0", true, 0},
        {"12", true, 12},
        {"007", true, 7},
        {"2147483647", true, 2147483647},
        {"  42", true, 42},
        {"+5", true, 5},
        {"-0", true, 0},
        {"", false, 0},
        {"abc", false, 0},
        {"12a", false, 0},
        {"12 ", false, 0},
        {"1 2", false, 0},
        {"-1", false, 0},
        {"-5", false, 0},
        {"+", false, 0},
        {"2147483648", false, 0},
        {"99999999999", false, 0},
        {"0x10", false, 0},
    };
    for (const NumberCase& c : cases) {
        // Seeded with -99 so that an accepted text has to have written the value.
        int value = -99;
        EXPECT_EQ(kui::parseWholeNumber(c.text, value), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_EQ(value, c.value) << '"' << c.text << '"';
        }
    }
}

TEST(WholeNumber, DigitsOnlyForThePasteCheck)
{
    EXPECT_TRUE(kui::isDigitsOnly(""));
    EXPECT_TRUE(kui::isDigitsOnly("0123"));
    // Spaces, signs and line breaks each fail the check, so pasted text holding any of them is
    // caught.
    EXPECT_FALSE(kui::isDigitsOnly("12 34"));
    EXPECT_FALSE(kui::isDigitsOnly("-1"));
    EXPECT_FALSE(kui::isDigitsOnly("12\n"));
}

struct KeyCase
{
    // Key code as the key event carries it, tested with the Ctrl and Alt flags.
    int code;
    bool ctrl;
    bool alt;
    kui::NumericKeyVerdict verdict;
};

TEST(NumericKeyFilter, PassDropAndBell)
{
    using V = kui::NumericKeyVerdict;
    // Digits, control codes 8, 9, 13, 27 and 127, and codes from 300 up pass; 299 and other
    // printable characters ring the bell. Ctrl with 'v' or 22 asks for the paste check, other Ctrl
    // or Alt keys pass, and 22 without Ctrl rings.
    const KeyCase cases[] = {
        {'0', false, false, V::pass},
        {'9', false, false, V::pass},
        {8, false, false, V::pass},   // Back
        {9, false, false, V::pass},   // Tab
        {13, false, false, V::pass},  // Return
        {27, false, false, V::pass},  // Escape
        {127, false, false, V::pass}, // Delete
        {300, false, false, V::pass}, // the first special key
        {314, false, false, V::pass}, // Left
        {340, false, false, V::pass}, // F1
        {299, false, false, V::bell},
        {'a', false, false, V::bell},
        {'-', false, false, V::bell},
        {' ', false, false, V::bell},
        {'.', false, false, V::bell},
        {'v', false, false, V::bell},
        {'v', true, false, V::pasteCheck},
        {22, true, false, V::pasteCheck}, // Ctrl+V as GTK delivers it
        {3, true, false, V::pass},        // Ctrl+C as GTK delivers it
        {'c', true, false, V::pass},
        {'x', true, false, V::pass},
        {'z', true, false, V::pass},
        {'v', false, true, V::pass}, // Alt+v is no paste
        {'1', false, true, V::pass},
        {'a', false, true, V::pass},
        {22, false, false, V::bell},
    };
    // One expectation per row, and the message names all three inputs so a failing row can be
    // found.
    for (const KeyCase& c : cases)
        EXPECT_EQ(kui::classifyNumericKey(c.code, c.ctrl, c.alt), c.verdict)
            << "code " << c.code << " ctrl " << c.ctrl << " alt " << c.alt;
}

} // namespace
