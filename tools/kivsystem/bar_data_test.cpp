/*
 * Tests the reading of a page and the search for its systems. The BarData tests write a MUS file,
 * pass it through readBarData and look at the table, the first clefs or the error boxes. The
 * DeleteLeftBarlines tests need no file: they build a table by hand, in sorted order, and check
 * the marks in Par19 and Par20.
 */
#include "bar_data.h"

#include "page_file.h"
#include "test_pages.h"

#include "common/music/music_file_builder.h"
#include "tests/testkit/items.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

#include <vector>

namespace kivsystem {
namespace {

using kiv::testkit::barlineItem;
using kiv::testkit::staffItem;

using kiv::music::Item;
using kiv::music::itemOf;
using kiv::music::ItemTable;
using kiv::music::MusicFileBuilder;

class BarData : public ::testing::Test {
protected:
    // Writes the items in the given order, which matters because a clef is matched against the
    // staves read before it.
    void page(std::initializer_list<std::initializer_list<float>> items) {
        MusicFileBuilder b;
        for (auto i : items) b.item(i);
        folder.write("M/P1.MUS", b.trailer().bytes());
    }
    kiv::testkit::ProgramFolder folder;
    kiv::testkit::RecordedBoxes boxes;
    ItemTable table = pageTable();
    FirstClefTable clefs;
};

// Four of the twelve items are kept: one staff, one barline and two cue rests. Each rejected rest
// breaks a single condition of isCueRest.
TEST_F(BarData, KeepsStavesBarlinesAndCueRestsOnly) {
    page({{8, 2, 0, 0, 0, 0, 0, 0, -12},  // a staff, id stored without its sign
          {8, 3, 0, 0, 0, 0, -1, 0, 7},   // a staff not taken (Par7 -1)
          {14, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 5},
          {2, 1, 0, 0, -2, 0, 0, 0, 0, 0, 0, 0, 4},   // a cue rest
          {2, 1, 0, 0, -12, 0, 0, 0, 0, 0, 0, 0, 4},  // also one
          {2, 1, 0, 0, -2, 0, 0, 0, 0, 0, 0, 0, 0},   // no cue reference
          {2, 1, 0, 3, -2, 0, 0, 0, 0, 0, 0, 0, 4},   // too high
          {2, 1, 0, 0, -2, -1, 0, 0, 0, 0, 0, 0, 4},  // Par6 -1
          {2, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 4},   // another rest kind
          {1, 1, 10, 2},
          {3, 1, 0},
          {10, 1, 0, 0, 1}});
    readBarData("C:\\M\\P1.MUS", 3, table, clefs);
    ASSERT_EQ(table.count(), 4);
    EXPECT_EQ(table.row(1).par[2], 5);  // staff 2 read with offset 3
    EXPECT_EQ(table.row(1).par[9], 12);
    EXPECT_EQ(table.row(1).text, "STAFF=2,FILE=C:\\M\\P1.MUS");
    EXPECT_EQ(table.row(2).par[1], 14);
    EXPECT_EQ(table.row(2).par[2], 4);
    EXPECT_EQ(table.row(2).par[20], 0);  // the work fields are cleared
    // On a barline only Par20 is reset; the 5 that the file holds in Par19 stays.
    EXPECT_EQ(table.row(2).par[19], 5);
    EXPECT_EQ(table.row(3).par[5], -2);
    EXPECT_EQ(table.row(4).par[5], -12);
}

// Entries come in the order in which the clefs are met. Par5 gives the clef and Par4 the height,
// so {3, 2, 0, -1, 3} on the staff of instrument 10 is recorded as 1003 at height -1.
TEST_F(BarData, FirstClefsByInstrument) {
    page({{3, 1, 0, 1, 2},  // before its staff: not recorded
          {8, 1, 0, 0, 0, 0, 0, 0, 20.5f},
          {8, 2, 0, 0, 0, 0, 0, 0, 10},
          {3, 1, 0, 2, 0},  // staff 1's instrument: a treble clef at height 2
          {3, 1, 0, 4, 1},  // a later clef of the same instrument
          {3, 2, 0, -1, 3},
          {3, 7, 0, 0, 0}});  // no staff 7
    readBarData("C:\\M\\P1.MUS", 0, table, clefs);
    ASSERT_EQ(clefs.size(), 2u);
    EXPECT_EQ(clefs[0].id, 20);  // 20.5 rounded to the even neighbour
    EXPECT_EQ(clefs[0].clef, 1000);
    EXPECT_EQ(clefs[0].height, 2);
    EXPECT_EQ(clefs[1].id, 10);
    EXPECT_EQ(clefs[1].clef, 1003);
    EXPECT_EQ(clefs[1].height, -1);
}

TEST_F(BarData, AMissingOrDamagedFileEndsTheProgram) {
    EXPECT_TRUE(kiv::testkit::endsProgram([&] { readBarData("C:\\M\\NONE.MUS", 0, table, clefs); }));
    // The item with code 19 stands second in the file, and the message counts items from 1, hence
    // item number 2.
    folder.write("M/P1.MUS", MusicFileBuilder().item({1, 1, 2}).item({19, 1, 2}).trailer().bytes());
    EXPECT_TRUE(kiv::testkit::endsProgram([&] { readBarData("C:\\M\\P1.MUS", 0, table, clefs); }));
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].prompt,
              "File naming problem: C:\\M\\NONE.MUS\r\nCurrent folder = C:\\KIV\r\n"
              "Filenames required for this program must have this format:\r\n\r\n"
              "    <letter(s)><digit(s)><optionally one sequence letter>.<suffix>\r\n\r\nRename your input.");
    EXPECT_EQ(boxes.boxes[1].prompt,
              "Structural error in MUS file: C:\\M\\P1.MUS\r\nTry to recover with KivValid/KivRecover.\r\n"
              "Current folder = C:\\KIV\r\nItem number = 2");
    EXPECT_EQ(boxes.boxes[1].style, kiv::testkit::kCritical);
}

