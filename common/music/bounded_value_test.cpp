/*
 * Runs tables of values through the functions that turn a double into a bounded int, with rounding
 * and truncation side by side in each row. The first table expects no number for values out of
 * range, the second expects the nearest bound.
 */
#include "common/music/bounded_value.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

namespace kiv::music {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(BoundedValue, AValueBecomesANumberOnlyWithinTheCallersRange) {
    struct {
        double value;
        std::optional<int> rounded, truncated;
    } cases[] = {
        {1, 1, 1},
        {32, 32, 32},
        {2.5, 2, 2},
        {3.5, 4, 3},
        {0.5, std::nullopt, std::nullopt},  // rounds to 0, below 1
        {32.5, 32, 32},
        {32.6, std::nullopt, 32},
        {-1, std::nullopt, std::nullopt},
        {1e9, std::nullopt, std::nullopt},
        {2e9, std::nullopt, std::nullopt},
        {kNaN, std::nullopt, std::nullopt},
        {kInf, std::nullopt, std::nullopt},
        {-kInf, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wholeWithin(c.value, 1, 32), c.rounded) << c.value;
        EXPECT_EQ(truncatedWithin(c.value, 1, 32), c.truncated) << c.value;
    }
}

TEST(BoundedValue, ClampedValuesStayWithinTheRangeAndNaNTakesTheCallersValue) {
    struct {
        double value;
        int rounded, truncated;
    } cases[] = {
        {5.5, 6, 5},
        {-3.5, -4, -3},
        {3e9, INT_MAX, INT_MAX},
        {-3e9, INT_MIN, INT_MIN},
        {kInf, INT_MAX, INT_MAX},
        {-kInf, INT_MIN, INT_MIN},
        {kNaN, 7, 7},
    };
    // The full int range serves as the bounds, so 3e9 must be held at INT_MAX before it is
    // converted.
    for (const auto& c : cases) {
        EXPECT_EQ(wholeClamped(c.value, INT_MIN, INT_MAX, 7), c.rounded) << c.value;
        EXPECT_EQ(truncatedClamped(c.value, INT_MIN, INT_MAX, 7), c.truncated) << c.value;
    }
    EXPECT_EQ(wholeClamped(300, 0, 255, 0), 255);
}

}  // namespace
}  // namespace kiv::music
