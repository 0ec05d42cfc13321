/*
 * Runs hand-built and real pages through sorting, system detection, table building and table
 * sorting, then checks which staves end up in one system and in what order the systems come out.
 * The testkit builders supply the staff and barline items, and the barline spans decide the
 * grouping. The last test reads fixture scores, where it checks bounds instead of exact layouts.
 */
#include "page_systems.h"

#include "common/music/music_walk.h"
#include "common/music/variants.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/items.h"

#include <gtest/gtest.h>

namespace kivsystemrip {
namespace {

using kiv::testkit::barlineItem;
using kiv::testkit::staffItem;

// The calls build on each other: detection needs sorted rows, addPage needs detected ones, and the
// table runs bottom system first until it is sorted. The rows are taken by value, so a caller's
// own vector keeps its order.
std::vector<SystemRow> systems(std::vector<Item> rows, const std::string& file = "C:\\MUS\\P1.MUS", int page = 1) {
    sortPageItems(rows);
    detectSystems(rows);
    std::vector<SystemRow> table;
    addPage(table, rows, file, page);
    sortSystemTable(table);
    return table;
}

TEST(PageSystems, BarlinesTellWhichStavesFormASystem) {
    auto one = systems({staffItem(1).instrument(1), staffItem(2).instrument(1), staffItem(3).instrument(1)});
    ASSERT_EQ(one.size(), 3u) << "staves without barlines are systems of one staff";
    EXPECT_EQ(one[0].layout, "03(1),");
    EXPECT_EQ(one[2].layout, "01(1),");

    // Staff 1's barline spans 2 staves, so staff 2 is absorbed and its own barline starts no
    // second system.
    auto piano = systems({staffItem(1).instrument(1), staffItem(2).instrument(2), barlineItem(1, 100).spans(2),
                          barlineItem(2, 100).spans(1)});
    ASSERT_EQ(piano.size(), 1u) << "the upper staff is covered by the lower one's barlines";
    EXPECT_EQ(piano[0].stavesUp, 2);
    EXPECT_EQ(piano[0].layout, "01(1),02(2),");

    auto two = systems({staffItem(1).instrument(1), staffItem(2).instrument(2), staffItem(3).instrument(1),
                        staffItem(4).instrument(2), barlineItem(1, 50).spans(2), barlineItem(3, 50).spans(2)});
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].layout, "03(1),04(2),") << "the top system first";
    EXPECT_EQ(two[1].layout, "01(1),02(2),");
}

TEST(PageSystems, TheTableRunsPageByPageFromTheTopSystem) {
    std::vector<SystemRow> table;
    // Page 2 is appended first, so the page order has to come from the final sort.
    for (int page : {2, 1}) {
        std::vector<Item> rows{staffItem(1).instrument(1), staffItem(2).instrument(1)};
        sortPageItems(rows);
        detectSystems(rows);
        addPage(table, rows, "P" + std::to_string(page), page);
    }
    sortSystemTable(table);
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table[0].page, 1);
    EXPECT_EQ(table[0].layout, "02(1),");
    EXPECT_EQ(table[3].page, 2);
    EXPECT_EQ(table[3].layout, "01(1),");
}

TEST(PageSystems, TheRealPagesHaveSystems) {
    for (const char* name : {"chor005", "chopin2801", "brahms-op76n7-p1"}) {
        std::string bytes = kiv::testkit::scoreFixture(std::string(name) + ".mus");
        kiv::music::MusicWalk walk(bytes, false, kiv::music::switchboardMusic().reader.walk);
        std::vector<Item> rows;
        while (walk.readItem() == kiv::music::WalkStatus::Item)
            if (walk.item().par[1] == 8 || walk.item().par[1] == 14) rows.push_back(walk.item());
        auto table = systems(rows);
        EXPECT_GT(table.size(), 0u) << name;
        // The summed spans may exceed the staff items by at most one per system: 6 items in 3
        // systems allow up to 9.
        int staves = 0;
        for (const SystemRow& s : table) staves += s.stavesUp;
        int staffItems = 0;
        for (const Item& i : rows) staffItems += i.par[1] == 8;
        EXPECT_LE(staves, staffItems + static_cast<int>(table.size())) << name;
    }
}

}  // namespace
}  // namespace kivsystemrip
