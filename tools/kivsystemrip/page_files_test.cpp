/*
 * Runs the page mover from input files to output files in a temporary program folder. The tests
 * write small built pages, read them into a system table with tableOf, sometimes move a system,
 * call writeAllFiles and load the result again with readBack. tableOf also stores the first page's
 * trailer in the shared settings, so it has to run before the writing. The last test does the same
 * with real scores and compares all their items.
 */
#include "page_files.h"

#include "system_moves.h"

#include "common/music/music_file_builder.h"
#include "common/music/music_reader.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace kivsystemrip {
namespace {

using kiv::music::MusicFileBuilder;

// Staff 1 alone, and a piano system on staves 2 and 3; a page number of size
// 14, a number of size 10, a text on staff 3; metric, creator 77.
std::string threeStaves() {
    // The barline's Par4 of 2 on staff 2 joins staves 2 and 3 into one system; staff 1 has no
    // barline and stays alone. Par9 of the second staff is negative to show that the id loses its
    // sign in the layout.
    return MusicFileBuilder()
        .item({8, 1, 0, 5, 0, 0, 0, 0, 1})
        .item({8, 2, 0, 3, 0, 0, 0, 0, -2})
        .item({8, 3, 0, 7, 0, 0, 0, 0, 2})
        .item({14, 2, 100, 2})
        .item({1, 1, 50, 4})
        .item({1, 3, 60, 5})
        .item({10, 1, 100, 0, 0, 14, 3})
        .item({10, 3, 20, 0, 0, 10, 7})
        .textItem({16, 3, 30, 12, 0, 0, 0, 0, 0, 0, 0, 5}, "dolce")
        .trailer(77, 1.0f)
        .bytes();
}
std::string oneStaff(bool withTrailer = true) {
    MusicFileBuilder b;
    b.item({8, 1, 0, 9, 0, 0, 0, 0, 4}).item({1, 1, 70, 2});
    // The word count claims five words more than the page holds, which the reading accepts as a
    // page without trailer.
    if (!withTrailer) return b.bytes(static_cast<std::int16_t>(b.words() + 5));  // it ends five words early
    return b.trailer(5, 0).bytes();
}

class PageFiles : public ::testing::Test {
protected:
    void put(const std::string& name, const std::string& bytes) { folder.write("MUS/" + name, bytes); }
    std::vector<SystemRow> tableOf(std::vector<std::string> names) {
        for (std::string& name : names) name = "C:\\MUS\\" + name;
        // A numbering fault is not expected in these pages, so it fails the test at once.
        Selection selection = readSelection(names, [](const std::string& fault) { FAIL() << fault; });
        settings.firstTrailer = selection.firstTrailer;
        return selection.table;
    }
    struct ReadBack {
        kiv::music::ItemTable table{2000};
        kiv::music::TrailerInfo trailer;
        kiv::music::ReadStatus status{};
    };
    ReadBack readBack(const std::string& name) {
        ReadBack r;
        // The writing's options keep every item, where the reading's would drop all but staves and
        // barlines.
        kiv::music::MusicReader reader(pageWriting().reader);
        r.status = kiv::music::loadMusFile(reader, "C:\\MUS\\" + name, r.table);
        r.trailer = reader.trailer();
        return r;
    }

