// The stem-length tool KIVAD.EXE driven through its panel, with the recorder
// standing in for the selector KIVNAMES.EXE, the drop handler and Notepad.
#include "common/program_version.h"
#include "tests/testkit/adjusted_stems.h"
#include "tests/testkit/dist_version.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/recorder.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kiv {
namespace {

using testkit::musicFixture;
namespace fs = std::filesystem;

using testkit::hostBytes;

// Takes the version from the distributed program through distVersion, so the expected window title
// follows it and no version number is kept in the tests.
std::string caption() {
    auto v = testkit::distVersion("KIVAD.EXE");
    return "KivAd - " + versionText(v);
}
// The panel centred on the 1920 x 1080 screen; 200 twips taller off "XP".
std::string shown(const std::string& at = "10110,4670", int height = 6860) {
    // Positions are left,top in twips, with the screen counted as 28800 x 16200 at 15 twips a
    // pixel. Centring a panel of 8580 x 6860 gives (28800 - 8580) / 2 = 10110 and (16200 - 6860) /
    // 2 = 4670, the default place; a height of 6660 moves the top to 4770.
    return "show frmKivAd \"" + caption() + "\" at " + at + " size 8580x" + std::to_string(height);
}

// The leading blank belongs to the command text and is compared with it. MUSFOLDER is the program
// folder here because SetUp stores no InitialFolder; the start-up test stores one and expects that
// folder instead.
const char* kSelectCall =
    " STARTDIR=C:\\KIV,SUFFIX=MUS,MUSFOLDER=C:\\KIV,NAMESFILE=NAMES.KIV,DEBUG=NO,MSG=Select Score music file(s)";
// A run over several files names the first and the last of the selection, with two blanks on both
// sides of "to"; a selection of one gets a different sentence.
const char* kProcessed = "Processed 2 files from C:\\MUS\\CHOR005.MUS  to  C:\\MUS\\CHOPIN.MUS";

// The tests share one pattern: put files on the runner's drive C, tell the recorder what a started
// helper should write, run KIVAD.EXE with a script of clicks and expectations, then compare the
// transcript, the recorded helper runs and the files left behind. GoogleTest builds a new fixture
// object for each test, while several runs inside one test share the same drive and so see each
// other's files.
class KivAd : public ::testing::Test {
protected:
    void SetUp() override {
        // Start-up needs both this file and the preference file it points to; without them the
        // program ends with a critical message before the panel opens. NotepadPath is what the
        // view button starts.
        runner.folder().write(
            "KIV/KIVCNTRL.INI",
            "[UserSettings]\r\nNotepadPath=NOTEPAD.EXE\r\nPreferenceFilePath=C:\\SCORE\\PREF.SCR\r\n");
        runner.folder().write("SCORE/PREF.SCR", "preferences");
        runner.folder().write("MUS/CHOR005.MUS", musicFixture("chor005"));
        runner.folder().write("MUS/CHOPIN.MUS", musicFixture("chopin2801"));
        // With the recorder under the selector's name, a click on cmdSelect becomes a recorded
        // run, and the names file it leaves behind is whatever answers() has prepared.
        runner.install(testkit::Recorder::executable(), "KIVNAMES.EXE");
    }
    // A names file as the selector and the drop handler write it: upper-cased paths, each with " 1".
    void answers(const std::string& program, const std::vector<std::string>& paths) {
        // The first path uses "write" to start a new names file and the later ones "append" to it.
        // Two paths thus become write|C:\KIV\NAMES.KIV|C:\MUS\CHOR005.MUS 1 and then
        // append|C:\KIV\NAMES.KIV|C:\MUS\CHOPIN.MUS 1. An empty list registers no effect, so the
        // helper would leave no names file.
        std::string verb = "write";
        for (const std::string& p : paths) {
            recorder.effect(program, verb + "|C:\\KIV\\NAMES.KIV|" + p + " 1");
            verb = "append";
        }
    }
    // Must be called before the run: it prepares what the recorder does once the program starts
    // it.
    void selectorPicks(const std::vector<std::string>& paths) { answers("KIVNAMES.EXE", paths); }
    // Puts a selection in place before the program starts, so no selector is involved. The text is
    // written as given, so the caller supplies the " 1" and the line ends.
    void selected(const std::string& lines) { runner.folder().write("KIV/NAMES.KIV", lines); }
    std::string music(const std::string& name) { return runner.folder().read("MUS/" + name); }

