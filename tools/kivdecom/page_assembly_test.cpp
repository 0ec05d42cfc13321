/*
 * Repacks small music files with runDecombine and checks the pages as read back from disk, along
 * with the result line and the messages. The source and the page assembly report into one list,
 * info, so a test sees their messages in the order they came. The positions given to fixture::page
 * are barlines, each of which ends a bar: {50, 100, 150, 190} makes four bars.
 */
#include "page_assembly.h"

#include "decom_fixture.h"
#include "kivdecom_rows.h"

#include "common/music/music_reader.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

namespace kivdecom {
namespace {

using kiv::music::Item;

class Pages : public ::testing::Test {
protected:
    // Writing a small file makes the output folder exist before the first page goes there.
    Pages() { folder.write("OUT/.keep", ""); }
    RunResult run(std::vector<std::string> files, PageOptions options) {
        BarSource source(std::move(files), {nullptr, [this](const std::string& m) { info.push_back(m); }});
        return runDecombine(source, options, [this](const std::string& m) { info.push_back(m); });
    }
    std::vector<Item> page(int n) {
        kiv::music::MusicReader reader(kivDecomMusic().reader);
        kiv::music::ItemTable table(1000);
        kiv::music::loadMusFile(reader, pageFileName("C:\\OUT\\", n), table);
        return table.rows();
    }
    kiv::testkit::ProgramFolder folder;
    kiv::testkit::RecordedBoxes boxes;
    std::vector<std::string> info;
};

// Two staves are always asked for and multipleBarline is off, so barlines are expected with Par4
// at 2 even if the input has one staff.
PageOptions options(int n, std::string left = "") { return {n, 2, std::move(left), false, "C:\\OUT\\"}; }

// Four bars of A and six of B make ten, split into pages of 4, 4 and 2. Page 3 thus holds the last
// two bars of B.
TEST_F(Pages, TenBarsOfFourPerPageGiveThreePages) {
    folder.write("MUS/A.MUS", fixture::page(2, {50, 100, 150, 190}));
    folder.write("MUS/B.MUS", fixture::page(2, {40, 70, 100, 130, 160, 190}));
    RunResult r = run({"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS"}, options(4));
    EXPECT_EQ(r.pagesWritten, 3);
    EXPECT_EQ(r.lastPage, "DEC00003.MUS");
    EXPECT_EQ(resultLine(r, "C:\\OUT\\"),
              "Last KivDecom execution generated files DEC00001.MUS - DEC00003.MUS in directory C:\\OUT");
    std::vector<Item> first = page(1);
    ASSERT_GE(first.size(), 2u);
    for (int s = 0; s < 2; ++s) {
        EXPECT_EQ(first[s].code(), 8);
        EXPECT_EQ(first[s].par[3], 0);
        EXPECT_EQ(first[s].par[6], 200);
    }
    // Bar 2 of A runs from 50 to 100 into slot 2 of 4 (50 to 100): its note at 75 stays at 75.
    std::vector<float> notes, barlines;
    for (const Item& i : first) {
        if (i.code() == 1) notes.push_back(i.par[3]);
        if (i.code() == 14) barlines.push_back(i.par[3]);
    }
    EXPECT_EQ(notes[1], 75);
    // The fourth bar ends at 190 in A but at 200 here through scaling alone: (190 - 150) * 50 / 40
    // + 150. The move to the right edge is made on the last page only.
    EXPECT_EQ(barlines, (std::vector<float>{50, 100, 150, 200}));
    for (const Item& i : first) {
        if (i.code() == 14) {
            EXPECT_EQ(i.par[4], 2) << "a barline spans every staff";
        }
    }
    std::vector<Item> last = page(3);
    std::vector<float> lastBarlines;
    for (const Item& i : last)
        if (i.code() == 14) lastBarlines.push_back(i.par[3]);
    EXPECT_EQ(lastBarlines, (std::vector<float>{50, 200}))
        << "two bars in slots 0-50 and 50-100, the last moved to 200";
    for (const Item& i : last) EXPECT_NE(i.code(), 3) << "a later page gets no clef of its own";
}

TEST_F(Pages, TheFirstPageGetsTheLeftBarlineOfTheProfile) {
    folder.write("MUS/A.MUS", fixture::page(2, {100, 190}));
    struct Case {
        const char* type;
        std::vector<float> kinds;
    } cases[] = {{"LINE", {0}}, {"BRACE", {9}}, {"ACCOLADE", {8}}, {"BRACELINE", {9, 0}}, {"ACCOLADELINE", {8, 0}},
                 {"NONE", {}},  {"", {}}};
    // Each case writes DEC00001.MUS again over the page of the case before, so the page has to be
    // read inside the loop.
    for (const Case& c : cases) {
        RunResult r = run({"C:\\MUS\\A.MUS"}, options(4, c.type));
        EXPECT_EQ(resultLine(r, "C:\\OUT\\"),
                  "Last KivDecom execution generated file DEC00001.MUS in directory C:\\OUT");
        std::vector<float> kinds;
        for (const Item& i : page(1))
            if (i.code() == 14 && i.par[3] == 0) {
                kinds.push_back(i.par[5]);
                EXPECT_EQ(i.par[4], 2);
            }
        EXPECT_EQ(kinds, c.kinds) << c.type;
    }
}

TEST_F(Pages, NothingToRepackWritesNoPageAndSaysSo) {
    kiv::music::MusicFileBuilder b;
    // A staff and a note at 50 without any barline: nothing closes a bar, so the source delivers
    // none and the output table stays empty.
    b.item({8, 1, 0, 0, 1, 200}).item({1, 1, 50});
    folder.write("MUS/A.MUS", b.trailer().bytes());
    // A page already in the folder must not count: the result line goes by what this run wrote,
    // not by the files found there.
    folder.write("OUT/DEC00001.MUS", "an earlier run's page");
    RunResult r = run({"C:\\MUS\\A.MUS"}, options(4));
    EXPECT_EQ(r.pagesWritten, 0);
    EXPECT_EQ(resultLine(r, "C:\\OUT\\"), "Last KivDecom execution generated no file");
    EXPECT_EQ(info, (std::vector<std::string>{"Barline missing in last file."}));
}

TEST_F(Pages, AStaffTheFirstFileLacksGetsAPlainStaff) {
    // The input has one staff while the options ask for two, so genStaves has no model for the
    // second.
    folder.write("MUS/A.MUS", fixture::page(1, {100, 190}));
    RunResult r = run({"C:\\MUS\\A.MUS"}, options(4));
    EXPECT_EQ(r.pagesWritten, 1);
    std::vector<Item> p = page(1);
    // The staves come before all other items of a page, in order of number, so index 1 is staff 2.
    EXPECT_EQ(p[1].code(), 8);
    EXPECT_EQ(p[1].par[2], 2);
    EXPECT_EQ(p[1].par[6], 200);
    EXPECT_EQ(info,
              (std::vector<std::string>{"The first file has no staff 2. The pages get a plain staff in its place."}));
}

}  // namespace
}  // namespace kivdecom