    kiv::testkit::ProgramFolder folder;
    kiv::testkit::RecordedBoxes boxes;
    // The output goes to the folder of P1.MUS with the suffix MUS, numbers of size 14 are page
    // numbers, and Overwrite starts off. The empty trailer is filled by tableOf.
    OutputSettings settings{"C:\\MUS\\P1.MUS", "MUS", 14, false, {}};
    std::vector<std::string> told;
    SystemMoves movesOf(std::vector<SystemRow>& table) {
        return {table,
                {[this](const std::string& m) { told.push_back(m); }, [](const std::string&) { return true; }, [] {}}};
    }
};

TEST_F(PageFiles, ThePagesAreBuiltFromTheInputsWithTheirNewStaves) {
    put("P1.MUS", threeStaves());
    put("P2.MUS", oneStaff());
    auto table = tableOf({"P1.MUS", "P2.MUS"});
    // Two systems come from page 1 and one from page 2.
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].layout, "02(2),03(2),") << "the instrument id is made non-negative";
    EXPECT_EQ(table[1].layout, "01(1),");
    movesOf(table).updateSituation(3, 1, 1);  // page 2's system comes under page 1
    // The system from page 2 takes staff 1 at the bottom, so the piano staves 2 and 3 move up to 3
    // and 4.
    EXPECT_EQ(table[0].layout, "03(2),04(2),");
    EXPECT_FALSE(writeAllFiles(table, settings));
    // Page 2 has lost its only system, so there is just one output page.
    EXPECT_FALSE(folder.exists("MUS/AUTO0002.MUS"));

    ReadBack r = readBack("AUTO0001.MUS");
    ASSERT_EQ(r.status, kiv::music::ReadStatus::End);
    std::vector<std::pair<float, float>> codeAndStaff;
    for (const auto& i : r.table.rows()) codeAndStaff.push_back({i.par[1], i.par[2]});
    // The bottom system is written first, and each system keeps the item order of its input file.
    // The size 14 number on old staff 1 is gone, while the size 10 number from staff 3 is still
    // there on staff 4.
    EXPECT_EQ(codeAndStaff, (std::vector<std::pair<float, float>>{{8, 1},
                                                                  {1, 1},  // P2's staff, now the bottom one
                                                                  {8, 2},
                                                                  {1, 2},  // P1's staff 1 (no page number)
                                                                  {8, 3},
                                                                  {8, 4},
                                                                  {14, 3},
                                                                  {1, 4},
                                                                  {10, 4},
                                                                  {16, 4}}));
    for (const auto& i : r.table.rows()) {
        if (i.par[1] == 8) {
            EXPECT_EQ(i.par[4], 0) << "staff items get P4 = 0";
        }
    }
    EXPECT_EQ(r.table.rows().back().text, "dolce");
    EXPECT_EQ(r.table.rows().back().par[12], 5);
    EXPECT_EQ(r.trailer.creator, 77u) << "the first input's trailer";
    EXPECT_TRUE(r.trailer.metric());
    EXPECT_EQ(folder.read("MUS/P1.MUS"), threeStaves()) << "the inputs stay";
}

TEST_F(PageFiles, AnExistingOutputStopsWritingUnlessOverwriteIsSet) {
    put("P1.MUS", oneStaff());
    put("P2.MUS", oneStaff());
    // The content is no music page, so any write to this file would show in the comparison below.
    put("AUTO0002.MUS", "older");
    auto table = tableOf({"P1.MUS", "P2.MUS"});
    EXPECT_TRUE(writeAllFiles(table, settings));
    EXPECT_EQ(boxes.prompts(),
              std::vector<std::string>{"File C:\\MUS\\AUTO0002.MUS exists and the Overwrite option is not set."});
    EXPECT_TRUE(folder.exists("MUS/AUTO0001.MUS")) << "the page before it is written";
    EXPECT_EQ(folder.read("MUS/AUTO0002.MUS"), "older");
    // The second run replaces both outputs, including the AUTO0001 left by the first.
    settings.overwrite = true;
    EXPECT_FALSE(writeAllFiles(table, settings));
    // The two items are the staff and the one item beside it in P2.MUS.
    EXPECT_EQ(readBack("AUTO0002.MUS").table.count(), 2);
}

