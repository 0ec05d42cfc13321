/*
 * Runs commitFiles against real files in a temporary program folder, with the message boxes
 * recorded and answered by the test. The fixture writes two small music files, builds the bar
 * tables from them and computes the numbers, which is the state the panel would hand over. The
 * tests then commit and look at the summary, the prompts and the files read back from the folder.
 * Answers are queued before the call that shows the boxes.
 */
#include "control/bars/bar_commit.h"

#include "common/music/music_file_builder.h"
#include "control/bars/bar_computation.h"
#include "control/bars/bar_file_io.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

namespace kiv::bars {
namespace {

using music::MusicFileBuilder;
using platform::Answer;

// The order matters: the count runs on from A into B, so B's numbers depend on A's barlines.
const std::vector<std::string> kNames{"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS"};

// Two pages of one system each: a left barline and two barlines; file A has an
// old bar number and a whole rest.
class Commit : public ::testing::Test {
protected:
    // The order of steps is needed: the tables are built from the files on disk, and the
    // computation works on the entries built. The old number in A has size 1.2 and font 27, the
    // first pair of state.styles, and it is the one that the commit reports as removed.
    Commit() {
        folder.write("MUS/A.MUS", MusicFileBuilder()
                                      .item({8, 1, 0})
                                      .item({14, 1, 0})
                                      .item({2, 1, 10, 0, -2, 0, 0, 1})
                                      .item({14, 1, 20})
                                      .item({14, 1, 40})
                                      .item({10, 1, 20, 0, 17, 1.2f, 27})
                                      .trailer(99)
                                      .bytes());
        folder.write(
            "MUS/B.MUS",
            MusicFileBuilder().item({8, 1, 0}).item({14, 1, 0}).item({14, 1, 20}).item({14, 1, 40}).trailer().bytes());
        state.styles = {"1.2", "27", "1.5", "26"};
        state.options.option = kEach;
        buildBarTables(kNames, state, table);
        ComputeBarNumbers(state.bars, state.options, kNames);
    }
    // Reads with the backup switch OFF, because a look at the result must not leave a backup that
    // the tests on .BKU and .BKV would find.
    music::ItemTable read(const char* path) {
        music::ItemTable t(2000);
        storeFile(path, "OFF", t);
        return t;
    }
    // Gives each number item (code 10) as its horizontal position and its value, in table order.
    std::vector<std::pair<float, float>> numbersIn(const char* path) {
        std::vector<std::pair<float, float>> n;
        music::ItemTable t = read(path);
        for (const auto& i : t.rows())
            if (i.par[1] == 10) n.push_back({i.par[3], i.par[5]});
        return n;
    }

