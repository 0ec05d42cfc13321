// KivAd's own rows: its music codec, its selection, its viewer and its shell runner.
#include "kivad_rows.h"

#include "tests/testkit/music_rows.h"
#include "tests/testkit/selection_test.h"

#include <gtest/gtest.h>

namespace kivad {
namespace {

using kiv::music::ItemTable;
using kiv::music::MusicFileBuilder;
using kiv::music::ReadStatus;
using kiv::testkit::endsProgram;

class Music : public kiv::testkit::MusicRowTest {};

TEST_F(Music, RewritesInPlace) {
    expectWritesAsItReads(kivAdMusic());
    EXPECT_TRUE(refusesWordsPastTheEnd(kivAdMusic()));
    EXPECT_TRUE(refusesItemsLongerThanTwenty(kivAdMusic()));
    // kivAdMusic sets no structural error text of its own, so this pins the text inherited from
    // rewritingInPlace, which unlike the one of a full table names no path.
    expectStructuralError(kivAdMusic(), "Structural error in MUS file. Try to recover with KivValid/KivRecover.", 64);
    expectAFractionalTextCodeIsAnOrdinaryItem(kivAdMusic());
}

TEST_F(Music, LeavesAFileTooBigForItsTableAndGoesOn) {
    MusicFileBuilder full;
    // One item more than the limit of 5000: the load must keep the first 5000, report TableFull
    // and return, since fullTableEndsProgram is false. Nothing here expects the program to end.
    for (int i = 0; i < 5001; ++i) full.item({14, 1, static_cast<float>(i)});
    put("OVER.MUS", full.trailer().bytes());
    ItemTable table(kivAdMusic().reader.itemLimit);
    EXPECT_EQ(load(kivAdMusic(), "OVER.MUS", table), ReadStatus::TableFull);
    EXPECT_EQ(table.count(), 5000);
    EXPECT_EQ(boxes.prompts(),
              std::vector<std::string>{"MUS file too big for operation. It is left as it was:\r\nC:\\MUS\\OVER.MUS"});
    EXPECT_EQ(boxes.boxes[0].style, 48);
}

TEST_F(Music, TakesNoFilesTmpAndKeepsAFractionalCodeWithoutAMessage) {
    // The same item is read twice, first without a header under the name FILES.TMP, then as a
    // normal MUS file. Only the first is refused, and the fraction 1.5 in Par1 survives the second
    // load.
    put("FILES.TMP", MusicFileBuilder().item({1.5f, 1, 7}).trailer().headerless());
    ItemTable table(5000);
    EXPECT_EQ(load(kivAdMusic(), "FILES.TMP", table), ReadStatus::StructuralError);
    put("A.MUS", MusicFileBuilder().item({1.5f, 1, 7}).trailer().bytes());
    EXPECT_EQ(load(kivAdMusic(), "A.MUS", table), ReadStatus::End);
    EXPECT_EQ(table.row(1).par[1], 1.5f);
    // Prompts add up over both loads, so a count of 1 also proves that the fractional code raised
    // no box.
    EXPECT_EQ(boxes.prompts().size(), 1u) << "the structural error's box only";
}

TEST_F(Music, DropsTheCreatorAndCode13AndWritesPar12AsItStands) {
    expectTrailerWritten(kivAdMusic(), 0, true);
    // Three items go in and two come out, as skipCode13 drops the first. The text item then stands
    // in row 1, rows being counted from 1.
    put("A.MUS", MusicFileBuilder()
                     .item({13, 1, 5})
                     .textItem({16, 1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 5.4f}, "Allegro")
                     .item({1, 1, 10})
                     .trailer()
                     .bytes());
    rewrite(kivAdMusic());
    ASSERT_EQ(written.count(), 2);
    // Par12 says 5.4 while "Allegro" has 7 characters: the text is cut to 5, and Par12 keeps its
    // fraction instead of being set to a counted length.
    EXPECT_EQ(written.row(1).text, "Alleg");
    EXPECT_EQ(written.row(1).par[12], 5.4f);
}

TEST_F(Music, RefusesAReadOnlyTargetAMissingFolderAndAZeroItem) {
    putReadOnlyTarget();
    expectWriteRefused(kivAdMusic(), "C:\\MUS\\OUT.MUS",
                       "Attempt to rewrite Read-only file\r\nC:\\MUS\\OUT.MUS\r\nRun canceled");
    expectWriteRefused(kivAdMusic(), "C:\\NOWHERE\\OUT.MUS", "Open of output MUS file failed. Hit OK to terminate.");
    // Checked after both refusals: the read-only target must still hold its old content.
    EXPECT_EQ(folder.read("MUS/OUT.MUS"), "old");
    ItemTable table(5000);
    table.append(kiv::music::Item{});
    // A default Item stands for the zero item. The write has to end the program with its message
    // and leave no output file behind.
    EXPECT_TRUE(endsProgram([&] { kiv::music::writeFile(path("NEW.MUS"), table, {}, kivAdMusic()); }));
    EXPECT_EQ(boxes.prompts().back(), "Zero item..");
    EXPECT_EQ(boxes.boxes.back().style, kiv::testkit::kInformation);
    EXPECT_FALSE(folder.exists("MUS/NEW.MUS"));
}

class Selection : public kiv::testkit::SelectionTest {};

TEST_F(Selection, RunsTheSelectorThroughTheShellWithThePanelHidden) {
    EXPECT_EQ(kiv::tools::selectArguments(context, kSelection),
              "STARTDIR=C:\\KIV,SUFFIX=MUS,MUSFOLDER=C:\\MUS,NAMESFILE=NAMES.KIV,DEBUG=NO,"
              "MSG=Select Score music file(s)");
    // A start folder that already ends in a backslash must not get a second one before the file
    // name.
    EXPECT_EQ(kiv::tools::namesFilePath({"C:\\", "", "", "", ""}, kSelection), "C:\\NAMES.KIV");
    writesTwoNames("KIVNAMES.EXE");
    kiv::tools::selectFiles(table, kSelection, context, panel);
    ASSERT_EQ(processes.starts.size(), 1u);
    EXPECT_EQ(processes.starts[0].program, "KIVNAMES.EXE");
    // The order matters: the panel is hidden while the selector runs, and is shown again before
    // the two names are loaded.
    EXPECT_EQ(events, (std::vector<std::string>{"hide", "show", "loaded 2"}));
}

TEST_F(Selection, AMissingSelectorEndsTheProgram) {
    // Style 16 and an ended program, against style 64 and a run that goes on for the drop handler
    // below: kSelection builds the one with rows::ending and the other with rows::goingOn.
    expectMissingHelper(kSelection, false, {"Module not installed: C:\\KIV\\KIVNAMES.EXE"}, 16, true);
}

TEST_F(Selection, AMissingDropHandlerIsToldAndTheRunGoesOn) {
    expectMissingHelper(kSelection, true, {"KIVOLE.EXE not (properly) installed"}, 64, false);
}

TEST_F(Selection, ADropWithoutFilesAndViewingWithoutANamesFile) {
    // An empty drop is only told, so this call stands outside endsProgram; viewing without a names
    // file ends the program. kSelection itself gives no text for either case.
    kiv::tools::dropFiles(table, kSelection, context, {}, panel);
    EXPECT_TRUE(endsProgram([&] { kiv::tools::viewNames(table, kSelection, context, panel); }));
    EXPECT_EQ(boxes.prompts(),
              (std::vector<std::string>{"Drop error 461",
                                        "C:\\KIV\\NAMES.KIV creation failed. Programming error. Hit OK to abort"}));
    EXPECT_EQ(boxes.boxes[0].style, kiv::testkit::kInformation);
    EXPECT_EQ(boxes.boxes[1].style, 0);
}

TEST_F(Selection, TheViewerIsTheNotepadSettingMaximised) {
    recorder.install("NOTEPAD.EXE");
    // kViewer names no program, so the one started is the setting passed as the last argument, in
    // the case it was written. The command text begins with a blank, and window style 3 is
    // maximised.
    kiv::tools::viewFile(kViewer, "C:\\KIV\\REPORT.TXT", "XP", "notepad.exe");
    ASSERT_EQ(processes.starts.size(), 1u);
    EXPECT_EQ(processes.starts[0].program, "notepad.exe");
    EXPECT_EQ(processes.starts[0].commandText, " C:\\KIV\\REPORT.TXT");
    EXPECT_EQ(processes.starts[0].windowStyle, 3);
}

TEST_F(Selection, ItsShellEndsTheProgramOnAFailedBatchAndNamesTheScreenOnARunError) {
    recorder.install("CHILD.EXE");
    // Each recorded program exits with 255, which makes the batch file fail and so end the
    // program.
    recorder.effect("*", "exit|255");
    folder.write("KIV/RUN.BAT", "CHILD.EXE X\r\n");
    EXPECT_TRUE(endsProgram([] { launch::ShellAndWait("RUN.BAT", "XP", kShell); }));
    // A program that cannot be started is only told, and the call returns. The message names the
    // file without its folder or argument, followed by the two kRunErrorLines.
    launch::ShellAndWait("C:\\X\\NOPE.EXE A", "XP", kShell);
    EXPECT_EQ(boxes.prompts(), (std::vector<std::string>{"Failed to execute RUN.BAT",
                                                         "Call to NOPE.EXE causes error: -2147024894\r\n"
                                                         "This could be the case when the physical screen is not "
                                                         "big enough.\r\nChange DPI setting to lower value."}));
}

}  // namespace
}  // namespace kivad
