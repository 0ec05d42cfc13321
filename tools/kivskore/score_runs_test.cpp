/*
 * Checks the exact command lines passed to the starter and the round trip of the names file when
 * SCORE opens a file for one run. A recorder replaces the programs and lets the helper write a
 * names file, so the order of runs and the state of the folder afterwards can be compared.
 */
#include "score_runs.h"

#include "skore_test_support.h"

namespace kivskore {
namespace {

TEST(ScoreRuns, TheStartersCommandLines) {
    EXPECT_EQ(scoreCommand("", true), "KIVSCORE.EXE .,,");
    EXPECT_EQ(scoreCommand("", false), "KIVSCORE.EXE .,,FORCEDOSVERSION=YES");
    EXPECT_EQ(scoreCommand("C:\\MUS\\A B.MUS", true), "KIVSCORE.EXE C:\\MUS\\A B.MUS,,");
    EXPECT_EQ(scoreCommand("C:\\MUS\\A.MUS", false), "KIVSCORE.EXE C:\\MUS\\A.MUS,,FORCEDOSVERSION=YES");
    // neverForced wins over the hidden ScoreEngine frame.
    EXPECT_EQ(scoreCommand("C:\\MUS\\P.PAG", false, true), "KIVSCORE.EXE C:\\MUS\\P.PAG,,");
}

class OneRun : public kiv::testkit::SkoreTest {
protected:
    // The pretend selector picks B.MUS while the first test selects A.MUS, so a mix-up of the
    // temporary and the user's selection would show.
    OneRun() {
        recorder.install("KIVSCORE.EXE");
        recorder.install("KIVNAMES.EXE");
        recorder.effect("KIVNAMES.EXE", "write|C:\\KIV\\NAMES.KIV|C:\\MUS\\B.MUS 1");
        music({"MUS/A.MUS", "MUS/B.MUS"});
    }
};

TEST_F(OneRun, TheChosenFileOpensInScoreAndTheSelectionComesBack) {
    selected({"C:\\MUS\\A.MUS"});
    std::string user = folder.read("KIV/NAMES.KIV");
    SkoreState s = started();
    int hidden = 0, shown = 0;
    scoreOnChosenFile(s, {[&] { ++hidden; }, [&] { ++shown; }});
    auto runs = recorder.runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].program, "KIVNAMES.EXE");
    EXPECT_EQ(runs[0].commandText, " STARTDIR=C:\\KIV,SUFFIX=MUS,MUSFOLDER=C:\\MUS,NAMESFILE=NAMES.KIV,DEBUG=NO");
    EXPECT_EQ(runs[1].program, "KIVSCORE.EXE");
    EXPECT_EQ(runs[1].commandText, " C:\\MUS\\B.MUS,,FORCEDOSVERSION=YES");
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shown, 1);
    // The file is compared with its text from before the run, and the table below must agree with
    // it.
    EXPECT_EQ(folder.read("KIV/NAMES.KIV"), user);
    EXPECT_FALSE(folder.exists("KIV/NAMES2.KIV"));
    EXPECT_EQ(s.names.names[0], "C:\\MUS\\A.MUS");
}

TEST_F(OneRun, WithoutASelectionBeforeNoneIsLeftAfterAndADropUsesTheFirstFile) {
    SkoreState s = started();
    // With the frame shown, the starter's third field stays empty in the runs below.
    s.scoreEngineShown = true;
    scoreOnChosenFile(s, {});
    EXPECT_FALSE(folder.exists("KIV/NAMES.KIV"));
    EXPECT_TRUE(boxes.boxes.empty());

    recorder.install("KIVOLE.EXE");
    recorder.effect("KIVOLE.EXE", "write|C:\\KIV\\NAMES.KIV|C:\\MUS\\A.MUS 1");
    scoreOnDroppedFile(s, {"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS"}, {});
    auto runs = recorder.runs();
    // Each call makes two runs, the helper and then the starter.
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[1].commandText, " C:\\MUS\\B.MUS,,");
    EXPECT_EQ(runs[2].commandText, " STARTDIR=C:\\KIV,NAMESFILE=NAMES.KIV,DEBUG=NO,TYPE=MUS,LIST=C:\\MUS\\A.MUS,");
    EXPECT_EQ(runs[3].commandText, " C:\\MUS\\A.MUS,,");
    EXPECT_FALSE(folder.exists("KIV/NAMES.KIV"));

    // A name with a comma would give the starter other fields: it is refused.
    runScore(s, "C:\\MUS\\A,,FORCEDOSVERSION=YES.MUS");
    // Still four runs: the name was refused before the starter was called, with one message.
    EXPECT_EQ(recorder.runs().size(), 4u);
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

}  // namespace
}  // namespace kivskore
