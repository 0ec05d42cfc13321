// The part-extraction panel and the whole-rest panel it opens, against the
// recorder standing in for the viewer, the batch of the extraction companions,
// the physical extraction, SCORE's starter and the bar repacker.
#include "control/companions/split_panel.h"

#include "tests/testkit/switchboard_panel.h"

#include "common/caller_tokens.h"
#include "common/music/music_file_builder.h"
#include "common/music/music_reader.h"
#include "common/music/variants.h"
#include "platform/forms/application.h"
#include "platform/forms/headless.h"
#include "platform/program_start.h"
#include "platform/text_lines.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/program_start.h"
#include "tests/testkit/recorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace kiv::companions {
namespace {

using testkit::crlf;

// The smallest score these tests need: a staff item (code 8) and one item of code 1 on staff 1.
// The staff item's ninth value, 3, is the instrument id that the analysis test expects to find
// next to IN.MUS.
std::string oneStaff() {
    return music::MusicFileBuilder().item({8, 1, 0, 0, 0, 0, 0, 0, 3}).item({1, 1, 10, 5, 20}).trailer(7).bytes();
}

class SplitPanelTest : public ::testing::Test {
protected:
    // The clock is fixed so that stamped headers can be compared as whole strings, such as
    // "12-21-2026 10:00:00" in the profile and in the analysis report. The destructor unsets the
    // variable again, because the environment is shared by the tests of one process.
    SplitPanelTest() : recorder(folder) {
        ::setenv("KIV_CLOCK", "2026-12-21 10:00:00", 1);
        testkit::startAs("KIV.EXE");
        for (const char* p : {"KIVNAMES.EXE", "KIVOLE.EXE", "NOTEPAD.EXE", "KIVSCORE.EXE", "KIVSPPHY.EXE",
                              "KIVDECOM.EXE", "KIVSPLI1.EXE", "KIVSPLI2.EXE"})
            recorder.install(p);
        recorder.effect("NOTEPAD.EXE", "copy|%COMMAND%|C:\\KIV\\SEEN.TXT");
        folder.write("KIV/KIVPROJ.PRO", crlf({"* options", "MusDirectory=C:\\MUS"}));
        folder.write("MUS/IN.MUS", oneStaff());
        // NAMES.KIV is the selection. Files listed here are input of the extraction, which later
        // decides what the whole-rest panel may change or delete; tests with more pages overwrite
        // this file before open().
        folder.write("KIV/NAMES.KIV", "C:\\MUS\\IN.MUS 1\r\n");
        options.musicFolder = "C:\\MUS";
        options.preferredSuffix = "MUS";
        control.scorePath = "C:\\SCORE\\SCORE.EXE";
        control.pagePath = "C:\\SCORE\\PAGE.EXE";
    }
    ~SplitPanelTest() override { ::unsetenv("KIV_CLOCK"); }

    // Builds a new panel, shows it and plays the script until the form loop ends. A test may call
    // it more than once; each call replaces the panel, while the folder, the recorder and the
    // counters carry on. The launcher's callbacks only count, so a normal visit ends with hidden
    // and shown both at 1.
    forms::InProcessSession open(const std::string& script) {
        panel = std::make_unique<SplitPanel>(SplitLinks{
            .shell = shell,
            .options = options,
            .control = control,
            .helpPath = helpPath,
            .names = names,
            .launcher = {[this] { ++hidden; }, [this] { ++shown; }},
            .viewInViewer = [this](const std::string& path) { viewed.push_back(path); },
        });
        return forms::runInProcess(script, [this] {
            panel->form().show();
            forms::run();
        });
    }
    // A work file: one whole-rest record per path.
    void workFile(const std::vector<std::string>& paths) {
        std::vector<std::string> lines;
        // The fields after the path are item code, staff and horizontal position, then two more
        // values that stay at 1 and 0 in these tests. Code 2 is a rest and code 14 a bar line, so
        // this record is a rest on staff 1 at position 100.
        for (const std::string& p : paths) lines.push_back(p + ",2,1,100,1,0");
        folder.write("KIV/$IV$PLIT.WRK", crlf(lines));
    }
    // Read after the session, since leaving the panel writes the profile. The tests index into the
    // result, so the position of each record matters as well as its text.
    std::vector<std::string> profile() const { return platform::splitLines(folder.read("KIV/KIVSPLIT.PRO")); }

