// KivProof's own rows: its music codec, its selection, its viewer and its help.
#include "kivproof_rows.h"

#include "tests/testkit/music_rows.h"
#include "tests/testkit/selection_test.h"

#include <gtest/gtest.h>

namespace kivproof {
namespace {

using kiv::music::ItemTable;
using kiv::music::MusicFileBuilder;
using kiv::music::ReadStatus;

class Music : public kiv::testkit::MusicRowTest {};

TEST_F(Music, ReadsFilesAsTheyStandWithTheFileNamedInAStructuralError) {
    expectWritesAsItReads(kivProofMusic());
    EXPECT_TRUE(refusesWordsPastTheEnd(kivProofMusic()));
    expectItemLimitEndsTheProgram(kivProofMusic(), 2000);
    // The {path} mark of the row's text must come out as the file's own path, on a line before the
    // shared wording.
    expectStructuralError(kivProofMusic(),
                          "C:\\MUS\\BAD.MUS\r\nStructural error in MUS file. Try to recover with KivValid/KivRecover.",
                          64);
    expectAFractionalTextCodeIsAnOrdinaryItem(kivProofMusic());
}

TEST_F(Music, KeepsPar21AndItsUnitsTexts) {
    std::initializer_list<float> pars{1, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
    put("A.MUS", MusicFileBuilder().item(pars).trailer(0, 1.0f).bytes());
    ItemTable table(2000);
    EXPECT_EQ(load(kivProofMusic(), "A.MUS", table), ReadStatus::End);
    // The list gives Par21 the value 21 and Par22 the value 22. With paramsKept at 21 the first
    // survives the read and the second does not, so its slot stays 0.
    EXPECT_EQ(table.row(1).par[21], 21);
    EXPECT_EQ(table.row(1).par[22], 0);
    EXPECT_EQ(reader->unitsText(), "Metric");
}

class Selection : public kiv::testkit::SelectionTest {};

TEST_F(Selection, RunsTheSelectorMaximisedByItsPathWithThePanelShown) {
    // kSelection2 is kSelection with another names file, which is why NAMES2.KIV appears here and
    // NAMES.KIV in the drop text below.
    EXPECT_EQ(kiv::tools::selectArguments(context, kSelection2),
              "STARTDIR=C:\\KIV,SUFFIX=MUS,MUSFOLDER=C:\\MUS,NAMESFILE=NAMES2.KIV,DEBUG=NO");
    // Each dropped path is followed by a comma, the last one included.
    EXPECT_EQ(kiv::tools::dropArguments(context, kSelection, {"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS"}),
              "STARTDIR=C:\\KIV,NAMESFILE=NAMES.KIV,DEBUG=NO,TYPE=MUS,LIST=C:\\MUS\\A.MUS,C:\\MUS\\B.MUS,");
    writesTwoNames("KIVNAMES.EXE");
    kiv::tools::selectFiles(table, kSelection, context, panel);
    ASSERT_EQ(processes.starts.size(), 1u);
    EXPECT_EQ(processes.starts[0].program, "C:\\KIV\\KIVNAMES.EXE");
    // Loading the two names must be the sole event recorded; anything else logged during the run
    // fails the comparison.
    EXPECT_EQ(events, (std::vector<std::string>{"loaded 2"}));
}

TEST_F(Selection, AMissingSelectorIsToldAndTheRunGoesOn) {
    expectMissingHelper(kSelection, false, {"Installation problem - KIVNAMES.EXE not located"}, 16, false);
}

TEST_F(Selection, TheViewerIsNotepadMaximised) {
    recorder.install("NOTEPAD.EXE");
    kiv::tools::viewFile(kViewer, "C:\\KIV\\REPORT.TXT", "XP", "notepad.exe");
    ASSERT_EQ(processes.starts.size(), 1u);
    EXPECT_EQ(processes.starts[0].program, "NOTEPAD.EXE");
    // The command text leaves out the program name and begins with the space that separates it
    // from the argument.
    EXPECT_EQ(processes.starts[0].commandText, " C:\\KIV\\REPORT.TXT");
    EXPECT_EQ(processes.starts[0].windowStyle, 3);
}

TEST_F(Selection, HelpInformsAndGoesOn) {
    // kHelp is not limited to XP, so the call is attempted under W7 too. The test installs no help
    // program, and the failure shows as one information box.
    launch::Help("KivProof", "W7", kHelp);
    EXPECT_EQ(boxes.prompts(), std::vector<std::string>{"Some problem calling KIVWINHELP KivProof"});
    EXPECT_EQ(boxes.boxes[0].style, kiv::testkit::kInformation);
}

}  // namespace
}  // namespace kivproof
