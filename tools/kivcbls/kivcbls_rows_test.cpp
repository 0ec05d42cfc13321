// KivCBLS's own rows: its music codec (checked staves and barlines only), its
// selection and its viewer.
#include "kivcbls_rows.h"

#include "tests/testkit/music_rows.h"
#include "tests/testkit/selection_test.h"

#include <gtest/gtest.h>

namespace kivcbls {
namespace {

using kiv::music::ItemTable;
using kiv::music::MusicFileBuilder;
using kiv::music::ReadStatus;
using kiv::testkit::endsProgram;

class Music : public kiv::testkit::MusicRowTest {};

TEST_F(Music, KeepsTheCheckedStavesAndBarlinesOnly) {
    expectWritesAsItReads(kivCBLSMusic());
    EXPECT_TRUE(refusesWordsPastTheEnd(kivCBLSMusic()));
    // The values fill par from index 1, so the first staff has par[7] = -1 and is dropped, while
    // the second has 0 and stays. The barlines try par[5] on both sides of the gap: 7 and 9 stay,
    // 8 goes. The last item is neither staff nor barline.
    put("A.MUS", MusicFileBuilder()
                     .item({8, 1, 0, 0, 0, 0, -1})
                     .item({8, 2, 0, 0, 0, 0, 0})
                     .item({14, 1, 10, 1, 7})
                     .item({14, 1, 20, 1, 8})
                     .item({14, 1, 30, 1, 9})
                     .item({1, 1, 40})
                     .trailer()
                     .bytes());
    ItemTable table(2000);
    EXPECT_EQ(load(kivCBLSMusic(), "A.MUS", table), ReadStatus::End);
    // An ASSERT, because the row checks below read rows that exist only if three items were kept.
    ASSERT_EQ(table.count(), 3);
    // Kept items close up and rows count from 1: row 1 is the second staff written, row 3 the
    // third barline.
    EXPECT_EQ(table.row(1).par[2], 2);
    EXPECT_EQ(table.row(2).par[5], 7);
    EXPECT_EQ(table.row(3).par[5], 9);
}

class Selection : public kiv::testkit::SelectionTest {};

TEST_F(Selection, ItsOwnNamesFileAndPrompt) {
    kiv::tools::SelectionContext anyFolder{"C:\\KIV", "MUS", "*", "XP", ""};
    EXPECT_EQ(kiv::tools::selectArguments(anyFolder, kSelection),
              "STARTDIR=C:\\KIV,SUFFIX=MUS,MUSFOLDER=*,NAMESFILE=KIVNAMES.TXT,DEBUG=NO,MSG=Select Score file(s)");
    // The test writes no KIVNAMES.TXT, so viewing takes the row's viewMissing ending, with {name}
    // replaced by the file's name.
    EXPECT_TRUE(endsProgram([&] { kiv::tools::viewNames(table, kSelection, context, panel); }));
    EXPECT_EQ(boxes.prompts(),
              std::vector<std::string>{"KIVNAMES.TXT creation failed. Programming error. Hit OK to abort"});
    EXPECT_EQ(boxes.boxes[0].style, 16);
}

TEST_F(Selection, TheViewerIsNotepadThroughExecCmd) {
    recorder.install("NOTEPAD.EXE");
    kiv::tools::viewFile(kViewer, "C:\\KIV\\REPORT.TXT", "XP", "notepad.exe");
    ASSERT_EQ(processes.starts.size(), 1u);
    EXPECT_EQ(processes.starts[0].program, "NOTEPAD.EXE");
    EXPECT_EQ(processes.starts[0].windowStyle, 1);
}

}  // namespace
}  // namespace kivcbls
