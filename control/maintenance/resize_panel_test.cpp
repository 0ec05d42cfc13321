// The resize panel in scripted sessions: the opening with the project values,
// the option group across the tabs and the dependent controls, the input boxes
// as a table, the checks at Run, and runs that rewrite the files (and leave
// alone one that does not read whole) with their report.
#include "control/maintenance/resize_panel.h"

#include "control/maintenance/maintenance_test_support.h"

#include "common/music/load_mus_table.h"
#include "common/music/music_file_builder.h"
#include "common/music/music_reader.h"

namespace kiv::maintenance {
namespace {

using music::MusicFileBuilder;

// The base fixture supplies the scripted panel and the folder. The constructor writes the project
// file and two music files before each test, so a test that needs another state changes the folder
// before it calls open.
class ResizePanelTest : public testkit::MaintenancePanelTest<ResizePanel> {
protected:
    ResizePanelTest() {
        // The lines vary on purpose: lower and upper case names, trailing blanks after the font, a
        // leading blank, and BarNumberSize given twice. The opening test expects 201 for the bar
        // number size and a plain _05 for the lyrics font, which matters because the lyrics rule
        // takes a font of exactly three characters.
        folder.write("KIV/KIVPROJ.PRO", testkit::crlf({"* options", "LyricsSize=.8", "lyricsfont=_05  ",
                                                       "PageNumberFont=0", "PageNumberSize=201.1", " BarNumberSize=9",
                                                       "BARNUMBERFONT=1", "BarNumberSize=201"}));
        // One staff item and two symbol items. The symbols differ in number (12 and 7) and in Par4
        // (2.5 and 3), so one run can show a change beside an item that must stay as it is.
        folder.write("MUS/A.MUS", MusicFileBuilder()
                                      .item({8, 1, 0, 0, 1})
                                      .item({9, 1, 10, 2.5f, 12, 1})
                                      .item({9, 1, 12, 3, 7, 1})
                                      .trailer(5)
                                      .bytes());
        // The first item equals the matching symbol of A.MUS, so a run would change it if it got
        // that far. The item with code 0 keeps the file from being read whole.
        folder.write("MUS/B.MUS", MusicFileBuilder().item({9, 1, 10, 2.5f, 12, 1}).item({0, 1}).trailer().bytes());
    }
    // Reads with the panel's own variant, so the table shows what a later run would load. The
    // outcome of the load is not looked at here; callers assert the count before they touch a row.
    music::ItemTable tableOf(const char* path) {
        music::MusicReader reader(resizeMusic().reader);
        music::ItemTable t;
        music::loadMusFile(reader, path, t);
        return t;
    }
};

TEST_F(ResizePanelTest, OpeningTakesTheProjectValues) {
    select({"C:\\MUS\\A.MUS"});
    // Tab 6 is kLuteTab, the default of ResizeChoices. The note size already holds 1.1 while
    // hidden, since the field shows once a head box is checked. The tooltips carry the values read
    // from the project file, with .8 shown as 0.80.
    auto r = open(
        "expect frmResiz caption \"KIV Resizing\"\n"
        "expect tabResiz tab 6\n"
        "expect txtResizeNoteSize text 1.1\n"
        "expect txtResizeNoteSize hidden\n"
        "expect txtResizeStaffInstrPart text 1\n"
        "expect optResizeLyrics tooltip \"Current LyricsSize=0.80 - Current LyricsFont=_05. Change global settings "
        "if input lyrics are different.\"\n"
        "expect optResizeBarNumber tooltip \"Current BarNumberSize=201 - Current BarNumberFont=1. Change global "
        "settings if input bar numbers are different.\"\n"
        "expect cmdResizeRun enabled\n"
        "expect cmdResizeView tooltip \"Names file NAMES.KIV has one filename: C:\\MUS\\A.MUS\"\n"
        "click cmdResizReturn\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    // One opening and one Return must leave each counter at exactly 1.
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shown, 1);
}

TEST_F(ResizePanelTest, OneOptionGroupAcrossTheTabsAndTheDependentControls) {
    // Choosing lyrics on tab 5 has to clear the page number option on tab 4, although the two sit
    // on different tabs. Choosing staves by part turns the field from 1 into 1,1, because
    // staffQualifies selects no staff by number when the field has no comma.
    auto r = open(
        "tab tabResiz 4\nclick optResizePageNumber\n"
        "expect fraResizePageNumber visible\nexpect fraResizeBarNumber hidden\n"
        "tab tabResiz 5\nclick optResizeLyrics\n"
        "expect optResizePageNumber value 0\nexpect optResizeNote value 0\n"
        "expect fraResizeLyrics visible\nexpect fraResizeText hidden\n"
        "tab tabResiz 0\ncheck chkResizeBlack\nexpect txtResizeNoteSize visible\n"
        "uncheck chkResizeBlack\nexpect txtResizeNoteSize hidden\n"
        "tab tabResiz 2\nclick optResizeStaffYes\nexpect fraResizeStaff1 visible\n"
        "check chkResizeSome\nexpect fraResizeStaff2 visible\n"
        "click optResizeStaffPart\nexpect txtResizeStaffInstrPart text 1,1\n"
        "tab tabResiz 3\ncheck chkSymbolResize\nexpect txtSymbolResize enabled\n"
        "uncheck chkSymbolResize\nexpect txtSymbolNewSize disabled\n"
        "tab tabResiz 6\ncheck chkPlaceholderSet\nexpect chkPlaceholderDescenders enabled\n"
        "click cmdResizReturn\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
}

TEST_F(ResizePanelTest, InputBoxes) {
    // One row is one input box: the steps that make the field reachable, the field to click, the
    // answer given, the message expected after it and the text the field must show in the end.
    struct Case {
        const char* setup;  // steps before the click
        const char* field;
        const char* answer;   // "Cancel" cancels
        const char* message;  // empty: none
        const char* text;
    };
    // Each setup goes to the tab and switches on what the field depends on, as the field would
    // otherwise be hidden or disabled.
    const char* note = "tab tabResiz 0\ncheck chkResizeBlack\n";
    const char* slur = "tab tabResiz 1\nclick optResizeSlurThick\n";
    const char* staff = "tab tabResiz 2\nclick optResizeStaffYes\n";
    const char* id = "tab tabResiz 2\nclick optResizeStaffYes\ncheck chkResizeSome\n";
    // The switch to selection by part comes last, so the field holds 1,1 before the click.
    const char* part = "tab tabResiz 2\nclick optResizeStaffYes\ncheck chkResizeSome\nclick optResizeStaffPart\n";
    const char* page = "tab tabResiz 4\nclick optResizePageNumber\n";
    const char* bar = "tab tabResiz 4\nclick optResizeBarNumber\n";
    const char* text = "tab tabResiz 5\nclick optTextResizeTextSize\n";
    const char* symbol = "tab tabResiz 3\ncheck chkSymbolResize\n";
    // Rows come in accepted and refused pairs around a limit. A refused number gives a message and
    // the default. A warning may still keep the value: font 12.5 becomes 12 with a message, 1000.5
    // becomes 1000 without one. For the instrument id, 0.4 is taken and shows 0, while a typed 0
    // is refused and becomes 1. Part 3 alone is completed to 3,1.
    for (const Case& c : std::vector<Case>{
             {note, "txtResizeNoteSize", "2", "", "2"},
             {note, "txtResizeNoteSize", "0.5", "Invalid note size value. Assumed 1.1", "1.1"},
             {slur, "txtResizeSlur", "0", "Invalid slur thickness value. Assumed 1.0", "1"},
             {staff, "txtResizeStaffSize", ".3", "", ".3"},
             {page, "txtResizePageNumberFont", "Cancel", "", "0"},
             {bar, "txtResizeBarNumberFont", "12.5", "Warning. Probably not a valid font number.", "12"},
             {bar, "txtResizeBarNumberFont", "1000.5", "", "1000"},
             {text, "txtResizeTextNew", "11", "Invalid text size value. Assumed 1.0", "1"},
             {id, "txtResizeStaffInstrPart", "-7.5", "", "8"},
             {id, "txtResizeStaffInstrPart", "0.4", "", "0"},
             {id, "txtResizeStaffInstrPart", "0", "Invalid Instrument Id. Assumed 1", "1"},
             {part, "txtResizeStaffInstrPart", "Cancel", "Invalid staff number. Assumed 1.", "1,1"},
             {part, "txtResizeStaffInstrPart", "32,1", "Invalid increment. Assumed 1.", "32,1"},
             {part, "txtResizeStaffInstrPart", "3", "", "3,1"},
             {text, "txtResizeTextResize", "_5", "", "_5"},
             {text, "txtResizeTextResize", "__10Allegro ", "", "__10Allegro "},
             {text, "txtResizeTextResize", "_", "Non-numeric font prefix. Expecting _NN or __NN.", ""},
             {text, "txtResizeTextResize", "_a1", "Non-numeric font prefix. Expecting _NN or __NN.", ""},
             {text, "txtResizeTextResize", "Allegro",
              "String not starting with one or two underscores. Input discarded", ""},
             {symbol, "txtSymbolResize", "12.5", "", "12.5"},
             {symbol, "txtSymbolResize", "4000", "Symbol not isn range 0 - 3999. Assumed 0", "0"},
             {symbol, "txtSymbolResize", "Cancel", "", "0"},
             {symbol, "txtSymbolNewSize", "0.01", "", ".01"},
             {symbol, "txtSymbolNewSize", "100", "Invalid size. Assumed 1", "1"},
         }) {
        // Cancel is a button and goes in bare; other answers are quoted, which keeps the trailing
        // blank of "__10Allegro ".
        std::string answer =
            std::string(c.answer) == "Cancel" ? "answer Cancel\n" : "answer \"" + std::string(c.answer) + "\"\n";
        // A message comes after the input box has closed, so its expectation must follow the
        // answer in the script.
        std::string message = *c.message ? "expect msgbox \"" + std::string(c.message) + "\"\nanswer OK\n" : "";
        auto r = open(std::string(c.setup) + "click " + c.field + "\n" + answer + message + "expect " + c.field +
                      " text \"" + c.text + "\"\nclick cmdResizReturn\n");
        // EXPECT lets the remaining rows run after a failure; the field and the answer tell which
        // row it was.
        EXPECT_EQ(r.status, 0) << c.field << " " << c.answer << "\n" << r.transcript;
    }
}

TEST_F(ResizePanelTest, ChecksAtRun) {
    select({"C:\\MUS\\A.MUS"});
    // Taken before the panel opens, to compare byte for byte afterwards.
    std::string before = folder.read("MUS/A.MUS");
    // Each Run here must be turned away, some with a message and some silently. The bar number
    // case relies on the defaults: new size 1 is stored as 1 + 200 = 201 with font 1, which is
    // just what the project file holds, so nothing would change.
    auto r = open(
        "tab tabResiz 0\nclick optResizeStem\nclick cmdResizeRun\n"  // silent
        "tab tabResiz 0\nclick optResizeNote\nclick cmdResizeRun\n"
        "expect msgbox \"No use running Note resize when no notes selected.\"\nanswer OK\n"
        "tab tabResiz 1\nclick cmdResizeRun\n"  // Slur not chosen: silent
        "tab tabResiz 4\nclick optResizeBarNumber\nclick cmdResizeRun\n"
        "expect msgbox \"No use running Bar number resize when global settings equal to new.\"\nanswer OK\n"
        "tab tabResiz 6\ncheck chkPlaceholderSet\ncheck chkPlaceholderReset\nclick cmdResizeRun\n"
        "expect msgbox \"The placeholder options are mutually exclusive\"\nanswer OK\n"
        "click cmdResizReturn\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(folder.read("MUS/A.MUS"), before);
    // A run that rewrites A.MUS leaves this backup, as the next test shows; its absence means that
    // no rewriting began.
    EXPECT_FALSE(folder.exists("MUS/A.BKU"));
    EXPECT_TRUE(recorder.runs().empty());
}

TEST_F(ResizePanelTest, RunRewritesTheFilesAndReports) {
    // The unreadable file comes second, after one that is rewritten.
    select({"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS"});
    std::string b = folder.read("MUS/B.MUS");
    // The symbol choices apply on any tab. Number 12 gets size .75, and the Par4 box asks for
    // whole positions as well. The message box belongs to B.MUS, and the run must go on to its
    // report after OK.
    auto r = open(
        "tab tabResiz 3\ncheck chkSymbolResize\n"
        "click txtSymbolResize\nanswer \"12\"\nclick txtSymbolNewSize\nanswer \".75\"\n"
        "check chkSymbolIntegerPar4\n"
        "click cmdResizeRun\n"
        "expect msgbox \"Structural error in MUS file.\"\nanswer OK\n"
        "expect fraResizeCurrent caption \"File being processed\"\n"
        "click cmdResizReturn\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    music::ItemTable a = tableOf("C:\\MUS\\A.MUS");
    ASSERT_EQ(a.count(), 3);
    EXPECT_EQ(a.row(2).par[6], 0.75f);
    // 2.5 lies halfway and goes to the even neighbour 2, not to 3.
    EXPECT_EQ(a.row(2).par[4], 2);
    // Symbol 7 does not match 12 and keeps its size.
    EXPECT_EQ(a.row(3).par[6], 1);
    EXPECT_TRUE(folder.exists("MUS/A.BKU"));
    EXPECT_EQ(folder.read("MUS/B.MUS"), b);  // not read whole: not rewritten
    std::vector<std::string> report = seen();
    // ASSERT, because the checks below index into the report.
    ASSERT_EQ(report.size(), 19u);
    EXPECT_EQ(report[0], "KIV Rezise run 12-21-2026 10:00:00");
    EXPECT_EQ(report[2], "File        ");
    EXPECT_EQ(report[4], "C:\\MUS\\A.MUS");
    EXPECT_EQ(report[6], "  (not changed: the file could not be read whole)");
    EXPECT_EQ(report[8], "Number of note        sizes changed . . . . 0");
    // B.MUS holds a matching symbol too, so 1 instead of 2 shows that a file not read whole adds
    // nothing to the counters. The file count at the end does include it.
    EXPECT_EQ(report[13], "Number of symbol      sizes changed . . . . 1");
    EXPECT_EQ(report[14], "Number of symbol      Par4  changed . . . . 1");
    EXPECT_EQ(report[18], "Number of files processed: 2");
    // The report file is gone after the run, so its lines are checked through seen().
    EXPECT_FALSE(folder.exists("KIV/KIVWORK.PRN"));
}

TEST_F(ResizePanelTest, LutePlaceholdersKeepTheirTextLength) {
    folder.write("MUS/L.MUS", MusicFileBuilder().item({1, 2, 20, 5, 0, 903}).trailer().bytes());
    select({"C:\\MUS\\L.MUS"});
    // No tab step is needed, since the panel opens on the lute tab. With the backup box unchecked,
    // no L.BKU may appear.
    auto r = open("uncheck chkResizBackup\ncheck chkPlaceholderSet\nclick cmdResizeRun\nclick cmdResizReturn\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    music::ItemTable t = tableOf("C:\\MUS\\L.MUS");
    ASSERT_EQ(t.count(), 2);
    EXPECT_EQ(t.row(2).text, "_00Z");
    // The length of "_00Z", which must survive writing and reading. It does because resizeMusic
    // turns off setPar12 in the writer.
    EXPECT_EQ(t.row(2).par[12], 4);
    EXPECT_EQ(t.row(2).par[6], 1.2f);
    EXPECT_FALSE(folder.exists("MUS/L.BKU"));
}

TEST_F(ResizePanelTest, MissingProjectOptionsEndTheProgram) {
    // The fixture has just written this file, so it has to be removed before the panel opens.
    std::filesystem::remove(folder.programFolder() / "KIVPROJ.PRO");
    auto r = open(
        "expect msgbox \"Project options [C:\\KIV\\KIVPROJ.PRO] could not be opened for input.\"\n"
        "answer OK\n");
    // The transcript must show the program ending after OK, rather than a panel opened without
    // project values.
    EXPECT_NE(r.transcript.find("end KIV.EXE"), std::string::npos) << r.transcript;
}

}  // namespace
}  // namespace kiv::maintenance
