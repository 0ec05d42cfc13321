/*
 * Checks the decimal count and the two digit tests, which differ only on an empty text.
 */
#include "common/strings.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(CountDecimals, CharactersAfterTheFirstPoint) {
    EXPECT_EQ(countDecimals("12"), 0);
    EXPECT_EQ(countDecimals("1.25"), 2);
    EXPECT_EQ(countDecimals("12."), 0);
    // Characters are counted, not digits: "2.3" after the first point makes 3.
    EXPECT_EQ(countDecimals("1.2.3"), 3);
}

TEST(IsDigits, OnlyDigits) {
    EXPECT_TRUE(IsDigits(""));
    EXPECT_TRUE(IsDigits("007"));
    EXPECT_FALSE(IsDigits("1.5"));
    EXPECT_FALSE(IsDigits("-1"));
}

TEST(IsAllDigits, LikeIsDigitsButAnEmptyTextIsNoNumber) {
    EXPECT_FALSE(IsAllDigits(""));
    EXPECT_TRUE(IsAllDigits("007"));
    EXPECT_FALSE(IsAllDigits("1 "));
}

}  // namespace
}  // namespace kiv
