/*
 * Tests the naming rules, the checks of the lists and the merge itself, using small music files
 * built in a test folder. Message boxes are recorded and answered by the fixture, and endsProgram
 * tells whether a call ended the program. The merge tests write their input files, run a PairMerge
 * and load the result back with a reader of their own, so they see what reached the disk and not
 * what was left in memory.
 */
#include "pair_merge.h"

#include "kivcombi_rows.h"

#include "common/music/music_file_builder.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

namespace kivcombi {
namespace {

using kiv::music::ItemTable;
using kiv::music::MusicFileBuilder;
using kiv::testkit::endsProgram;

TEST(ResultFiles, AreNamedAndRecognisedInTheScoreFolderOnly) {
    EXPECT_EQ(resultName("C:\\SCORE\\", 1), "C:\\SCORE\\COM00001.MUS");
    EXPECT_EQ(resultName("", 12), "COM00012.MUS");
    struct {
        const char* name;
        bool result;
    } cases[] = {{"C:\\SCORE\\COM00003.MUS", true},
                 {"C:\\SCORE\\com00003.mus", true},  // Windows names are the same in either case
                 {"C:\\MUS\\COM00003.MUS", false},
                 {"C:\\SCORE\\COM0003.MUS", false},
                 {"C:\\SCORE\\COMABCDE.MUS", false},
                 {"C:\\SCORE\\COM00003.PAG", false}};
    // The folder is passed as "C:\Score\" while the names spell it in capitals, so every true case
    // also needs the folder compared without regard to case.
    for (const auto& c : cases) EXPECT_EQ(isResultFile(c.name, "C:\\Score\\"), c.result) << c.name;
}

TEST(NumericPart, IsTheRunOfDigitsAtTheEndOfTheBaseName) {
    EXPECT_EQ(numericPart("C:\\MUS\\ALTO01.MUS"), "01");
    // The 5 belongs to the folder, and the base name ends in a letter, so the result is empty.
    EXPECT_EQ(numericPart("C:\\MU5\\ALTO.MUS"), "");
    // The base name stops at the first dot: the 3 of "V3" is not seen, and neither is the 1 before
    // the B.
    EXPECT_EQ(numericPart("C:\\MUS\\A1B22.V3.MUS"), "22");
    EXPECT_EQ(numericPart("C:\\MUS\\123.MUS"), "123");
}

class Merge : public ::testing::Test {
protected:
    void put(const std::string& name, const MusicFileBuilder& b) { folder.write("MUS/" + name, b.bytes()); }
    static std::string path(const std::string& name) { return "C:\\MUS\\" + name; }
    // A file of staff items on the staves given, and a barline on staff 1 for each of `bars`.
    static MusicFileBuilder staves(std::initializer_list<float> numbers, int bars = 1, float units = 0) {
        MusicFileBuilder b;
        // Par4 starts as 7 on each staff item, so an offset of 0, 12 or 24 in a result can only
        // come from the spacing.
        for (float n : numbers) b.item({8, n, 0, 7, 1});
        for (int i = 0; i < bars; ++i) b.item({14, 1, 50.0f + static_cast<float>(i), 0});
        // One more item on staff 1 closes each file. Its place as the last row lets a test follow
        // how its staff number changes.
        b.item({1, 1, 20, 5, 7});
        return b.trailer(0x030201, units);
    }
    // Leaves the trailer in the fixture's member, where the next call overwrites it. Trailer
    // expectations must therefore stand before another file is read back.
    ItemTable readBack(const std::string& p) {
        kiv::music::MusicReader reader(kivCombiMusic().reader);
        ItemTable table;
        EXPECT_EQ(kiv::music::loadMusFile(reader, p, table), kiv::music::ReadStatus::End);
        trailer = reader.trailer();
        return table;
    }
    bool check(const Groups& g, const MergeSettings& s = {}) { return checkGroups(g, "C:\\SCORE\\", s); }

