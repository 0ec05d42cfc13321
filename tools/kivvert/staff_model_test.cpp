/*
 * Checks the model functions first on item tables built in memory and then VerticalRun on music
 * files in a test folder. The Vertical fixture writes small files, lets analyze and run work on
 * them through their full paths, and reads the results back with a reader of its own. Message
 * boxes are recorded, so a test can compare the exact text with which a check ends the program.
 */
#include "staff_model.h"

#include "kivvert_rows.h"

#include "common/music/music_file_builder.h"
#include "tests/testkit/item_tables.h"
#include "tests/testkit/items.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

namespace kivvert {
namespace {

using kiv::testkit::staffItem;

using kiv::music::Item;
using kiv::music::itemOf;
using kiv::music::ItemTable;
using kiv::music::MusicFileBuilder;
using kiv::testkit::endsProgram;
using kiv::testkit::tableOf;

// The staves are given as 2, 4, 1, 3 with an item of another code between them, which must not
// become a row. Offsets have to move along with their numbers: 4, 3, 2, 1 must carry 360, 240,
// 120, 0.
TEST(Model, HoldsTheStavesHighestNumberFirst) {
    Model model =
        buildModel(tableOf({staffItem(2).offset(120).size(1), itemOf({1, 2, 10}), staffItem(4).offset(360).size(1),
                            staffItem(1).size(1), staffItem(3).offset(240).size(1)}));
    std::vector<int> numbers;
    std::vector<float> offsets;
    for (const ModelRow& row : model) {
        numbers.push_back(row.staff);
        offsets.push_back(row.par4);
    }
    EXPECT_EQ(numbers, (std::vector<int>{4, 3, 2, 1}));
    EXPECT_EQ(offsets, (std::vector<float>{360, 240, 120, 0}));
}

TEST(Conformity, NeedsTheSameStavesInTheSameSizes) {
    Model model = buildModel(tableOf({staffItem(1).size(1), staffItem(2).offset(120).size(1),
                                      staffItem(3).offset(240).size(1), staffItem(4).offset(360).size(1)}));
    // In turn: the same staves in reverse order, one size of 0.8 instead of 1, a staff too many
    // and a staff too few. The offsets are 9 throughout, unlike the model's, because conformity
    // must not look at them.
    struct {
        ItemTable file;
        bool conform;
    } cases[] = {
        {tableOf({staffItem(4).offset(9).size(1), staffItem(3).offset(9).size(1), staffItem(2).offset(9).size(1),
                  staffItem(1).offset(9).size(1)}),
         true},
        {tableOf({staffItem(1).offset(9).size(1), staffItem(2).offset(9).size(1), staffItem(3).offset(9).size(0.8f),
                  staffItem(4).offset(9).size(1)}),
         false},
        {tableOf({staffItem(1).offset(9).size(1), staffItem(2).offset(9).size(1), staffItem(3).offset(9).size(1),
                  staffItem(4).offset(9).size(1), staffItem(5).offset(9).size(1)}),
         false},
        {tableOf({staffItem(1).offset(9).size(1), staffItem(2).offset(9).size(1), staffItem(3).offset(9).size(1)}),
         false},
    };
    // All cases share one model on purpose. The first leaves every row matched; if conformity did
    // not clear the flags, the last file, which lacks staff 4, would pass on the old flag of that
    // row.
    for (auto& c : cases) EXPECT_EQ(conformity(c.file, model), c.conform) << c.file.count();
    // The second item has code 1, so the table counts as one staff although it holds two items.
    EXPECT_TRUE(oneStaffOnly(tableOf({staffItem(1).size(1), itemOf({1, 1, 10})})));
    EXPECT_TRUE(duplicateStaff(tableOf({staffItem(2).size(1), staffItem(2).offset(10).size(1)})));
    EXPECT_FALSE(duplicateStaff(tableOf({staffItem(1).size(1), staffItem(2).offset(10).size(1)})));
}

TEST(AdaptVertical, TakesTheModelsOffsetsByStaffNumber) {
    Model model = buildModel(
        tableOf({staffItem(1).size(1).instrument(11), staffItem(2).offset(120).size(1).instrument(12),
                 staffItem(3).offset(240).size(1).instrument(13), staffItem(4).offset(360).size(1).instrument(14)}));
    // The file starts at staff 2, so a staff's place in the table differs from its place in the
    // model. Row 1 is staff 2 and must get 120; taking offsets by position would give it another
    // one.
    ItemTable file =
        tableOf({staffItem(2).offset(5).size(1).instrument(2), staffItem(3).offset(5).size(1).instrument(3),
                 staffItem(4).offset(5).size(1).instrument(4), staffItem(5).offset(5).size(1).instrument(5),
                 itemOf({1, 2, 10, 5})});
    adaptVertical(file, model, false);
    EXPECT_EQ(file.row(1).par[4], 120);
    EXPECT_EQ(file.row(3).par[4], 360);
    EXPECT_EQ(file.row(4).par[4], 5) << "a staff the model does not have keeps its own";
    // Without the switch the instrument id stays 2, although the offset of the same item has
    // changed.
    EXPECT_EQ(file.row(1).par[9], 2);
    EXPECT_EQ(file.row(5), itemOf({1, 2, 10, 5}));
    // The second call works on the table already adapted. Staff 2 now takes instrument 12, while
    // staff 5, which has no model row, keeps 5.
    adaptVertical(file, model, true);
    EXPECT_EQ(file.row(1).par[9], 12);
    EXPECT_EQ(file.row(4).par[9], 5);
}

// Each test gets a new folder, box recorder and VerticalRun, so no file or message carries over
// from one test to the next.
class Vertical : public ::testing::Test {
protected:
    // Writes the staves as items of code 8, with the number in Par2, the offset in Par4, the size
    // in Par5 and the instrument in Par9. One item of code 1 follows, so every file also holds
    // something that is not a staff.
    void put(const std::string& name, std::initializer_list<Item> staves) {
        MusicFileBuilder b;
        for (const Item& s : staves) b.item({8, s.par[2], 0, s.par[4], s.par[5], 0, 0, 0, s.par[9]});
        b.item({1, 1, 10, 5});
        folder.write("MUS/" + name, b.trailer(5, 1.0f).bytes());
    }
    static std::string path(const std::string& name) { return "C:\\MUS\\" + name; }
    // Expects the file to read through to its end and its trailer still to be metric, so a rewrite
    // that spoils the trailer fails here even if the staves are right.
    ItemTable readBack(const std::string& name) {
        kiv::music::MusicReader reader(kivVertMusic().reader);
        ItemTable t;
        EXPECT_EQ(kiv::music::loadMusFile(reader, path(name), t), kiv::music::ReadStatus::End);
        EXPECT_TRUE(reader.trailer().metric()) << "the file keeps its units";
        return t;
    }
    // Four staves of size 1 with offsets 0, 120, 240 and 360; the expected values in the tests
    // below come from these.
    void model() {
        put("MODEL.MUS", {staffItem(1).size(1), staffItem(2).offset(120).size(1), staffItem(3).offset(240).size(1),
                          staffItem(4).offset(360).size(1)});
    }

