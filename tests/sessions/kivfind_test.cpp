// The music-file finder KIVFIND.EXE driven through its panel: start-up and its
// refusals, the layouts, the drive buttons and Browse (the recorder standing in
// for the folder picker), the criteria and date prompts, and the two ends.
#include "common/music/music_file_builder.h"
#include "common/program_version.h"
#include "platform/instance_lock.h"
#include "tests/testkit/dist_version.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/recorder.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace kiv {
namespace {
namespace fs = std::filesystem;

// The version comes from what distVersion reports for KIVFIND.EXE, so the expected title follows
// the program under test and a new version needs no edit here.
std::string caption() { return "KivFind - " + versionText(testkit::distVersion("KIVFIND.EXE")); }

// GoogleTest builds a new fixture object for each test, so runner and recorder are not shared
// between tests. Several sessions inside one test do share the folder, so files left by one are
// seen by the next.
class KivFind : public ::testing::Test {
protected:
    // Writes the two files without which the program refuses to start: a control file with libPath
    // and a project file that names PSC fonts. The refusals test takes them away again, case by
    // case.
    void SetUp() override {
        runner.folder().write("KIV/KIVCNTRL.INI", "[UserSettings]\r\nlibPath=C:\\LIB\r\n");
        projectOptions("FontPreference=PSC\r\n");
    }
    // The lines given here are all the options the file holds after its heading. A test that sets
    // its own must repeat FontPreference=PSC, or the session ends in the .FMT refusal before the
    // panel shows.
    void projectOptions(const std::string& lines) {
        runner.folder().write("KIV/KIVPROJ.PRO", "* Global KIV Options\r\n" + lines);
    }
    // The program keeps its own [KivFind] stamp in this same WIN.INI, so call this before the
    // session whose stamp is to be checked, not after it.
    void regional(const std::string& lines) { runner.folder().write("WINDOWS/WIN.INI", "[intl]\r\n" + lines); }
    // Runs the script with an empty command text. A failed step is reported through EXPECT, so the
    // test goes on and the caller still gets the transcript for its own checks.
    testkit::SessionResult session(const std::string& script) {
        auto r = runner.run("KIVFIND.EXE", "", script);
        EXPECT_TRUE(r.passed()) << r.failure() << "\n" << r.transcript;
        return r;
    }
    std::string winIni() { return runner.folder().read("WINDOWS/WIN.INI"); }
    // The run's stamp: mm-dd-yyyy hh:mm:ss.
    bool stamped() {
        // Only the shape of the stamp is compared, because the time of the run is not known
        // beforehand. A value such as 99-99-9999 99:99:99 would also pass.
        std::string ini = winIni();
        const std::string key = "[KivFind]\r\nLast=";
        size_t at = ini.find(key);
        if (at == std::string::npos) return false;
        // The 21 characters are 10 for the date, 1 space, 8 for the time and 2 for the line end.
        // Taking in the line end proves that nothing follows the seconds.
        std::string stamp = ini.substr(at + key.size(), 21);
        const std::string form = "nn-nn-nnnn nn:nn:nn\r\n";
        // substr returns fewer characters when the file ends early. This check must come before
        // the loop, which indexes stamp by the length of form.
        if (stamp.size() != form.size()) return false;
        // An n in the form accepts a digit, and other characters must match exactly. The cast is
        // needed because isdigit is undefined for a negative char.
        for (size_t i = 0; i < form.size(); ++i)
            if (form[i] == 'n' ? !std::isdigit(static_cast<unsigned char>(stamp[i])) : stamp[i] != form[i])
                return false;
        return true;
    }
    // Puts the recorder in the picker's place and has it leave the given lines as the answer file
    // KIVFOLDR.KIV. By the picker's format the first line is the heading and the second the chosen
    // folder, which stays empty on a cancel.
    void pickerAnswers(const std::vector<std::string>& lines) {
        runner.remove("KIVFOLDR.EXE");
        recorder.install("KIVFOLDR.EXE");
        // The first line creates the file and the later ones are added to it. With "write"
        // throughout, only the last line would be left; with "append" throughout, a second Browse
        // would add to whatever an earlier one had left.
        std::string verb = "write";
        for (const std::string& line : lines) {
            recorder.effect("KIVFOLDR.EXE", verb + "|C:\\KIV\\KIVFOLDR.KIV|" + line);
            verb = "append";
        }
    }

