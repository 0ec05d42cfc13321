/*
 * Tests the rebuilding of barlines and braces on tables made in memory. The barline tests run
 * collect, sort and normalize in the order a conversion uses, or normalize alone with a given
 * list. The brace test carries one BraceTable through several systems.
 */
#include "barlines.h"

#include "test_pages.h"

#include "common/music/music_file_builder.h"
#include "tests/testkit/items.h"

#include <gtest/gtest.h>

namespace kivsystem {
namespace {

using kiv::testkit::barlineItem;
using kiv::testkit::staffItem;

using kiv::music::Item;
using kiv::music::itemOf;
using kiv::music::ItemTable;

// The barlines written, "staff@position/type^span" in table order.
std::string barlinesOf(const ItemTable& t) {
    // Deleted barlines have another code and drop out of the text; fractions of the numbers are
    // cut off.
    std::string out;
    for (const Item& i : t.rows())
        if (i.par[1] == 14)
            out += std::to_string(static_cast<int>(i.par[2])) + "@" + std::to_string(static_cast<int>(i.par[3])) + "/" +
                   std::to_string(static_cast<int>(i.par[5])) + "^" + std::to_string(static_cast<int>(i.par[4])) + " ";
    return out;
}

// The sorted list is 10, 50, 90. Staves 1 to 3 each get barlines at 50 and 90, and the opening
// barline at 10 over 3 staves is stored last. All five old barlines become deleted items that stay
// in the table.
TEST(Barlines, TheLowestStaffsPatternIsDrawnOnEveryStaff) {
    ItemTable t =
        tableOf({staffItem(1).instrument(3), staffItem(2).instrument(2), staffItem(3).instrument(1),
                 barlineItem(1, 10).spans(3), barlineItem(1, 90).spans(1), barlineItem(1, 50).spans(1).type(1),
                 barlineItem(2, 70).spans(1), barlineItem(1, 60).spans(1).type(9)});
    BarlineList list;
    BraceTable braces;
    collectBarlines(t, list, braces);
    sortBarlines(list);
    ASSERT_EQ(list.size(), 3u);  // the barline of staff 2 and the one of type 9 are not taken
    EXPECT_EQ(list[1].position, 50);
    EXPECT_EQ(list[1].type, 1);
    normalizeBarlines(t, list, {});
    EXPECT_EQ(barlinesOf(t), "1@50/1^1 1@90/0^1 2@50/1^1 2@90/0^1 3@50/1^1 3@90/0^1 1@10/0^3 ");
    int deleted = 0;
    for (const Item& i : t.rows()) deleted += i.par[1] == 999;
    EXPECT_EQ(deleted, 5);
}

TEST(Barlines, EqualPositionsKeepTheirOrder) {
    BarlineList list{{50, 1}, {10, 0}, {50, 2}};
    sortBarlines(list);
    EXPECT_EQ(list[1].type, 1);
    EXPECT_EQ(list[2].type, 2);
}

// Par11 is twice the lines plus 1 for 2, 3, 4 and 6 lines, so 3 gives 7. One line gives 1, with
// Par10 set to 5, while 5 and 0 lines give 0.
TEST(Barlines, SingleStaffBarlinesAreDrawnForTheStaffsLines) {
    struct Case {
        float lines;
        float par11, par10;
    } cases[] = {{1, 1, 5}, {2, 5, 0}, {3, 7, 0}, {4, 9, 0}, {5, 0, 0}, {6, 13, 0}, {0, 0, 0}};
    for (const Case& c : cases) {
        InstrumentOrder order{{.instr = 4, .lines = c.lines}};
        ItemTable t = tableOf({staffItem(1).instrument(4.7f)});  // the id's fraction is dropped
        // Row 2 is the staff's barline at 40 and row 3 the opening barline at 0.
        normalizeBarlines(t, {{0, 0}, {40, 0}}, order);
        ASSERT_EQ(t.count(), 3);
        EXPECT_EQ(t.row(2).par[11], c.par11) << c.lines;
        EXPECT_EQ(t.row(2).par[10], c.par10) << c.lines;
        EXPECT_EQ(t.row(3).par[11], 0) << "the system barline";
    }
}

// The barline on staff 2 is no part of the pattern, so it is deleted and nothing replaces it.
TEST(Barlines, NoBarlineOnStaffOneLeavesNoSystemBarline) {
    ItemTable t = tableOf({staffItem(1).instrument(3), barlineItem(2, 10).spans(1)});
    BarlineList list;
    BraceTable braces;
    collectBarlines(t, list, braces);
    normalizeBarlines(t, list, {});
    EXPECT_EQ(barlinesOf(t), "");
}

TEST(Braces, TheFirstBraceOfAnInstrumentIsPutBackInEverySystem) {
    BraceTable braces;
    BarlineList list;
    ItemTable first = tableOf({staffItem(1).instrument(12), staffItem(2), barlineItem(1, 0).spans(2).type(8),
                               barlineItem(2, 0).spans(1).type(8)});
    collectBarlines(first, list, braces);
    ItemTable second =
        tableOf({staffItem(1).instrument(7), staffItem(2).instrument(12), barlineItem(2, 0).spans(3).type(8)});
    collectBarlines(second, list, braces);
    ASSERT_EQ(braces.size(), 1u);  // id 0 is not remembered; the later span does not count
    EXPECT_EQ(braces[0].span, 2);
    // normalizeBarlines is not called here, so the table's own brace of span 3 stays in front of
    // the remembered one of span 2.
    outputBraces(second, braces);
    EXPECT_EQ(barlinesOf(second), "2@0/8^3 2@0/8^2 ");
    // Two staves of one instrument: the brace goes on the lower one only.
    ItemTable piano = tableOf({staffItem(1).instrument(12), staffItem(2).instrument(12), staffItem(3).instrument(7)});
    outputBraces(piano, braces);
    EXPECT_EQ(barlinesOf(piano), "1@0/8^2 ");
}

}  // namespace
}  // namespace kivsystem
