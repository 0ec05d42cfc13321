/*
 * Runs the staff check and the sort on small tables and compares log lines, row contents and
 * order. The first two tests fill the table through store, which also gives staff items their
 * negative staff; the sort test sets the rows directly and writes the negative staff itself.
 */
#include "staff_check.h"

#include "common/music/music_file_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kivrecov {
namespace {

using kiv::music::itemOf;

TEST(StaffCheck, ALoneItemOnAnUndefinedStaffIsRemovedAndABusyOneGetsAStaff) {
    RecoveredItems items;
    items.store(itemOf({8, 1, 0, 0, 0.9f}));
    items.store(itemOf({1, 1, 10}));
    items.store(itemOf({3, 3, 20}));                                                        // alone on staff 3
    for (int x : {10, 20, 30, 40, 50}) items.store(itemOf({1, 2, static_cast<float>(x)}));  // staff 2 undefined
    items.store(itemOf({8, 4, 0, 0, 0.6f}));                                                // staff 4 defined, empty
    items.store(itemOf({1, 6, 10}));  // above the highest staff checked
    RecoveryLog log;
    // With 5 as the highest staff the lone item on staff 6 is left alone, and staff 5, with
    // neither kind of item, logs nothing.
    ASSERT_TRUE(checkStaves(items, 5, log, {}));
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"Staff 1 has 1 items.", "Undefined staff 2 has 5 items.",
                                        "Generated staff 2 with size 0.6", "Undefined staff 3 has 1 items.",
                                        "Removed suspect single item in staff 3", "Staff 4 has NO items."}));
    // The row stays at index 2 and carries the deleted code, so the rows after it do not move.
    EXPECT_EQ(items.rows[2].par[1], kiv::music::kDeletedCode);
    const Item& generated = items.rows.back();
    EXPECT_EQ(generated.par[1], 8);
    EXPECT_EQ(generated.par[2], -2);
    EXPECT_FLOAT_EQ(generated.par[5], 0.6f) << "the size of the last staff item stored";
    EXPECT_EQ(generated.par[6], 200);
}

TEST(StaffCheck, ItemsOnStavesBeyond32AreNotCountedButTheRestIs) {
    RecoveredItems items;
    items.store(itemOf({1, 40, 10}));
    items.store(itemOf({1, 2, 10}));
    items.store(itemOf({1, 2, 20}));
    RecoveryLog log;
    ASSERT_TRUE(checkStaves(items, 32, log, {}));
    // Counting is done before the first staff is judged, so this line comes first.
    EXPECT_EQ(log.lines().front(), "Item 1 lies on staff 40, outside 0 to 32. Not counted.");
    EXPECT_EQ(log.lines()[1], "Undefined staff 2 has 2 items.");
}

TEST(StaffCheck, TheSortIsAscendingAndKeepsTheOrderOfEqualItems) {
    RecoveredItems items;
    items.rows = {itemOf({1, 2, 10}),   itemOf({3, 1, 20, 1}), itemOf({4, 1, 20, 1}),
                  itemOf({8, -2}),      itemOf({1, 1, 5}),     itemOf({1, std::numeric_limits<float>::quiet_NaN(), 1}),
                  itemOf({1, 1, 20, 0})};
    sortItems(items);
    std::vector<std::pair<float, float>> order;
    for (const Item& i : items.rows) order.emplace_back(i.par[1], i.par[3]);
    // The staff item leads because -2 is below 1, and the NaN staff comes last. Codes 3 and 4 tie
    // on all three keys and keep their order, while the item with Par4 0 moves ahead of them.
    EXPECT_EQ(order,
              (std::vector<std::pair<float, float>>{{8, 0}, {1, 5}, {1, 20}, {3, 20}, {4, 20}, {1, 10}, {1, 1}}));
}

}  // namespace
}  // namespace kivrecov
