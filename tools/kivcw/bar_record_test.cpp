/*
 * Builds bar records with the Bar fixture, decodes them with readBar() and checks the model slot
 * by slot, then the places where a section ends early or an entry is refused. One model serves
 * several calls in a test, which relies on readBar() clearing it first.
 */
#include "bar_record.h"

#include "kiv_fixture.h"

#include <gtest/gtest.h>

namespace kivcw {
namespace {

using fixture::Bar;

TEST(ReadBar, StoresCellsCodesAndMarks) {
    Bar bar;
    // Value 205 is stored as 200 - 205 = -5, a rest.
    bar.cells = {{3, 7, 46}, {5, 12, 205}, {6, 12, 4}, {6, 12, 5}, {9, 29, 115}};
    bar.beams = {{2, 1, 3}, {4, 2, 0}};
    bar.slurs = {{2, 1}, {4, 2}};
    // The mark at position 0 is written into slot 2, but 0 also means free, so the next mark
    // overwrites it there and position 60 lands in slot 3.
    bar.marks = {{5, "ST"}, {0, "X"}, {6, "<3 "}, {60, "9"}};
    BarModel m;
    ASSERT_TRUE(readBar(bar.record(), m));
    EXPECT_EQ(m.grid[3][15], 46) << "a dot always lands in row 15";
    EXPECT_EQ(m.grid[3][7], 0);
    EXPECT_EQ(m.grid[5][12], -5);
    EXPECT_EQ(m.grid[6][12], 5) << "a later entry overwrites";
    EXPECT_EQ(m.grid[9][29], 115);
    EXPECT_EQ(m.beam[2], 1);
    EXPECT_EQ(m.tuplet[2], 3);
    EXPECT_EQ(m.beam[4], 2);
    EXPECT_EQ(m.slur[4], 2);
    EXPECT_EQ(m.marks[1].position, 5);
    EXPECT_EQ(m.marks[1].code, "ST");
    EXPECT_EQ(m.marks[2].position, 6) << "a mark at position 0 leaves its slot free";
    EXPECT_EQ(m.marks[2].code, "<3");
    EXPECT_EQ(m.marks[3].position, 60) << "mark positions are taken as read";
    EXPECT_EQ(m.marks[4].position, 0);

    ASSERT_TRUE(readBar(Bar{}.record(), m));
    EXPECT_EQ(m.grid[6][12], 0) << "nothing of the bar before survives";
    EXPECT_EQ(m.marks[1].position, 0);
}

TEST(ReadBar, SectionFourEndsAtTwoBlanksAndAfterFiftyMarks) {
    Bar bar;
    for (int i = 0; i < 52; ++i) bar.marks.push_back({1 + i % 49, "A"});
    BarModel m;
    ASSERT_TRUE(readBar(bar.record(), m));
    // Slot 50 holds the entry of i = 49, at position 1 + 49 % 49 = 1. The two marks after it are
    // dropped and the record still counts as valid.
    EXPECT_EQ(m.marks[50].position, 50 % 49);
    std::string record = Bar{}.record();
    // With the first three sections empty, their closing bytes are at offsets 16 to 18 and the
    // marks start at 19.
    record.replace(19, 9,
                   "\x05"
                   "ST \x20\x20Q\x06"
                   "X");  // an entry, then one starting with two blanks
    ASSERT_TRUE(readBar(record, m));
    EXPECT_EQ(m.marks[1].code, "ST");
    EXPECT_EQ(m.marks[2].position, 0);
}

TEST(ReadBar, CorruptEntriesAreRefused) {
    struct Case {
        Bar bar;
        const char* what;
    } cases[] = {
        {{{{0, 12, 4}}, {}, {}, {}}, "position 0"}, {{{{50, 12, 4}}, {}, {}, {}}, "position 50"},
        {{{{5, 30, 4}}, {}, {}, {}}, "row 30"},     {{{{5, 0, 4}}, {}, {}, {}}, "row 0"},
        {{{}, {{0, 1, 0}}, {}, {}}, "beam at 0"},   {{{}, {{50, 1, 0}}, {}, {}}, "beam at 50"},
        {{{}, {}, {{0, 1}}, {}}, "slur at 0"},
    };
    BarModel m;
    // Each case spoils one section and leaves those before it empty, so the refusal comes from the
    // section named. Marks have no case, as their positions are not checked.
    for (const Case& c : cases) EXPECT_FALSE(readBar(c.bar.record(), m)) << c.what;
    std::string unterminated(16, 'x');
    while (unterminated.size() < 512) unterminated += "\x05\x0C\x04";
    // The 496 bytes after the first 16 hold 165 valid cells and one byte of the next, with no
    // closing 255, so the read fails on the incomplete cell.
    EXPECT_FALSE(readBar(unterminated.substr(0, 512), m)) << "a section that the record ends inside";
}

}  // namespace
}  // namespace kivcw
