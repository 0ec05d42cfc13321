/*
 * Tests the copying of staves in both directions on small music files built in a test folder. A
 * Copy test writes its files, qualifies File 2 last because a copy takes File 2 from the table,
 * runs the copy with the highest staves given by hand, and reads the rewritten file back through a
 * fresh reader. Refusals are judged by the files' bytes, which must be as before, and by the texts
 * of the recorded message boxes. The limits of a copied barline are tested apart, on single items.
 */
#include "staff_copy.h"

#include "kivrip_rows.h"

#include "common/music/music_file_builder.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

namespace kivrip {
namespace {

using kiv::music::Item;
using kiv::music::itemOf;
using kiv::music::ItemTable;
using kiv::music::MusicFileBuilder;
using kiv::testkit::endsProgram;

// The old top staff is 3 and the new one 5. A barline that is cut gets the new top less its own
// staff plus one: 5 - 4 + 1 = 2 from staff 4, and 5 - 5 + 1 = 1 from staff 5.
TEST(AdaptBarline, EndsACopiedBarlineAtTheNewTopStaff) {
    struct {
        Item barline;
        float par4;
    } cases[] = {
        {itemOf({14, 4, 10, 3}), 2},  // from File 1's staff 1, n 2, hi2 3: 3 + 4 > 5
        {itemOf({14, 4, 10, 2}), 2},  // the exact fit is written again
        {itemOf({14, 5, 10, 0}), 1},  // on staff G, spanning one staff
        {itemOf({14, 3, 10, 9}), 9},  // not above File 2's old top staff
        {itemOf({8, 5, 10, 9}), 9},   // not a barline
    };
    for (auto& c : cases) {
        // The item is changed in place, so the message below shows its staff and code as they are
        // after the call.
        adaptBarline(c.barline, 3, 5);
        EXPECT_EQ(c.barline.par[4], c.par4) << c.barline.par[2] << " " << c.barline.code();
    }
}

class Copy : public ::testing::Test {
protected:
    // Files are written below MUS/ in the test folder and named to the program as C:\MUS\, so
    // put() and path() must keep to the same folder.
    void put(const std::string& name, const MusicFileBuilder& b) { folder.write("MUS/" + name, b.bytes()); }
    static std::string path(const std::string& name) { return "C:\\MUS\\" + name; }
    // Staff items with Par4 = 10 times their number, each with a note on it, and a barline on staff 1 spanning 3.
    static MusicFileBuilder staves(std::initializer_list<float> numbers, float units = 0) {
        // Each number gives two items and the barline adds one, so three staves make 7 items.
        // Units of 1 make the trailer metric, which lets a test tell whose trailer a rewritten
        // file carries.
        MusicFileBuilder b;
        for (float n : numbers) b.item({8, n, 0, 10 * n, 1}).item({1, n, 40, 5});
        b.item({14, 1, 100, 3});
        return b.trailer(7, units);
    }
    ItemTable readBack(const std::string& name) {
        // A new reader and table are used, so nothing held by the StaffCopy under test can hide a
        // badly written file. The status End shows that the result can be read whole.
        kiv::music::MusicReader reader(kivRipMusic().reader);
        ItemTable table;
        EXPECT_EQ(kiv::music::loadMusFile(reader, path(name), table), kiv::music::ReadStatus::End);
        trailer = reader.trailer();
        return table;
    }
    // Gives the chosen parameter of the staff items (code 8) in row order, so the expected lists
    // also fix the order of the items in the file.
    static std::vector<float> staffParams(const ItemTable& t, int par) {
        std::vector<float> v;
        for (const Item& i : t.rows())
            if (i.code() == 8) v.push_back(i.par[static_cast<std::size_t>(par)]);
        return v;
    }
    CopyOptions options(float n, float hi1, float hi2, bool adapt = true, bool equal = true) {
        // The values fill CopyOptions by position, so this order must follow the order of its
        // fields.
        return {n, hi1, hi2, adapt, equal};
    }

