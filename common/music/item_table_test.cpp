#include "common/music/item_table.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <limits>

namespace kiv::music {
namespace {

Item makeItem(std::initializer_list<float> pars, std::string text = {}) {
    Item item;
    int n = 1;
    for (float p : pars) item.par[static_cast<std::size_t>(n++)] = p;
    item.text = std::move(text);
    return item;
}

ItemTable tableOf(std::initializer_list<Item> items) {
    ItemTable t;
    for (const Item& i : items) t.append(i);
    return t;
}

TEST(ItemTable, HoldsUpToItsLimit) {
    ItemTable t(2);
    EXPECT_TRUE(t.append(makeItem({1})));
    EXPECT_TRUE(t.append(makeItem({2})));
    EXPECT_FALSE(t.append(makeItem({3})));
    EXPECT_EQ(t.count(), 2);
    EXPECT_EQ(t.row(2).code(), 2);
}

TEST(SortItemTable, StaffDescendingThenPositionAscendingKeepingTies) {
    ItemTable t = tableOf({makeItem({1, 3, 10}, "a"), makeItem({1, 3, 5}, "b"), makeItem({1, 4, 7}, "c"),
                           makeItem({2, 3, 5}, "d")});
    sort_item_table(t);
    std::string order;
    for (const Item& i : t.rows()) order += i.text;
    EXPECT_EQ(order, "cbda");
}

TEST(SortItemTable, Par4BreaksTiesOfPositionWhenAsked) {
    ItemTable t = tableOf({makeItem({1, 3, 5, 2}, "a"), makeItem({1, 3, 5, 1}, "b"), makeItem({1, 3, 5, 1}, "c")});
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
    ItemTable t = tableOf({makeItem({1, 1, 2}, "a"), makeItem({1, nan, 1}, "b"), makeItem({1, 2, nan}, "c"),
                           makeItem({1, 2, 1}, "d")});
    sort_item_table(t);
    std::string order;
    for (const Item& i : t.rows()) order += i.text;
    EXPECT_EQ(order, "bdca");
}

TEST(MarkStaffBarlines, MarksStavesBarlinesAndSpans) {
    ItemTable t = tableOf({
        makeItem({8, 1, 0}),           // 1: staff 1
        makeItem({14, 1, 0.5f, 3}),    // 2: its barline at the staff's position, spanning 3 staves
        makeItem({14, 1, 100, 2}),     // 3: a barline elsewhere
        makeItem({14, 1, 0, 0, 8}),    // 4: a brace
        makeItem({8, 2, 0}),           // 5: staff 2, inside the span: not looked at
        makeItem({8, 4, 0}),           // 6: staff 4, the next one looked at
        makeItem({10, 4, 0, 0, 0}),    // 7: a number with Par5 0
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
    ItemTable t = tableOf({makeItem({8, 33}), makeItem({8, 257}), makeItem({8, 258})});
    MarkStaffBarlines(t);
    EXPECT_EQ(t.row(1).par[20], 0);
    MarkStaffBarlines(t, 257);
    EXPECT_EQ(t.row(1).par[20], 1);
    EXPECT_EQ(t.row(2).par[20], 1);
    EXPECT_EQ(t.row(3).par[20], 0);
}

TEST(MarkStaffBarlines, AHugeSpanEndsTheScan) {
    ItemTable t = tableOf({makeItem({8, 1}), makeItem({14, 1, 0, 1e30f}), makeItem({8, 2})});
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
    for (int n : {0, -1, 2}) EXPECT_THROW(table.row(n), std::out_of_range) << n;
}

}  // namespace
}  // namespace kiv::music