    // Must stay declared before recorder. Members are initialised in the order of declaration, and
    // the recorder's initialiser calls runner.folder().
    testkit::SessionRunner runner;
    testkit::Recorder recorder{runner.folder()};
};

// The panel fills the screen at first, 28800x15600 in units of 15 to the pixel, that is 1920x1040.
// The small frame is then centred: (28800 - 10050) / 2 gives the expected left of 9375.
TEST_F(KivFind, StartsInTheMaximumFrameAndReturnWritesTheStampAndDeletesTheSortFiles) {
    // Only one of the two settings is given for the page number and one for the bar number. The
    // labels must show the absent ones as 0: "Font = 0" for the page and "Size = 0" for the bar.
    projectOptions("PageNumberSize=201.1\r\nBarNumberFont=1\r\nFontPreference=PSC\r\n");
    // KIVFIND.WK1 is not created, so the clean-up on Return must also cope with a work file that
    // is not there.
    for (const char* f : {"KIV/KIVFIND.WK0", "KIV/KIVFIND.WK2"}) runner.folder().write(f, "sorted");
    auto r = session(
        "expect txtProgress text \"Previous session was n.a..\"\n"
        "expect cmdExit caption Return\n"
        "expect lblPageSize caption \"Size = 201.1\"\n"
        "expect lblBarFont caption \"Font = 1\"\n"
        "expect lblPageFont caption \"Font = 0\"\n"
        "expect lblBarSize caption \"Size = 0\"\n"
        "expect List1 tooltip \"Click a name to view the file with Score. Scrollable area.\"\n"
        "expect cmdSortOccurs hidden\n"
        "expect List3 visible\n"
        "expect chkIggFinale visible\n"
        "expect mnuBigFrame hidden\n"
        "expect fraAround height 10400\n"
        "expect List7 width 20500\n"
        "expect cmdFindNow left 27300\n"
        "expect optCyrillic disabled\n"
        "expect mnuPasteCyrillic disabled\n"
        "tab SSTab1 Text\n"
        "expect cmdSortOccurs visible\n"
        "tab SSTab1 All\n"
        "uncheck chkAllValidate\n"
        "expect chkAllMessage disabled\n"
        "expect List5 hidden\n"
        "menu mnuSmallFrame\n"
        "expect frmKivFind width 10050\n"
        "expect frmKivFind height 8205\n"
        "expect frmKivFind left 9375\n"
        "expect cmdMinimize left 8640\n"
        "expect chkIggFinale hidden\n"
        "expect mnuBigFrame visible\n"
        "click cmdMinimize\n"
        "expect frmKivFind windowstate 1\n"
        "click cmdExit\n");
    EXPECT_EQ(r.lines().front(), "start KIVFIND.EXE \"\" in C:\\KIV");
    // The script cannot name the opening position together with the title, so this looks for the
    // show line in the transcript. It proves that the large frame came first, before the menu
    // shrank it.
    EXPECT_NE(r.transcript.find("show frmKivFind \"" + caption() + "\" at 0,0 size 28800x15600"), std::string::npos);
    EXPECT_EQ(r.lines().back(), "end KIVFIND.EXE status 0");
    EXPECT_TRUE(stamped()) << winIni();
    EXPECT_FALSE(runner.folder().exists("KIV/KIVFIND.WK0"));
    EXPECT_FALSE(runner.folder().exists("KIV/KIVFIND.WK2"));
}

// The close box differs from Return in one point: it warns and leaves the sort work files alone.
// The stamp is written either way.
TEST_F(KivFind, ThePreviousStampAndTheCloseBoxThatKeepsTheSortFiles) {
    runner.folder().write("WINDOWS/WIN.INI", "[KivFind]\r\nLast=01-02-2026 03:04:05\r\n");
    runner.folder().write("KIV/KIVFIND.WK1", "sorted");
    auto r = session(
        "expect txtProgress text \"Previous session was 01-02-2026 03:04:05.\"\n"
        "close frmKivFind\n"
        "expect msgbox \"However, the three KIVFIND.WK? workfiles (generated when you sorted) are not erased.\"\n"
        "answer OK\n");
    EXPECT_TRUE(runner.folder().exists("KIV/KIVFIND.WK1"));
    EXPECT_TRUE(stamped()) << winIni();
}

// The cases follow the order of the start-up checks: control file, project file, font kind, date
// format. Each case satisfies the checks before the one it is meant to fail, so its message can
// only come from that check.
TEST_F(KivFind, RefusalsAtStartEndTheProgramWithoutAStamp) {
    struct Case {
        const char* controlIni;  // nullptr: none
        // A null pointer means no file here too, which gives the "Failed to open" message. A file
        // without FontPreference, or with "psc" in small letters, is refused as .FMT, so the value
        // must be given in capitals.
        const char* projectOptions;
        // The lines for the [intl] section. The day-first form d.M.yyyy is refused although
        // m-d-yyyy is on the list, and an empty sDate is refused as well, with the same opening
        // words.
        const char* intl;
        // May be just a part of the message, as in the fourth and the last case, since the
        // script's expect is satisfied by a piece of the text.
        const char* message;
    } cases[] = {
        {nullptr, "FontPreference=PSC\r\n", "", "Stand-alone version of KivFind no longer supported."},
        {"libPath=C:\\LIB\r\n", nullptr, "", "Failed to open C:\\KIV\\KIVPROJ.PRO for input"},
        {"libPath=C:\\LIB\r\n", "FontPreference=psc\r\n", "",
         "This version of KIVFIND is not yet capable to work with .FMT files. Use .PSC files (set this as a "
         "project option)"},
        {"libPath=C:\\LIB\r\n", "PageNumberFont=2\r\n", "", "not yet capable to work with .FMT files"},
        {"libPath=C:\\LIB\r\n", "FontPreference=PSC\r\n", "sShortDate=d.M.yyyy\r\nsDate=.\r\n",
         "Regional Settings defines the short date format as d.M.yyyy<CR><LF>This program only supports dd-mm-yy, "
         "mm-dd-yy, m-d-yy, m-d-yyyy, mm-dd-yyyy,<CR><LF>yy-mm-dd, yyyy-mm-dd and dd-mm-yyyy<CR><LF>irrespective of "
         "the "
         "date separator (currently '.')."},
        {"libPath=C:\\LIB\r\n", "FontPreference=PSC\r\n", "sDate=\r\n", "Regional Settings defines"},
    };
    for (const Case& c : cases) {
        // Both files go first, so that a case with a null pointer really runs without the file and
        // does not find the one from SetUp or from the case before. fs::remove merely returns
        // false when there is nothing to delete.
        fs::remove(runner.folder().driveC() / "KIV/KIVCNTRL.INI");
        fs::remove(runner.folder().driveC() / "KIV/KIVPROJ.PRO");
        if (c.controlIni) runner.folder().write("KIV/KIVCNTRL.INI", c.controlIni);
        if (c.projectOptions) runner.folder().write("KIV/KIVPROJ.PRO", c.projectOptions);
        // Rewriting WIN.INI in each round also makes the last check below a statement about this
        // session alone.
        regional(c.intl);
        auto r = session("expect msgbox \"" + std::string(c.message) + "\"\nanswer OK\n");
        EXPECT_NE(r.transcript.find("msgbox Critical OK"), std::string::npos) << c.message;
        // The refusal has to come before the panel: no show line may appear, and WIN.INI must stay
        // without a [KivFind] section.
        EXPECT_EQ(r.transcript.find("show frmKivFind"), std::string::npos) << c.message;
        EXPECT_EQ(winIni().find("KivFind"), std::string::npos) << c.message;
    }
}

TEST_F(KivFind, ASecondInstanceReadsTheSettingsThenRefuses) {
    // The lock lives until the end of the test body, so it is held by the test itself for the
    // whole session below.
    platform::InstanceLock held("C:\\KIV\\KIVFIND.LCK");
    // Stops here if the lock was not obtained; the session would then start normally and fail with
    // a misleading message.
    ASSERT_EQ(held.state(), platform::InstanceLock::State::Held);
    auto r = session("expect msgbox \"There can only be one instance of KivFind.\"\nanswer OK\n");
    // The script matched only the first line of the message. The transcript shows the rest, with
    // the line break spelled out as <CR><LF>.
    EXPECT_NE(r.transcript.find("There can only be one instance of KivFind.<CR><LF>You may need to cancel this "
                                "program via the Task manager"),
              std::string::npos)
        << r.transcript;
    EXPECT_EQ(winIni().find("KivFind"), std::string::npos);
}

// The monitor is 700 pixels wide, and 700 x 15 gives the expected panel width of 10500. The large
// layout with chkIggFinale does not fit there.
TEST_F(KivFind, ASmallScreenLeavesTheFinaleBoxHidden) {
    runner.setPlatformSettings("[Monitors]\nMonitor1=0,0,700,500\n");
    session("expect chkIggFinale hidden\nexpect frmKivFind width 10500\nclick cmdExit\n");
}

TEST_F(KivFind, DriveButtonsShiftClicksAndTheFrameClick) {
    // The path climbs out of drive C, so the file creates a CD folder beside it under the root.
    // That folder serves as drive E below.
    runner.folder().write("../CD/x", "");
    // The runner must have set KIV_DRIVES by now, because building a string from a null pointer is
    // undefined. The old value is kept and extended, so that C and Z stay available.
    std::string drives = std::getenv("KIV_DRIVES");
    ::setenv("KIV_DRIVES",
             (drives + ";A=" + (runner.folder().root() / "FLOPPY").string() +
              ";E=" + (runner.folder().root() / "CD").string() + ";R=" + runner.folder().driveC().string())
                 .c_str(),
             1);
    // Only the fixed drive and the CD-ROM of these four show up as buttons, next to Z. The
    // removable A and the RAM disk R are left out, which makes button 0 C, button 1 E and button 2
    // Z.
    runner.setPlatformSettings("[Drives]\nA=Removable\nC=Fixed,SYSTEM\nE=CD-ROM,MUSIC\nR=RAM Disk\n");
    // A plain click replaces the selection and a shift click adds to it, in the order of clicking:
    // E, then E and C. A second shift click on C adds no duplicate, the right button is refused,
    // and a click on the frame selects all the drives again.
    session(
        "expect txtLookIn text \"C:\\,E:\\,Z:\\,\"\n"
        "expect cmdDrive(0) caption C:\\\n"
        "expect cmdDrive(0) tooltip \"Fixed, vol=SYSTEM\"\n"
        "expect cmdDrive(1) caption E:\\\n"
        "expect cmdDrive(1) tooltip \"CD-ROM, vol=MUSIC\"\n"
        "mouseup cmdDrive(1) left\n"
        "expect txtLookIn text \"E:\\,\"\n"
        "mouseup cmdDrive(0) left shift\n"
        "expect txtLookIn text \"E:\\,C:\\,\"\n"
        "mouseup cmdDrive(0) left shift\n"
        "expect txtLookIn text \"E:\\,C:\\,\"\n"
        "mouseup cmdDrive(0) right\n"
        "expect msgbox \"Invalid key/mouse click combination\"\n"
        "answer OK\n"
        "expect cmdDrive(2) caption Z:\\\n"
        "expect fraBrowse height 1215\n"
        "click fraBrowse\n"
        "expect txtLookIn text \"C:\\,E:\\,Z:\\,\"\n"
        "click cmdExit\n");
}

TEST_F(KivFind, BrowseTakesThePickersFolderAndDeletesTheAnswer) {
    // The leading space belongs to the command text as the recorder sees it, and is part of the
    // comparison.
    const char* call = " REMARK=Select a folder for KivFind,STARTDIR=C:\\KIV,FILE=KIVFOLDR.KIV,DEBUG=NO";
    pickerAnswers({"* KIV folder selection.", "C:\\MUS", ""});
    // The picker answers C:\MUS, and the field shows it with a closing backslash. A shift click on
    // drive C afterwards does not add the drive to the browsed folder.
    auto r = session(
        "click cmdBrowseDir\n"
        "expect txtLookIn text C:\\MUS\\\n"
        "mouseup cmdDrive(0) left shift\n"
        "expect txtLookIn text C:\\MUS\\\n"
        "click cmdExit\n");
    EXPECT_NE(r.transcript.find("hide frmKivFind"), std::string::npos);
    // Comparing the whole list proves that the picker was started exactly once, in the program's
    // folder.
    EXPECT_EQ(recorder.runs(), (std::vector<testkit::RecordedRun>{{"KIVFOLDR.EXE", "C:\\KIV", call}}));
    EXPECT_FALSE(runner.folder().exists("KIV/KIVFOLDR.KIV"));
}

// On a cancel the search falls back to the drives, C and Z here, instead of keeping an empty
// folder.
TEST_F(KivFind, BrowseCancelledOrThePickerMissing) {
    pickerAnswers({"* KIV folder selection. - user canceled", ""});
    session(
        "click cmdBrowseDir\n"
        "expect msgbox \"Browse canceled. Assumed selected drives\"\nanswer OK\n"
        "expect txtLookIn text \"C:\\,Z:\\,\"\n"
        "click cmdExit\n");
    // This takes away the recorder that stood in for the picker, so the second session finds no
    // module at all.
    runner.remove("KIVFOLDR.EXE");
    session(
        "click cmdBrowseDir\n"
        "expect msgbox \"KivFind not properly installed. Module KivFoldr.exe missing\"\nanswer OK\n"
        "click cmdExit\n");
}

TEST_F(KivFind, CriteriaPromptsFillTheirFields) {
    // The line ends and the tab are there on purpose. Pasting drops them without putting a space
    // in their place, so the field is expected to read "Allegroma nontroppo".
    runner.folder().write("CLIP.TXT", "Allegro\r\nma non\ttroppo\r\n");
    // With Couriere Cyr among the installed fonts optCyrillic is enabled; in the start-up test,
    // which names no fonts, it is disabled.
    runner.setPlatformSettings("[Clipboard]\nFile=C:\\CLIP.TXT\n[Fonts]\nInstalled=Arial;Couriere Cyr\n");
    // One session walks through the tabs, so later steps rely on earlier ones. Cancel counts as
    // empty input, which turns the file name into *.*. The text loses its outer spaces, and
    // 1.23456 becomes 1.235. A refused value leaves its field empty: "2" is too short for a font,
    // and 19 lies outside 1 through 18. The wildcard box sets chkWholeWord to 2, the greyed state
    // of a check box, and clearing it gives 0.
    session(
        "expect txtName text \"*.MUS,*.PAG\"\n"
        "click txtName\n"
        "expect inputbox \"Example: *.mus,opus???.pag\"\n"
        "answer \"*.*,*.MUS\"\n"
        "expect msgbox \"Note that looking for '*.*' can take VERY long...\"\nanswer OK\n"
        "expect txtName text \"*.*,*.MUS\"\n"
        "click txtName\n"
        "answer Cancel\n"
        "expect msgbox \"Missing input. Assumed '*.*'\"\nanswer OK\n"
        "expect txtName text *.*\n"
        "tab SSTab1 Text\n"
        "click txtContainingText\n"
        "expect inputbox \"May contain '?' wildcards inside string\"\n"
        "answer \"  A?C \"\n"
        "expect txtContainingText text A?C\n"
        "expect optCyrillic enabled\n"
        "dblclick txtContainingTextCyrillic\n"
        "expect optCyrillic checked\n"
        "menu mnuPasteLatin\n"
        "expect txtContainingText text \"Allegroma nontroppo\"\n"
        "expect optLatin checked\n"
        "check chkWildcardText\n"
        "expect chkWholeWord value 2\n"
        "uncheck chkWildcardText\n"
        "expect chkWholeWord value 0\n"
        "tab SSTab1 Font\n"
        "click txtContainingFont\n"
        "answer \"2\"\n"
        "expect msgbox \"Expecting 2 characters. Input ignored\"\nanswer OK\n"
        "expect txtContainingFont text \"\"\n"
        "tab SSTab1 Number\n"
        "click txtContainingNumberUpper\n"
        "expect msgbox \"Lower limit must be input first\"\nanswer OK\n"
        "click txtContainingNumber\n"
        "expect inputbox \"Search number - truncated to 3 decimal places\"\n"
        "answer \"1.23456\"\n"
        "expect txtContainingNumber text 1.235\n"
        "click optBarPage\n"
        "expect fraBar visible\n"
        "expect fraBox hidden\n"
        "click optCircleBox\n"
        "expect fraPage hidden\n"
        "expect fraCircle visible\n"
        "expect optLatin checked\n"
        "tab SSTab1 Symbol\n"
        "click txtSymbol\nanswer \"9999\"\n"
        "expect msgbox \"Value out of range\"\nanswer OK\n"
        "tab SSTab1 Library\n"
        "click txtLibrary\nanswer \"libra\"\n"
        "expect txtLibrary text LIBRA\n"
        "tab SSTab1 Par1\n"
        "click txtPar1\nanswer \"19\"\n"
        "expect msgbox \"Par1 value must be 1 through 18\"\nanswer OK\n"
        "expect txtPar1 text \"\"\n"
        "click txtParNumber\nanswer \"2.5\"\n"
        "expect msgbox \"Parameter value must be integer\"\nanswer OK\n"
        "click txtParValue\nexpect inputbox \"Parameter value (2-20)\"\nanswer \"-7.5\"\n"
        "expect txtParValue text -7.5\n"
        "click txtMargin\nanswer \"x\"\n"
        "expect msgbox \"margin must be numeric\"\nanswer OK\n"
        "click cmdExit\n");
}

TEST_F(KivFind, DatePanelFollowsTheSystemsOrder) {
    // Day first with a dot as separator, so the default limits must read 01.01.1900 and
    // 31.12.9999.
    regional("sShortDate=dd.MM.yyyy\r\nsDate=.\r\nsTime=:\r\n");
    // A well-formed but impossible date, 31.02.1999, is refused and the old limit stays, whereas
    // Cancel empties the field. Choosing optMMDD rewrites a date already entered: 25.12.2001
    // becomes 12.25.2001. For the number of days, 31 is beyond 1-30 and the field shows 1.
    session(
        "expect txtDateLo text 01.01.1900\n"
        "expect txtDateHi text 31.12.9999\n"
        "expect optDDMM checked\n"
        "expect optDDMM caption dd.mm.yyyy\n"
        "expect fraDateFormat tooltip \"Current date format = ddmmyyyy.\"\n"
        "expect txtDateLo disabled\n"
        "click optBetween\n"
        "expect txtDateLo enabled\n"
        "expect txtPreviousDays disabled\n"
        "click txtDateLo\n"
        "expect inputbox \"Enter lower date limit. Format dd.mm.yyyy\"\n"
        "answer \"31.02.1999\"\n"
        "expect msgbox \"Date format error\"\nanswer OK\n"
        "expect txtDateLo text 01.01.1900\n"
        "click txtDateHi\n"
        "answer Cancel\n"
        "expect msgbox \"Invalid date format (length error or non-numeric characters)\"\nanswer OK\n"
        "expect txtDateHi text \"\"\n"
        "click txtDateHi\n"
        "answer \"25.12.2001\"\n"
        "click optMMDD\n"
        "expect txtDateHi text 12.25.2001\n"
        "click optPreviousDays\n"
        "expect txtDateHi disabled\n"
        "click txtPreviousDays\n"
        "expect inputbox \"Number of days (1-30)\"\n"
        "answer \"31\"\n"
        "expect msgbox \"Value beyond limits\"\nanswer OK\n"
        "expect txtPreviousDays text 1\n"
        "click cmdExit\n");
    // A year-first system format starts the panel with month first, but keeps the system's
    // separator: 12-31-9999.
    regional("sShortDate=yyyy-MM-dd\r\nsDate=-\r\n");
    session("expect optMMDD checked\nexpect txtDateHi text 12-31-9999\nclick cmdExit\n");
}

TEST_F(KivFind, HelpAndTheCompileDate) {
    // The quoted help text must match the panel's letter for letter, "direcetory" included.
    auto r = session(
        "menu mnuHelp\n"
        "expect msgbox \"With the Browse function you can limit the search to any drive/direcetory.\"\n"
        "answer OK\n"
        "dblclick frmKivFind\n"
        "expect msgbox \"Compile date: \"\nanswer OK\n"
        "menu mnuExit\n");
    EXPECT_EQ(r.lines().back(), "end KIVFIND.EXE status 0");
}

// A search over a small tree: a text search, a click that opens a row in SCORE,
// a sort by size, and the report shown in Notepad.
TEST_F(KivFind, FromTheCriterionToTheResultsTheSortAndTheReport) {
    std::string chopin = testkit::musicFixture("chopin2801");
    music::MusicFileBuilder song;
    // The last number of the item is the length of its text: 16 for "Allegro_05 molto", 15 and 7
    // in the other items of this kind. Change both together. The trailer value 42 comes back in
    // List5.
    song.textItem({16, 1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 16}, "Allegro_05 molto").trailer(42);
    music::MusicFileBuilder twice;
    // Two hits in one file, written differently, show that the search ignores case and counts
    // occurrences: List6 must give 2 for this file and 1 for the song.
    twice.textItem({16, 1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 15}, "allegro Allegro").trailer(7);
    runner.folder().write("MUS/CHOPIN.MUS", chopin);
    runner.folder().write("MUS/SONGS/SONG.MUS", song.bytes());
    runner.folder().write("MUS/SONGS/TWICE.PAG", twice.bytes());
    // Not a music file. It is among the 4 files scanned and is counted under Unmatch, and the
    // report lists it separately.
    runner.folder().write("MUS/JUNK.MUS", "no music");
    runner.remove("KIVSCORE.EXE");
    recorder.install("KIVSCORE.EXE");
    recorder.install("NOTEPAD.EXE");
    pickerAnswers({"* KIV folder selection.", "C:\\MUS"});
    // The first click on cmdSortOccurs puts the file with one hit before the one with two, and the
    // second click reverses that. Selecting the row then starts SCORE. The report is made before
    // the search for symbol 70, so it describes the text search. The session ends with the close
    // box because Return would delete the work files read below.
    auto r = session(
        "click cmdBrowseDir\n"
        "tab SSTab1 Text\n"
        "click txtContainingText\nanswer \"allegro\"\n"
        "click cmdFindNow\n"
        "during expect txtName disabled\n"
        "during expect SSTab1 disabled\n"
        "during expect cmdStop enabled\n"
        "expect txtProgress text \"Analysis complete. 2 Score files matching criterium. Finale: 0, Unmatch: 1\"\n"
        "expect txtName enabled\n"
        "expect txtFilesScanned text 4\n"
        "expect lblFoundSofar caption \"Match so far: 2\"\n"
        "expect List1 items \"SONG.MUS      \" \"TWICE.PAG     \"\n"
        "expect List6 items \"   1\" \"   2\"\n"
        "expect List5 items \"42        \" \"7         \"\n"
        "expect cmdReport enabled\n"
        "expect cmdSortName enabled\n"
        "click cmdSortOccurs\n"
        "expect List7 items C:\\MUS\\SONGS\\SONG.MUS C:\\MUS\\SONGS\\TWICE.PAG\n"
        "click cmdSortOccurs\n"
        "expect List7 items C:\\MUS\\SONGS\\TWICE.PAG C:\\MUS\\SONGS\\SONG.MUS\n"
        "select List1 \"TWICE.PAG     \"\n"
        "click cmdReport\n"
        "tab SSTab1 Symbol\n"
        "click txtSymbol\nanswer \"70\"\n"
        "click cmdFindNow\n"
        "expect List7 items C:\\MUS\\CHOPIN.MUS\n"
        "expect List6 items \"  33\"\n"
        "close frmKivFind\nanswer OK\n");
    auto runs = recorder.runs();
    // One run each for the picker, SCORE and Notepad. The assertion must stop the test here, since
    // the next lines index into the list.
    ASSERT_EQ(runs.size(), 3u) << r.transcript;
    EXPECT_EQ(runs[1], (testkit::RecordedRun{"KIVSCORE.EXE", "C:\\KIV", " C:\\MUS\\SONGS\\TWICE.PAG,,"}));
    EXPECT_EQ(runs[2], (testkit::RecordedRun{"NOTEPAD.EXE", "C:\\KIV", " C:\\KIV\\KIVFIND.SUM"}));
    std::string report = runner.folder().read("KIV/KIVFIND.SUM");
    // Only the search string was set, so the report shows the three switches as OFF and the date
    // filter as All.
    EXPECT_NE(report.find(" Tab . . . . . . . . Text\r\n Options . . . . . . Search string=allegro, Whole word=OFF, "
                          "Case sensitive=OFF, Wildcard=OFF\r\n Date filter . . . . All \r\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("Number of files listed: 2\r\n\r\nSummary of files which do not have a Score MUS file "
                          "structure\r\n \r\nC:\\MUS\\JUNK.MUS\r\n"),
              std::string::npos)
        << report;
    EXPECT_EQ(runner.folder().read("KIV/KIVFIND.WK0"), "6D\r\n");
    EXPECT_NE(runner.folder().read("KIV/KIVFIND.WK2").find("TWICE.PAG"), std::string::npos);
}

TEST_F(KivFind, HostNamesNoWindowsPathCanHoldAreNotCatalogued) {
    music::MusicFileBuilder song;
    song.textItem({16, 1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 7}, "Allegro").trailer(42);
    runner.folder().write("MUS/SONG.MUS", song.bytes());
    // Each name holds a character that Windows forbids, though the host file system accepts it. In
    // the last one the file name itself is fine, and only its folder K? cannot be expressed.
    for (const char* odd : {"MUS/A?.MUS", "MUS/B*.MUS", "MUS/C|.MUS", "MUS/D<.MUS", "MUS/E>.MUS", "MUS/F:.MUS",
                            "MUS/G\\.MUS", "MUS/H\".MUS", "MUS/I\tJ.MUS", "MUS/K?/L.MUS"})
        runner.folder().write(odd, song.bytes());
    pickerAnswers({"* KIV folder selection.", "C:\\MUS"});
    // The odd names are skipped before any counting: 1 file scanned and none under Unmatch,
    // although their contents would match the text.
    session(
        "click cmdBrowseDir\n"
        "tab SSTab1 Text\n"
        "click txtContainingText\nanswer \"allegro\"\n"
        "click cmdFindNow\n"
        "expect txtProgress text \"Analysis complete. 1 Score files matching criterium. Finale: 0, Unmatch: 0\"\n"
        "expect txtFilesScanned text 1\n"
        "expect List7 items C:\\MUS\\SONG.MUS\n"
        "close frmKivFind\nanswer OK\n");
}

TEST_F(KivFind, RefusedCriteriaLeaveThePanelAsItWas) {
    struct Case {
        // Steps that lead up to the search; the loop adds the click on cmdFindNow. In the range
        // case the upper limit 5 lies below the lower limit 6, and in the date case 02/28/1999
        // comes before 03/01/1999.
        const char* steps;
        const char* message;
    } cases[] = {
        {"tab SSTab1 Text\n", "No Latin text was selected."},
        {"tab SSTab1 Text\nclick txtContainingText\nanswer \"?AB\"\ncheck chkWildcardText\n",
         "Wildcard not acceptable if at begin or end"},
        {"tab SSTab1 Text\nclick txtContainingText\nanswer \"ABC\"\ncheck chkWildcardText\n",
         "the search string does not have a '?'"},
        {"tab SSTab1 Font\n", "No font was selected."},
        {"tab SSTab1 Number\n", "No number was selected."},
        {"tab SSTab1 Number\nclick txtContainingNumber\nanswer \"6\"\nclick txtContainingNumberUpper\nanswer \"5\"\n",
         "Range error"},
        {"tab SSTab1 Number\nclick txtContainingNumber\nanswer \"5\"\nclick optBarPage\nclick optBarExclude\n"
         "click optPageExclude\n",
         "No use when both excluded."},
        {"tab SSTab1 Symbol\n", "No symbol was selected."},
        {"tab SSTab1 Symbol\nclick txtSymbol\nanswer \"5\"\nclick optCode9exclude\n", "No use when both excluded."},
        {"tab SSTab1 Library\n", "No library was selected."},
        {"click optBetween\nclick txtDateLo\nanswer \"03/01/1999\"\nclick txtDateHi\nanswer \"02/28/1999\"\n",
         "Upper date lower than Lower date"},
    };
    for (const Case& c : cases) {
        // A new session for each case keeps one set of criteria out of the next. After the message
        // Stop must be disabled and Find enabled, which shows that no search was left running.
        session(std::string(c.steps) + "click cmdFindNow\nexpect msgbox \"" + c.message +
                "\"\nanswer OK\nexpect cmdStop disabled\nexpect cmdFindNow enabled\nclick cmdExit\n");
    }
    // A "?" without the wildcard box asks; No ends the click, Yes searches for the text as it is.
    session(
        "tab SSTab1 Text\nclick txtContainingText\nanswer \"A?C\"\nmouseup cmdDrive(0) left\nclick cmdFindNow\n"
        "expect msgbox \"Are you sure this is not a wildcard search?\"\nanswer No\n"
        "expect cmdReport disabled\nclick cmdFindNow\nanswer Yes\n"
        "expect txtProgress text \"Analysis complete. 0 Score files matching criterium. Finale: 0, Unmatch: 0\"\n"
        "click cmdExit\n");
    // An empty Named field: the stamp, and nothing else.
    session("click txtName\nanswer \" \"\nexpect msgbox \"Missing input\"\nanswer OK\nclick cmdExit\n");
}

TEST_F(KivFind, TheAllTabListsFilesWithoutOpeningThem) {
    runner.folder().write("MUS/A.MUS", "no music");
    runner.folder().write("MUS/B.PAG", "no music");
    pickerAnswers({"* KIV folder selection.", "C:\\MUS"});
    // Without validation both files are listed although neither holds music, and the list of
    // counts is hidden. With validation the same two files end up under Unmatch.
    session(
        "click cmdBrowseDir\nuncheck chkAllValidate\nclick cmdFindNow\n"
        "expect txtProgress text \"Files listed: 2\"\n"
        "expect List1 items \"A.MUS         \" \"B.PAG         \"\n"
        "expect List6 hidden\n"
        "check chkAllValidate\nclick cmdFindNow\n"
        "expect txtProgress text \"Analysis complete. 0 Score files matching criterium. Finale: 0, Unmatch: 2\"\n"
        "click cmdExit\n");
}

}  // namespace
}  // namespace kiv
