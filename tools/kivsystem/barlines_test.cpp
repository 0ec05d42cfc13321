#include "barlines.h"

#include "test_pages.h"

#include "common/music/music_file_builder.h"

#include <gtest/gtest.h>

namespace kivsystem {
namespace {

using kiv::music::Item;
using kiv::music::itemOf;
using kiv::music::ItemTable;

// The barlines written, "staff@position/type^span" in table order.
std::string barlinesOf(const ItemTable& t) {
    std::string out;
    for (const Item& i : t.rows())
        if (i.par[1] == 14)
            out += std::to_string(static_cast<int>(i.par[2])) + "@" + std::to_string(static_cast<int>(i.par[3])) + "/" +
                   std::to_string(static_cast<int>(i.par[5])) + "^" + std::to_string(static_cast<int>(i.par[4])) + " ";
    return out;
}

TEST(Barlines, TheLowestStaffsPatternIsDrawnOnEveryStaff) {
    ItemTable t = tableOf({staff(1, 3), staff(2, 2), staff(3, 1), barline(1, 10, 3), barline(1, 90),
                           barline(1, 50, 1, 1), barline(2, 70), barline(1, 60, 1, 9)});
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

TEST(Barlines, SingleStaffBarlinesAreDrawnForTheStaffsLines) {
    struct Case {
        float lines;
        float par11, par10;
    } cases[] = {{1, 1, 5}, {2, 5, 0}, {3, 7, 0}, {4, 9, 0}, {5, 0, 0}, {6, 13, 0}, {0, 0, 0}};
    for (const Case& c : cases) {
        InstrumentOrder order{{.instr = 4, .lines = c.lines}};
        ItemTable t = tableOf({staff(1, 4.7f)});  // the id's fraction is dropped
        normalizeBarlines(t, {{0, 0}, {40, 0}}, order);
        ASSERT_EQ(t.count(), 3);
        EXPECT_EQ(t.row(2).par[11], c.par11) << c.lines;
        EXPECT_EQ(t.row(2).par[10], c.par10) << c.lines;
        EXPECT_EQ(t.row(3).par[11], 0) << "the system barline";
    }
}

TEST(Barlines, NoBarlineOnStaffOneLeavesNoSystemBarline) {
    ItemTable t = tableOf({staff(1, 3), barline(2, 10)});
    BarlineList list;
    BraceTable braces;
    collectBarlines(t, list, braces);
    normalizeBarlines(t, list, {});
    EXPECT_EQ(barlinesOf(t), "");
}

TEST(Braces, TheFirstBraceOfAnInstrumentIsPutBackInEverySystem) {
    BraceTable braces;
    BarlineList list;
    ItemTable first = tableOf({staff(1, 12), staff(2, 0), barline(1, 0, 2, 8), barline(2, 0, 1, 8)});
    collectBarlines(first, list, braces);
    ItemTable second = tableOf({staff(1, 7), staff(2, 12), barline(2, 0, 3, 8)});
    collectBarlines(second, list, braces);
    ASSERT_EQ(braces.size(), 1u);  // id 0 is not remembered; the later span does not count
    EXPECT_EQ(braces[0].span, 2);
    outputBraces(second, braces);
    EXPECT_EQ(barlinesOf(second), "2@0/8^3 2@0/8^2 ");
    // Two staves of one instrument: the brace goes on the lower one only.
    ItemTable piano = tableOf({staff(1, 12), staff(2, 12), staff(3, 7)});
    outputBraces(piano, braces);
    EXPECT_EQ(barlinesOf(piano), "1@0/8^2 ");
}

}  // namespace
}  // namespace kivsystem