    testkit::ProgramFolder folder;
    kiv::testkit::RecordedBoxes dialogs;
    BarNumbering state;
    music::ItemTable table{2000};
};

// A's entries compute to 1, 2, 3 and B's to 3, 4, 5, as B's system start repeats the number before
// it. The last barline of each system loses its mark and bar 1 is not written, which leaves 2 in A
// and 3 and 4 in B: three numbers created.
TEST_F(Commit, BarNumbersAndCueReferences) {
    // The cue is set on the first rest of the state, the whole rest of file A; the count has to be
    // raised by hand because no panel does it here.
    state.rests[0].cue = 101;
    state.cueUpdateCount = 1;
    std::vector<std::string> frames;
    CommitHooks hooks;
    int confirmed = 0;
    hooks.confirmed = [&] { ++confirmed; };
    hooks.view.frameCaption = [&](const std::string& f) { frames.push_back(f); };
    auto summary = commitFiles(CommitKind::BarsAndCues, kNames, state, table, hooks);
    ASSERT_TRUE(summary);
    EXPECT_EQ(*summary,
              "Number of files processed  . . . . . . . . . . . . . . 2\r\n"
              "Number of existing Bar numbers removed . . . . 1\r\n"
              "Number of Bar numbers created . . . . . . . . 3\r\n"
              "Number of Cue reference updates made . . . . . 1");
    EXPECT_EQ(dialogs.prompts(), (std::vector<std::string>{
                                     "The Commit function will generate Bar numbers and Cue references in the 2 files "
                                     "which you have selected.\r\nExisting bar numbers will be removed.\r\n\r\n"
                                     "The BACKUP option is OFF\r\n\r\nAre you sure to generate Bar numbers and Cue "
                                     "references?"}));
    // 49 is the exclamation icon, 48, plus 1 for the OK and Cancel buttons.
    EXPECT_EQ(dialogs.boxes[0].style, 49);
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(frames.front(), "Numbering (reading) file  1 of 2");
    EXPECT_EQ(frames.back(), "Numbering (writing) file  2 of 2");
    // Bar 1 is not written by default; 2 at the first barline; the last barline carries none.
    EXPECT_EQ(numbersIn("C:\\MUS\\A.MUS"), (std::vector<std::pair<float, float>>{{20, 2}}));
    EXPECT_EQ(numbersIn("C:\\MUS\\B.MUS"), (std::vector<std::pair<float, float>>{{0, 3}, {20, 4}}));
    auto a = read("C:\\MUS\\A.MUS");
    // The rest is the third item of A, and its cue is found in parameter 13 after the file has
    // been written and read again.
    EXPECT_EQ(a.row(3).par[13], 101);
    EXPECT_FALSE(folder.exists("MUS/A.BKU"));
}

// Goes through the outcomes of the check on cue edits. A's bytes are kept at the start and
// compared after both cancelled commands, before the last commit rewrites the file.
TEST_F(Commit, CueEditsDecideWhetherToGoOn) {
    std::string before = folder.read("MUS/A.MUS");
    // Cues only, without cue edits: ignored.
    EXPECT_FALSE(commitFiles(CommitKind::CuesOnly, kNames, state, table));
    EXPECT_EQ(dialogs.prompts(),
              (std::vector<std::string>{"There were no updates to Cue references. Commit ignored."}));
    // Bar numbers only after cue edits: asked first; Cancel changes nothing.
    dialogs.boxes.clear();
    state.cueUpdateCount = 2;
    // One answer is enough: Cancel at the note about cue edits ends the command before the
    // confirmation.
    dialogs.answers = {Answer::Cancel};
    EXPECT_FALSE(commitFiles(CommitKind::BarsOnly, kNames, state, table));
    EXPECT_EQ(dialogs.prompts(), (std::vector<std::string>{"Note that there were updates to Cue references.\r\n\r\n"
                                                           "Are you sure to generate just Bar numbers?"}));
    // Cancel at the confirmation changes nothing either.
    dialogs.answers = {Answer::OK, Answer::Cancel};
    // OK goes to the note and Cancel to the confirmation, so the second box is the one that stops
    // this run.
    EXPECT_FALSE(commitFiles(CommitKind::BarsOnly, kNames, state, table));
    EXPECT_EQ(folder.read("MUS/A.MUS"), before);
    // Bar numbers and cues without cue edits: a remark, then on.
    state.cueUpdateCount = 0;
    dialogs.boxes.clear();
    // No answers are queued for this run, and the boxes do not count as cancelled then. The remark
    // is box 0 and the confirmation box 1; one file gives the singular "file".
    EXPECT_TRUE(commitFiles(CommitKind::BarsAndCues, {kNames[0]}, state, table));
    EXPECT_EQ(dialogs.prompts()[0], "There were no updates to Cue references.");
    EXPECT_NE(dialogs.prompts()[1].find("in the 1 file which you have selected."), std::string::npos);
}

// Commits the same files twice with the backup ON: the first run leaves A.BKU, and after the
// second there is an A.BKV as well.
TEST_F(Commit, CuesOnlyAndBarsOnlySummaries) {
    state.cueUpdateCount = 3;
    state.backupSwitch = "ON";
    auto summary = commitFiles(CommitKind::CuesOnly, kNames, state, table);
    ASSERT_TRUE(summary);
    EXPECT_EQ(*summary,
              "Number of files processed  . . . . . . . . . . . . . . 2\r\n"
              "Number of Cue reference updates made . . . . . 3");
    EXPECT_EQ(dialogs.prompts()[0],
              "The Commit function will generate Cue references in the 2 files which you have selected.\r\n"
              "The BACKUP option is ON\r\n\r\nAre you sure to generate Cue references?");
    EXPECT_TRUE(folder.exists("MUS/A.BKU"));
    EXPECT_EQ(numbersIn("C:\\MUS\\A.MUS"), (std::vector<std::pair<float, float>>{{20, 17}}));  // numbers untouched
    // Two answers, because the cue count is still 3: the commit of bar numbers alone first asks
    // about the edits, then for confirmation.
    dialogs.answers = {Answer::OK, Answer::OK};
    summary = commitFiles(CommitKind::BarsOnly, kNames, state, table);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->find("Cue"), std::string::npos);
    EXPECT_TRUE(folder.exists("MUS/A.BKV"));
}

TEST_F(Commit, AFileThatDoesNotReadWholeIsLeftAsItWas) {
    std::string damaged = MusicFileBuilder().item({8, 1, 0}).itemWithCount(1, {14}).trailer().bytes();
    // B is damaged after the fixture has built its tables, so the bars are known and the damage is
    // met when the commit reads the file.
    folder.write("MUS/B.MUS", damaged);
    auto summary = commitFiles(CommitKind::BarsOnly, kNames, state, table);
    ASSERT_TRUE(summary);
    EXPECT_EQ(folder.read("MUS/B.MUS"), damaged);
    // A comes before B and still receives its number: a file that is skipped does not undo or stop
    // the others.
    EXPECT_EQ(numbersIn("C:\\MUS\\A.MUS"), (std::vector<std::pair<float, float>>{{20, 2}}));
    EXPECT_NE(summary->find("Number of files not rewritten . . . . . . . . . 1"), std::string::npos);
    // Box 0 is the confirmation; without cue edits no note comes before it.
    EXPECT_EQ(dialogs.prompts()[1],
              "Structural error in MUS file C:\\MUS\\B.MUS. The file is not rewritten.\r\n"
              "Try to recover with KivValid/KivRecover.");
}

// An empty selection is still confirmed and gives a summary, not none, so a caller can tell it
// from a cancelled command. The loop does not run and the cleared counts stay 0.
TEST_F(Commit, AnEmptySelectionReportsNoFiles) {
    auto summary = commitFiles(CommitKind::BarsOnly, {}, state, table);
    ASSERT_TRUE(summary);
    EXPECT_EQ(*summary,
              "Number of files processed  . . . . . . . . . . . . . . 0\r\n"
              "Number of existing Bar numbers removed . . . . 0\r\n"
              "Number of Bar numbers created . . . . . . . . 0");
    EXPECT_NE(dialogs.prompts()[0].find("in the 0 file which"), std::string::npos);
}

// The analysis bar shows i x 100 / n for file i of n, rounded, a half to the
// even neighbour.
TEST_F(Commit, TheBarRoundsEachFilesShare) {
    struct Case {
        int files;
        std::vector<int> shown;
    };
    for (const Case& c : std::vector<Case>{
             {8, {12, 25, 38, 50, 62, 75, 88, 100}},  // 1, 3, 5, 7 of 8: 12.5, 37.5, 62.5, 87.5
             {3, {33, 67, 100}},                      // 2 of 3: 66.7
         }) {
        // The same file stands at every place of the selection; the entries are told apart by
        // their file number, not by the name.
        std::vector<std::string> names(static_cast<std::size_t>(c.files), kNames[1]);
        // Built again because the fixture's tables cover two files, and the bars have to match the
        // names given to the commit.
        buildBarTables(names, state, table);
        ComputeBarNumbers(state.bars, state.options, names);
        std::vector<int> shown;
        CommitHooks hooks;
        hooks.view.progress = [&](int p) { shown.push_back(p); };
        ASSERT_TRUE(commitFiles(CommitKind::BarsOnly, names, state, table, hooks));
        // Comparing the whole list also proves that progress is reported exactly once per file.
        EXPECT_EQ(shown, c.shown) << c.files;
    }
}

}  // namespace
}  // namespace kiv::bars