    kiv::testkit::ProgramFolder folder;
    kiv::testkit::RecordedBoxes boxes;
    kiv::music::TrailerInfo trailer;
};

// None of these paths exists in the test folder, so the expected messages can only come from the
// lists. Each row passes the checks that precede its own: "007" and "TENOR7" have equal numbers,
// for example, and fail only because the first has no letters.
TEST_F(Merge, ChecksStopTheRunBeforeAnyFileIsRead) {
    struct {
        Groups groups;
        MergeSettings settings;
        const char* message;
    } cases[] = {
        {{{"C:\\A\\ALTO1.MUS"}, {}},
         {},
         "The number of input files in both groups must match.\r\nThere is/are 1 name(s) in NAMES.KIV\r\n"
         "There is/are 0 name(s) in NAMES2.KIV"},
        {{{"C:\\A\\ALTO1.MUS"}, {"c:\\a\\alto1.mus"}},
         {},
         "File occurs in both primary and secondary group. This is not allowed.\r\nName: C:\\A\\ALTO1.MUS"},
        {{{"C:\\A\\007.MUS"}, {"C:\\B\\TENOR7.MUS"}},
         {},
         "Filename prefix of just numeric characters not allowed in this operation."},
        {{{"C:\\A\\ALTO1.MUS"}, {"C:\\B\\TENOR2.MUS"}},
         {},
         "Numeric portion of primary filename does not match that of secondary filename:\r\n"
         "Primary name:   C:\\A\\ALTO1.MUS\r\nSecondary name: C:\\B\\TENOR2.MUS"},
        {{{"C:\\A\\ALTO1.MUS"}, {"C:\\B\\TENOR1.MUS"}}, {true, "1x", true}, "Staff distance not numeric"},
    };
    for (const auto& c : cases) {
        // The fixture's recorder keeps its boxes from case to case, so it is emptied to leave
        // exactly one message to compare.
        boxes.boxes.clear();
        EXPECT_FALSE(check(c.groups, c.settings)) << c.message;
        EXPECT_EQ(boxes.prompts(), std::vector<std::string>{c.message});
    }
    boxes.boxes.clear();
    // "01" matches "1", and two names without digits match each other.
    EXPECT_TRUE(check({{"C:\\A\\ALTO01.MUS", "C:\\A\\X.MUS"}, {"C:\\B\\TENOR1.MUS", "C:\\B\\Y.MUS"}}));
    // The distance "1x" is no obstacle here because normalize is false.
    EXPECT_TRUE(check({{"C:\\A\\A007.MUS"}, {"C:\\B\\B7.MUS"}}, {false, "1x", true}));
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(Merge, AResultFileAsInputEndsTheProgram) {
    // The file need not exist; its name in the SCORE folder is enough. The second call differs in
    // case and is refused as well, with the name shown as it was given.
    EXPECT_TRUE(endsProgram([&] { check({{"C:\\SCORE\\COM00003.MUS"}, {"C:\\B\\T3.MUS"}}); }));
    EXPECT_TRUE(endsProgram([&] { check({{"C:\\A\\T3.MUS"}, {"C:\\Score\\com00003.mus"}}); }));
    EXPECT_EQ(boxes.prompts(),
              (std::vector<std::string>{"Result file may not be used as primary input: C:\\SCORE\\COM00003.MUS",
                                        "Result file may not be used as secondary input: C:\\Score\\com00003.mus"}));
    EXPECT_TRUE(check({{"C:\\MUS\\COM00003.MUS"}, {"C:\\B\\T3.MUS"}})) << "the same name in another folder";
}

TEST_F(Merge, TheSecondaryStavesGoOnTopAndTheStavesAreSpaced) {
    // The primary has units 1.0f and the secondary 0, which makes it visible whose trailer ends up
    // in the result.
    put("ALTO1.MUS", staves({1, 2, 3, 4}, 1, 1.0f));
    put("TENOR1.MUS", staves({1, 2}));
    put("ALTO2.MUS", staves({1}));
    put("TENOR2.MUS", staves({1}));
    PairMerge merge;
    std::vector<std::string> shown;
    ASSERT_TRUE(merge.run(
        {{path("ALTO1.MUS"), path("ALTO2.MUS")}, {path("TENOR1.MUS"), path("TENOR2.MUS")}}, "C:\\MUS\\",
        {true, "12", true},
        {{}, [&](const std::string& p) { shown.push_back(p); }, [&](const std::string& p) { shown.push_back(p); }}));
    EXPECT_EQ(shown,
              (std::vector<std::string>{path("ALTO1.MUS"), path("TENOR1.MUS"), path("ALTO2.MUS"), path("TENOR2.MUS")}));
    ItemTable result = readBack(path("COM00001.MUS"));
    std::vector<float> staffNumbers, offsets;
    for (const auto& item : result.rows()) {
        if (item.code() != 8) continue;
        staffNumbers.push_back(item.par[2]);
        offsets.push_back(item.par[4]);
    }
    // The primary's highest staff is 4, so the secondary's staves 1 and 2 arrive as 5 and 6. With
    // distance 12 the six offsets run from 0 to 5 * 12 = 60.
    EXPECT_EQ(staffNumbers, (std::vector<float>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(offsets, (std::vector<float>{0, 12, 24, 36, 48, 60}));
    // The primary brings 4 staves, a barline and a note, the secondary 2 staves, a barline and a
    // note: 6 + 4 = 10. Row 10 is therefore the secondary's note.
    EXPECT_EQ(result.count(), 10);
    EXPECT_EQ(result.row(10).par[2], 5) << "the secondary's note on its staff 1 is on staff 5";
    EXPECT_TRUE(trailer.metric()) << "the primary's units";
    EXPECT_EQ(trailer.creator, 0x030201u);
    // Row 3 of the second result is the primary's own note, still on staff 1. Nothing of the first
    // pair remains in the table that both pairs share.
    EXPECT_EQ(readBack(path("COM00002.MUS")).row(3).par[2], 1);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(Merge, UncheckedNormalizeKeepsTheOffsets) {
    MusicFileBuilder primary;
    // Par4 is 33 here; spacing with distance 0 would have turned it into 0, so the value shows
    // that no spacing took place.
    primary.item({8, 1, 0, 33, 1}).item({14, 1, 50, 0}).trailer();
    put("A1.MUS", primary);
    put("B1.MUS", staves({1}));
    PairMerge merge;
    ASSERT_TRUE(merge.run({{path("A1.MUS")}, {path("B1.MUS")}}, "C:\\MUS\\", {false, "0", true}));
    EXPECT_EQ(readBack(path("COM00001.MUS")).row(1).par[4], 33);
}

TEST_F(Merge, AStaffAbove32EndsTheProgramWithoutAResult) {
    // The primary reaches staff 30, so the secondary's staves 1 and 2 would fit as 31 and 32, but
    // its staff 3 would become 33.
    put("A1.MUS", staves({1, 30}));
    put("B1.MUS", staves({1, 2, 3}));
    PairMerge merge;
    EXPECT_TRUE(endsProgram([&] { merge.run({{path("A1.MUS")}, {path("B1.MUS")}}, "C:\\MUS\\", {}); }));
    EXPECT_EQ(boxes.prompts().back(),
              "Adding secondary file on top of primary causes a staff to exceed 32 in file: \r\nC:\\MUS\\B1.MUS");
    EXPECT_FALSE(folder.exists("MUS/COM00001.MUS"));
}

TEST_F(Merge, UnequalBarlinesAskAndNoEndsTheProgram) {
    // Two barlines against three bring up the question. Each count in the text has a leading
    // blank, the place of the sign in a converted number.
    put("A1.MUS", staves({1}, 2));
    put("B1.MUS", staves({1}, 3));
    PairMerge merge;
    boxes.answers = {kiv::platform::Answer::No};
    EXPECT_TRUE(endsProgram([&] { merge.run({{path("A1.MUS")}, {path("B1.MUS")}}, "C:\\MUS\\", {}); }));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].prompt,
              " 2 barline(s) on staff 1 in file C:\\MUS\\A1.MUS\r\n"
              " 3 barline(s) on staff 1 in file C:\\MUS\\B1.MUS\r\n Continue?");
    EXPECT_EQ(boxes.boxes[0].style, kiv::platform::kYesNo + kiv::platform::kExclamation);
    EXPECT_FALSE(folder.exists("MUS/COM00001.MUS"));
    // The same object runs again after the refusal, which works because each pair loads its files
    // anew.
    boxes.answers = {kiv::platform::Answer::Yes};
    EXPECT_TRUE(merge.run({{path("A1.MUS")}, {path("B1.MUS")}}, "C:\\MUS\\", {}));
    EXPECT_TRUE(folder.exists("MUS/COM00001.MUS"));
}

TEST_F(Merge, AFileWithoutStavesEndsTheProgram) {
    MusicFileBuilder empty;
    // The only item carries staff number 0 and there is no staff item, so the staff range comes
    // out empty.
    empty.item({1, 0, 20, 5}).trailer();
    put("A1.MUS", empty);
    put("B1.MUS", staves({1}));
    PairMerge merge;
    EXPECT_TRUE(endsProgram([&] { merge.run({{path("A1.MUS")}, {path("B1.MUS")}}, "C:\\MUS\\", {}); }));
    EXPECT_EQ(boxes.prompts().back(), "There are no staves in primary file: C:\\MUS\\A1.MUS");
}

}  // namespace
}  // namespace kivcombi
