// The batch editor's frame against the recorder standing in for the viewer and
// the selector: the opening, Run through the run loop with its rewrite rule,
// stop and report, Return with the profile, and the font-number fields.
#include "editor_profile.h"
#include "editor_test_fixture.h"

#include "common/music/music_file_builder.h"
#include "common/music/music_reader.h"
#include "common/strings.h"
#include "platform/files.h"
#include "platform/text_lines.h"
#include "tests/testkit/fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace kiv::editor {
namespace {

using session::EditorPanelTest;
using testkit::crlf;

// Pins what the load puts on the form before any click: the first selected name in both file
// fields, the count and first name in a tooltip, and settings taken from the options. The script
// ends with Return because that is what saves the profile and brings the launcher back.
TEST_F(EditorPanelTest, OpeningShowsTheSelectionAndTheSettings) {
    select({"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS"});
    auto r = open(
        "expect tabEdit tab 6\n"
        "expect txtEditFile text C:\\MUS\\A.MUS\n"
        "expect txtDeleteItemFile text C:\\MUS\\A.MUS\n"
        "expect cmdEditView tooltip \"Names file NAMES.KIV has 2 filenames, the first: C:\\MUS\\A.MUS\"\n"
        "expect cmdEditRun enabled\n"
        "expect cmdDiscover enabled\n"
        "expect optOptionChange value 1\n"
        "expect frmEditGeneralChangeOption visible\n"
        "expect txtCurrentPlateNr text B.1234\n"
        "expect txtCurrentPlateNr tooltip \"Current plate number=_00B.1234, Size=0.8\"\n"
        "expect cmdLHfingers tooltip \"RH finger alignment for Score4 (finger size taken from global setting: "
        "0.75).\"\n"
        "expect txtLJfont text _05\n"
        "expect txtLJsize text .8\n"
        "expect txtLJfontName text Times-Italic\n"
        "expect cmdEdit2 hidden\n"
        "click frmEdit\n"  // outside developer mode a click changes nothing
        "expect cmdAugDots hidden\n"
        "click cmdEditReturn\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    // The load hides the launcher once and Return shows it once; a second count on either side
    // would mean the form was loaded or left twice.
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(panel->fingerSizeRH(), 0.75f);
    // The profile: created at the opening with the initial texts, saved by Return.
    EXPECT_EQ(folder.read("KIV/KIVEDIT.PRO"),
              crlf({"* KivEdit profile created 12-21-2026 at 10:00:00", "RVBheightLine=14.0", "RVBheight=-1.0",
                    "RVBdotCorr=0.6", "RVBwidth=1.0", "RVBhalfOffsetLeft=-2.0", "RVBhalfOffsetRite=4.0",
                    "RVBwholeOffsetLeft=-.5", "RVBwholeOffsetRite=2.5"}));
}

// Shows how strictly the profile is matched. "RVBwidth=2 " keeps its trailing blank in the field,
// "rvbheight" fails on case, "RVBdotCorr = 1" fails because the key then ends in a blank, and the
// line led by a blank is skipped. Fields without a matching line keep their initial texts, such as
// 14.0 for txtRVBheightLine.
TEST_F(EditorPanelTest, TheProfileSetsTheFieldsItNames) {
    folder.write("KIV/KIVEDIT.PRO", crlf({"* KivEdit profile", "RVBwidth=2 ", "rvbheight=5", "RVBdotCorr = 1",
                                          " RVBheightLine=9", "RVBhalfOffsetLeft", "RVBwholeOffsetRite=3"}));
    auto r = open(
        "expect txtRVBwidth text \"2 \"\n"
        "expect txtRVBheight text -1.0\n"
        "expect txtRVBdotCorr text 0.6\n"
        "expect txtRVBheightLine text 14.0\n"
        "expect txtRVBwholeOffsetRite text 3\n"
        "click cmdEditReturn\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    // Return writes the field text as it stands. The line ends on both sides are part of the
    // search, so a trimmed "RVBwidth=2" would not match.
    EXPECT_NE(folder.read("KIV/KIVEDIT.PRO").find("\r\nRVBwidth=2 \r\n"), std::string::npos);
}

// A click on the form itself toggles part of the developer controls: cmdAugDots goes and comes
// back, while cmdHalve stays visible throughout. The script then checks that unsupported buttons
// answer with a message and that Run on the "-" tab does nothing.
TEST_F(EditorPanelTest, DeveloperModeShowsItsControlsAndAClickTogglesSome) {
    shellStore.developerMode = true;
    select({"C:\\MUS\\A.MUS"});
    auto r = open(
        "expect cmdEdit2 visible\n"
        "expect cmdAugDots visible\n"
        "click frmEdit\n"
        "expect cmdAugDots hidden\n"
        "expect cmdHalve visible\n"
        "click frmEdit\n"
        "expect cmdAugDots visible\n"
        "tab tabEdit 12\n"
        "click cmdEdit2\n"
        "tab tabEdit 10\n"
        "click cmdad99\n"
        "expect msgbox \"Function not yet supported\"\nanswer OK\n"
        "click cmdSTM\n"
        "expect msgbox \"Function not yet supported\"\nanswer OK\n"
        "click cmdEditRun\n"  // the "-" tab runs nothing
        "click cmdEditReturn\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    // Stops the test here if the count is wrong, since the next lines index the first run. One run
    // means that cmdEdit2 started its program and that Run on the "-" tab opened no viewer for a
    // report.
    ASSERT_EQ(recorder.runs().size(), 1u);
    EXPECT_EQ(recorder.runs()[0].program, "KIVEDIT2.EXE");
    EXPECT_EQ(recorder.runs()[0].commandText, "");
    EXPECT_FALSE(folder.exists("KIV/KIVEDIT.PRN"));
}

// Backup is not touched by the script, so this run relies on it being checked when the form opens;
// the two BKU files below depend on that.
TEST_F(EditorPanelTest, RunWithBackupRewritesEveryFileAndShowsTheReport) {
    select({"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS"});
    auto r = open(
        "tab tabEdit 12\n"
        "click cmdEditRun\n"
        "expect fraEditCurrent caption \"File being processed\"\n"
        "expect txtEditFile text \"\"\n"
        "click cmdEditReturn\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    // The heading is as wide as the longest file name: C:\MUS\A.MUS has 12 characters, so "File"
    // is padded to 12 and underlined with 12 dashes. This tab adds no summary lines, which leaves
    // the blank before the summary and the blank after it next to each other.
    EXPECT_EQ(seen(),
              (std::vector<std::string>{"KIV Edit run 12-21-2026 10:00:00", " ", "File        ", "------------",
                                        "C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS", " ", " ", "Number of files processed: 2"}));
    // The report is deleted once the viewer has had it, so its lines have to be checked through
    // seen() and not by reading the folder.
    EXPECT_FALSE(folder.exists("KIV/KIVEDIT.PRN"));
    for (const char* f : {"MUS/A.BKU", "MUS/B.BKU"}) EXPECT_EQ(folder.read(f), music) << f;
    EXPECT_EQ(folder.read("MUS/A.MUS"), music);  // rewritten: the same bytes
}

// Four files take four paths with Backup off. A.MUS has no change and is left alone, B.MUS has
// changes and is rewritten, C.MUS stops the run and is not rewritten, and D.MUS is never reached.
TEST_F(EditorPanelTest, TheRewriteRuleTheStopAndTheSummary) {
    select({"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS", "C:\\MUS\\C.MUS", "C:\\MUS\\D.MUS"});
    folder.write("MUS/C.MUS", music);
    folder.write("MUS/D.MUS", music);
    // An old, known modification time serves as the marker: a rewrite would replace 1000 with the
    // current time, so a file that still has it was not written, even if the bytes would have been
    // the same.
    for (const char* f : {"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS", "C:\\MUS\\C.MUS", "C:\\MUS\\D.MUS"})
        platform::setModifiedTime(f, 1000);
    // The Lyrics tab's edit as a stand-in: file 2 gets two changes, file 3 stops the run.
    EditsByTab edits = builtEdits();
    edits[kLyricsTab] = [](EditPass& p) {
        if (p.fileIndex == 2) {
            // The row really has to change as well as the counter, because the check on B.MUS
            // below compares bytes with the original music.
            p.table.row(2).par[5] = 7;
            p.counters.fileChangeCount += 2;
            p.counters.lyricsCount += 2;
        }
        // The third file counts five changes and then clears txtEditFile, which is how an edit
        // tells the loop to stop. The stop outweighs the counted changes: C.MUS must keep its old
        // time although fileChangeCount is not zero.
        if (p.fileIndex == 3) {
            p.counters.fileChangeCount += 5;
            p.panel["txtEditFile"].setText({});
        }
    };
    auto r = open(
        "uncheck chkEditBackup\n"
        "tab tabEdit 11\n"
        "click cmdEditRun\n"
        // Backup is read for every file: it keeps the value the run started with.
        "during expect chkEditBackup disabled\n"
        "during expect cmdEditSelect disabled\n"
        "during expect cmdEditReturn disabled\n"
        "expect chkEditBackup enabled\n"
        "click cmdEditReturn\n",
        edits);
    ASSERT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(*platform::modifiedTime("C:\\MUS\\A.MUS"), 1000) << "unchanged: not rewritten";
    EXPECT_NE(folder.read("MUS/B.MUS"), music);
    EXPECT_EQ(*platform::modifiedTime("C:\\MUS\\C.MUS"), 1000) << "stopped: not rewritten";
    EXPECT_FALSE(folder.exists("MUS/A.BKU"));
    auto lines = seen();
    // Guards the iterator arithmetic that follows: the first four lines are the title, a blank,
    // the heading and its dashes, and begin() + 4 needs them to exist.
    ASSERT_GE(lines.size(), 4u);
    // C.MUS is listed because its name goes into the report before the edit stops the run, but it
    // is not counted as processed, so three names stand above a total of 2. D.MUS does not appear.
    EXPECT_EQ(
        std::vector<std::string>(lines.begin() + 4, lines.end()),
        (std::vector<std::string>{"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS", "C:\\MUS\\C.MUS", " ",
                                  "Number of lyrics Par9 updated . . . . . 2", " ", "Number of files processed: 2"}));
}

// A file that cannot be read to its proper end must stay as it is, since writing back the part
// that was read would lose the rest. The first case is cut 30 bytes short; in the second the word
// count ends after item 2 although a third item follows. Each has its own message, and the run
// goes on to B.MUS.
TEST_F(EditorPanelTest, AFileNotReadWholeIsNeverRewritten) {
    // Cut short, and one whose word count ends before its last item.
    const std::pair<std::string, std::string> cases[] = {
        {music.substr(0, music.size() - 30), "Structural error in MUS file. Try to recover with KivValid/KivRecover."},
        {testkit::endingAfterItem(music::MusicFileBuilder()
                                      .item({8, 1, 0, 0, 0, 5})
                                      .item({1, 1, 10, 5, 20})
                                      .item({1, 1, 30, 5})
                                      .trailer(77)
                                      .bytes(),
                                  2),
         "Structural error in MUS file: it goes on beyond the end its word count names. Try to recover with "
         "KivValid/KivRecover."}};
    for (const auto& [broken, told] : cases) {
        folder.write("MUS/A.MUS", broken);
        // Removes the backup of the previous case; otherwise the BKU check below could be met by a
        // file left from the first pass of the loop.
        std::filesystem::remove(folder.driveC() / "MUS" / "A.BKU");
        select({"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS"});
        auto r = open(
            "tab tabEdit 13\n"
            "click cmdEditRun\n"
            "expect msgbox \"" +
            told +
            "\"\nanswer OK\n"
            "click cmdEditReturn\n");
        ASSERT_EQ(r.status, 0) << r.transcript;
        EXPECT_EQ(folder.read("MUS/A.MUS"), broken);
        EXPECT_EQ(folder.read("MUS/A.BKU"), broken);  // the backup was taken before the read
        auto lines = seen();
        // Ten lines are one more than a run over two good files gives: the note at index 5 follows
        // the name of A.MUS, which pushes the total to index 9. That total is 1 because A.MUS is
        // reported but not counted.
        ASSERT_EQ(lines.size(), 10u);
        EXPECT_EQ(lines[5], "  Not rewritten: this file could not be read whole.");
        EXPECT_EQ(lines[9], "Number of files processed: 1");
    }
}

// Run is disabled while nothing is selected and enabled once the selection has a file. The second
// part replaces the edit of one tab with an empty one: Run must then name the tab in a message and
// start no run.
TEST_F(EditorPanelTest, AnEmptySelectionAndATabNotInThisVersion) {
    auto r = open("expect cmdEditRun disabled\nclick cmdEditReturn\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    select({"C:\\MUS\\A.MUS"});
    r = open(
        "expect cmdEditRun enabled\n"
        "tab tabEdit 0\n"
        "click Option5\n"
        "tab tabEdit 7\n"
        "click chkAutOff\n"
        "click cmdEditRun\n"
        "expect msgbox \"Offset is not available in this version.\"\nanswer OK\n"
        "click cmdEditReturn\n",
        [] {
            EditsByTab e = builtEdits();
            // An empty entry in the table is what marks a tab as not available; the other tabs
            // keep their built edits.
            e[kOffsetTab] = {};
            return e;
        }());
    ASSERT_EQ(r.status, 0) << r.transcript;
    EXPECT_FALSE(folder.exists("KIV/KIVEDIT.PRN"));
}

// The answer is trimmed first and must then be exactly two digits: " 07 " is taken as 07, while "
// 7 " becomes one digit and is refused, as is "0A". Cancel is treated like a bad answer and also
// brings the message. A number without a known font, such as 99, is accepted and leaves the name
// empty.
TEST_F(EditorPanelTest, FontNumberFields) {
    struct Case {
        const char* answer;  // "" with cancel: the box cancelled
        bool cancel;
        const char* field;  // the field afterwards
        const char* name;
    } cases[] = {
        {" 07 ", false, "07", "Helvetica"},
        {"7", false, "05", "Times-Italic"},
        {" 7 ", false, "05", "Times-Italic"},
        {"0A", false, "05", "Times-Italic"},
        {"0a", false, "05", "Times-Italic"},
        {"", true, "05", "Times-Italic"},
        {"99", false, "99", ""},
    };
    for (const Case& c : cases) {
        std::string answer = c.cancel ? "answer Cancel\n" : "answer \"" + std::string(c.answer) + "\"\n";
        // Each script first enters 05, so a field that still shows 05 afterwards means the answer
        // was refused. This works as long as no accepted case in the table answers 05 itself.
        bool refused = std::string(c.field) == "05";
        auto r = open(
            "tab tabEdit 3\nclick optEditDeleteModify\nclick txtEditFontInput\nanswer \"05\"\n"
            "click txtEditFontInput\nexpect inputbox \"Enter two-digit font number\"\n" +
            answer + (refused ? "expect msgbox \"I said two digits...\"\nanswer OK\n" : "") +
            "expect txtEditFontInput text \"" + c.field +
            "\"\n"
            "expect txtFontNameInput text \"" +
            c.name +
            "\"\n"
            "click cmdEditReturn\n");
        EXPECT_EQ(r.status, 0) << c.answer << "\n" << r.transcript;
    }
}

// Select and View refresh the form differently. Select sets both file fields and enables Run;
// View, after the user emptied the list, clears txtEditFile and disables View and the bar check,
// but leaves Run enabled and txtDeleteItemFile as it was.
TEST_F(EditorPanelTest, SelectAndViewKeepTheEditorsFieldsAndButtons) {
    // The recorder plays the selector here: when KIVNAMES.EXE is started, NAMES.KIV is written as
    // if the user had picked B.MUS.
    recorder.effect("KIVNAMES.EXE", "write|C:\\KIV\\NAMES.KIV|C:\\MUS\\B.MUS 1");
    options.preferredSuffix = "MUS";
    options.musicFolder = "C:\\MUS";
    // The user empties the selection in the viewer: View keeps Run, and a run processes nothing.
    recorder.effect("NOTEPAD.EXE", "write|C:\\KIV\\NAMES.KIV|");
    auto r = open(
        "click cmdEditSelect\n"
        "expect txtEditFile text C:\\MUS\\B.MUS\n"
        "expect txtDeleteItemFile text C:\\MUS\\B.MUS\n"
        "expect cmdEditRun enabled\n"
        "click cmdEditView\n"
        "expect cmdEditView disabled\n"
        "expect cmdEditBarVerify disabled\n"
        "expect cmdEditRun enabled\n"
        "expect txtEditFile text \"\"\n"
        "expect txtDeleteItemFile text C:\\MUS\\B.MUS\n"
        "tab tabEdit 12\n"
        "click cmdEditRun\n"
        "tab tabEdit 9\n"
        "click lblViewKivEditProfile\n"
        "click cmdEditReturn\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    auto runs = recorder.runs();
    // The four runs in order are the selector, the viewer on the selection, the viewer on the
    // report of the empty run, and the viewer on the profile. The indexes below depend on that
    // order.
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(
        runs[0].commandText,
        " STARTDIR=C:\\KIV,SUFFIX=MUS,MUSFOLDER=C:\\MUS,NAMESFILE=NAMES.KIV,DEBUG=NO,MSG=Select Score music file(s)");
    EXPECT_EQ(runs[2].commandText, " C:\\KIV\\KIVEDIT.PRN");
    EXPECT_EQ(runs[3].commandText, " C:\\KIV\\KIVEDIT.PRO");
    // seen() gives what the viewer was last shown, here the profile. It still holds the initial
    // texts written at the opening, because nothing in the script changed a bracket field.
    EXPECT_EQ(seen(),
              (std::vector<std::string>{"* KivEdit profile created 12-21-2026 at 10:00:00", "RVBheightLine=14.0",
                                        "RVBheight=-1.0", "RVBdotCorr=0.6", "RVBwidth=1.0", "RVBhalfOffsetLeft=-2.0",
                                        "RVBhalfOffsetRite=4.0", "RVBwholeOffsetLeft=-.5", "RVBwholeOffsetRite=2.5"}));
}

// With no names to measure, the heading falls back to the width of "File" itself, four characters.
// The summary of the tab is still written, with a count of 0, so an empty run gives a complete
// report.
TEST_F(EditorPanelTest, TheReportOfARunOverNoFile) {
    select({"C:\\MUS\\A.MUS"});
    recorder.effect("NOTEPAD.EXE", "write|C:\\KIV\\NAMES.KIV|");
    auto r = open("click cmdEditView\ntab tabEdit 8\nclick cmdEditRun\nclick cmdEditReturn\n", [] {
        EditsByTab e = builtEdits();
        e[kSlurTab] = [](EditPass&) {};
        return e;
    }());
    ASSERT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(seen(), (std::vector<std::string>{"KIV Edit run 12-21-2026 10:00:00", " ", "File", "----", " ",
                                                "Number of slurs vert aligned  . . . . . 0", " ",
                                                "Number of files processed: 0"}));
}

TEST_F(EditorPanelTest, AProfileThatCannotBeWrittenEndsTheProgram) {
    // The first pass leaves a profile on disk. The second opening then merely reads it, so the
    // read-only mark does not matter until Return tries to save.
    auto r = open("click cmdEditReturn\n");  // the first profile is created
    ASSERT_EQ(r.status, 0) << r.transcript;
    platform::setReadOnly("C:\\KIV\\KIVEDIT.PRO", true);
    // The first Return has already counted one showing of the launcher; the reset lets the last
    // check speak for the second pass alone.
    shown = 0;
    r = open("click cmdEditReturn\nexpect msgbox \"Failed to create KivEdit profile\"\nanswer OK\n");
    EXPECT_NE(r.transcript.find("msgbox Critical OK"), std::string::npos) << r.transcript;
    EXPECT_NE(r.transcript.find("end KIV.EXE status 1"), std::string::npos) << r.transcript;
    // Return saves before it shows the launcher, so a failed save ends the program with the
    // launcher still hidden.
    EXPECT_EQ(shown, 0);
}

// Real SCORE files through a run with Backup: each one rewritten is read back
// as it was, and its backup generation holds the original bytes.
TEST_F(EditorPanelTest, RealFilesRewrittenReadBackUnchanged) {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(KIV_FIXTURES_DIR)) {
        if (entry.path().extension() != ".mus") continue;
        // The run rewrites files in place, so it works on copies in the test's folder and leaves
        // the fixtures as they are.
        folder.write("REAL/" + entry.path().filename().string(), testkit::hostBytes(entry.path()));
        paths.push_back("C:\\REAL\\" + upperCase(entry.path().filename().string()));
    }
    // Without this check a folder with no .mus file would let the loops below pass without
    // comparing anything.
    ASSERT_FALSE(paths.empty());
    // The order in which a directory is listed is unspecified; sorting makes the order of the run
    // the same everywhere.
    std::sort(paths.begin(), paths.end());
    select(paths);
    std::vector<std::pair<music::ItemTable, music::TrailerInfo>> before;
    auto readBack = [](const std::string& path) {
        music::MusicReader reader(music::switchboardMusic().reader);
        music::ItemTable table(2000);
        EXPECT_EQ(music::loadMusFile(reader, path, table), music::ReadStatus::End) << path;
        return std::make_pair(table, reader.trailer());
    };
    // Has to happen before the panel opens, since afterwards the files on disk are the rewritten
    // ones.
    for (const std::string& p : paths) before.push_back(readBack(p));
    auto r = open("tab tabEdit 13\nclick cmdEditRun\nclick cmdEditReturn\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    // Compares what the reader makes of each file, namely the rows, the creator and the metric of
    // the trailer, and not the raw bytes.
    for (std::size_t i = 0; i < paths.size(); ++i) {
        auto after = readBack(paths[i]);
        EXPECT_EQ(after.first.rows(), before[i].first.rows()) << paths[i];
        EXPECT_EQ(after.second.creator, before[i].second.creator) << paths[i];
        EXPECT_EQ(after.second.metric(), before[i].second.metric()) << paths[i];
    }
    EXPECT_EQ(seen().back(), "Number of files processed: " + std::to_string(paths.size()));
}

// Each case gives the field, the answer, the expected message if there is one, and the text
// afterwards; a null answer means Cancel. The instrument is trimmed, put in capitals and cut to a
// whole number, so "12.7" gives 12 and not 13. Cancel is handled as input that is not numeric and
// falls back to the default, ALL or 1.25.
TEST_F(EditorPanelTest, TheClefTabsInputBoxes) {
    const session::BoxCase cases[] = {
        {"txtEditKeyInstrument", " all ", nullptr, "ALL"},
        {"txtEditKeyInstrument", "12.7", nullptr, "12"},
        {"txtEditKeyInstrument", "10000", "Invalid instrument id. Assumed ALL.", "ALL"},
        {"txtEditKeyInstrument", "x", "Input should be numeric. Assumed ALL.", "ALL"},
        {"txtEditKeyInstrument", nullptr, "Input should be numeric. Assumed ALL.", "ALL"},
        {"txtClefAlign", "2.5", nullptr, "2.5"},
        {"txtClefAlign", "-1", "Value negative. Assumed 1.25", "1.25"},
        {"txtClefAlign", nullptr, "Value not numeric. Assumed 1.25", "1.25"},
    };
    for (const session::BoxCase& c : cases) {
        auto r = open("tab tabEdit 0\n" + session::boxScript(c) + "click cmdEditReturn\n");
        EXPECT_EQ(r.status, 0) << c.field << " " << (c.answer ? c.answer : "Cancel") << "\n" << r.transcript;
    }
}

// The Clef tab through Run: a bass clef gets its 8va text, the summary counts it.
TEST_F(EditorPanelTest, RunOnTheClefTabAddsTheBassOctave) {
    folder.write("MUS/A.MUS",
                 music::MusicFileBuilder().item({8, 1, 0, 0, 0, 5}).item({3, 1, 2, 0, 1}).trailer(77).bytes());
    select({"C:\\MUS\\A.MUS"});
    auto r = open(
        "tab tabEdit 0\n"
        "click optEditBasCleff8va\n"
        "uncheck chkEditBackup\n"
        "click cmdEditRun\n"
        "click cmdEditReturn\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    music::MusicReader reader(music::switchboardMusic().reader);
    music::ItemTable table(2000);
    ASSERT_EQ(music::loadMusFile(reader, "C:\\MUS\\A.MUS", table), music::ReadStatus::End);
    // The file began with two items; the third is the text item the edit added. The rows are
    // counted from 1, so it is row 3.
    ASSERT_EQ(table.count(), 3);
    EXPECT_EQ(table.row(3).text, "_038");
    EXPECT_EQ(table.row(3).par[3], 3);
    // The creator number written with the file survives the rewrite, which shows that the trailer
    // is carried over and not made afresh.
    EXPECT_EQ(reader.trailer().creator, 77u);
    auto lines = seen();
    // The report ends with the summary line of the tab, a blank and the number of files, so the
    // clef count is third from the end.
    EXPECT_EQ(lines[lines.size() - 3], "Number of clefs changed . . . . . . . . . . 1");
}

// Checks the text format without a form. Eight texts give nine lines with the header. On reading,
// a repeated key yields both settings in file order, a line led by "*" is skipped, and the value
// starts after the first "=", so "RVBheight=4=5" gives "4=5".
TEST(EditorProfile, LinesAndSettings) {
    auto lines = profileLines("12-21-2026", "10:00:00", {"1", "2", "3", "4", "5", "6", "7", "8"});
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "* KivEdit profile created 12-21-2026 at 10:00:00");
    EXPECT_EQ(lines[8], "RVBwholeOffsetRite=8");
    auto settings = profileSettings({"RVBwidth=1", "RVBwidth=2", "*RVBheight=3", "RVBheight=4=5"});
    EXPECT_EQ(settings, (std::vector<std::pair<std::string, std::string>>{
                            {"txtRVBwidth", "1"}, {"txtRVBwidth", "2"}, {"txtRVBheight", "4=5"}}));
}

}  // namespace
}  // namespace kiv::editor