    // The order of declaration matters: recorder is constructed from folder and shell refers into
    // shellStore, so folder and shellStore have to come first.
    testkit::ProgramFolder folder;
    testkit::Recorder recorder;
    testkit::ShellStore shellStore;
    const services::ShellValues& shell = shellStore.values;
    settings::ProjectOptionValues options;
    settings::ControlSettings control;
    std::string helpPath = "C:\\KIV\\KIVCNTRL.HLP";
    names::NamesTable names;
    // Declared after the settings, names table and help path handed to it, so it is destroyed
    // before them.
    std::unique_ptr<SplitPanel> panel;
    std::vector<std::string> viewed;
    int hidden = 0, shown = 0;
};

// Covers both directions of the profile in one visit: the records set the fields on opening, and
// leaving writes them back in normal form. It also checks which buttons the files of an earlier
// run enable.
TEST_F(SplitPanelTest, OpeningAppliesTheProfileAndTheResultsOfTheLastRun) {
    // Several records are chosen for their side effects. "prefix=b" is accepted and shown as B,
    // "Voice=Lower" turns the 2 of StavesInPart into 1, "Skip=x" becomes 0, and "Sort =Yes" is
    // refused because the blank before the equals sign makes it a different key from "Sort".
    folder.write("KIV/KIVSPLIT.PRO", crlf({"* profile", "ExtractBy=Part", "prefix=b", "StavesInPart=2", "Voice=Lower",
                                           "Cueing=Yes", "CueName=1,Soprano", "CueName=7,horn", "LeftBarLine=Brace",
                                           "PassAsPage=Yes", "Div=_01div", "Sort =Yes", "Skip=x"}));
    // The batch file is what enables the run button, and the report file is what enables the
    // report menu. No physical extraction command file is written, so its edit button has to stay
    // disabled.
    for (const char* f : {"KIVSPLIT.BAT", "KIVSPLIT.PRN"}) folder.write(std::string("KIV/") + f, "x");
    folder.write("MUS/B01.MUS", oneStaff());
    folder.write("OTHER/B01.MUS", oneStaff());
    // Two records with the same file name in different folders: the caption and the tooltips use
    // the first path, and the whole-rest tooltip names B01.MUS once instead of showing a range.
    workFile({"C:\\MUS\\B01.MUS", "C:\\OTHER\\B01.MUS"});
    auto r = open(
        "expect msgbox \"Invalid record in KivSplit profile KIVSPLIT.PRO, Record ignored: Sort =Yes\"\nanswer OK\n"
        "expect optSplitPart value 1\n"
        "expect panSplitPart visible\n"
        "expect panSplitInstrumentId hidden\n"
        "expect fraSplitSkip visible\n"
        "expect panSplitSkip text 0\n"
        "expect panSplitPrefix text B\n"
        "expect panSplitStavesInPart text 1\n"
        "expect optSplitVoiceLower value 1\n"
        "expect fraSplitWhichVoice visible\n"
        "expect panSplitDiv text _01div\n"
        "expect panSplitDiv tooltip _01div\n"
        "expect lstSplitCueNames visible\n"
        "expect optSplitLeftBarLineBrace value 1\n"
        "expect chkSplitPassUpper hidden\n"
        "expect cmdSplitRun enabled\n"
        "expect mnuHelp disabled\n"
        "expect mnuReport enabled\n"
        "expect cmdPhysExtrEdit disabled\n"
        "expect cmdPhysExtrRun enabled\n"
        "expect cmdAnalyze enabled\n"
        "expect cmdSplitView tooltip \"Names file NAMES.KIV has one filename: C:\\MUS\\IN.MUS\"\n"
        "expect cmdSplitMUS enabled\n"
        "expect cmdSplitMUS caption \"Score B01.MUS\"\n"
        "expect cmdSplitMUS tooltip \"Full path of first file extracted is C:\\MUS\\B01.MUS\"\n"
        "expect cmdSplitWholeRest tooltip \"Whole rest reduction B01.MUS\"\n"
        "click cmdSplitMUS\n"
        "click cmdSplitExit\n");
    ASSERT_TRUE(r.status == 0) << r.transcript;
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(recorder.runsOf("KIVSCORE").size(), 1u);
    EXPECT_EQ(recorder.runsOf("KIVSCORE")[0].commandText, " C:\\MUS\\B01.MUS,,");
    // Leaving the panel removes the report and the work file, so results of one visit are not
    // offered in the next.
    EXPECT_FALSE(folder.exists("KIV/KIVSPLIT.PRN"));
    EXPECT_FALSE(folder.exists("KIV/$IV$PLIT.WRK"));
    auto p = profile();
    // A profile written by the panel has 44 fixed records plus one for each cue name, so two names
    // make 46. Records up to the first CueName, at index 40, keep their index whatever the number
    // of names.
    ASSERT_EQ(p.size(), 46u);
    EXPECT_EQ(p[0], "* KivSplit profile 12-21-2026 10:00:00");
    EXPECT_EQ(p[4], "ExtractBy=Part");
    EXPECT_EQ(p[14], "Prefix=B");
    EXPECT_EQ(p[19], "LeftBarLine=Brace");
    EXPECT_EQ(p[30], "Voice=Lower");
    EXPECT_EQ(p[40], "CueName=1,Soprano");
    EXPECT_EQ(p[41], "CueName=7,horn");
}

// Starts without a profile or a batch file, so the fields show their defaults and Run is disabled.
// The work file names a score that does not exist: on opening that disables the SCORE button but
// leaves the whole-rest button enabled.
TEST_F(SplitPanelTest, AMissingProfileIsMadeAndTheFieldsCheckWhatIsTyped) {
    workFile({"C:\\MUS\\GONE.MUS"});
    // The script walks through the rules that tie fields together. "b1" fails on its digit and
    // becomes A. Two staves in a part switch voice separation off, and choosing the lower voice
    // sets the staves back to 1. Zero staves in a system is refused while extraction is by part,
    // and 3 is used instead. The cue entry "012,Oboe" is kept as "12,Oboe", so "12,Flute" counts
    // as a duplicate; cancelling the edit of an entry deletes it, which leaves one name.
    auto r = open(
        "expect cmdSplitRun disabled\n"
        "expect cmdSplitMUS disabled\n"
        "expect cmdSplitWholeRest enabled\n"
        "expect mnuReport disabled\n"
        "expect panSplitInstrumentId visible\n"
        "expect fraSplitSkip hidden\n"
        "expect lstSplitCueNames hidden\n"
        "expect fraSplitWhichVoice hidden\n"
        "click panSplitPrefix\n"
        "expect inputbox \"Output file prefix (1-5 alpha characters)\"\nanswer \"b1\"\n"
        "expect msgbox \"Invalid character in prefix, assumed A\"\nanswer OK\n"
        "expect panSplitPrefix text A\n"
        "check chkSplitCueing\n"
        "click panSplitNoteSize\n"
        "expect inputbox \"Cue note size\"\nanswer \"2\"\n"
        "expect panSplitNoteSize text 2.00\n"
        "check chkSplitVoice\n"
        "expect fraSplitWhichVoice visible\n"
        "click panSplitStavesInPart\n"
        "expect inputbox \"Number of parts to extract\"\nanswer \"2\"\n"
        "expect chkSplitVoice value 0\n"
        "expect fraSplitWhichVoice hidden\n"
        "check chkSplitVoice\n"
        "click optSplitVoiceLower\n"
        "expect panSplitStavesInPart text 1\n"
        "click optSplitPart\n"
        "click panSplitStavesInSystem\n"
        "expect inputbox \"Number of staves in system. (Zero for French scoring).\"\nanswer \"0\"\n"
        "expect msgbox \"Zero (French scoring) only allowed when extraction by Instrument Id. Assumed 3.\"\n"
        "answer OK\n"
        "click cmdSplitAddCueName\n"
        "expect inputbox \"Enter instrument id, name\"\nanswer \"012,Oboe\"\n"
        "click cmdSplitAddCueName\n"
        "expect inputbox \"Enter instrument id, name\"\nanswer \"12,Flute\"\n"
        "expect msgbox \"Instrument number already assigned. Cannot accept this entry\"\nanswer OK\n"
        "click cmdSplitAddCueName\n"
        "expect inputbox \"Enter instrument id, name\"\nanswer \"3,Alto\"\n"
        "expect lstSplitCueNames listcount 2\n"
        "select lstSplitCueNames 12,Oboe\n"
        "expect inputbox \"Enter blank field or Cancel to delete entry\"\nanswer Cancel\n"
        "expect lstSplitCueNames listcount 1\n"
        "menu mnuProfile\n"
        "click cmdSplitExit\n");
    ASSERT_TRUE(r.status == 0) << r.transcript;
    EXPECT_EQ(viewed, std::vector<std::string>{"C:\\KIV\\KIVSPLIT.PRO"});
    auto p = profile();
    EXPECT_EQ(p[4], "ExtractBy=Part");
    EXPECT_EQ(p[7], "StavesInSystem=3");
    // With a single cue name left, CueNoteSize moves up to index 41, where the opening test has
    // its second name. The size typed as 2 is stored with two decimals.
    EXPECT_EQ(p[40], "CueName=3,Alto");
    EXPECT_EQ(p[41], "CueNoteSize=2.00");
}

TEST_F(SplitPanelTest, RunWritesTheProfileRunsTheBatchAndReadsItsResults) {
    folder.write("KIV/KIVSPLIT.PRO", crlf({"* KivSplit dummy profile"}));
    folder.write("KIV/KIVSPLIT.BAT", crlf({"KIVSPLI1.EXE", "KIVSPLI2.EXE"}));
    recorder.effect("KIVSPLI2.EXE", "write|C:\\KIV\\KIVSPLIT.PRN|report of the extraction");
    recorder.effect("KIVSPLI2.EXE", "write|C:\\MUS\\A01.MUS|part");
    recorder.effect("KIVSPLI2.EXE", "write|C:\\MUS\\A02.MUS|part");
    // The first effect writes the work file and the second appends to it. Their order gives the
    // range "A01.MUS - A02.MUS" in the tooltip, taken from the first and the last record.
    recorder.effect("KIVSPLI2.EXE", "write|C:\\KIV\\$IV$PLIT.WRK|C:\\MUS\\A01.MUS,2,1,100,1,0");
    recorder.effect("KIVSPLI2.EXE", "append|C:\\KIV\\$IV$PLIT.WRK|C:\\MUS\\A02.MUS,2,1,100,1,0");
    auto r = open(
        "expect cmdSplitRun enabled\n"
        "click cmdSplitRun\n"
        "expect mnuReport enabled\n"
        "expect cmdSplitMUS caption \"Score A01.MUS\"\n"
        "expect cmdSplitWholeRest tooltip \"Whole rest reduction A01.MUS - A02.MUS\"\n"
        "expect cmdSplitWholeRest enabled\n"
        "click cmdSplitExit\n");
    ASSERT_TRUE(r.status == 0) << r.transcript;
    EXPECT_EQ(folder.read("KIV/SEEN.TXT"), "report of the extraction\r\n");
    ASSERT_EQ(recorder.runsOf("KIVSPLI1").size(), 1u);
    // The companions have to start in the program folder, where the batch file, the profile and
    // the work file are.
    EXPECT_EQ(recorder.runsOf("KIVSPLI1")[0].folder, "C:\\KIV");
}

// The work file names a part that was never written. After a run this disables the whole-rest
// button as well as the SCORE button, unlike on opening, where the whole-rest button stays enabled
// for such a file.
TEST_F(SplitPanelTest, ARunThatListsAMissingFileLeavesTheResultButtonsDisabled) {
    folder.write("KIV/KIVSPLIT.BAT", crlf({"KIVSPLI1.EXE"}));
    recorder.effect("KIVSPLI1.EXE", "write|C:\\KIV\\$IV$PLIT.WRK|C:\\MUS\\GONE.MUS,2,1,100,1,0");
    auto r = open(
        "click cmdSplitRun\n"
        "expect cmdSplitMUS disabled\n"
        "expect cmdSplitWholeRest disabled\n"
        "click cmdSplitExit\n");
    ASSERT_TRUE(r.status == 0) << r.transcript;
    EXPECT_FALSE(folder.exists("KIV/SEEN.TXT")) << "no report, no viewer";
}

// Physical extraction works by instrument id only. Checking it overrides the profile's
// ExtractBy=Part, fixes the left bar line to Line and hides the normal run button. Unchecking it
// gives the Part choice back but does not select it again.
TEST_F(SplitPanelTest, PhysicalExtractionMakesItsCommandFileAndRunsTheExtractor) {
    folder.write("KIV/KIVSPLIT.PRO", crlf({"* profile", "ExtractBy=Part", "InstrumentId=5", "StavesInPart=2"}));
    folder.write("MUS/B.MUS", oneStaff());
    folder.write("KIV/NAMES.KIV", "C:\\MUS\\IN.MUS 1\r\nC:\\MUS\\B.MUS 1\r\n");
    auto r = open(
        "check chkPhysicalExtraction\n"
        "expect optSplitInstrumentId value 1\n"
        "expect optSplitPart disabled\n"
        "expect fraPhysicalExtract visible\n"
        "expect cmdSplitRun hidden\n"
        "expect panSplitCueing hidden\n"
        "expect optSplitLeftBarLineLine value 1\n"
        "expect optSplitLeftBarLineBrace disabled\n"
        "click cmdPhysExtrInit\n"
        "expect cmdPhysExtrEdit enabled\n"
        "click cmdPhysExtrRun\n"
        "uncheck chkPhysicalExtraction\n"
        "expect optSplitPart enabled\n"
        "expect optSplitInstrumentId value 1\n"
        "expect fraSplitSkip visible\n"
        "expect cmdSplitRun visible\n"
        "expect fraPhysicalExtract hidden\n"
        "click cmdSplitExit\n");
    ASSERT_TRUE(r.status == 0) << r.transcript;
    auto lines = platform::splitLines(folder.read("KIV/SEEN.TXT"));
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "* KivSplit - Physical Extraction command file");
    // Each selected score gets one record after nine leading lines: its path, the instrument id
    // and the staves in the part. With InstrumentId=5 and StavesInPart=2 in the profile, IN.MUS
    // gives "C:\MUS\IN.MUS,5,2".
    EXPECT_EQ(lines[9], "C:\\MUS\\IN.MUS,5,2");
    EXPECT_EQ(lines[10], "C:\\MUS\\B.MUS,5,2");
    auto runs = recorder.runsOf("KIVSPPHY");
    ASSERT_EQ(runs.size(), 1u);
    // The extractor receives the caller token after a blank, and no file name.
    EXPECT_EQ(runs[0].commandText, " " + std::string(tokens::kPartExtractionCaller));
    EXPECT_EQ(runs[0].folder, "C:\\KIV");
}

