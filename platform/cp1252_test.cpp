/*
 * Checks the conversion in both directions, what becomes of text that does not fit, and the
 * upper-case rules. Two tests walk through whole byte ranges, so that the shortcuts for ASCII text
 * and letters stay in step with the general rules.
 */
#include "platform/cp1252.h"

#include <gtest/gtest.h>

namespace kiv::platform {
namespace {

TEST(Cp1252, ConvertsBothWays) {
    struct Case {
        std::string bytes, utf8;
    } cases[] = {
        {"A.MUS", "A.MUS"},
        {"St\xE4ndchen", "St\xC3\xA4ndchen"},  // ä
        {"\x80 5", "\xE2\x82\xAC 5"},          // €
        {"\x9F\xDF", "\xC5\xB8\xC3\x9F"},      // Ÿß
        {"\x81\x8D", "\xC2\x81\xC2\x8D"},      // undefined bytes keep their number
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp1252ToUtf8(c.bytes), c.utf8) << c.bytes;
        // The same pair is used backwards, which proves that no byte is lost on the way, the
        // undefined ones included.
        EXPECT_EQ(utf8ToCp1252(c.utf8), c.bytes) << c.bytes;
        EXPECT_TRUE(fitsCp1252(c.utf8));
    }
}

TEST(Cp1252, UnrepresentableAndInvalidBecomeTheReplacement) {
    // The three bytes form one valid character, so a single replacement stands for them all.
    EXPECT_EQ(utf8ToCp1252("\xE6\x97\xA5x"), "?x");  // a CJK character
    EXPECT_EQ(utf8ToCp1252("a\xC3"), "a?");          // cut sequence
    // Each byte fails by itself: C0 as the start of an overlong form, then AF as a continuation
    // byte without a lead.
    EXPECT_EQ(utf8ToCp1252("\xC0\xAF", '_'), "__");  // overlong form
    EXPECT_FALSE(fitsCp1252("\xE6\x97\xA5"));
    // E4 announces three bytes, but the text ends after one.
    EXPECT_FALSE(fitsCp1252("\xE4"));  // Latin-1 byte, not UTF-8
}

TEST(Cp1252, UpperCaseCoversAccentedLetters) {
    EXPECT_EQ(cp1252Upper('a'), 'A');
    EXPECT_EQ(cp1252Upper('\xE4'), '\xC4');
    EXPECT_EQ(cp1252Upper('\x9A'), '\x8A');
    EXPECT_EQ(cp1252Upper('\xFF'), '\x9F');
    EXPECT_EQ(cp1252Upper('\xF7'), '\xF7');  // division sign
    EXPECT_EQ(cp1252Upper('\xDF'), '\xDF');  // ß has no capital here
    EXPECT_EQ(cp1252Upper('1'), '1');
}

TEST(Cp1252, ATextInUpperCaseIsEachByteInUpperCase) {
    std::string every;
    for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
    std::string upper = every;
    cp1252UpperInPlace(upper);
    // Compares the in-place form, which has its own ASCII branch, with the single-byte form over
    // all 256 values.
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(upper[static_cast<std::size_t>(b)], cp1252Upper(every[static_cast<std::size_t>(b)])) << b;
}

TEST(Cp1252, AsciiIsItsOwnUtf8Form) {
    std::string ascii;
    for (int b = 0; b < 128; ++b) ascii += static_cast<char>(b);
    EXPECT_TRUE(isAscii(ascii));
    EXPECT_TRUE(isAscii(""));
    EXPECT_FALSE(isAscii("A\x80"));
    EXPECT_EQ(cp1252ToUtf8(ascii), ascii);
    // Code points from 0x80 up need two or three bytes in UTF-8.
    for (int b = 128; b < 256; ++b) EXPECT_NE(cp1252ToUtf8(std::string(1, static_cast<char>(b))).size(), 1u) << b;
}

}  // namespace
}  // namespace kiv::platform