    // Declared before the recorder because members are initialised in declaration order and the
    // recorder is built from this runner's folder.
    testkit::SessionRunner runner;
    testkit::Recorder recorder{runner.folder()};
};

TEST_F(KivAd, SelectRunAndReturn) {
    selectorPicks({"C:\\MUS\\CHOR005.MUS", "C:\\MUS\\CHOPIN.MUS"});
    // No names file exists at the start, hence the two disabled buttons. The selection enables Run
    // and fills the tooltip; during the run the listed controls are disabled, and txtFile ends on
    // the last file processed.
    auto r = runner.run("KIVAD.EXE", "",
                        "start KIVAD.EXE\n"
                        "expect cmdRun disabled\n"
                        "expect cmdView disabled\n"
                        "click cmdSelect\n"
                        "expect cmdRun enabled\n"
                        "expect cmdView tooltip \"Names file NAMES.KIV has 2 filenames, the first: "
                        "C:\\MUS\\CHOR005.MUS\"\n"
                        "click cmdRun\n" +
                            testkit::disabledDuringRun({"cmdRun", "cmdSelect", "cmdView", "cmdReturn", "mnuExit"}) +
                            "expect txtFile text C:\\MUS\\CHOPIN.MUS\n"
                            "expect ProgressBar1 value 100\n"
                            "expect msgbox \"" +
                            std::string(kProcessed) +
                            "\"\n"
                            "answer OK\n"
                            "expect cmdSelect enabled\n"
                            "click cmdReturn\n"
                            "end KIVAD.EXE\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // The whole transcript is compared, so an extra event or a changed order fails the test. The
    // panel is hidden while the selector runs and comes back at the same place afterwards; the
    // hourglass is gone before the closing message appears.
    EXPECT_EQ(r.transcript, "start KIVAD.EXE \"\" in C:\\KIV\n" + shown() +
                                "\n"
                                "> click cmdSelect\n"
                                "hide frmKivAd \"" +
                                caption() +
                                "\"\n"
                                "run KIVNAMES.EXE \"" +
                                kSelectCall +
                                "\" in C:\\KIV\n"
                                "done KIVNAMES.EXE status 0\n" +
                                shown() +
                                "\n"
                                "> click cmdRun\n"
                                "pointer hourglass\n"
                                "pointer default\n"
                                "msgbox Information OK title \"KIVAD\" \"" +
                                kProcessed +
                                "\" -> OK\n"
                                "> click cmdReturn\n"
                                "end KIVAD.EXE status 0\n");
    EXPECT_EQ(recorder.runs(), (std::vector<testkit::RecordedRun>{{"KIVNAMES.EXE", "C:\\KIV", kSelectCall}}));
    // The .KAD files hold the bytes from before the run, which makes them the backups of the music
    // files that are rewritten in place.
    EXPECT_EQ(music("CHOR005.KAD"), musicFixture("chor005"));
    EXPECT_EQ(music("CHOPIN.KAD"), musicFixture("chopin2801"));
    // adjustedStems compares two files on the drive, so the untouched fixture is stored there as
    // the reference. The same name is used again for the second piece, which is why each write
    // stands directly before its comparison.
    runner.folder().write("MUS/ORIGINAL.MUS", musicFixture("chor005"));
    EXPECT_TRUE(testkit::adjustedStems("C:\\MUS\\ORIGINAL.MUS", "C:\\MUS\\CHOR005.MUS", "chor005"));
    runner.folder().write("MUS/ORIGINAL.MUS", musicFixture("chopin2801"));
    EXPECT_TRUE(testkit::adjustedStems("C:\\MUS\\ORIGINAL.MUS", "C:\\MUS\\CHOPIN.MUS", "chopin2801"));
}

TEST_F(KivAd, ASelectionOfOneNamesItsFileAndFileExitEnds) {
    // One line in the names file changes both wordings: the tooltip says "one filename" and the
    // closing message names that file without a "from ... to".
    selected("C:\\MUS\\CHOR005.MUS 1\r\n");
    auto r = runner.run("KIVAD.EXE", "",
                        "expect cmdView tooltip \"Names file NAMES.KIV has one filename: C:\\MUS\\CHOR005.MUS\"\n"
                        "click cmdRun\n"
                        "expect msgbox \"Processed 1 file: C:\\MUS\\CHOR005.MUS\"\n"
                        "answer OK\n"
                        "menu mnuExit\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(r.lines().back(), "end KIVAD.EXE status 0");
    EXPECT_EQ(music("CHOR005.KAD"), musicFixture("chor005"));
    // Proves no more than that the music file was rewritten; whether the stems are right is
    // checked in the first test with adjustedStems.
    EXPECT_NE(music("CHOR005.MUS"), musicFixture("chor005"));
}

TEST_F(KivAd, AnEmptyOrFaultyNamesFileLeavesRunAndViewDisabled) {
    recorder.install("NOTEPAD.EXE");
    // The second text has a good first line and a second line naming a file that is not on the
    // drive. One bad entry is enough to reject the whole selection.
    for (const char* names : {"", "C:\\MUS\\CHOR005.MUS 1\r\nC:\\MUS\\NONE.MUS 1\r\n"}) {
        selected(names);
        // *names is the first character, zero for the empty text. An empty names file passes
        // silently, while the faulty one raises a message that the script must answer before it
        // can look at the buttons.
        auto r = runner.run("KIVAD.EXE", "",
                            std::string(*names ? "answer OK\n" : "") +
                                "expect cmdRun disabled\n"
                                "expect cmdView disabled\n"
                                "click cmdReturn\n");
        EXPECT_TRUE(r.passed()) << r.transcript;
        // Expected to exist when the text was empty and to be gone when it was faulty.
        EXPECT_EQ(runner.folder().exists("KIV/NAMES.KIV"), !*names) << "a faulty names file is deleted";
    }
}

TEST_F(KivAd, ViewNamesShowsTheNamesFileInTheNotepadOfTheSettings) {
    recorder.install("NOTEPAD.EXE");
    selected("C:\\MUS\\CHOR005.MUS 1\r\n");
    // Notepad leaves the names file as it was here, so the selection is still good on return and
    // Run stays enabled.
    auto r = runner.run("KIVAD.EXE", "", "click cmdView\nexpect cmdRun enabled\nclick cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(recorder.runs(), (std::vector<testkit::RecordedRun>{{"NOTEPAD.EXE", "C:\\KIV", " C:\\KIV\\NAMES.KIV"}}));
}

TEST_F(KivAd, DroppedFilesGoToTheDropHandler) {
    runner.remove("KIVOLE.EXE");  // the stand-in's turn
    // Without the handler the program reports the problem and keeps its panel open, so the script
    // still has to click Return. A selector that is not there ends the program instead.
    auto r = runner.run("KIVAD.EXE", "",
                        "drop cmdSelect C:\\MUS\\CHOR005.MUS\n"
                        "expect msgbox \"KIVOLE.EXE not (properly) installed\"\n"
                        "answer OK\n"
                        "expect cmdRun disabled\n"
                        "click cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;

    recorder.install("KIVOLE.EXE");
    answers("KIVOLE.EXE", {"C:\\MUS\\CHOR005.MUS", "C:\\MUS\\CHOPIN.MUS"});
    r = runner.run("KIVAD.EXE", "",
                   "drop cmdSelect C:\\MUS\\CHOR005.MUS C:\\MUS\\CHOPIN.MUS\n"
                   "expect cmdRun enabled\n"
                   "click cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // LIST closes with a comma after the last path as well. The first run left no record because
    // there was no handler to start, so one entry is expected for both runs.
    EXPECT_EQ(recorder.runs(), (std::vector<testkit::RecordedRun>{
                                   {"KIVOLE.EXE", "C:\\KIV",
                                    " STARTDIR=C:\\KIV,NAMESFILE=NAMES.KIV,DEBUG=NO,TYPE=MUS,LIST=C:\\MUS\\CHOR005.MUS,"
                                    "C:\\MUS\\CHOPIN.MUS,"}}));
}

TEST_F(KivAd, AMissingSelectorEndsTheProgram) {
    runner.remove("KIVNAMES.EXE");
    // The script has no closing click because the program ends by itself once the message is
    // answered, with status 1 instead of 0.
    auto r = runner.run("KIVAD.EXE", "",
                        "click cmdSelect\n"
                        "expect msgbox \"Module not installed: C:\\KIV\\KIVNAMES.EXE\"\n"
                        "answer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(r.lines().back(), "end KIVAD.EXE status 1");
}

TEST_F(KivAd, DeveloperModeWritesResultMusUntilItsLabelIsClicked) {
    // The empty file is enough to bring up developer mode: its presence counts, not its content.
    runner.folder().write("KIV/KIVXREF5.ASM", "");
    selected("C:\\MUS\\CHOR005.MUS 1\r\nC:\\MUS\\CHOPIN.MUS 1\r\n");
    // txtFile stays empty in this mode, where a normal run leaves the last file's path in it.
    auto r = runner.run("KIVAD.EXE", "",
                        "expect lblDeveloper visible\n"
                        "click cmdRun\n"
                        "expect txtFile text \"\"\n"
                        "expect msgbox \"" +
                            std::string(kProcessed) +
                            "\"\n"
                            "answer OK\n"
                            "click lblDeveloper\n"
                            "expect lblDeveloper hidden\n"
                            "click cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // The inputs keep their bytes, so no .KAD backup is made either.
    EXPECT_EQ(music("CHOR005.MUS"), musicFixture("chor005"));
    EXPECT_EQ(music("CHOPIN.MUS"), musicFixture("chopin2801"));
    EXPECT_FALSE(runner.folder().exists("MUS/CHOR005.KAD"));
    runner.folder().write("MUS/ORIGINAL.MUS", musicFixture("chopin2801"));
    // RESULT.MUS is reused for each file of the selection: after CHOR005 and CHOPIN it holds the
    // stems of CHOPIN, so that fixture is the reference.
    EXPECT_TRUE(testkit::adjustedStems("C:\\MUS\\ORIGINAL.MUS", "C:\\KIV\\RESULT.MUS", "chopin2801"))
        << "the last file's result";

    // The names file and KIVXREF5.ASM are still on the drive, so this run starts in developer mode
    // again. Clicking the label before Run switches to normal output, and the backup appears; it
    // equals the fixture because the first run left the music file untouched.
    r = runner.run("KIVAD.EXE", "",
                   "click lblDeveloper\n"
                   "click cmdRun\n"
                   "answer OK\n"
                   "click cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(music("CHOR005.KAD"), musicFixture("chor005"));
}

TEST_F(KivAd, DeveloperModeWritesNothingWhenResultMusIsAnInput) {
    runner.folder().write("KIV/KIVXREF5.ASM", "");
    runner.folder().write("KIV/RESULT.MUS", musicFixture("chor005"));
    // Both spellings lead to the same file, and the second would get past a plain comparison of
    // the two strings. The message shows the output path in its own form and the input as the
    // names file spells it.
    for (const char* spelt : {"C:\\KIV\\RESULT.MUS", "C:\\KIV\\..\\KIV\\RESULT.MUS"}) {
        SCOPED_TRACE(spelt);
        selected(std::string(spelt) + " 1\r\n");
        auto r = runner.run("KIVAD.EXE", "",
                            "click cmdRun\n"
                            "expect msgbox \"The output file C:\\KIV\\RESULT.MUS would replace its input " +
                                std::string(spelt) +
                                ".<CR><LF>Nothing was written.\"\n"
                                "answer OK\n"
                                "click cmdReturn\n");
        EXPECT_TRUE(r.passed()) << r.transcript;
        EXPECT_EQ(runner.folder().read("KIV/RESULT.MUS"), musicFixture("chor005"));
    }
}

TEST_F(KivAd, AFileThatCannotBeReadWholeIsLeftAloneAndNamed) {
    // Cutting the page at 4000 bytes leaves a file that ends too early. It comes first in the
    // selection, so the test also shows that the run goes on to the next file.
    std::string broken = musicFixture("chor005").substr(0, 4000);
    runner.folder().write("MUS/BROKEN.MUS", broken);
    selected("C:\\MUS\\BROKEN.MUS 1\r\nC:\\MUS\\CHOPIN.MUS 1\r\n");
    // Two messages follow one another: the first when the broken file is read, the second as the
    // list of files left alone.
    auto r = runner.run("KIVAD.EXE", "",
                        "check chkErase\n"
                        "click cmdRun\n"
                        "expect msgbox \"Structural error in MUS file. Try to recover with KivValid/KivRecover.\"\n"
                        "answer OK\n"
                        "expect msgbox \"This file was left as it was:\"\n"
                        "answer OK\n"
                        "click cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // The script's expect msgbox is content with a part of the text, so the full sentence with
    // path and reason is looked up in the transcript.
    EXPECT_NE(
        r.transcript.find("This file was left as it was:<CR><LF>C:\\MUS\\BROKEN.MUS (it could not be read whole)"),
        std::string::npos);
    EXPECT_EQ(music("BROKEN.MUS"), broken);
    EXPECT_FALSE(runner.folder().exists("MUS/BROKEN.KAD"));
    music::TrailerInfo trailer;
    music::ReadStatus status;
    music::ItemTable table = testkit::readAll("C:\\MUS\\CHOPIN.MUS", trailer, status);
    // Stops here if the result was not read to its end; otherwise a table without rows would let
    // the loop below pass without checking anything.
    ASSERT_EQ(status, music::ReadStatus::End);
    // chkErase was ticked for this run, so no item of the rewritten page may still carry -1 in
    // par[19].
    for (const music::Item& item : table.rows()) EXPECT_NE(item.par[19], -1) << "Par19 erased in the result";
}

TEST_F(KivAd, APageLongerThanItsWordCountIsLeftAloneAndNamed) {
    // Here the word count places the end of the page before the data stops, the reverse of a page
    // cut short. It gets a message of its own but the same treatment: the bytes stay and no backup
    // is written.
    const std::string page = testkit::endingAfterItem(musicFixture("chor005"), 40);
    runner.folder().write("MUS/EARLY.MUS", page);
    selected("C:\\MUS\\EARLY.MUS 1\r\n");
    auto r = runner.run(
        "KIVAD.EXE", "",
        "click cmdRun\n"
        "expect msgbox \"Structural error in MUS file: it goes on beyond the end its word count names. Try to "
        "recover with KivValid/KivRecover.\"\n"
        "answer OK\n"
        "expect msgbox \"C:\\MUS\\EARLY.MUS (it could not be read whole)\"\n"
        "answer OK\n"
        "click cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(music("EARLY.MUS"), page);
    EXPECT_FALSE(runner.folder().exists("MUS/EARLY.KAD"));
}

TEST_F(KivAd, StartUpReadsTheSettingsAndPlacesThePanel) {
    runner.folder().write("WINDOWS/WIN.INI", "[KIV]\r\nTOP=1000\r\nLEFT=2000\r\nOS=XP\r\nInitialFolder=C:\\MUS\r\n");
    auto r = runner.run("KIVAD.EXE", "", "click cmdSelect\nclick cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(r.lines()[1], shown("2000,1000", 6660));
    EXPECT_EQ(recorder.runs().at(0).commandText,
              " STARTDIR=C:\\KIV,SUFFIX=MUS,MUSFOLDER=C:\\MUS,NAMESFILE=NAMES.KIV,DEBUG=NO,MSG=Select Score music "
              "file(s)");
    EXPECT_EQ(runner.folder().read("WINDOWS/WIN.INI"),
              "[KIV]\r\nTOP=1000\r\nLEFT=2000\r\nOS=XP\r\nInitialFolder=C:\\MUS\r\n")
        << "read, never written";
}

// A place stored for another screen (a monitor gone, a smaller screen) still opens the panel on this one.
TEST_F(KivAd, ThePanelOpensOnTheScreenWhateverPlaceIsStored) {
    // A stored edge beyond the screen centres the panel in both directions, while a negative one
    // is raised to 0 and the other edge is kept. TOP=16500 lies past the height of 16200 and
    // LEFT=29000 past the width of 28800, so both give 10110,4770; TOP=-3000 with LEFT=2000 gives
    // 2000,0.
    struct Case {
        const char* stored;
        const char* at;
    } cases[] = {
        {"TOP=16500\r\nLEFT=2000", "10110,4770"},
        {"TOP=1000\r\nLEFT=29000", "10110,4770"},
        {"TOP=-3000\r\nLEFT=2000", "2000,0"},
        {"TOP=1000\r\nLEFT=-2000", "0,1000"},
    };
    for (const Case& c : cases) {
        runner.folder().write("WINDOWS/WIN.INI", "[KIV]\r\n" + std::string(c.stored) + "\r\nOS=XP\r\n");
        auto r = runner.run("KIVAD.EXE", "", "click cmdReturn\n");
        EXPECT_TRUE(r.passed()) << r.transcript;
        EXPECT_EQ(r.lines()[1], shown(c.at, 6660)) << c.stored;
    }
}

TEST_F(KivAd, StartUpEndsWithoutItsSettingsOrThePreferenceFile) {
    struct Case {
        std::string settings;  // empty: no KIVCNTRL.INI
        const char* message;
    } cases[] = {
        {"", "Missing critical file: C:\\KIV\\KIVCNTRL.INI"},
        {"PreferenceFilePath=C:\\SCORE\\NONE.SCR\r\n", "Path to PREF.SCR undefined"},
        {"preferencefilepath=C:\\SCORE\\PREF.SCR\r\n", "Path to PREF.SCR undefined"},
    };
    for (const Case& c : cases) {
        // Clears the settings of SetUp or of the case before. std::filesystem::remove returns
        // false without an error when there is nothing to delete, as after the first case.
        fs::remove(runner.folder().programFolder() / "KIVCNTRL.INI");
        if (!c.settings.empty()) runner.folder().write("KIV/KIVCNTRL.INI", c.settings);
        auto r = runner.run("KIVAD.EXE", "", "answer OK\n");
        EXPECT_TRUE(r.passed()) << r.transcript;
        // Three lines are the entire session: no "show" among them, so the program ends before its
        // panel appears.
        EXPECT_EQ(r.lines(), (std::vector<std::string>{
                                 "start KIVAD.EXE \"\" in C:\\KIV",
                                 "msgbox Critical OK title \"KIVAD\" \"" + std::string(c.message) + "\" -> OK",
                                 "end KIVAD.EXE status 1"}));
    }
}

}  // namespace
}  // namespace kiv