// The report holds one line per selected score with the instrument ids found in it; the 3 comes
// from the staff item of oneStaff(). KIVWORK.PRN is a temporary file and has to be gone
// afterwards, so the text is checked in Notepad's copy.
TEST_F(SplitPanelTest, AnalyzeShowsTheInstrumentIdsAndDeletesItsReport) {
    auto r = open("click cmdAnalyze\nclick cmdSplitExit\n");
    ASSERT_TRUE(r.status == 0) << r.transcript;
    auto lines = platform::splitLines(folder.read("KIV/SEEN.TXT"));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "KivSplit analysis of instruments definitions - 12-21-2026 10:00:00");
    EXPECT_EQ(lines[2], "C:\\MUS\\IN.MUS   3");
    EXPECT_FALSE(folder.exists("KIV/KIVWORK.PRN"));
}

// Answering No keeps the panel open with nothing replaced. Answering Yes writes the defaults and
// closes the panel by itself, so the script ends without an exit click and the launcher must still
// have been shown once.
TEST_F(SplitPanelTest, DefaultsAskBeforeReplacingTheProfile) {
    folder.write("KIV/KIVSPLIT.PRO", crlf({"* mine"}));
    auto r = open(
        "click cmdSplitDefault\n"
        "expect msgbox \"Are you sure to overwrite the existing KivSplit Profile?\"\nanswer No\n"
        "expect frmSplit visible\n"
        "click cmdSplitDefault\n"
        "expect msgbox \"Are you sure to overwrite the existing KivSplit Profile?\"\nanswer Yes\n");
    ASSERT_TRUE(r.status == 0) << r.transcript;
    EXPECT_EQ(shown, 1);
    auto p = profile();
    // One record fewer than a saved profile with two cue names, because the default profile has no
    // ExtractBy record.
    ASSERT_EQ(p.size(), 45u);
    EXPECT_EQ(p[0], "* KivSplit default profile");
}

