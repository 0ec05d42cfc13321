/*
 * Checks staff assignment, the rebuild of an item table and the instrument dump on small hand-made
 * inputs. Both rebuild tests call assignStaves first, because rebuildSystem works from the staff
 * numbers it leaves in the rows. itemOf fills par from index 1: the code, the staff, then the
 * position.
 */
#include "system_rebuild.h"

#include "common/music/music_file_builder.h"

#include <gtest/gtest.h>

namespace kivxtract {
namespace {

using kiv::music::Item;
using kiv::music::itemOf;
using kiv::music::ItemTable;

std::vector<InstrumentRow> instruments() { return {{10, 0, 0}, {20, 0, 0}, {30, 0, 0}}; }

TEST(AssignStaves, ListedStavesFirstFromTheBottom) {
    auto rows = instruments();
    // Numbers follow the staff list, not the rows: 30 sits on staff 1 and 10 on staff 2, though 10
    // is the first row.
    EXPECT_EQ(assignStaves(rows, {{1, 30}, {2, 10}}), "");
    EXPECT_EQ(rows[0].stafOut, 2);
    EXPECT_EQ(rows[2].stafOut, 1);
    EXPECT_EQ(rows[1].stafOut, 3) << "the absent instrument lies above";
    EXPECT_EQ(assignStaves(rows, {{1, 99}}), "Serious extraction problem 1");
    EXPECT_EQ(assignStaves(rows, {{1, 10}, {2, 10}}),
              "Serious extraction problem 2\r\nA system has staves with identical InstrumentId's");
}

TEST(RebuildSystem, OneStaffPerInstrumentWithTheBottomStaffsBarlines) {
    auto rows = instruments();
    ASSERT_EQ(assignStaves(rows, {{1, 30}, {2, 10}}), "");
    ItemTable t(2000);
    // The two listed staves differ in size, 0.8 and 0.7; the checks below want 0.7 on all three
    // output staves, the added one included.
    t.append(itemOf({8, 1, 10, 3, 0.8f, 190, 0, 0, 30}));
    t.append(itemOf({8, 2, 10, 4, 0.7f, 190, 0, 0, 10}));
    t.append(itemOf({8, 3, 10, 0, 0, 190, 0, 0, 99}));  // no listed instrument sits here
    t.append(itemOf({1, 3, 50}));
    t.append(itemOf({18, 1, 30}));
    t.append(itemOf({18, 2, 30.6f}));
    t.append(itemOf({18, 1, 31.5f}));
    t.append(itemOf({14, 1, 10.5f}));  // at the staff's left end
    // Of staff 1's three barlines only this one may remain, with its par[4] of 2 turned into 0;
    // staff 2's own barline at 100 must go too.
    t.append(itemOf({14, 1, 50, 2}));
    t.append(itemOf({14, 1, 100, 0, 9}));
    t.append(itemOf({14, 2, 100}));
    rebuildSystem(t, rows, "C:\\S1.MUS", [](const std::string&) { FAIL(); });
    std::vector<Item> kept;
    for (const Item& i : t.rows())
        if (i.code() != kiv::music::kDeletedCode) kept.push_back(i);
    int staves = 0;
    for (const Item& i : kept) {
        if (i.code() != 8) continue;
        ++staves;
        EXPECT_EQ(i.par[5], 0.7f);
        EXPECT_EQ(i.par[4], 0);
    }
    EXPECT_EQ(staves, 3);
    auto staff3 = std::find_if(kept.begin(), kept.end(), [](const Item& i) { return i.code() == 8 && i.par[2] == 3; });
    ASSERT_NE(staff3, kept.end());
    EXPECT_EQ(staff3->par[9], 20);
    EXPECT_EQ(staff3->par[6], 190);
    int signatures3 = 0, barlines = 0;
    for (const Item& i : kept) {
        signatures3 += i.code() == 18 && i.par[2] == 3;
        if (i.code() == 14) {
            ++barlines;
            EXPECT_EQ(i.par[3], 50);
            EXPECT_EQ(i.par[4], 0);
        }
    }
    EXPECT_EQ(signatures3, 2) << "30 and 30.6 are one position, 31.5 another";
    EXPECT_EQ(barlines, 3) << "the bottom staff's barline at 50 on each staff";
}

TEST(RebuildSystem, ASystemWithoutStaffItemsLacksItsAbsentStaves) {
    auto rows = instruments();
    ASSERT_EQ(assignStaves(rows, {{1, 10}}), "");
    ItemTable t(2000);
    // With no item of code 8 and ids 20 and 30 without a staff, the rebuild gives one message and
    // leaves this single item as the whole table.
    t.append(itemOf({1, 1, 50}));
    std::vector<std::string> info;
    rebuildSystem(t, rows, "C:\\S1.MUS", [&](const std::string& m) { info.push_back(m); });
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].substr(0, 28), "Serious extraction problem 3");
    EXPECT_EQ(t.count(), 1);
}

TEST(Dump, PrintZonesOfFourteenColumns) {
    auto rows = instruments();
    std::vector<std::string> d = dumpInstrumentTable(3, rows);
    EXPECT_EQ(d[0], "--- instrument table --- for system 3 ");
    EXPECT_EQ(d[1], "q             InstrId       StafIn        StafOut");
    // Zones start at columns 0, 14, 28 and 42. A number begins with a blank for its sign, so 10
    // stands one column right of its heading.
    EXPECT_EQ(d[2], " 1             10            0             0 ");
    EXPECT_EQ(d.back(), std::string(47, '-'));
}

}  // namespace
}  // namespace kivxtract