    // Members are built in this order and destroyed in reverse, so the folder and the box recorder
    // exist before StaffCopy is constructed and outlast it.
    kiv::testkit::ProgramFolder folder;
    kiv::testkit::RecordedBoxes boxes;
    StaffCopy copy;
    // Filled by readBack() with the trailer of the file it read last.
    kiv::music::TrailerInfo trailer;
};

TEST_F(Copy, FirstDirectionPutsFile1sBottomStavesOnTopOfFile2) {
    put("ONE.MUS", staves({1, 2, 3, 4}, 1.0f));
    put("TWO.MUS", staves({1, 2, 3}));
    std::string one = folder.read("MUS/ONE.MUS");
    copy.qualify(path("ONE.MUS"));
    Qualified two = copy.qualify(path("TWO.MUS"));
    EXPECT_EQ(two.items, 7);
    EXPECT_EQ(two.staves.highest, 3);
    Copied copied = copy.copy12(path("ONE.MUS"), path("TWO.MUS"), options(2, 4, 3));
    EXPECT_TRUE(copied.written);
    // File 1's staves 1 and 2 with a note each make 4 items, and its barline on staff 1 is the
    // fifth.
    EXPECT_EQ(copied.count, 5);
    ItemTable result = readBack("TWO.MUS");
    EXPECT_EQ(staffParams(result, 2), (std::vector<float>{1, 2, 3, 4, 5}));
    EXPECT_EQ(staffParams(result, 4), (std::vector<float>{0, 0, 0, 0, 0}));
    // Rows count from 1: File 2's 7 items come first and the 5 copied ones follow, the barline
    // last in row 12. Its staff is 1 + 3 = 4, and a span of 3 would pass staff 5.
    EXPECT_EQ(result.row(12).par[2], 4) << "File 1's barline on staff 1";
    EXPECT_EQ(result.row(12).par[4], 2) << "cut to end at staff 5";
    EXPECT_FALSE(trailer.metric()) << "File 2 keeps its own units";
    EXPECT_EQ(folder.read("MUS/ONE.MUS"), one);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(Copy, WithoutItsSwitchesTheFirstDirectionKeepsOffsetsAndBarlines) {
    put("ONE.MUS", staves({1, 2}));
    put("TWO.MUS", staves({1, 2, 3}));
    copy.qualify(path("TWO.MUS"));
    copy.copy12(path("ONE.MUS"), path("TWO.MUS"), options(2, 2, 3, false, false));
    ItemTable result = readBack("TWO.MUS");
    // Par4 keeps the builder's values, 10 times the staff number in its own file, so the copied
    // staves 4 and 5 still show 10 and 20.
    EXPECT_EQ(staffParams(result, 4), (std::vector<float>{10, 20, 30, 10, 20}));
    EXPECT_EQ(result.row(result.count()).par[4], 3);
}

TEST_F(Copy, TheFirstDirectionSelectsByStaffNumberNotByRank) {
    // With n 2, staves 3 and 6 stay behind although they are File 1's two lowest. The note on
    // staff 0 is taken, since 0 is not above 2.
    put("ONE.MUS", MusicFileBuilder().item({8, 3, 0, 7}).item({8, 6, 0, 7}).item({1, 0, 30, 4}).trailer());
    put("TWO.MUS", staves({1, 2}));
    copy.qualify(path("TWO.MUS"));
    Copied copied = copy.copy12(path("ONE.MUS"), path("TWO.MUS"), options(2, 6, 2));
    EXPECT_TRUE(copied.written);
    EXPECT_EQ(copied.count, 1) << "only the note on staff 0";
    ItemTable result = readBack("TWO.MUS");
    EXPECT_EQ(result.row(result.count()).par[2], 2) << "staff 0 shifted like the others";
}

TEST_F(Copy, SecondDirectionPutsFile2sTopStavesUnderFile1) {
    put("ONE.MUS", staves({1, 2}, 1.0f));
    put("TWO.MUS", staves({1, 2, 3, 4, 5}));
    std::string two = folder.read("MUS/TWO.MUS");
    copy.qualify(path("ONE.MUS"));
    copy.qualify(path("TWO.MUS"));
    // File 2's staves 4 and 5 come down by 5 - 2 = 3 to staves 1 and 2, and File 1's staves go up
    // by 2 to 3 and 4. File 2's barline stands on staff 1 and is not copied.
    Copied copied = copy.copy21(path("ONE.MUS"), options(2, 2, 5, false, false));
    EXPECT_TRUE(copied.written);
    EXPECT_EQ(copied.count, 4) << "File 2's staves 4 and 5 with their notes";
    ItemTable result = readBack("ONE.MUS");
    EXPECT_EQ(staffParams(result, 2), (std::vector<float>{1, 2, 3, 4}));
    EXPECT_EQ(staffParams(result, 4), (std::vector<float>{0, 0, 0, 0})) << "whatever the switches say";
    EXPECT_TRUE(trailer.metric()) << "File 1 keeps its own units";
    EXPECT_EQ(folder.read("MUS/TWO.MUS"), two);
}

TEST_F(Copy, TooFewStavesCopyNothing) {
    put("ONE.MUS", staves({1}));
    put("TWO.MUS", staves({1}));
    std::string one = folder.read("MUS/ONE.MUS"), two = folder.read("MUS/TWO.MUS");
    copy.qualify(path("TWO.MUS"));
    // One staff on each side is fewer than the two asked for. The first direction complains of
    // File 1 and the second of File 2, the file that gives the staves.
    EXPECT_FALSE(copy.copy12(path("ONE.MUS"), path("TWO.MUS"), options(2, 1, 1)).written);
    EXPECT_FALSE(copy.copy21(path("ONE.MUS"), options(2, 1, 1)).written);
    EXPECT_EQ(boxes.prompts(), (std::vector<std::string>{"There are not that many staves in File1...",
                                                         "There are not that many staves in File2..."}));
    EXPECT_EQ(folder.read("MUS/ONE.MUS"), one);
    EXPECT_EQ(folder.read("MUS/TWO.MUS"), two);
}

TEST_F(Copy, AStaffAbove32EndsTheProgramBeforeAnythingIsWritten) {
    put("ONE.MUS", staves({1, 2, 3, 31}));
    put("TWO.MUS", staves({1, 2, 30}));
    std::string one = folder.read("MUS/ONE.MUS"), two = folder.read("MUS/TWO.MUS");
    copy.qualify(path("TWO.MUS"));
    // Staves 1 to 3 go up by 30, and the third would land on 33. In the other direction it is File
    // 1's own staff 31 that would become 33.
    EXPECT_TRUE(endsProgram([&] { copy.copy12(path("ONE.MUS"), path("TWO.MUS"), options(3, 31, 30)); }));
    copy.qualify(path("TWO.MUS"));
    EXPECT_TRUE(endsProgram([&] { copy.copy21(path("ONE.MUS"), options(2, 31, 30)); }));
    EXPECT_EQ(boxes.prompts(), (std::vector<std::string>{"Adding items on top of File 2 causes a staff to exceed 32.",
                                                         "Pushing up items in File 1 causes a staff to exceed 32."}));
    EXPECT_EQ(folder.read("MUS/ONE.MUS"), one);
    EXPECT_EQ(folder.read("MUS/TWO.MUS"), two);
}

TEST_F(Copy, AFileNotReadWholeIsNotRewritten) {
    MusicFileBuilder broken = staves({1, 2});
    put("ONE.MUS", staves({1, 2}));
    // The first 30 bytes alone make a file whose reading breaks off before its end.
    folder.write("MUS/BAD.MUS", broken.bytes().substr(0, 30));
    std::string bad = folder.read("MUS/BAD.MUS");
    copy.qualify(path("BAD.MUS"));
    // The broken file is the one to be rewritten in both refusals: first as File 2, refused on
    // what its qualification found, then as File 1, which copy21 reads itself.
    EXPECT_FALSE(copy.copy12(path("ONE.MUS"), path("BAD.MUS"), options(1, 2, 2)).written);
    copy.qualify(path("ONE.MUS"));
    EXPECT_FALSE(copy.copy21(path("BAD.MUS"), options(1, 2, 2)).written);
    EXPECT_EQ(folder.read("MUS/BAD.MUS"), bad);
    EXPECT_EQ(boxes.prompts().back(), "The file could not be read whole and is left as it was:\r\nC:\\MUS\\BAD.MUS");
    // Emptied so that the last check sees just the boxes of the copy that follows.
    boxes.boxes.clear();
    copy.qualify(path("ONE.MUS"));
    EXPECT_TRUE(copy.copy12(path("BAD.MUS"), path("ONE.MUS"), options(1, 2, 2)).written)
        << "a source read in part still gives what was read";
    EXPECT_EQ(boxes.prompts(),
              std::vector<std::string>{"Structural error in MUS file. Try to recover with KivValid/KivRecover."});
}

TEST_F(Copy, EveryCopyLeavesTheQualifiedTableAsFile2WasRead) {
    put("ONE.MUS", staves({1, 2}));
    put("TWO.MUS", staves({1, 2, 3, 4, 5}));
    folder.write("MUS/BAD.MUS", staves({1, 2}).bytes().substr(0, 30));
    // The broken file is qualified first to show that the next qualification replaces its result;
    // otherwise the copy12 below would be refused.
    copy.qualify(path("BAD.MUS"));
    copy.qualify(path("TWO.MUS"));
    const std::vector<Item> qualified = copy.table().rows();
    // Refused: File 1 cannot be read whole; then a copy in the other direction.
    EXPECT_FALSE(copy.copy21(path("BAD.MUS"), options(2, 2, 5)).written);
    EXPECT_EQ(copy.table().rows(), qualified);
    // File 2 is rewritten from the table, so a table still cut down to staves 4 and 5 by the
    // refused copy would lose staves 1 to 3 here.
    ASSERT_TRUE(copy.copy12(path("ONE.MUS"), path("TWO.MUS"), options(1, 2, 5)).written);
    EXPECT_EQ(copy.table().rows(), qualified);
    ItemTable result = readBack("TWO.MUS");
    EXPECT_EQ(staffParams(result, 2), (std::vector<float>{1, 2, 3, 4, 5, 6}))
        << "File 2 whole, File 1's staff 1 on top";
}

}  // namespace
}  // namespace kivrip
