/*
 * Checks the lyric table step by step on hand-built items: classification, the matching of
 * markers, the sort, font prefixes and the numbering of systems. The small builders fill an item's
 * parameters by position, so a case shows only the values it is about. Most cases sit right at a
 * limit, on either side of it, so a change to a window or a comparison shows up here.
 */
#include "lyric_table.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace kivxlyr {
namespace {

using kiv::music::Item;

// Filling starts at par[1], so the first number in a list is the item's code and the second its
// staff. Parameters beyond the list keep Item's own defaults.
Item item(std::initializer_list<float> pars, std::string text = {}) {
    Item it;
    int i = 1;
    for (float p : pars) it.par[static_cast<std::size_t>(i++)] = p;
    it.text = std::move(text);
    return it;
}
// A text item on staff 1 at (x, y) of size 1.
Item syllable(std::string text, float y = -8, float x = 10, float p9 = 0) {
    return item({16, 1, x, y, 0, 1, 0, 0, p9, 0, 0, static_cast<float>(text.size())}, std::move(text));
}
// Passes y as both Par4 and Par5 and runs from 10 to 20, which makes the line level and gives it
// length, as classify requires.
Item line(float y, float p7, float p8, float staff = 1) { return item({4, staff, 10, y, y, 20, p7, p8}); }

TEST(LyricTable, WhatIsASyllableADashOrAnExtender) {
    struct Case {
        Item item;
        Classified result;
        std::string text;
    };
    // The limit is 3 characters, counted without the prefix, so "_05Glo" passes and "Glory" does
    // not. "_5" is taken whole as a short prefix and leaves nothing, while the "x" in "_5x" breaks
    // the prefix and leaves a "_" behind. For a dash Par8 must stay under 2; for an extender it is
    // not looked at.
    std::vector<Case> cases{
        {syllable("Glo", -0.001f), Classified::Added, "Glo"},
        {syllable("Glo", 0), Classified::PassedOver, ""},
        {syllable("Glo", -8, 10, 90), Classified::PassedOver, ""},
        {syllable("Glo", -8, 10, -360), Classified::Added, "Glo"},
        {syllable("_05Glo"), Classified::Added, "_05Glo"},
        {syllable("__12Glo"), Classified::Added, "__12Glo"},
        {syllable("_5"), Classified::PassedOver, ""},
        {syllable("_"), Classified::PassedOver, ""},
        {syllable("_5x"), Classified::FontModifier, ""},
        {syllable("Glo_ri"), Classified::FontModifier, ""},
        {syllable("Glory"), Classified::PassedOver, ""},  // longer than 3
        {line(-7, 1, 1.5f), Classified::Added, std::string(kDash)},
        {line(-7, 1, 2), Classified::PassedOver, ""},
        {line(-7, 0, 9), Classified::Added, std::string(kExtender)},
        {line(0, 0, 0), Classified::PassedOver, ""},
    };
    for (const Case& c : cases) {
        std::vector<LyricEntry> table;
        // The empty systems table is enough here, as setSystem then gives 0.
        EXPECT_EQ(classify(c.item, 1, 3, {}, table), c.result) << c.item.text;
        EXPECT_EQ(table.empty() ? "" : table[0].text, c.text) << c.item.text;
    }
    std::vector<LyricEntry> table;
    Item zeroSize = syllable("Glo");
    zeroSize.par[6] = 0;
    classify(zeroSize, 1, 0, {}, table);
    EXPECT_TRUE(table.empty());  // nothing qualifies at length 0
    classify(zeroSize, 1, 20, {}, table);
    EXPECT_EQ(table.at(0).size, 1.0f);
}

TEST(LyricTable, DashesAndExtendersJoinTheFirstSyllableLineInTheirWindow) {
    struct Case {
        Item marker;
        bool matched;
    };
    // With the syllable at -8, the pairs straddle the window's ends: -6.8 and -8.1 for a dash,
    // -7.9 for the upper end of an extender. The last marker has a fitting height but lies on
    // staff 2, where there is no syllable.
    for (const Case& c : std::vector<Case>{{line(-6.8f, 1, 1), true},
                                           {line(-6.79f, 1, 1), false},
                                           {line(-8.1f, 1, 1), true},
                                           {line(-8.11f, 1, 1), false},
                                           {line(-7.9f, 0, 0), true},
                                           {line(-7.8f, 0, 0), false},
                                           {line(-7, 1, 1, 2), false}}) {
        std::vector<LyricEntry> table;
        classify(syllable("Glo", -8), 1, 20, {}, table);
        classify(c.marker, 1, 20, {}, table);
        qualifyLines(table);
        EXPECT_EQ(table[1].text != kLine, c.matched) << c.marker.par[4];
        EXPECT_EQ(table[1].lineVertical, c.matched ? -8.0f : 0.0f);
    }
}

TEST(LyricTable, TheSortGivesReadingOrder) {
    std::vector<LyricEntry> table;
    // The dash and "a" share staff, line and position 10, so only the stable sort keeps "a" first,
    // as it was added first. "top" leads because staff 3 outranks staff 1, and "c" ends because -9
    // is the lowest line.
    for (const Item& it : {syllable("c", -9, 30), syllable("a", -6, 10), item({16, 3, 50, -6, 0, 1}, "top"),
                           syllable("b", -6, 20), line(-6, 1, 1)})
        classify(it, 1, 20, {}, table);
    table[2].text = "top";
    qualifyLines(table);
    sortLyrics(table);
    std::vector<std::string> order;
    for (const LyricEntry& e : table) order.push_back(e.text);
    EXPECT_EQ(order, (std::vector<std::string>{"top", "a", "[dash]", "b", "c"}));
}

TEST(LyricTable, FontPrefixes) {
    EXPECT_EQ(stripFont("_07Glo"), "Glo");
    EXPECT_EQ(stripFont("__07Glo"), "Glo");
    EXPECT_EQ(stripFont("Glo"), "Glo");
    EXPECT_EQ(isolateFont("_07Glo"), "07");
    EXPECT_EQ(isolateFont("__07Glo"), "07");
    EXPECT_EQ(isolateFont("Glo"), "");
}

// Keeps the table's row order, so the comparisons check the order of the rows as well as their
// numbers.
std::vector<std::pair<int, int>> rows(const SystemTable& t) {
    std::vector<std::pair<int, int>> r;
    for (const SystemRow& row : t.rows) r.push_back({row.system, row.staff});
    return r;
}

TEST(StaffSystems, GroupsJoinedByABarlineAtTheLeftEdgeNumberedFromTheTop) {
    auto staves = [](int n) {
        std::vector<Item> items;
        for (int s = 1; s <= n; ++s) items.push_back(item({8, static_cast<float>(s), 10, 0, 1, 100}));
        return items;
    };
    auto barline = [](float staff, float x, float span) { return item({14, staff, x, span}); };
    struct Case {
        int staves;
        std::vector<Item> barlines;
        std::vector<std::pair<int, int>> expected;
    };
    // Staves start at 10, so a barline at 10.5 still joins them and one at 10.6 does not. In the
    // eight-stave case the barlines come upper group first, which shows that their order has no
    // effect. The overlapping case keeps the span from staff 1 and leaves staff 4 on its own; the
    // span of 40 is cut at staff 32.
    std::vector<Case> cases{
        {4, {barline(1, 10, 4)}, {{1, 4}, {1, 3}, {1, 2}, {1, 1}}},
        {4,
         {barline(1, 10, 1), barline(2, 10, 1), barline(3, 10, 1), barline(4, 10, 1)},
         {{1, 4}, {2, 3}, {3, 2}, {4, 1}}},
        {8, {barline(5, 10, 4), barline(1, 10, 4)}, {{1, 8}, {1, 7}, {1, 6}, {1, 5}, {2, 4}, {2, 3}, {2, 2}, {2, 1}}},
        {2, {barline(1, 10.5f, 2)}, {{1, 2}, {1, 1}}},
        {2, {barline(1, 10.6f, 2)}, {{1, 2}, {2, 1}}},
        {4, {barline(1, 10, 3), barline(2, 10, 5)}, {{1, 4}, {2, 3}, {2, 2}, {2, 1}}},
        {2, {barline(1, 10, 40)}, {{1, 2}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SystemTable t;
        std::vector<Item> items = staves(c.staves);
        items.insert(items.end(), c.barlines.begin(), c.barlines.end());
        establishSystems(t, items, 1);
        EXPECT_EQ(rows(t), c.expected);
    }
    // Without barlines each staff is its own system, numbered from the higher staff down. The
    // first file takes 1 and 2, the second gives 3 to staff 2 and 4 to staff 1. A staff with no
    // row gives 0.
    SystemTable two;
    establishSystems(two, {item({8, 1, 10}), item({8, 2, 10})}, 1);
    establishSystems(two, {item({8, 1, 10}), item({8, 2, 10})}, 2);
    EXPECT_EQ(setSystem(two, 2, 1), 4);
    EXPECT_EQ(setSystem(two, 1, 5), 0);
}

}  // namespace
}  // namespace kivxlyr