// The barline at 40 spans 3 staves, more than the one at 0.5, so staff 1 starts a system of staves
// 1 to 3. The next bottom staff is 1 + 3 = 4, whose barline spans 2 and takes in staff 5. Of the
// ordinary barlines on staff 1, the one at 0.5 counts as left and the one at 1.5 does not.
TEST(DeleteLeftBarlines, FindsTheSystemsFromTheBottomStaves) {
    ItemTable t = pageTable();
    for (const Item& i :
         std::vector<Item>{staffItem(5), staffItem(4), barlineItem(4, 0).spans(2), staffItem(3), staffItem(2),
                           staffItem(1), barlineItem(1, 0.5f).spans(1), barlineItem(1, 40).spans(3),
                           barlineItem(1, 60).type(8), barlineItem(1, 1.5f)})
        t.append(i);
    deleteLeftBarlines(t);
    auto par = [&](int row, int n) { return t.row(row).par[static_cast<std::size_t>(n)]; };
    EXPECT_EQ(par(6, 20), 1);  // staff 1: bottom of a system of 3 staves
    EXPECT_EQ(par(6, 19), 3);
    EXPECT_EQ(par(2, 20), 1);  // staff 4: the next bottom staff, 2 staves
    EXPECT_EQ(par(2, 19), 2);
    for (int row : {1, 4, 5}) EXPECT_EQ(par(row, 20), 0) << row;  // staves 5, 3, 2
    EXPECT_EQ(par(7, 20), 1);                                     // a left barline
    EXPECT_EQ(par(8, 20), 0);                                     // further right
    EXPECT_EQ(par(9, 20), -1);                                    // a brace, wherever it stands
    EXPECT_EQ(par(10, 20), 0);                                    // 1.5 from the staff's left end
    EXPECT_EQ(par(3, 20), 1);
}

// The search starts at the lowest staff present, here 2, not at number 1. With no barline its
// system has one staff, so staff 3 is the next bottom staff.
TEST(DeleteLeftBarlines, ABottomStaffWithoutBarlinesIsASystemOfOne) {
    ItemTable t = pageTable();
    for (const Item& i : std::vector<Item>{staffItem(3), staffItem(2)}) t.append(i);
    deleteLeftBarlines(t);
    EXPECT_EQ(t.row(2).par[20], 1);
    EXPECT_EQ(t.row(2).par[19], 1);
    EXPECT_EQ(t.row(1).par[20], 1);
}

}  // namespace
}  // namespace kivsystem
