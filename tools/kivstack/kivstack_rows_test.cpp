// KivStack's own rows: its music codec, its selection, its viewer and its platform probe.
#include "kivstack_rows.h"

#include "tests/testkit/music_rows.h"
#include "tests/testkit/selection_test.h"

#include <gtest/gtest.h>

namespace kivstack {
namespace {

using kiv::music::MusicFileBuilder;
using kiv::testkit::endsProgram;

// Adds nothing to the shared fixture; it only gives these tests their group name. put, rewrite and
// written come from the base.
class Music : public kiv::testkit::MusicRowTest {};

TEST_F(Music, ReadsFilesAsTheyStandUpTo4000Items) {
    expectWritesAsItReads(kivStackMusic());
    EXPECT_TRUE(refusesWordsPastTheEnd(kivStackMusic()));
    expectItemLimitEndsTheProgram(kivStackMusic(), 4000);
    expectStructuralError(kivStackMusic(),
                          "Structural error in MUS file: C:\\MUS\\BAD.MUS\r\nOr this is not a MUS file at all... Try "
                          "to recover with KivValid/KivRecover.",
                          64);
    expectAFractionalTextCodeIsAnOrdinaryItem(kivStackMusic());
}

TEST_F(Music, WritesNeitherCreatorNorUnitsNorCode13) {
    expectTrailerWritten(kivStackMusic(), 0, false);
    // Three items go in. The one of code 13 is dropped on writing, so two come back and the text
    // item is row 1.
    put("A.MUS", MusicFileBuilder()
                     .item({13, 1, 5})
                     .textItem({16, 1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 5.4f}, "Allegro")
                     .item({1, 1, 10})
                     .trailer()
                     .bytes());
    rewrite(kivStackMusic());
    ASSERT_EQ(written.count(), 2);
    // Par12 5.4 cuts "Allegro" to its first five characters, and the number itself is written back
    // with its fraction instead of being replaced by the text's length.
    EXPECT_EQ(written.row(1).text, "Alleg");
    EXPECT_EQ(written.row(1).par[12], 5.4f);
}

class Selection : public kiv::testkit::SelectionTest {};

TEST_F(Selection, AMissingDropHandlerSaysNothingAndADropErrorPointsToTheButton) {
    expectMissingHelper(kSelection, true, {}, 0, false);
    // Cleared so that the checks below see only what the drop itself causes.
    boxes.boxes.clear();
    events.clear();
    // An empty drop gives the error; its second line is the row's own dropErrorLine, and no event
    // follows.
    kiv::tools::dropFiles(table, kSelection, context, {}, panel);
    EXPECT_EQ(boxes.prompts(), std::vector<std::string>{"Drop error 461\r\nSelect files by pushing the button."});
    EXPECT_TRUE(events.empty());
}

TEST_F(Selection, TheViewerIsWindowsNotepadThroughTheShell) {
    // Notepad is installed under its bare name and its full path, so the check on the started
    // program shows which of the two is used.
    recorder.install("NOTEPAD.EXE");
    recorder.install("C:\\WINDOWS\\NOTEPAD.EXE");
    kiv::tools::viewFile(kViewer, "C:\\KIV\\REPORT.TXT", "XP", "notepad.exe");
    ASSERT_EQ(processes.starts.size(), 1u);
    EXPECT_EQ(processes.starts[0].program, "NOTEPAD.EXE");
    EXPECT_EQ(processes.starts[0].windowStyle, 3);
}

TEST_F(Selection, ThePlatformProbesMessages) {
    // The helper is not installed yet, which gives the first message.
    EXPECT_TRUE(endsProgram([] { kiv::tools::GetOs("XP", kGetOs); }));
    recorder.install("KIVGETOS.EXE");  // writes nothing
    // The text file is there before the helper runs, but the helper writes nothing, so GetOs still
    // ends with the open error.
    folder.write("KIV/KIVGETOS.TXT", "XP Microsoft Windows XP\r\n32\r\n");
    EXPECT_TRUE(endsProgram([] { kiv::tools::GetOs("XP", kGetOs); }));
    // Both runs are checked together, so the order of the boxes is the order of the two calls
    // above.
    EXPECT_EQ(boxes.prompts(),
              (std::vector<std::string>{"Module KIVGETOS.EXE not properly installed", "Open error in GetOs"}));
    EXPECT_EQ(boxes.boxes[1].style, kiv::testkit::kCritical);
}

}  // namespace
}  // namespace kivstack
