#include "analysis_run.h"

#include "verdict.h"

#include "common/music/music_file_builder.h"
#include "platform/text_lines.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

namespace kivsystem {
namespace {

using kiv::music::MusicFileBuilder;

// Sequence letters of neighbouring names move into the second field: 0002A and 0002B become
// VIOLIN0002.MUS with AB. A letter on a file that stands alone stays in its name, as in
// VIOLIN0002B.MUS. A gap such as AC still gives a page, with a warning.
TEST(PageList, GroupsTheFilesOfOnePage) {
    struct Case {
        std::vector<std::string> names;
        std::vector<Page> pages;
        std::vector<std::string> warnings;
    } cases[] = {
        {{"C:\\M\\VIOLIN0001.MUS", "C:\\M\\VIOLIN0002A.MUS", "C:\\M\\VIOLIN0002B.MUS"},
         {{"VIOLIN0001.MUS", "", "C:\\M\\"}, {"VIOLIN0002.MUS", "AB", "C:\\M\\"}},
         {}},
        {{"C:\\M\\VIOLIN0002B.MUS"}, {{"VIOLIN0002B.MUS", "", "C:\\M\\"}}, {}},
        {{"C:\\M\\VIOLIN0002A.MUS", "C:\\M\\VIOLIN0002C.MUS"},
         {{"VIOLIN0002.MUS", "AC", "C:\\M\\"}},
         {"File selection has Page letters that do not start with A or are not consecutive: \r\n"
          "VIOLIN0002.MUS [AC]\r\n\r\nThis is a warning only. The program will proceed."}},
        {{"C:\\M\\0003A.MUS", "C:\\M\\0003B.MUS", "C:\\M\\0004.MUS"},
         {{"0003.MUS", "AB", "C:\\M\\"}, {"C:\\M\\0004.MUS", "", "C:\\M\\"}},
         {}},
        {{"C:\\M\\VIOLIN0003AB.MUS", "C:\\M\\3VIOLIN.MUS"},
         {{"C:\\M\\VIOLIN0003AB.MUS", "", "C:\\M\\"}, {"C:\\M\\3VIOLIN.MUS", "", "C:\\M\\"}},
         {}},
    };
    for (const Case& c : cases) {
        kiv::testkit::RecordedBoxes boxes;
        EXPECT_EQ(pageList(c.names), c.pages) << c.names.front();
        EXPECT_EQ(boxes.prompts(), c.warnings) << c.names.front();
    }
}

// Neither name has a digit, yet they lead to different messages; both must end the program with a
// single critical box.
TEST(PageList, NamesOffTheRuleEndTheProgram) {
    kiv::testkit::ProgramFolder folder;
    struct Case {
        const char* name;
        const char* message;
    } cases[] = {
        {"C:\\M\\VIOLIN.MUS", "File naming problem: C:\\M\\VIOLIN.MUS\r\nCurrent folder = C:\\KIV\r\n"},
        {"C:\\M\\X$.MUS", "Filename has no numeric part. This is required for KivSystem: C:\\M\\X$.MUS"},
    };
    for (const Case& c : cases) {
        kiv::testkit::RecordedBoxes boxes;
        EXPECT_TRUE(kiv::testkit::endsProgram([&] { pageList({c.name}); })) << c.name;
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_TRUE(boxes.boxes[0].prompt.starts_with(c.message)) << boxes.boxes[0].prompt;
        EXPECT_EQ(boxes.boxes[0].style, kiv::testkit::kCritical);
    }
}

// GoogleTest builds this fixture anew for each test. Runs within one test share the folder, the
// boxes and the state.
class Analysis : public ::testing::Test {
protected:
    // The inner lists give Par1, Par2 and so on in order, so the ninth value of a staff is its
    // instrument id.
    void file(const std::string& name, std::initializer_list<std::initializer_list<float>> items) {
        MusicFileBuilder b;
        for (auto i : items) b.item(i);
        folder.write("M/" + name, b.trailer().bytes());
    }
    std::vector<std::string> tableLines() { return *kiv::platform::readLines("KivSystem2.TXT"); }
    // The lines of the analysis table that the readers take.
    std::vector<std::string> systemLines() {
        std::vector<std::string> lines;
        for (const std::string& l : tableLines())
            if (!l.starts_with("*")) lines.push_back(l);
        return lines;
    }
    kiv::testkit::ProgramFolder folder;
    kiv::testkit::RecordedBoxes boxes;
    AnalysisState state;
};

// On page 1 the barlines of staves 1 and 3 span two staves each, so the systems are staves 1-2 and
// 3-4, numbered from the top. Page 2 goes on with number 3: B keeps staff 1 and A is raised by
// one, hence NEWSTAFF=2 with STAFF=1.
TEST_F(Analysis, NumbersTheSystemsThroughTheSelectionAndStacksPagesOfSeveralFiles) {
    // Page 1: two systems of two staves (ids 20 below 10); page 2: one system
    // over two files, B the lower one.
    file("VIOLIN0001.MUS", {{8, 1, 0, 0, 0, 0, 0, 0, 20},
                            {3, 1, 0, 0, 0},
                            {8, 2, 0, 0, 0, 0, 0, 0, 10},
                            {8, 3, 0, 0, 0, 0, 0, 0, 20},
                            {8, 4, 0, 0, 0, 0, 0, 0, 10},
                            {14, 1, 0, 2},
                            {14, 3, 0, 2},
                            {1, 1, 10, 2}});
    file("VIOLIN0002B.MUS", {{8, 1, 0, 0, 0, 0, 0, 0, 20}, {14, 1, 0, 1}, {3, 1, 0, 2, 1}});
    file("VIOLIN0002A.MUS", {{8, 1, 0, 0, 0, 0, 0, 0, -10}, {14, 1, 0.5f, 1}, {3, 1, 0, 3, 2}});
    analyseSelection({"C:\\M\\VIOLIN0001.MUS", "C:\\M\\VIOLIN0002A.MUS", "C:\\M\\VIOLIN0002B.MUS"}, state, {});
    EXPECT_EQ(systemLines(), (std::vector<std::string>{
                                 "SYSTEM=1,INSTRID=10,NEWSTAFF=4,STAVESUP=0,STAFF=4,FILE=C:\\M\\VIOLIN0001.MUS",
                                 "SYSTEM=1,INSTRID=20,NEWSTAFF=3,STAVESUP=2,STAFF=3,FILE=C:\\M\\VIOLIN0001.MUS",
                                 "SYSTEM=2,INSTRID=10,NEWSTAFF=2,STAVESUP=0,STAFF=2,FILE=C:\\M\\VIOLIN0001.MUS",
                                 "SYSTEM=2,INSTRID=20,NEWSTAFF=1,STAVESUP=2,STAFF=1,FILE=C:\\M\\VIOLIN0001.MUS",
                                 "SYSTEM=3,INSTRID=10,NEWSTAFF=2,STAVESUP=0,STAFF=1,FILE=C:\\M\\VIOLIN0002A.MUS",
                                 "SYSTEM=3,INSTRID=20,NEWSTAFF=1,STAVESUP=2,STAFF=1,FILE=C:\\M\\VIOLIN0002B.MUS",
                             }));
    EXPECT_EQ(state.multifilePages, 1);
    EXPECT_EQ(state.inputFolder, "C:\\M\\");
    EXPECT_EQ(state.currentFile, "C:\\M\\VIOLIN0002A.MUS");  // the top file, read last
    // The upper file's left barline spans its own staff only.
    EXPECT_EQ(state.table.row(2).par[1], 14);
    EXPECT_EQ(state.table.row(2).par[4], 0);
    // Instrument 20 keeps its clef from page 1, code 0 plus 1000, and the later clef in B is
    // ignored. Instrument 10 meets its first clef in A, where Par4 is 3.
    ASSERT_EQ(state.clefs.size(), 2u);
    EXPECT_EQ(state.clefs[0].id, 20);
    EXPECT_EQ(state.clefs[0].clef, 1000);
    EXPECT_EQ(state.clefs[1].id, 10);
    EXPECT_EQ(state.clefs[1].height, 3);
    EXPECT_TRUE(boxes.boxes.empty());
    phase5(state.multifilePages);
    EXPECT_EQ(folder.read("KIV/KivSystem1.TXT"), "CONSISTENCY=YES\r\nMULTIFILE=YES\r\n");
}

// The four items give three rows. The ten lines are title, page, separator, header, three rows,
// separator, system line and separator.
TEST_F(Analysis, TheTableListsPagesItemsAndSystems) {
    file("P1.MUS",
         {{8, 1, 0, 0, 0, 0, 0, 0, 7}, {14, 1, 0, 1}, {14, 1, 30, 1}, {2, 1, 5, 0, -2, 0, 0, 0, 0, 0, 0, 0, 4}});
    analyseSelection({"C:\\M\\P1.MUS"}, state, {});
    std::vector<std::string> lines = tableLines();
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_TRUE(lines[0].starts_with("* KivSystem - v")) << lines[0];
    // The name and its prefix fill 8 of the first 14 columns; 6 spaces end that zone and 14 skip
    // the next, so the folder starts at offset 28.
    EXPECT_EQ(lines[1], "* P1.MUS" + std::string(6 + 14, ' ') + "C:\\M\\");
    std::string separator = "* " + std::string(87, '=');
    EXPECT_EQ(lines[2], separator);
    auto zones = [](std::vector<std::string> fields) {
        std::string line = "* ";
        for (std::size_t n = 0; n < fields.size(); ++n) {
            // Adds 1 to 14 spaces: 9 after the 5 characters of "*  1 ", and 14 at an exact
            // multiple, which turns an empty field into a blank zone.
            if (n > 0) line.append(14 - line.size() % 14, ' ');
            line += fields[n];
        }
        return line;
    };
    EXPECT_EQ(lines[3], zones({"Nr", "Par1", "Staff", "Cue/Id", "System", "Staves", "Bottom", "Filename"}));
    EXPECT_EQ(lines[4], zones({" 1 ", " 8 ", " 1 ", " 7 ", " 1 ", " 1 ", " 1 ", "STAFF=1,FILE=C:\\M\\P1.MUS"}));
    EXPECT_EQ(lines[5], zones({" 2 ", " 14 ", " 1 ", " 1 ", "", "", " 1 "}));
    EXPECT_EQ(lines[6], zones({" 3 ", " 2 ", " 1 ", " 4 "}));  // the barline at 30 has no row
    EXPECT_EQ(lines[7], separator);
    EXPECT_EQ(lines[8], "SYSTEM=1,INSTRID=7,NEWSTAFF=1,STAVESUP=1,STAFF=1,FILE=C:\\M\\P1.MUS");
    EXPECT_EQ(lines[9], separator);
    // The undefined cue of instrument 4 is reported.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(boxes.boxes[0].prompt.find("4 in staff 1") != std::string::npos) << boxes.boxes[0].prompt;
}

// No WORK0001.MUS is written here, so the reserved name has to be refused before the file is
// looked for. In the second case both files hold a staff but no barline.
TEST_F(Analysis, FatalFaultsOfTheRun) {
    struct Case {
        std::vector<std::string> names;
        const char* message;
    } cases[] = {
        {{"C:\\OUT\\WORK0001.MUS"},
         "Input file cannot be C:\\OUT\\WORK0001.MUS\r\nThat name is reserved for output.\r\n"
         "You need to rename the group of files (using KivRenam > File) and retry."},
        {{"C:\\M\\VIOLIN0002A.MUS", "C:\\M\\VIOLIN0002B.MUS"},
         "No system barline encountered in multifile page. Top file is: C:\\M\\VIOLIN0002A.MUS"},
    };
    file("VIOLIN0002A.MUS", {{8, 1, 0, 0, 0, 0, 0, 0, 10}});
    file("VIOLIN0002B.MUS", {{8, 1, 0, 0, 0, 0, 0, 0, 20}});
    for (const Case& c : cases) {
        // The boxes last through the loop, so the first message must go before the second case is
        // compared.
        boxes.boxes.clear();
        EXPECT_TRUE(kiv::testkit::endsProgram([&] { analyseSelection(c.names, state, {}); }));
        EXPECT_EQ(boxes.prompts(), std::vector<std::string>{c.message});
    }
}

}  // namespace
}  // namespace kivsystem
