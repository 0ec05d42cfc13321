/*
 * Checks sortOnInstrument on small pages built in memory. A page is filled item by item, sorted in
 * place and flattened to a string of staff and code pairs, so one comparison covers row order,
 * renumbering and the moved barline. The fault cases run the sort inside endsProgram and read its
 * message from the recorded boxes.
 */
#include "instrument_sort.h"

#include "test_pages.h"

#include "common/music/music_file_builder.h"
#include "tests/testkit/items.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

namespace kivsystem {
namespace {

using kiv::testkit::staffItem;

using kiv::music::Item;
using kiv::music::itemOf;
using kiv::music::ItemTable;

// Staff number and code of each row, "s:c".
std::string layout(const ItemTable& t) {
    std::string out;
    for (const Item& i : t.rows())
        out += std::to_string(static_cast<int>(i.par[2])) + ":" + std::to_string(static_cast<int>(i.par[1])) + " ";
    return out;
}

TEST(SortOnInstrument, TheHighestIdBecomesTheBottomStaff) {
    ItemTable t = tableOf({staffItem(1).instrument(30), staffItem(2).instrument(10), staffItem(3).instrument(20),
                           itemOf({1, 2, 40}), itemOf({1, 2, 20}), itemOf({14, 3, 0, 3})});
    sortOnInstrument(t);
    // Id 30 is staff 1, id 20 staff 2 (with the system barline moved to staff 1), id 10 staff 3.
    EXPECT_EQ(layout(t), "1:8 2:8 1:14 3:8 3:1 3:1 ");
    // row() counts from 1, so row 5 is the first of the two notes on staff 3, which were appended
    // with position 40 before 20.
    EXPECT_EQ(t.row(5).par[3], 20);  // by horizontal position within the staff
}

TEST(SortOnInstrument, StavesWithGapsAreNumberedWithout) {
    // Id 7 is the higher one, so old staff 5 becomes 1 and old staff 2 becomes 2. The barline is
    // sorted with old staff 2, hence its last place, and only then gets staff number 1.
    ItemTable t = tableOf({staffItem(2).instrument(5), staffItem(5).instrument(7), itemOf({14, 2, 0, 2})});
    sortOnInstrument(t);
    EXPECT_EQ(layout(t), "1:8 2:8 1:14 ");
}

TEST(SortOnInstrument, StavesOfOneIdStayApartInTheirOrderOnThePage) {
    struct Case {
        const char* what;
        std::vector<Item> items;
        const char* layout;
    } cases[] = {
        {"two staves of id 0, notes alternating",
         {staffItem(1), staffItem(2), itemOf({1, 1, 10}), itemOf({1, 2, 5}), itemOf({1, 1, 20}), itemOf({1, 2, 15}),
          itemOf({14, 1, 0, 2})},
         "1:8 1:14 1:1 1:1 2:8 2:1 2:1 "},
        {"the upper staff listed first stays the upper one",
         {staffItem(2).instrument(5), itemOf({1, 2, 5}), staffItem(1).instrument(5), itemOf({1, 1, 10}),
          itemOf({14, 2, 0, 2})},
         "1:8 1:1 2:8 1:14 2:1 "},
        {"an id between two staves of one id",
         {staffItem(1).instrument(5), staffItem(2).instrument(9), staffItem(3).instrument(5), itemOf({1, 3, 1}),
          itemOf({1, 1, 2}), itemOf({14, 1, 0, 3})},
         "1:8 2:8 1:14 2:1 3:8 3:1 "},
    };
    for (const Case& c : cases) {
        ItemTable t = pageTable();
        for (const Item& i : c.items) t.append(i);
        sortOnInstrument(t);
        EXPECT_EQ(layout(t), c.layout) << c.what;
    }
}

// The first page has an item on staff 2 but a staff item for staff 1 only; the second has two
// staves but a barline whose Par4 is 3.
TEST(SortOnInstrument, FaultsEndTheProgram) {
    struct Case {
        std::vector<Item> items;
        const char* message;
    } cases[] = {
        {{staffItem(1).instrument(5), itemOf({16, 2, 0})}, "Sort problem"},
        {{staffItem(1).instrument(5), staffItem(2).instrument(4), itemOf({14, 1, 0, 3})}, "System barline problem."},
    };
    for (const Case& c : cases) {
        // A new recorder for each case keeps the previous case's message out of the comparison.
        kiv::testkit::RecordedBoxes boxes;
        ItemTable t = pageTable();
        for (const Item& i : c.items) t.append(i);
        EXPECT_TRUE(kiv::testkit::endsProgram([&] { sortOnInstrument(t); })) << c.message;
        EXPECT_EQ(boxes.prompts(), std::vector<std::string>{c.message});
    }
}

}  // namespace
}  // namespace kivsystem