    kiv::testkit::ProgramFolder folder;
    kiv::testkit::RecordedBoxes boxes;
    VerticalRun vertical;
};

TEST_F(Vertical, RunGivesTheFurtherFilesTheModelsOffsets) {
    model();
    put("B.MUS", {staffItem(1).offset(7).size(1), staffItem(2).offset(7).size(1), staffItem(3).offset(7).size(1),
                  staffItem(4).offset(7).size(1)});
    // Kept to show that run leaves the first file byte for byte as it was.
    std::string modelBytes = folder.read("MUS/MODEL.MUS");
    std::vector<std::string> names{path("MODEL.MUS"), path("B.MUS")};
    Model m = vertical.analyze(names, false);
    EXPECT_EQ(vertical.run(names, m, false, false), "");
    ItemTable b = readBack("B.MUS");
    EXPECT_EQ((std::vector<float>{b.row(1).par[4], b.row(2).par[4], b.row(3).par[4], b.row(4).par[4]}),
              (std::vector<float>{0, 120, 240, 360}));
    EXPECT_EQ(folder.read("MUS/MODEL.MUS"), modelBytes);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(Vertical, AnalyzeEndsTheProgramOnAFileThatFailsItsChecks) {
    model();
    put("ONE.MUS", {staffItem(1).size(1)});
    // Two staff items, so the file gets past the check for a single staff and reaches the one for
    // duplicates.
    put("DUP.MUS", {staffItem(2).size(1), staffItem(2).offset(5).size(1)});
    put("SIZE.MUS", {staffItem(1).size(1), staffItem(2).size(1), staffItem(3).size(0.8f), staffItem(4).size(1)});
    // The single-staff and duplicate cases for a second file run in exact mode, which shows that
    // these two checks hold there too. The size case needs the mode off, as conformity is checked
    // only then.
    struct {
        std::vector<std::string> names;
        bool exact;
        std::string message;
    } cases[] = {
        {{path("ONE.MUS"), path("MODEL.MUS")},
         false,
         "File has no staves or only one staff.\r\nProgram requires at least two staves per file\r\n\r\n" +
             path("ONE.MUS")},
        {{path("MODEL.MUS"), path("ONE.MUS")},
         true,
         "File has only no or only one staff.\r\nProgram requires at least two staves per file\r\n\r\n" +
             path("ONE.MUS")},
        {{path("MODEL.MUS"), path("DUP.MUS")},
         true,
         "File has duplicate staff.\r\nProgram requires unique staves per file\r\n\r\n" + path("DUP.MUS")},
        {{path("MODEL.MUS"), path("SIZE.MUS")},
         false,
         "File is not conform the first.\r\nFiles needs to have same staff numbering and identical staff "
         "sizes.\r\n\r\n" +
             path("SIZE.MUS")},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(endsProgram([&] { vertical.analyze(c.names, c.exact); })) << c.message;
        EXPECT_EQ(boxes.prompts().back(), c.message);
        EXPECT_EQ(boxes.boxes.back().style, kiv::testkit::kCritical);
    }
    // The same pair that was refused above for its size of 0.8 goes through once exact mode is on.
    EXPECT_NO_THROW(vertical.analyze({path("MODEL.MUS"), path("SIZE.MUS")}, true)) << "no conformity check";
}

TEST_F(Vertical, TheExactModeSkipsAndCountsFilesOfAnotherStaffCount) {
    model();
    put("FIVE.MUS", {staffItem(1).offset(7).size(1), staffItem(2).offset(7).size(1), staffItem(3).offset(7).size(1),
                     staffItem(4).offset(7).size(1), staffItem(5).offset(7).size(1)});
    // Four staves as in the model, but numbered 2 to 5: the count fits, so the file is adapted
    // although its numbers differ.
    put("SHIFTED.MUS", {staffItem(2).offset(7).size(1), staffItem(3).offset(7).size(1), staffItem(4).offset(7).size(1),
                        staffItem(5).offset(7).size(1)});
    std::string five = folder.read("MUS/FIVE.MUS");
    std::vector<std::string> names{path("MODEL.MUS"), path("FIVE.MUS"), path("SHIFTED.MUS")};
    Model m = vertical.analyze(names, true);
    // Of three names one is the model and FIVE.MUS is skipped, which leaves 3 - 1 - 1 = 1 adapted
    // file.
    EXPECT_EQ(vertical.run(names, m, true, false),
              "Number of files not adapted because not conform the model: 1\r\n"
              "Only the 1 files with 4 staves were adapted.");
    EXPECT_EQ(folder.read("MUS/FIVE.MUS"), five);
    ItemTable shifted = readBack("SHIFTED.MUS");
    // Staves 2 and 4 take 120 and 360 from the model; staff 5 is not in it and keeps its 7.
    EXPECT_EQ((std::vector<float>{shifted.row(1).par[4], shifted.row(3).par[4], shifted.row(4).par[4]}),
              (std::vector<float>{120, 360, 7}));
}

TEST_F(Vertical, AFileNotReadWholeIsLeftAsItWas) {
    model();
    put("B.MUS", {staffItem(1).offset(7).size(1), staffItem(2).offset(7).size(1), staffItem(3).offset(7).size(1),
                  staffItem(4).offset(7).size(1)});
    std::string bytes = folder.read("MUS/B.MUS");
    // Cuts the last 30 bytes off. The staff items stand at the front and are still read, so
    // analyze accepts the file and only run finds that it does not reach its end.
    folder.write("MUS/B.MUS", bytes.substr(0, bytes.size() - 30));
    std::vector<std::string> names{path("MODEL.MUS"), path("B.MUS")};
    Model m = vertical.analyze(names, false);
    // The text starts without an empty line, because no count message stands before the list of
    // files left alone.
    EXPECT_EQ(vertical.run(names, m, false, false),
              "This file was left as it was:\r\nC:\\MUS\\B.MUS (it could not be read whole)");
    EXPECT_EQ(folder.read("MUS/B.MUS"), bytes.substr(0, bytes.size() - 30));
}

}  // namespace
}  // namespace kivvert
