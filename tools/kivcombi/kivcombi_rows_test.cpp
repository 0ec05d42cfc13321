// KivCombi's own rows: its music codec (new files), its selection and its viewer.
#include "kivcombi_rows.h"

#include "tests/testkit/music_rows.h"
#include "tests/testkit/selection_test.h"

#include <gtest/gtest.h>

namespace kivcombi {
namespace {

using kiv::music::ItemTable;
using kiv::music::MusicFileBuilder;
using kiv::music::ReadStatus;

class Music : public kiv::testkit::MusicRowTest {};

// Besides the helper checks, this test follows one overlong item through the reader. The codec
// must accept such an item instead of refusing the file, and must still refuse words that run past
// the end.
TEST_F(Music, WritesNewFilesOfTwentyParametersWithTheTrailerRead) {
    expectWritesAsItReads(kivCombiMusic());
    EXPECT_TRUE(refusesWordsPastTheEnd(kivCombiMusic()));
    EXPECT_FALSE(refusesItemsLongerThanTwenty(kivCombiMusic())) << "a new file: the words past Par20 go";
    expectAFractionalTextCodeIsAnOrdinaryItem(kivCombiMusic());
    expectTrailerWritten(kivCombiMusic(), 0x030201, true);
    // These are 22 words for one item. After loading, slot 21 is 0 and not 21, so the words past
    // Par20 are already gone once the table is filled. The 1.0f in the trailer is what unitsText
    // reports as "(Metric)".
    std::initializer_list<float> pars{1, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
    put("A.MUS", MusicFileBuilder().item(pars).trailer(0, 1.0f).bytes());
    ItemTable table(2000);
    EXPECT_EQ(load(kivCombiMusic(), "A.MUS", table), ReadStatus::End);
    EXPECT_EQ(table.row(1).par[21], 0);
    EXPECT_EQ(reader->unitsText(), "(Metric)");
}

TEST_F(Music, KeepsCode13AndTakesAReadOnlyTargetAsAnOpenFailure) {
    // Three items go in and three must come out, so the first one, with code 13, is kept like the
    // two others.
    put("A.MUS", MusicFileBuilder().item({13, 1, 5}).item({1, 1, 10}).item({1, 1, 20}).trailer().bytes());
    rewrite(kivCombiMusic());
    EXPECT_EQ(written.count(), 3);
    putReadOnlyTarget();
    expectWriteRefused(kivCombiMusic(), "C:\\MUS\\OUT.MUS", "Open of output MUS file failed. Hit OK to terminate.");
    EXPECT_EQ(folder.read("MUS/OUT.MUS"), "old");
}

class Selection : public kiv::testkit::SelectionTest {};

TEST_F(Selection, AMissingSelectorIsToldAndTheRunGoesOn) {
    expectMissingHelper(kSelection, false, {"Installation problem - Missing module KivNames.exe"}, 64, false);
}

TEST_F(Selection, AFaultyNamesFileIsShownInWindowsNotepadAndDeleted) {
    // NONE.MUS is not put in the folder, so the list names a file that is not there. The list must
    // be shown before it is gone, and no entry of it may reach the table.
    folder.write("KIV/NAMES.KIV", "C:\\MUS\\NONE.MUS 1\r\n");
    recorder.install("C:\\WINDOWS\\NOTEPAD.EXE");
    kiv::tools::loadNames(table, kSelection, context);
    EXPECT_EQ(recorder.runs(),
              (std::vector<kiv::testkit::RecordedRun>{{"NOTEPAD.EXE", "C:\\KIV", " C:\\KIV\\NAMES.KIV"}}));
    EXPECT_FALSE(folder.exists("KIV/NAMES.KIV"));
    EXPECT_EQ(table.count, 0);
}

TEST_F(Selection, TheViewerIsWindowsNotepadByItsPath) {
    // The full path must be started, not the bare "notepad.exe" that is handed in.
    recorder.install("C:\\WINDOWS\\NOTEPAD.EXE");
    kiv::tools::viewFile(kViewer, "C:\\KIV\\REPORT.TXT", "XP", "notepad.exe");
    ASSERT_EQ(processes.starts.size(), 1u);
    EXPECT_EQ(processes.starts[0].program, "C:\\WINDOWS\\NOTEPAD.EXE");
    EXPECT_EQ(processes.starts[0].windowStyle, 1);
}

}  // namespace
}  // namespace kivcombi