// The label and the candidate count are taken from the work records as they stand, while deletion
// picks out the files it may touch. The two numbers therefore differ: seven candidates, but two
// files to delete.
TEST_F(SplitPanelTest, WholeRestPanelShowsTheExtractionAndDeletesOnlyItsPartFiles) {
    folder.write("MUS/A01.MUS", oneStaff());
    folder.write("MUS/A03.MUS", oneStaff());
    std::vector<std::string> lines;
    // Four rest records, with A01 listed twice, A02 not on disk and IN.MUS being the selected
    // score. Three more rests in A03 bring the candidates to 7, and its bar line (code 14) is not
    // counted. Deletion takes A01 once and A03, which gives 2 files.
    for (const char* p : {"C:\\MUS\\A01.MUS", "C:\\MUS\\A02.MUS", "C:\\MUS\\IN.MUS", "C:\\MUS\\A01.MUS"})
        lines.push_back(std::string(p) + ",2,1,100,1,0");
    for (int i = 0; i < 3; ++i) lines.push_back("C:\\MUS\\A03.MUS,2,1," + std::to_string(200 + i) + ",1,0");
    lines.push_back("C:\\MUS\\A03.MUS,14,1,300,1,0");
    folder.write("KIV/$IV$PLIT.WRK", crlf(lines));
    auto r = open(
        "click cmdSplitWholeRest\n"
        "expect frmSplit hidden\n"
        "expect lblWholeFiles caption \"Last KivSplit execution generated files A01.MUS - A03.MUS\"\n"
        "expect lblWholeCandidates caption "
        "\"Number of whole rests in extracted files which may be candidate for reduction: 7\"\n"
        "expect cmdWholeDeleteAll caption \"Delete A01.MUS - A03.MUS\"\n"
        "expect cmdWholeDeleteAll tooltip \"Full path of first file to be deleted is C:\\MUS\\A01.MUS\"\n"
        "expect cmdWholeScoreExtract caption \"SCORE A01.MUS\"\n"
        "expect cmdWholeRun enabled\n"
        "expect cmdWholePage disabled\n"
        "expect cmdKivDecom enabled\n"
        "expect txtWholeInitial text C:\\MUS\n"
        "click cmdKivDecom\n"
        "click cmdWholeScoreExtract\n"
        "click cmdWholeDeleteAll\n"
        "expect msgbox \"Are you sure to delete the extracted files?\"\nanswer Cancel\n"
        "click cmdWholeDeleteAll\n"
        "expect msgbox \"Are you sure to delete the extracted files?<CR><LF>2 files will be deleted, the first "
        "C:\\MUS\\A01.MUS, the last C:\\MUS\\A03.MUS\"\nanswer OK\n"
        "expect msgbox \"Deleted 2 files\"\nanswer OK\n"
        "expect lblWholeFiles caption \"KivSplit needs to extract files prior to whole rest processing.\"\n"
        "expect cmdWholeRun disabled\n"
        "click cmdWholeReturn\n"
        "expect frmSplit visible\n"
        "expect cmdSplitMUS disabled\n"
        "expect cmdSplitWholeRest disabled\n"
        "click cmdSplitExit\n");
    ASSERT_TRUE(r.status == 0) << r.transcript;
    // The script's expected text covers just the beginning of the box, so the list of skipped
    // files is looked up in the transcript, where line breaks appear as <CR><LF>.
    EXPECT_NE(r.transcript.find("Work-file records skipped: 2 (files that are not part files of this extraction in "
                                "C:\\MUS\\):<CR><LF>C:\\MUS\\A02.MUS<CR><LF>C:\\MUS\\IN.MUS\""),
              std::string::npos)
        << r.transcript;
    EXPECT_TRUE(folder.exists("MUS/IN.MUS")) << "the extraction's input stays";
    EXPECT_FALSE(folder.exists("MUS/A01.MUS"));
    EXPECT_FALSE(folder.exists("MUS/A03.MUS"));
    // Once the parts are deleted their records are of no use, so the work file goes too. That is
    // also why the result buttons are disabled on returning to the extraction panel.
    EXPECT_FALSE(folder.exists("KIV/$IV$PLIT.WRK"));
    ASSERT_EQ(recorder.runsOf("KIVDECOM").size(), 1u);
    EXPECT_EQ(recorder.runsOf("KIVDECOM")[0].folder, "C:\\KIV");
    ASSERT_EQ(recorder.runsOf("KIVSCORE").size(), 1u);
    EXPECT_EQ(recorder.runsOf("KIVSCORE")[0].commandText, " C:\\MUS\\A01.MUS,,");
}

