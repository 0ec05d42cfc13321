// The switchboard KIV.EXE at work: a session presses buttons of every tab and
// the menus, and the programs start with their command texts while the panel
// is hidden, the recorder standing in for them.
#include "common/program_version.h"
#include "platform/profile.h"
#include "tests/testkit/dist_version.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/recorder.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace kiv {
namespace {

namespace fs = std::filesystem;

using testkit::crlf;

// Runs KIV.EXE through scripts of clicks and expectations, then checks what it showed, started and
// wrote. SetUp writes the settings files and puts the recorder in place of the programs behind the
// buttons. A test then adds, replaces or removes files, makes one run and reads the transcript,
// the recorded starts and the files left behind. Both the runner and the recorder work on the one
// program folder, so changes to it have to come before the run.
class LauncherSession : public ::testing::Test {
protected:
    // The fixed time lets a test compare a written time stamp to the second. It is set in the
    // constructor, ahead of SetUp and any program start, and the 1 replaces a value already in the
    // environment.
    LauncherSession() { ::setenv("KIV_CLOCK", "2026-12-21 10:00:00", 1); }
    // Runs even when an ASSERT has ended the test early, so the fixed time does not reach later
    // tests in this process. A value set before the fixture is not restored.
    ~LauncherSession() override { ::unsetenv("KIV_CLOCK"); }

    void SetUp() override {
        // STUDIO is also the computer named in LastExecuted below, so the settings tell of an
        // earlier run on this same machine.
        runner.setPlatformSettings("[System]\nComputerName=STUDIO\n");
        // The support programs the start-up needs, and the programs the buttons start.
        for (const char* p :
             {"KIVMONIT.EXE", "KIVNAMES.EXE", "KIVSCORE.EXE", "KIVSKORE.EXE", "KIVOLE.EXE", "KIVAD.EXE", "KIVPROOF.EXE",
              "KIVFIND.EXE", "KIVTPOSE.EXE", "KIVLJ.EXE", "KIVSYSTEM.EXE", "KIVVERSION.EXE"}) {
            // The name is cleared first so that the recorder, and not a program already in the
            // folder, answers to it. KIV.EXE is not in the list because it is the program under
            // test.
            runner.remove(p);
            recorder.install(p);
        }
        // Effects apply in the order given. The write replaces the file and the two appends add to
        // it, so every probe leaves the same three lines; with the write last, the two values
        // would be lost.
        recorder.effect("KIVMONIT.EXE", "write|%FOLDER%\\KivMonit.TXT|* KIVMONIT answer");
        recorder.effect("KIVMONIT.EXE", "append|%FOLDER%\\KivMonit.TXT|numberOfMonitors=1");
        recorder.effect("KIVMONIT.EXE", "append|%FOLDER%\\KivMonit.TXT|currentMonitorRight=1920");
        // KivAd records the panel position it found.
        recorder.effect("KIVAD.EXE", "copy|C:\\WINDOWS\\WIN.INI|C:\\KIV\\DURING.INI");
        // The KivAd button is enabled only with KIVAD5.EXE present, and a one-letter file is
        // enough for that.
        for (const char* f : {"KIVCNTRL.HLP", "KIVAD5.EXE"}) folder().write(std::string("KIV/") + f, "x");
        // The version text is taken from the built KIV.EXE, so it keeps matching when the version
        // changes. [UserSettings] has to stay the last section, since the EPS test appends keys to
        // the end of this text.
        folder().write("KIV/KIVCNTRL.INI", crlf({"[KivVariables]", "FirstExecuted=12-20-2026,09:00:00",
                                                 "LastExecuted=12-20-2026,09:00:00,STUDIO,XP,32", "TimesExecuted=1",
                                                 "LastVersionExecuted=" + testkit::distVersionText("KIV.EXE"),
                                                 "[UserSettings]", "MaxLogRecords=1000", "NotepadPath=notepad.exe",
                                                 "WordpadPath=wordpad.exe", "BypassLibTest1=True"}));
        folder().write("KIV/KIVPROJ.PRO", crlf({"* options", "MusDirectory=C:\\KIV", "PanelPreference=0"}));
        // TOP=1200 is the value the first test looks for in DURING.INI, the copy of this file made
        // while KIVAD.EXE runs.
        folder().write("WINDOWS/WIN.INI", crlf({"[KIV]", "TOP=1200", "LEFT=3360"}));
    }

