#include "staff_details.h"

#include "test_pages.h"

#include "common/music/music_file_builder.h"
#include "tests/testkit/items.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

namespace kivsystem {
namespace {

using kiv::testkit::noteItem;
using kiv::testkit::staffItem;

using kiv::music::Item;
using kiv::music::itemOf;
using kiv::music::ItemTable;

Item time(float number, float x, float up, float dn) { return itemOf({18, number, x, 0, up, dn}); }

// The staff number of each staff item by instrument id, "id:staff".
std::string stavesOf(const ItemTable& t) {
    std::string out;
    for (const Item& i : t.rows())
        if (i.par[1] == 8)
            out += std::to_string(static_cast<int>(i.par[9])) + ":" + std::to_string(static_cast<int>(i.par[2])) + " ";
    return out;
}

std::vector<Item> itemsOfCode(const ItemTable& t, float code) {
    std::vector<Item> found;
    for (const Item& i : t.rows())
        if (i.par[1] == code) found.push_back(i);
    return found;
}

TEST(StaffAttributes, FirstStaffSizesAndTheLatestSignatures) {
    InstrumentOrder order{{.instr = 7}, {.instr = 9}};
    Item first = staffItem(1).instrument(7).x(5).length(100);
    first.par[5] = 0.8f;
    first.par[7] = 1;
    first.par[11] = 3;
    ItemTable one = tableOf(
        {first, itemOf({3, 1, 20, 2, 1}), itemOf({3, 1, 50, 4, 3}), itemOf({17, 1, 30, 0, 2, 1}), time(1, 40, 3, 4)});
    setStaffAttributes(one, order);
    Item later = staffItem(1).instrument(7).x(5).length(100);
    later.par[5] = 0.5f;
    ItemTable two = tableOf({later, time(1, 10, 6, 8)});
    setStaffAttributes(two, order);
    const InstrumentRow& row = order[0];
    EXPECT_EQ(row.size, 0.8f);  // the first staff's
    EXPECT_EQ(row.lines, 1);
    EXPECT_EQ(row.par11, 3);
    EXPECT_EQ(row.clef, 1003);  // the rightmost clef
    EXPECT_EQ(row.hite, 4);
    EXPECT_EQ(row.key, 2);
    EXPECT_EQ(row.type, 1);
    EXPECT_EQ(row.timeUp, 6);  // the latest system's
    EXPECT_EQ(row.timeDn, 8);
    EXPECT_FALSE(order[1].sizeRecorded);
    EXPECT_EQ(setDetailPar5(order, 7), 0.8f);
    EXPECT_EQ(setDetailPar5(order, 9), 0);
    EXPECT_EQ(setDetailPar5(order, 3), 0);
}

TEST(InsertStaff, TheTopInstrumentGoesAboveAllStaves) {
    InstrumentOrder order{{.instr = 1}, {.instr = 2, .timeUp = 4, .timeDn = 4}, {.instr = 3}};
    ItemTable t = tableOf({staffItem(3).instrument(2).x(5).length(100), staffItem(2).instrument(3).x(5).length(100),
                           staffItem(1).instrument(4).x(7).length(90), noteItem(3, 20).y(4)});
    insertStaff(t, 1, {order, {}, {{10, 0}, {50, 0}}});
    EXPECT_EQ(stavesOf(t), "2:3 3:2 4:1 1:4 ");
    Item added = itemsOfCode(t, 8).back();
    EXPECT_EQ(added.par[3], 7);  // left end and length of the last staff item
    EXPECT_EQ(added.par[6], 90);
    EXPECT_EQ(added.par[20], 0);  // no longer being built
    Item clef = itemsOfCode(t, 3).at(0);
    EXPECT_EQ(clef.par[3], 9);
    EXPECT_EQ(clef.par[5], 0);                // no first clef: a treble clef
    EXPECT_TRUE(itemsOfCode(t, 17).empty());  // no key recorded
}

TEST(InsertStaff, AMissingInstrumentGoesBelowTheOneAboveIt) {
    // Order 5, 9, 2 with 9 missing: 5 on staff 2, 2 on staff 1.
    InstrumentOrder order{{.instr = 5}, {.instr = 9, .key = 3, .type = 1}, {.instr = 2}};
    FirstClefTable clefs{{9, 1002, 4}};
    ItemTable t = tableOf({staffItem(2).instrument(5).x(5).length(100), staffItem(1).instrument(2).x(5).length(100),
                           noteItem(1, 20).y(4), noteItem(2, 20).y(4), time(2, 8, 4, 4)});
    insertStaff(t, 9, {order, clefs, {{10, 0}, {50, 0}}});
    EXPECT_EQ(stavesOf(t), "5:3 2:1 9:2 ");
    Item clef = itemsOfCode(t, 3).at(0);
    EXPECT_EQ(clef.par[2], 2);
    EXPECT_EQ(clef.par[4], 4);
    EXPECT_EQ(clef.par[5], 2);
    Item key = itemsOfCode(t, 17).at(0);
    EXPECT_EQ(key.par[3], clef.par[3] + 7);
    EXPECT_EQ(key.par[5], 3);
    EXPECT_EQ(key.par[6], 1);
}

TEST(RestDurations, OneRestPerBarAtTheModelStaffsFirstEvent) {
    struct Case {
        float up, dn;
        float quarters;
    } cases[] = {{99, 4, 4}, {98, 2, 4}, {3, 8, 1.5f}, {3, 4, 3}, {6, 8, 3}};
    for (const Case& c : cases) {
        InstrumentOrder order{{.instr = 5}, {.instr = 9}};
        ItemTable t =
            tableOf({staffItem(1).instrument(5).x(5).length(100), time(1, 8, c.up, c.dn), noteItem(1, 60).y(4),
                     noteItem(1, 20).y(4), noteItem(1, 100).y(4), noteItem(1, 140).y(4), noteItem(1, 15).y(4)});
        insertStaff(t, 9, {order, {}, {{10, 0}, {50, 0}, {90, 0}, {130, 0}}});
        std::vector<Item> rests = itemsOfCode(t, 2);
        ASSERT_EQ(rests.size(), 3u);
        EXPECT_EQ(rests[0].par[3], 15);
        EXPECT_EQ(rests[1].par[3], 60);
        EXPECT_EQ(rests[2].par[3], 100);
        for (const Item& r : rests) {
            EXPECT_EQ(r.par[2], 1);  // below instrument 5
            EXPECT_EQ(r.par[5], -2);
            EXPECT_EQ(r.par[7], c.quarters) << c.up << "/" << c.dn;
            EXPECT_EQ(r.par[9], -1);
        }
        EXPECT_EQ(itemsOfCode(t, 18).size(), 2u);  // the model staff's time signature, copied
    }
}

TEST(RestDurations, LogicalFaultsEndTheProgram) {
    struct Case {
        std::vector<Item> items;
        InstrumentOrder order;
        const char* message;
    } cases[] = {
        {{staffItem(1).instrument(5).x(5).length(100), noteItem(1, 2000).y(4)},
         {{.instr = 5}, {.instr = 9}},
         "Logical error 3 in setRestDurations"},
        {{staffItem(1).instrument(5).x(5).length(100), noteItem(1, 20).y(4)},
         {{.instr = 5}, {.instr = 9}},
         "Logical error 4 in setRestDurations"},
        {{staffItem(1).instrument(5).x(5).length(100), noteItem(1, 20).y(4)},
         {{.instr = 5, .timeUp = 3}, {.instr = 9}},
         "Time signature with up/dn=3/0 cannot be handled by this program. Contact development."},
        {{staffItem(1).instrument(5).x(5).length(100)},
         {{.instr = 7}, {.instr = 9}},
         "Logical error in insertStaff: 7/1"},
    };
    for (const Case& c : cases) {
        kiv::testkit::RecordedBoxes boxes;
        ItemTable t = pageTable();
        for (const Item& i : c.items) t.append(i);
        EXPECT_TRUE(kiv::testkit::endsProgram([&] { insertStaff(t, 9, {c.order, {}, {{10, 0}, {50, 0}}}); }));
        EXPECT_EQ(boxes.prompts(), std::vector<std::string>{c.message});
    }
}

}  // namespace
}  // namespace kivsystem