// Three bars, each a whole rest followed by its bar line, must collapse into one numbered rest.
// The records of A01.MUS in the work file repeat the items of the file, position by position.
TEST_F(SplitPanelTest, WholeRestProcessingMakesOneMultibarRestOfThreeBars) {
    folder.write("MUS/A01.MUS", music::MusicFileBuilder()
                                    .item({2, 1, 20, 0, -2})
                                    .item({14, 1, 50})
                                    .item({2, 1, 70, 0, -2})
                                    .item({14, 1, 100})
                                    .item({2, 1, 120, 0, -2})
                                    .item({14, 1, 150})
                                    .item({14, 1, 180})
                                    .trailer(7)
                                    .bytes());
    // IN.MUS is the selected score, yet five records for it, with two consecutive rests, are put
    // in the work file. Were they used, the box would offer 2 multibar rests instead of 1; the
    // bytes kept here show that the file itself is not rewritten.
    const std::string input = folder.read("MUS/IN.MUS");
    folder.write("KIV/$IV$PLIT.WRK",
                 crlf({"C:\\MUS\\A01.MUS,2,1,20,1,0", "C:\\MUS\\A01.MUS,14,1,50,1,0", "C:\\MUS\\A01.MUS,2,1,70,1,0",
                       "C:\\MUS\\A01.MUS,14,1,100,1,0", "C:\\MUS\\A01.MUS,2,1,120,1,0", "C:\\MUS\\A01.MUS,14,1,150,1,0",
                       "C:\\MUS\\A01.MUS,14,1,180,1,0", "C:\\MUS\\IN.MUS,2,1,10,1,0", "C:\\MUS\\IN.MUS,14,1,20,1,0",
                       "C:\\MUS\\IN.MUS,2,1,30,1,0", "C:\\MUS\\IN.MUS,14,1,40,1,0", "C:\\MUS\\IN.MUS,14,1,50,1,0"}));
    auto r = open(
        "click cmdSplitWholeRest\n"
        "click cmdWholeRun\n"
        "expect msgbox \"Consecutive whole rests can be reduced to 1 multibar rest(s).\"\nanswer Yes\n"
        "expect msgbox \"Left alone:\"\nanswer OK\n"
        "expect lblWholeFiles caption \"Numbered rests generated: 1\"\n"
        "expect cmdWholeRun disabled\n"
        "expect txtWholeFile text \"\"\n"
        "click cmdWholeReturn\n"
        "click cmdSplitExit\n");
    ASSERT_TRUE(r.status == 0) << r.transcript;
    EXPECT_NE(r.transcript.find("Left alone:<CR><LF>Work-file records skipped: 5 (files that are not part files of "
                                "this extraction in C:\\MUS\\):<CR><LF>C:\\MUS\\IN.MUS\""),
              std::string::npos)
        << r.transcript;
    EXPECT_EQ(folder.read("MUS/IN.MUS"), input);
    music::MusicReader reader(music::switchboardMusic().reader);
    music::ItemTable items;
    ASSERT_EQ(music::loadMusFile(reader, "C:\\MUS\\A01.MUS", items), music::ReadStatus::End);
    // Seven items become three. The three rests merge into one, the bar lines at 50 and 100 inside
    // the group disappear, and those at 150 and 180 remain. Rows and parameters count from 1, so
    // par[1] is the code and par[3] the position.
    ASSERT_EQ(items.count(), 3);
    const music::Item& rest = items.row(1);
    EXPECT_EQ(rest.code(), 2);
    EXPECT_EQ(rest.par[3], 113);
    EXPECT_EQ(rest.par[5], -5);
    // The eighth parameter holds the number of bars the rest stands for.
    EXPECT_EQ(rest.par[8], 3);
    EXPECT_EQ(rest.par[9], -1);
    EXPECT_EQ(items.row(2).par[3], 150);
    EXPECT_EQ(items.row(3).par[3], 180);
}

