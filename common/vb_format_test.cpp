/*
 * Checks vbFormat against a table of exact texts: padding, dropped trailing zeros, the point that
 * stays, halves away from zero, and the sign lost when a value rounds to zero.
 */
#include "common/vb_format.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(VbFormat, PatternsAsTheReportsUseThem) {
    struct Case {
        double value;
        const char* pattern;
        const char* text;
    };
    for (const Case& c :
         {Case{5, "00", "05"}, Case{16, "00", "16"}, Case{123, "00", "123"}, Case{-5, "00", "-05"},
          Case{12, "##0.###", "12."}, Case{0.5, "##0.###", "0.5"}, Case{1.2345, "##0.###", "1.235"},
          Case{-0.75, "##0.###", "-0.75"}, Case{0, "##0.###", "0."}, Case{0.5, "###.###", ".5"},
          Case{0, "###.###", "."}, Case{123.4564, "###.###", "123.456"}, Case{12.5, "0000.000", "0012.500"},
          Case{0.75, "0000.000", "0000.750"}, Case{2.5, "0", "3"}, Case{-0.0001, "##0.###", "0."}}) {
        // Value and pattern are streamed so that a failure names its row.
        EXPECT_EQ(vbFormat(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
    }
}

}  // namespace
}  // namespace kiv