    testkit::ProgramFolder& folder() { return runner.folder(); }
    // A plain substring search over the whole transcript. A part that holds a line break therefore
    // also checks that two lines follow each other directly.
    bool has(const testkit::SessionResult& r, const std::string& part) const {
        return r.transcript.find(part) != std::string::npos;
    }
    // The runs of the programs the buttons started (the monitor probe aside).
    std::vector<testkit::RecordedRun> started() const {
        std::vector<testkit::RecordedRun> out;
        // The order of the runs is kept, so comparing with an expected list also checks the order
        // of the starts.
        for (auto& run : recorder.runs())
            if (run.program != "KIVMONIT.EXE") out.push_back(run);
        return out;
    }

    // Must stay ahead of recorder: members are built in declaration order, and recorder is built
    // from this runner's folder.
    testkit::SessionRunner runner;
    testkit::Recorder recorder{runner.folder()};
};

// One session walks tabs 0 to 3 and three menu items. The edit and about panels only take turns
// with frmLogo, so they add nothing to the eight expected starts.
TEST_F(LauncherSession, ButtonsOfEveryTabAndTheMenusStartTheirPrograms) {
    auto r = runner.run("KIV.EXE", "",
                        "start KIV.EXE\n"
                        "expect tabLogo tab 0\n"
                        "click cmdKivAd\n"
                        "tab tabLogo 1\n"
                        "click cmdKivProof\n"
                        "click cmdFind\n"
                        "click cmdKivSystem\n"
                        "click cmdEdit\n"
                        "expect frmEdit shown\n"
                        "expect frmLogo hidden\n"
                        "expect tabEdit tab 6\n"
                        "click cmdEditReturn\n"
                        "expect frmLogo shown\n"
                        "tab tabLogo 2\n"
                        "click cmdTpose\n"
                        "tab tabLogo 3\n"
                        "click cmdKivLJ\n"
                        "menu mnuScore\n"
                        "menu mnuVersion\n"
                        "menu mnuAbout\n"
                        "expect frmLogo hidden\n"
                        "click frmAbout.cmdOK\n"
                        "expect frmLogo shown\n"
                        "click cmdExit\n"
                        "end KIV.EXE\n");
    // Stops here when the script failed, since the checks below would only repeat that failure in
    // less clear words.
    ASSERT_TRUE(r.passed()) << r.transcript;
    // Each entry is program, folder and command text. The text is compared as received, so the
    // blank before CALLER counts, and "" stands for a start without any text. KIVSKORE.EXE is the
    // one started by mnuScore.
    std::vector<testkit::RecordedRun> expected{
        {"KIVAD.EXE", "C:\\KIV", ""},    {"KIVPROOF.EXE", "C:\\KIV", " CALLER=KIVTOOLS"},
        {"KIVFIND.EXE", "C:\\KIV", ""},  {"KIVSYSTEM.EXE", "C:\\KIV", " CALLER=KIVSYSTEMFORMAT,FUNCTION=MAIN"},
        {"KIVTPOSE.EXE", "C:\\KIV", ""}, {"KIVLJ.EXE", "C:\\KIV", ""},
        {"KIVSKORE.EXE", "C:\\KIV", ""}, {"KIVVERSION.EXE", "C:\\KIV", ""},
    };
    EXPECT_EQ(started(), expected);
    // The panel is hidden while each program runs and shown again afterwards.
    std::string caption = "\"KIV Switchboard - " + testkit::distVersionText("KIV.EXE") + "\"";
    // Six of the eight programs are looked at here; the hiding and showing around KIVSYSTEM.EXE
    // and KIVSKORE.EXE is not checked.
    for (const char* p : {"KIVAD.EXE", "KIVPROOF.EXE", "KIVFIND.EXE", "KIVTPOSE.EXE", "KIVLJ.EXE", "KIVVERSION.EXE"}) {
        // The hide line must stand directly before the run line. The searched text ends at the
        // program name, so the command text plays no part.
        EXPECT_TRUE(has(r, "hide frmLogo " + caption + "\nrun " + std::string(p))) << p << "\n" << r.transcript;
        // The panel must come back directly after the program's end, and only an end with status 0
        // matches.
        EXPECT_TRUE(has(r, "done " + std::string(p) + " status 0\nshow frmLogo " + caption)) << p;
    }
    // KivAd saves the position before it runs; the Exit button records the end.
    EXPECT_EQ(platform::getProfileString("KIV", "TOP", "", "C:\\KIV\\DURING.INI"), "1200");
    // The fixed clock 2026-12-21 10:00:00 comes out month first, after OFF. A missing key gives
    // the empty default and fails the comparison.
    EXPECT_EQ(platform::getProfileString("KIV", "StartTime", ""), "OFF 12-21-2026 10:00:00");
}

TEST_F(LauncherSession, ADisabledButtonCannotBePressed) {
    // SetUp has already written this file, so it is taken away before the run. KIVAD.EXE stays,
    // which leaves the missing KIVAD5.EXE as the one reason for the disabled button.
    fs::remove(folder().programFolder() / "KIVAD5.EXE");
    auto r = runner.run("KIV.EXE", "", "expect cmdKivAd disabled\nexpect cmdKivProof enabled\nclick cmdExit\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
    // The monitor probe may still have run; started() leaves it out.
    EXPECT_TRUE(started().empty());
}

TEST_F(LauncherSession, TheProjectOptionsButtonShowsTheOptionsPanelUntilItsReturn) {
    auto r = runner.run("KIV.EXE", "",
                        "click cmdProjectOptions\n"
                        "expect frmGlobalOptions shown\n"
                        "expect frmLogo hidden\n"
                        "click cmdGlobalOptionsReturn\n"
                        "expect frmLogo shown\n"
                        "click cmdExit\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
}

// The fixture's settings name no ACCS folder, so the message comes first and has to be answered
// before frmAccs shows.
TEST_F(LauncherSession, TheAccsButtonShowsItsFrontEnd) {
    auto r = runner.run("KIV.EXE", "",
                        "tab tabLogo 3\n"
                        "click cmdAccs\n"
                        "expect msgbox \"The folder of the ACCS package is not yet known to KIV.\"\n"
                        "answer OK\n"
                        "expect frmAccs shown\n"
                        "click cmdAccsReturn\n"
                        "expect frmLogo shown\n"
                        "click cmdExit\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
}

TEST_F(LauncherSession, TheFileMaintenancePanelsOpenFromTheLauncher) {
    recorder.install("NOTEPAD.EXE");
    // %COMMAND% becomes the command text without its leading blanks, here the path of the report.
    // The copy keeps the report as it stood when the viewer was opened.
    recorder.effect("NOTEPAD.EXE", "copy|%COMMAND%|C:\\KIV\\SEEN.TXT");
    folder().write("MUS/CHOR005.MUS", testkit::scoreFixture("chor005.mus"));
    // The script chooses no files; the panels get CHOR005.MUS from this list.
    folder().write("KIV/NAMES.KIV", crlf({"C:\\MUS\\CHOR005.MUS 1"}));
    // Replaces the whole file from SetUp, so PanelPreference is not set in this test.
    folder().write("KIV/KIVPROJ.PRO",
                   crlf({"* options", "MusDirectory=C:\\KIV", "StaffRange=32", "PageNumberLength=2"}));
    auto r = runner.run("KIV.EXE", "",
                        "tab tabLogo 1\n"
                        "click cmdValid\n"
                        "expect frmValid shown\n"
                        "expect frmLogo hidden\n"
                        "click cmdValidateRun\n"
                        "click cmdValidateReturn\n"
                        "expect frmLogo shown\n"
                        "click cmdPmx\n"
                        "expect frmPmx shown\n"
                        "click cmdPmxRun\n"
                        "click cmdPmxReturn\n"
                        "click cmdResiz\n"
                        "expect frmResiz shown\n"
                        "expect tabResiz tab 6\n"
                        "click cmdResizReturn\n"
                        "expect frmLogo shown\n"
                        "click cmdRenum\n"
                        "expect frmRenum shown\n"
                        "click cmdRenumReturn\n"
                        "expect frmLogo shown\n"
                        "click cmdExit\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
    // The validation report: chor005 read whole, its 451 items counted.
    std::string seen = folder().read("KIV/SEEN.TXT");
    EXPECT_NE(seen.find("451   C:\\MUS\\CHOR005.MUS 4009999 "), std::string::npos) << seen;
    // With a single file listed, the total equals that file's own count of 451.
    EXPECT_NE(seen.find("451  , 1 file(s)"), std::string::npos) << seen;
    // The result lies beside the music file, under the same name with the extension PMX.
    EXPECT_TRUE(folder().exists("MUS/CHOR005.PMX"));
}

TEST_F(LauncherSession, TheDeveloperButtonsRunTheDeveloperTools) {
    // SetUp does not write these two files; with them in place the session expects fraDeveloper to
    // be visible.
    for (const char* f : {"KIVXREF5.ASM", "KIVEPS5.EXE"}) folder().write(std::string("KIV/") + f, "x");
    folder().write("KIV/BARS.TMP",
                   "           1           1           0\r\n  1\r\nA.TMP\r\n     10\r\n      5\r\n   25\r\n");
    recorder.install("NOTEPAD.EXE");
    auto r = runner.run("KIV.EXE", "",
                        "expect fraDeveloper visible\n"
                        "expect cmdCount tooltip \"Select source files and count Lines of Code.\"\n"
                        "tab tabLogo 2\n"
                        "click cmdBars\n"
                        "click cmdCount\n"
                        "expect msgbox \"Want to add another filename?\"\nanswer No\n"
                        "expect msgbox \"Want to run the counting phase?\"\nanswer No\n"
                        "click cmdParens\n"
                        "expect msgbox \"?\"\nanswer OK\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
    // The script has no click on cmdExit: the program ends by itself once the last box is
    // answered, and this line confirms that it ended with status 0.
    EXPECT_TRUE(has(r, "end KIV.EXE status 0")) << r.transcript;
    auto runs = started();
    // Guards the two index accesses below, and shows that answering No twice led to no further
    // start.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].commandText, " C:\\KIV\\KivBARScontents.txt");
    EXPECT_EQ(runs[1].commandText, " C:\\KIV\\KIVSOURCE.TXT");
    EXPECT_TRUE(folder().exists("KIV/KivBARScontents.txt"));
}

TEST_F(LauncherSession, TheEpsToolButtonsStartTheEpsTools) {
    // These stay the real programs, because the script works inside their forms, which the
    // recorder could not show. A missing one fails the test instead of skipping it.
    for (const char* p : {"KIVSEPS4ID.EXE", "KIVCMPPS.EXE", "KIVLEDGER.EXE", "KIVEPSFX.EXE"})
        ASSERT_TRUE(fs::exists(fs::path(KIV_DIST_DIR) / p)) << p;
    for (const char* f : {"KIVXREF5.ASM", "KIVEPS5.EXE"}) folder().write(std::string("KIV/") + f, "x");
    folder().write("KIV/KIVPROJ.PRO", crlf({"* options", "MusDirectory=C:\\KIV", "FontPreference=PSC"}));
    // The new keys fall under [UserSettings] because that section ends the existing text.
    std::string ini =
        folder().read("KIV/KIVCNTRL.INI") + "Seps4idProgramPath=C:\\TOOLS\\SEPS4ID.EXE\r\nlibPath=C:\\SCORE\\LIB\r\n";
    // Goes into the folder that libPath names, with the extension matching FontPreference=PSC.
    folder().write("SCORE/LIB/FM00.PSC", testkit::fontMetricFile("Times-Roman"));
    folder().write("KIV/KIVCNTRL.INI", ini);
    // Installed at exactly the path given by Seps4idProgramPath, outside the KIV folder.
    recorder.install("C:\\TOOLS\\SEPS4ID.EXE");
    auto r = runner.run("KIV.EXE", "",
                        "tab tabLogo 1\n"
                        "click cmdKivLedger\n"
                        "expect frmLedger shown\n"
                        "click cmdReturn\n"
                        "click cmdKivEpsFx\n"
                        "expect frmKivEpsFx shown\n"
                        "click cmdReturn\n"
                        "tab tabLogo 3\n"
                        "click cmdKivSeps4id\n"
                        "expect frmKivSeps4id shown\n"
                        "expect cmdRunSeps4id disabled\n"
                        "click cmdReturn\n"
                        "click cmdCompareEPS\n"
                        "expect frmKivCmpPS shown\n"
                        "menu mnuExit\n"
                        "expect frmLogo shown\n"
                        "click cmdExit\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
    // The run line shows the text as passed, with its leading blank inside the quotes.
    EXPECT_TRUE(has(r, "run KIVSEPS4ID.EXE \" CALLER=KIVEPSTOOLS\"")) << r.transcript;
    EXPECT_TRUE(has(r, "run KIVLEDGER.EXE \" CALLER=KIVEPSTOOLS\"")) << r.transcript;
    // The tool's own end line must come directly before the switchboard's done line, both with
    // status 0.
    EXPECT_TRUE(has(r, "end KIVCMPPS.EXE status 0\ndone KIVCMPPS.EXE status 0")) << r.transcript;
}

}  // namespace
}  // namespace kiv