// Three bars of whole rests, one multibar rest once reduced.
std::string threeRestBars() {
    music::MusicFileBuilder b;
    for (float at : {20, 70, 120}) b.item({2, 1, at, 0, -2}).item({14, 1, at + 30});
    return b.item({14, 1, 180}).trailer(7).bytes();
}

// Every listed file has the same reducible content and the same records, so content can't explain
// a difference in treatment. Only A01.MUS may change: it exists, is not selected, lies directly in
// the extraction's folder under a plain path and is no link.
TEST_F(SplitPanelTest, DeleteAndRunTouchOnlyThePartFilesInTheExtractionsFolder) {
    // The selection: two score pages and a file named like a part.
    for (const char* page : {"MUS/IN.MUS", "MUS/SC2.MUS", "MUS/A02.MUS"}) folder.write(page, threeRestBars());
    folder.write("KIV/NAMES.KIV", "C:\\MUS\\IN.MUS 1\r\nC:\\MUS\\SC2.MUS 1\r\nC:\\MUS\\A02.MUS 1\r\n");
    for (const char* file : {"MUS/A01.MUS", "OTHER/A05.MUS", "OTHER/A06.MUS", "MUS/A07.MUS", "OTHER/A08.MUS"})
        folder.write(file, threeRestBars());
    // The link stands in the right folder under a part-like name, but its target is in OTHER. Both
    // the link and the target must survive.
    std::filesystem::create_symlink(folder.driveC() / "OTHER/A08.MUS", folder.driveC() / "MUS/A08.MUS");
    const std::vector<std::string> listed{
        "C:\\MUS\\A01.MUS",             // the part file
        "C:\\MUS\\A03.MUS",             // missing
        "C:\\MUS\\IN.MUS",              // score pages
        "C:\\MUS\\SC2.MUS",             //
        "C:\\MUS\\A02.MUS",             // selected, named like a part
        "C:\\OTHER\\A05.MUS",           // another folder
        "C:\\MUS\\..\\OTHER\\A06.MUS",  // reached through ".."
        "C:\\OTHER\\..\\MUS\\A07.MUS",  //
        "C:\\MUS\\A08.MUS",             // a link to a file elsewhere
    };
    std::vector<std::string> lines;
    // Nine paths with seven records each make 63 records. The eight refused paths account for the
    // 56 in the message.
    for (const std::string& path : listed)
        for (const char* r : {",2,1,20,1,0", ",14,1,50,1,0", ",2,1,70,1,0", ",14,1,100,1,0", ",2,1,120,1,0",
                              ",14,1,150,1,0", ",14,1,180,1,0"})
            lines.push_back(path + r);
    std::string skipped =
        "Work-file records skipped: 56 (files that are not part files of this extraction in C:\\MUS\\):";
    // Starts at 1 because listed[0] is the real part file. A refused path is named once, although
    // seven of its records were skipped.
    for (std::size_t n = 1; n < listed.size(); ++n) skipped += "<CR><LF>" + listed[n];
    const std::string untouched = threeRestBars();
    // Called after the run and again after the deletion. A08 is compared through its target in
    // OTHER, with a separate check that the link is still a link; A03 must not have been created
    // by either action.
    auto othersUntouched = [&] {
        for (const char* file : {"MUS/IN.MUS", "MUS/SC2.MUS", "MUS/A02.MUS", "OTHER/A05.MUS", "OTHER/A06.MUS",
                                 "MUS/A07.MUS", "OTHER/A08.MUS"})
            EXPECT_EQ(folder.read(file), untouched) << file;
        EXPECT_TRUE(std::filesystem::is_symlink(folder.driveC() / "MUS/A08.MUS"));
        EXPECT_FALSE(folder.exists("MUS/A03.MUS"));
    };

    folder.write("KIV/$IV$PLIT.WRK", crlf(lines));
    auto run = open(
        "click cmdSplitWholeRest\n"
        "click cmdWholeRun\n"
        "expect msgbox \"Consecutive whole rests can be reduced to 1 multibar rest(s).\"\nanswer Yes\n"
        "expect msgbox \"Left alone:<CR><LF>" +
        skipped +
        "\"\nanswer OK\n"
        "click cmdWholeReturn\n"
        "click cmdSplitExit\n");
    ASSERT_TRUE(run.status == 0) << run.transcript;
    EXPECT_NE(folder.read("MUS/A01.MUS"), untouched) << "the part file is rewritten";
    othersUntouched();

    // The work file is written again because the first session used it up. A01.MUS is now the
    // reduced version, which makes no difference to whether it may be deleted.
    folder.write("KIV/$IV$PLIT.WRK", crlf(lines));
    auto del = open(
        "click cmdSplitWholeRest\n"
        "click cmdWholeDeleteAll\n"
        "expect msgbox \"Are you sure to delete the extracted files?<CR><LF>1 file will be deleted: "
        "C:\\MUS\\A01.MUS\"\n"
        "answer OK\n"
        "expect msgbox \"Deleted 1 files<CR><LF>" +
        skipped +
        "\"\nanswer OK\n"
        "click cmdWholeReturn\n"
        "click cmdSplitExit\n");
    ASSERT_TRUE(del.status == 0) << del.transcript;
    EXPECT_FALSE(folder.exists("MUS/A01.MUS"));
    othersUntouched();
}

