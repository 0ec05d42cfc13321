// KivCut's own rows: its music codec (FILES.TMP, a structural error that asks
// whether to go on), its selection and its shell runner.
#include "kivcut_rows.h"

#include "tests/testkit/music_rows.h"
#include "tests/testkit/selection_test.h"

#include <gtest/gtest.h>

namespace kivcut {
namespace {

using kiv::music::ItemTable;
using kiv::music::MusicFileBuilder;
using kiv::music::ReadStatus;
using kiv::testkit::endsProgram;

class Music : public kiv::testkit::MusicRowTest {};

TEST_F(Music, ReadsUpTo5000ItemsAndAsksWhetherToGoOnAfterAStructuralError) {
    expectWritesAsItReads(kivCutMusic());
    EXPECT_TRUE(refusesWordsPastTheEnd(kivCutMusic()));
    expectItemLimitEndsTheProgram(kivCutMusic(), 5000);
    // The row's {item} is filled in with the item's number, and 4 + 48 is the box style, the
    // yes/no buttons plus the exclamation sign.
    expectStructuralError(kivCutMusic(),
                          "Structural error in MUS file. Try to recover with KivValid/KivRecover. Item=1\r\nContinue?",
                          4 + 48);
    // Queued before the load, because the "Continue?" box takes its answer while the file is being
    // read.
    boxes.answers.push_back(kiv::platform::Answer::No);
    ItemTable table(5000);
    EXPECT_TRUE(endsProgram([&] { load(kivCutMusic(), "BAD.MUS", table); })) << "No ends the program";
    expectTrailerWritten(kivCutMusic(), 0x030201, true);
}

TEST_F(Music, ReadsFilesTmpAndFloorsAFractionalCode) {
    // FILES.TMP is read without a file header, hence headerless(). The row asks for the exact case
    // of the name, so it has to stay in capitals here.
    put("FILES.TMP", MusicFileBuilder().item({1.5f, 1, 7}).trailer().headerless());
    ItemTable table(5000);
    EXPECT_EQ(load(kivCutMusic(), "FILES.TMP", table), ReadStatus::End);
    ASSERT_EQ(table.count(), 1);
    // The code 1.5 is floored to 1 and the other values stay as they were. The box only informs:
    // the load still reaches the end of the file.
    EXPECT_EQ(table.row(1).par[1], 1);
    EXPECT_EQ(table.row(1).par[3], 7);
    EXPECT_EQ(boxes.prompts(),
              std::vector<std::string>{"Par1 is not an integer value: 1.5\r\nItem=1\r\nValue assumed to be integer."});
}

TEST_F(Music, RefusesAReadOnlyTargetAndAMissingFolder) {
    putReadOnlyTarget();
    expectWriteRefused(kivCutMusic(), "C:\\MUS\\OUT.MUS",
                       "Attempt to rewrite Read-only file\r\nC:\\MUS\\OUT.MUS\r\nRun canceled");
    expectWriteRefused(kivCutMusic(), "C:\\NOWHERE\\OUT.MUS", "Open of output MUS file failed. Hit OK to terminate");
    // The refused write must leave the read-only target's old content untouched.
    EXPECT_EQ(folder.read("MUS/OUT.MUS"), "old");
}

class Selection : public kiv::testkit::SelectionTest {};

TEST_F(Selection, TheDropCarriesTheSuffixAndTheMusicFolder) {
    // SUFFIX and MUSFOLDER are there because kSelection sets dropCarriesSuffixAndFolder. The
    // closing comma belongs to the text compared.
    EXPECT_EQ(kiv::tools::dropArguments(context, kSelection, {"C:\\MUS\\A.MUS"}),
              "STARTDIR=C:\\KIV,SUFFIX=MUS,MUSFOLDER=C:\\MUS,NAMESFILE=NAMES.KIV,DEBUG=NO,TYPE=MUS,"
              "LIST=C:\\MUS\\A.MUS,");
}

TEST_F(Selection, AMissingDropHandlerEndsTheProgram) {
    expectMissingHelper(kSelection, true, {"Module KIVOLE.EXE not properly installed"}, 16, true);
}

TEST_F(Selection, ItsShellRunsABatchSilentlyAndGoesOn) {
    recorder.install("CHILD.EXE");
    // Every child exits with code 255, so the test shows that a failing batch neither raises a box
    // nor ends the program under kShell.
    recorder.effect("*", "exit|255");
    folder.write("KIV/RUN.BAT", "CHILD.EXE X\r\n");
    launch::ShellAndWait("RUN.BAT", "XP", kShell);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(recorder.runs().size(), 1u);
}

}  // namespace
}  // namespace kivcut
