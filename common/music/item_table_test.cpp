/*
 * Checks the item table's limits, its sort, the staff and barline marking and the swap on small
 * tables built in memory. itemOf fills a row from Par1 on, so {1, 3, 10} has code 1, staff 3 and
 * position 10. The sort tests give the rows one-letter texts and join them afterwards, so that a
 * single string shows the resulting order.
 */
#include "common/music/item_table.h"
#include "common/music/music_file_builder.h"
#include "tests/testkit/item_tables.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <limits>

namespace kiv::music {
namespace {

using testkit::tableOf;

TEST(ItemTable, HoldsUpToItsLimit) {
    ItemTable t(2);
    EXPECT_TRUE(t.append(itemOf({1})));
    EXPECT_TRUE(t.append(itemOf({2})));
    EXPECT_FALSE(t.append(itemOf({3})));
    EXPECT_EQ(t.count(), 2);
    EXPECT_EQ(t.row(2).code(), 2);
}

TEST(SortItemTable, StaffDescendingThenPositionAscendingKeepingTies) {
    // Staff 4 puts c first; on staff 3, b and d tie at position 5 and stay in file order, then a
    // follows at 10.
    ItemTable t =
        tableOf({itemOf({1, 3, 10}, "a"), itemOf({1, 3, 5}, "b"), itemOf({1, 4, 7}, "c"), itemOf({2, 3, 5}, "d")});
    sort_item_table(t);
    std::string order;
    for (const Item& i : t.rows()) order += i.text;
    EXPECT_EQ(order, "cbda");
}

TEST(SortItemTable, Par4BreaksTiesOfPositionWhenAsked) {
    ItemTable t = tableOf({itemOf({1, 3, 5, 2}, "a"), itemOf({1, 3, 5, 1}, "b"), itemOf({1, 3, 5, 1}, "c")});
    // This sort sees three equal keys; the one with Par4 puts b and c (1) before a (2) and keeps b
    // ahead of c.
    sort_item_table(t);
    std::string order;
    for (const Item& i : t.rows()) order += i.text;
    EXPECT_EQ(order, "abc");
    sort_item_table(t, true);
    order.clear();
    for (const Item& i : t.rows()) order += i.text;
    EXPECT_EQ(order, "bca");
}

TEST(SortItemTable, EndsOnNotANumber) {
    float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN ranks above numbers: b leads on the descending staff key, and on staff 2 the ascending
    // position puts c after d.
    ItemTable t =
        tableOf({itemOf({1, 1, 2}, "a"), itemOf({1, nan, 1}, "b"), itemOf({1, 2, nan}, "c"), itemOf({1, 2, 1}, "d")});
    sort_item_table(t);
    std::string order;
    for (const Item& i : t.rows()) order += i.text;
    EXPECT_EQ(order, "bdca");
}

TEST(MarkStaffBarlines, MarksStavesBarlinesAndSpans) {
    ItemTable t = tableOf({
        itemOf({8, 1, 0}),         // 1: staff 1
        itemOf({14, 1, 0.5f, 3}),  // 2: its barline at the staff's position, spanning 3 staves
        itemOf({14, 1, 100, 2}),   // 3: a barline elsewhere
        itemOf({14, 1, 0, 0, 8}),  // 4: a brace
        itemOf({8, 2, 0}),         // 5: staff 2, inside the span: not looked at
        itemOf({8, 4, 0}),         // 6: staff 4, the next one looked at
        itemOf({10, 4, 0, 0, 0}),  // 7: a number with Par5 0
    });
    MarkStaffBarlines(t);
    EXPECT_EQ(t.row(1).par[20], 1);
    EXPECT_EQ(t.row(1).par[19], 3);
    EXPECT_EQ(t.row(2).par[20], 1);
    EXPECT_EQ(t.row(3).par[20], 0);
    EXPECT_EQ(t.row(4).par[20], -1);
    EXPECT_EQ(t.row(5).par[20], 0);
    EXPECT_EQ(t.row(6).par[20], 1);
    EXPECT_EQ(t.row(6).par[19], 1) << "no barlines: a span of 1";
    EXPECT_EQ(t.row(7).par[5], 1);
}

TEST(MarkStaffBarlines, ReachesTheTopStaffItIsGiven) {
    // The default top of 32 leaves staff 33 alone; a top of 257 includes staff 257 itself but not
    // 258.
    ItemTable t = tableOf({itemOf({8, 33}), itemOf({8, 257}), itemOf({8, 258})});
    MarkStaffBarlines(t);
    EXPECT_EQ(t.row(1).par[20], 0);
    MarkStaffBarlines(t, 257);
    EXPECT_EQ(t.row(1).par[20], 1);
    EXPECT_EQ(t.row(2).par[20], 1);
    EXPECT_EQ(t.row(3).par[20], 0);
}

TEST(MarkStaffBarlines, AHugeSpanEndsTheScan) {
    // The span is held at 32767, so the next staff number is 32768, past the top, and staff 2
    // stays unmarked.
    ItemTable t = tableOf({itemOf({8, 1}), itemOf({14, 1, 0, 1e30f}), itemOf({8, 2})});
    MarkStaffBarlines(t);
    EXPECT_EQ(t.row(1).par[19], 32767);
    EXPECT_EQ(t.row(3).par[20], 0);
}

TEST(Exch, SwapsValuesOfOneKind) {
    std::int16_t a = 1, b = 2;
    exch(a, b);
    EXPECT_EQ(a, 2);
    std::string s = "x", t = "y";
    exch(s, t);
    EXPECT_EQ(s, "y");
    EXPECT_EQ(t, "x");
}

TEST(ItemTable, ARowOutsideTheTableIsRefused) {
    ItemTable table(3);
    table.append(Item{});
    EXPECT_NO_THROW(table.row(1));
    // Row 2 is within the limit of 3 but past the one row stored: the count sets the range, not
    // the limit.
    for (int n : {0, -1, 2}) EXPECT_THROW(table.row(n), std::out_of_range) << n;
}

}  // namespace
}  // namespace kiv::music