// The part can't be read to its proper end, so rewriting it would lose whatever follows the
// readable items. The run has to report the file and leave its bytes alone.
TEST_F(SplitPanelTest, WholeRestRunLeavesAPartLongerThanItsWordCountAsItWas) {
    const std::string part = testkit::endingAfterItem(testkit::scoreFixture("chopin2801.mus"), 40);
    folder.write("MUS/A01.MUS", part);
    // Two rests, each with its bar line, and a closing bar line make one candidate group. The
    // first box therefore offers 1 rest, while the final count is 0 because the file is refused.
    folder.write("KIV/$IV$PLIT.WRK",
                 crlf({"C:\\MUS\\A01.MUS,2,1,20,1,0", "C:\\MUS\\A01.MUS,14,1,50,1,0", "C:\\MUS\\A01.MUS,2,1,70,1,0",
                       "C:\\MUS\\A01.MUS,14,1,100,1,0", "C:\\MUS\\A01.MUS,14,1,150,1,0"}));
    auto r = open(
        "click cmdSplitWholeRest\n"
        "click cmdWholeRun\n"
        "expect msgbox \"Consecutive whole rests can be reduced to 1 multibar rest(s).\"\nanswer Yes\n"
        "expect msgbox \"C:\\MUS\\A01.MUS (not read whole)\"\nanswer OK\n"
        "expect lblWholeFiles caption \"Numbered rests generated: 0\"\n"
        "click cmdWholeReturn\n"
        "click cmdSplitExit\n");
    ASSERT_TRUE(r.status == 0) << r.transcript;
    EXPECT_EQ(folder.read("MUS/A01.MUS"), part);
}

// Without a work file the panel still opens, but first explains the possible causes; the script
// checks the third of them. The actions that need extracted files stay disabled, and returning
// works as usual.
TEST_F(SplitPanelTest, WholeRestPanelWithoutAWorkFileSaysWhy) {
    auto r = open(
        "click cmdSplitWholeRest\n"
        "expect msgbox \"3. You hit 'Page Layout' a second time.\"\nanswer OK\n"
        "expect lblWholeFiles caption \"Last KivSplit execution generated file [NONE]\"\n"
        "expect cmdWholeRun disabled\n"
        "expect cmdKivDecom disabled\n"
        "expect cmdWholeScoreExtract disabled\n"
        "click cmdWholeReturn\n"
        "click cmdSplitExit\n");
    ASSERT_TRUE(r.status == 0) << r.transcript;
}

}  // namespace
}  // namespace kiv::companions
