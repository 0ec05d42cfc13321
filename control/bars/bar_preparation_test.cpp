/*
 * Checks the preparation steps on small tables built in memory, so no music file is read.
 */
#include "control/bars/bar_preparation.h"
#include "common/music/music_file_builder.h"
#include "tests/testkit/item_tables.h"

#include <gtest/gtest.h>

namespace kiv::bars {
namespace {

using music::itemOf;

TEST(DisguiseDuplicateStaves, KeepsTheLeftmostStaffItemOfEachStaffNumber) {
    auto t = testkit::tableOf(
        {itemOf({8, 4, 0}), itemOf({8, 4, 100}), itemOf({8, 4, 50}), itemOf({8, 3, 20}), itemOf({14, 4, 0})});
    music::sort_item_table(t);
    disguiseDuplicateStaves(t);
    std::vector<std::pair<float, float>> codeAndPos;
    for (const auto& i : t.rows()) codeAndPos.push_back({i.par[1], i.par[3]});
    // Staff 4 sorts ahead of staff 3, and its items at 50 and 100 turn 888. The lone item of staff
    // 3 keeps code 8.
    EXPECT_EQ(codeAndPos, (std::vector<std::pair<float, float>>{{8, 0}, {14, 0}, {888, 50}, {888, 100}, {8, 20}}));
}

TEST(SetMultirestBarCounts, FollowsMultibarRestsAsPage) {
    struct Case {
        float kind, bars;
        int box;
        float expected;
    };
    // A stored 3 survives box 0 because only a zero count is filled in; kind -2 matches no case
    // and stays 0.
    const Case cases[] = {
        {-4, 3, 1, 0}, {-6, 0, 1, 0}, {-6, 0, 0, 2}, {-7, 0, 0, 4}, {-15, 0, 0, 5}, {-11, 0, 0, 1},
        {-6, 3, 0, 3}, {-4, 3, 0, 3}, {-6, 0, 2, 0}, {-4, 3, 2, 3}, {-2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The values run from P1, so kind lands in par[5] and bars in par[8].
        auto t = testkit::tableOf({itemOf({2, 1, 10, 0, c.kind, 0, 0, c.bars})});
        setMultirestBarCounts(t, c.box);
        EXPECT_EQ(t.row(1).par[8], c.expected) << c.kind << " " << c.bars << " box " << c.box;
    }
}

TEST(StyleValue, IsTheLeadingNumber) {
    EXPECT_EQ(styleValue("1.2pt"), 1.2f);
    EXPECT_EQ(styleValue("Arial"), 0.0f);
    EXPECT_EQ(styleValue(""), 0.0f);
}

}  // namespace
}  // namespace kiv::bars
