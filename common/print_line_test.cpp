/*
 * Compares whole lines with their expected text, for items side by side, print zones and signed or
 * fractional numbers.
 */
#include "common/print_line.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(PrintLine, ItemsSideBySideAndInPrintZones) {
    // Fourteen characters fill a zone exactly: 14 - 14 % 14 is 14, so a full zone of blanks
    // follows. Thirteen leave 14 - 13, a single blank.
    struct Case {
        PrintLine line;
        const char* text;
    } cases[] = {
        {PrintLine().text("Files:").number(3).zone().text("First = A.MUS"), "Files: 3      First = A.MUS"},
        {PrintLine().zone().text("x"), "              x"},
        {PrintLine().text("12345678901234").zone().text("x"), "12345678901234              x"},
        {PrintLine().text("1234567890123").zone().text("x"), "1234567890123 x"},
        {PrintLine().number(-1.5).number(2), "-1.5  2 "},
        {PrintLine().number(1).zone().number(-2).zone().number(0.5), " 1            -2             .5 "},
        {PrintLine().number(12.3, Precision::Single), " 12.3 "},
        {PrintLine(), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.line.str(), c.text);
}

}  // namespace
}  // namespace kiv
