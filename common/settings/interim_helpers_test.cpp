/*
 * Pins the conversions and path splits at their edges: exponents without digits, rounding ties,
 * values past 16 bits, texts that merely begin with a number, and paths that end in a backslash or
 * hold none.
 */
#include "common/settings/interim_helpers.h"

#include <gtest/gtest.h>

namespace kiv::interim {
namespace {

TEST(LeadingNumber, ReadsAsValDoes) {
    struct {
        const char* text;
        double value;
    } cases[] = {{"", 0},         {"abc", 0},   {"  12abc", 12}, {"-3.5x", -3.5}, {".8", 0.8},
                 {"1.5e2", 150},  {"2D1", 20},  {"1e", 1},       {"+7", 7},       {"- 1", 0},
                 {"201.1", 201.1}};
    // The text is streamed out because all rows share this one expectation.
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(leadingNumber(c.text), c.value) << c.text;
}

TEST(ToInt16, RoundsHalvesToEvenAndRefusesOverflow) {
    EXPECT_EQ(toInt16(1.5), 2);
    EXPECT_EQ(toInt16(2.5), 2);
    EXPECT_EQ(toInt16(-2.5), -2);
    // Rounding comes before the limit test, so this value still fits.
    EXPECT_EQ(toInt16(32767.4), 32767);
    EXPECT_EQ(toInt16(99999), std::nullopt);
}

TEST(TextToBoolean, TakesTrueFalseAndNumbers) {
    EXPECT_EQ(textToBoolean("TRUE"), true);
    EXPECT_EQ(textToBoolean("false"), false);
    EXPECT_EQ(textToBoolean("0"), false);
    EXPECT_EQ(textToBoolean("-1"), true);
    EXPECT_EQ(textToBoolean("yes"), std::nullopt);
    EXPECT_EQ(textToBoolean("1abc"), std::nullopt);
}

TEST(Paths, SplitAtTheLastBackslash) {
    EXPECT_EQ(justPath("C:\\"), "C:\\");
    EXPECT_EQ(justPath("A.MUS"), "");
    EXPECT_EQ(justPath("C:\\X\\A.MUS"), "C:\\X\\");
    EXPECT_EQ(withoutPath("C:\\X\\"), "");
    EXPECT_EQ(withoutPath("A.MUS"), "A.MUS");
}

TEST(FileExists, ADoubledBackslashIsNeverAFile) {
    // Each escaped pair is one backslash, so four in the source make the doubled one under test.
    EXPECT_FALSE(FileExists("C:\\\\MUS\\\\A.MUS"));
    EXPECT_FALSE(FileExists("\\\\server\\share\\A.MUS"));
    EXPECT_FALSE(FileExists(""));
}

}  // namespace
}  // namespace kiv::interim