TEST_F(PageFiles, AnOutputNeverReplacesAnInput) {
    put("P1.MUS", oneStaff());
    // The selection has three pages, so output page 2 gets the very name of its second input.
    put("AUTO0002.MUS", oneStaff());
    put("P3.MUS", oneStaff());
    struct Case {
        const char* listed;  // the second input, in the folder of C:\MUS
        const char* told;
    };
    // The first spelling equals the output path and adds nothing to the message. The second
    // reaches the same file through a parent folder and in lower case, so the message names it in
    // brackets.
    const Case cases[] = {
        {.listed = "AUTO0002.MUS", .told = ""},
        {.listed = "..\\MUS\\auto0002.mus", .told = " (C:\\MUS\\..\\MUS\\auto0002.mus)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listed);
        boxes.boxes.clear();
        auto table = tableOf({"P1.MUS", c.listed, "P3.MUS"});
        // Overwrite is on to show that it does not lift the refusal to replace an input.
        settings.overwrite = true;
        EXPECT_TRUE(writeAllFiles(table, settings));
        EXPECT_EQ(boxes.prompts(), std::vector<std::string>{"The output file C:\\MUS\\AUTO0002.MUS would replace an "
                                                            "input file" +
                                                            std::string(c.told) +
                                                            ".\r\nNo file has been written. Select input files "
                                                            "without output names."});
        // AUTO0001 clashes with nothing, yet it is not written either, since the check covers all
        // pages first.
        EXPECT_FALSE(folder.exists("MUS/AUTO0001.MUS"));
        EXPECT_EQ(folder.read("MUS/AUTO0002.MUS"), oneStaff());
    }
}

TEST_F(PageFiles, UnreadableInputsLeaveTheirSystemsOut) {
    // P1 has no trailer, which is accepted without a message; only the trailer's read flag stays
    // false.
    put("P1.MUS", oneStaff(false));
    put("P2.MUS", oneStaff());
    auto table = tableOf({"P1.MUS", "P2.MUS"});
    EXPECT_FALSE(settings.firstTrailer.read);
    // The file goes away after the table is built, so its system is known but its items cannot be
    // read at the writing.
    std::filesystem::remove(folder.driveC() / "MUS/P2.MUS");
    EXPECT_FALSE(writeAllFiles(table, settings));
    // The single box comes from reading P2 again; P1 adds none.
    EXPECT_EQ(boxes.prompts(),
              std::vector<std::string>{"Structural error in MUS file. Try to recover with KivValid/KivRecover."});
    EXPECT_FALSE(folder.exists("MUS/AUTO0002.MUS")) << "a page of unreadable files gives no file";
    ReadBack r = readBack("AUTO0001.MUS");
    EXPECT_EQ(r.table.count(), 2);
    EXPECT_FALSE(r.trailer.metric()) << "a first page without trailer gives inches";
    EXPECT_EQ(r.trailer.creator, 0u);
}

TEST_F(PageFiles, AnItemOfMoreWordsThanThePageKeepsIsAStructuralError) {
    // The second item has 22 values, one more than the 21 the page reading keeps.
    put("P1.MUS", MusicFileBuilder()
                      .item({8, 1, 0, 0, 0, 0, 0, 0, 1})
                      .item({1, 1, 50, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 21, 22})
                      .trailer()
                      .bytes());
    InputPage page = readPage("C:\\MUS\\P1.MUS");
    EXPECT_EQ(boxes.prompts(),
              std::vector<std::string>{"Structural error in MUS file. Try to recover with KivValid/KivRecover."});
    // The staff item before the faulty one is kept.
    EXPECT_EQ(page.rows.size(), 1u);
    boxes.boxes.clear();
    // The same item with exactly 21 values is the longest that passes.
    put("P1.MUS", MusicFileBuilder()
                      .item({8, 1, 0, 0, 0, 0, 0, 0, 1})
                      .item({1, 1, 50, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 21})
                      .trailer()
                      .bytes());
    auto table = tableOf({"P1.MUS"});
    EXPECT_FALSE(writeAllFiles(table, settings));
    // Rows count from 1, so row 2 is the item after the staff.
    EXPECT_EQ(readBack("AUTO0001.MUS").table.row(2).par[21], 21) << "P21 is written";
}

TEST_F(PageFiles, ARealPageWrittenAloneComesBackWithItsItems) {
    for (const char* name : {"chor005", "chopin2801", "brahms-op76n7-p1"}) {
        put("P1.MUS", kiv::testkit::scoreFixture(std::string(name) + ".mus"));
        // Overwrite is off, so the output of the previous score would stop the writing.
        std::filesystem::remove(folder.driveC() / "MUS/AUTO0001.MUS");
        auto table = tableOf({"P1.MUS"});
        settings.pageNumberSize = -1;  // no number item is a page number
        ASSERT_FALSE(writeAllFiles(table, settings)) << name;
        // Writing groups the items by system and so may change their order; sorting both sides by
        // parameters and text compares content alone. Par4 of staff items is cleared on both sides
        // because the writing sets it to 0.
        auto sorted = [](ReadBack r) {
            std::vector<kiv::music::Item> items = r.table.rows();
            for (auto& i : items)
                if (i.par[1] == 8) i.par[4] = 0;
            std::sort(items.begin(), items.end(),
                      [](const auto& a, const auto& b) { return std::tie(a.par, a.text) < std::tie(b.par, b.text); });
            return items;
        };
        // Both files are loaded with the writing's options, so the comparison covers every kind of
        // item.
        ReadBack in = readBack("P1.MUS"), out = readBack("AUTO0001.MUS");
        ASSERT_EQ(out.status, kiv::music::ReadStatus::End) << name;
        EXPECT_EQ(sorted(std::move(out)), sorted(std::move(in))) << name;
        // The real pages must pass the reading and the writing without a single message.
        EXPECT_TRUE(boxes.boxes.empty()) << name;
    }
}

}  // namespace
}  // namespace kivsystemrip
