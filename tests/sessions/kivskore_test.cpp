// The SCORE runner KIVSKORE.EXE driven through its panel, with the recorder
// standing in for the SCORE starter, the selector, PAGE, SCORLAS and Notepad.
#include "common/program_version.h"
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
namespace fs = std::filesystem;

// The version is looked up through the testkit and not written here as a literal, so the title
// expected below follows the program under test.
std::string caption() {
    auto v = testkit::distVersion("KIVSKORE.EXE");
    return "KivSkore - " + versionText(v);
}

// A test first puts the names file or the recorder's effects in place, then plays one script
// through runner.run, and last reads the files and recorded starts left behind. The testkit's
// folder stands for drive C: what is written as KIV/NAMES.KIV the program knows as
// C:\KIV\NAMES.KIV.
class KivSkore : public ::testing::Test {
protected:
    void SetUp() override {
        // The three SCORE paths must stay equal to those given to recorder.install below, or a
        // click would look for a program that is not there.
        runner.folder().write("KIV/KIVCNTRL.INI",
                              "[UserSettings]\r\nWorkDrive=C:\\\r\nScorePath=C:\\SCORE\\SCORE.EXE\r\n"
                              "PagePath=C:\\SCORE\\PAGE.EXE\r\nScorlasPath=C:\\SCORE\\SCORLAS.EXE\r\n"
                              "NotepadPath=NOTEPAD.EXE\r\n");
        // Both values come back in the selector's command text, as MUSFOLDER=C:\MUS and
        // SUFFIX=MUS, which the second test checks.
        runner.folder().write("KIV/KIVPROJ.PRO", "* project\r\nMusDirectory=C:\\MUS\r\nPreferedSuffix=MUS\r\n");
        runner.folder().write("MUS/CHOR005.MUS", testkit::musicFixture("chor005"));
        // Same bytes as CHOR005 on purpose: only the number in the name matters. 006 is the next
        // file above 005, and as there is no 007 a further step up must be refused.
        runner.folder().write("MUS/CHOR006.MUS", testkit::musicFixture("chor005"));
        // The platform code as the switchboard leaves it.
        runner.folder().write("WINDOWS/WIN.INI", "[KIV]\r\nOS=XP Microsoft Windows XP Professional\r\n");
        runner.folder().write("SCORE/DRAW.EXE", "x");
        for (const char* p : {"KIVSCORE.EXE", "KIVNAMES.EXE", "NOTEPAD.EXE"})
            runner.install(testkit::Recorder::executable(), p);
        // These are installed by full path because the settings name them so; the three above go
        // in by bare name, as NotepadPath does.
        for (const char* p : {"C:\\SCORE\\SCORE.EXE", "C:\\SCORE\\PAGE.EXE", "C:\\SCORE\\SCORLAS.EXE"})
            recorder.install(p);
    }
    // Replaces the whole names file, so call it before runner.run. The caller supplies the ' 1'
    // behind each name and the line ends.
    void selected(const std::string& lines) { runner.folder().write("KIV/NAMES.KIV", lines); }

    // Must be declared before the recorder, whose initialiser uses this folder; members are built
    // in the order of their declaration.
    testkit::SessionRunner runner;
    testkit::Recorder recorder{runner.folder()};
};

// One name in the selection enables the plus and minus buttons. The start of SCORE comes before
// the step, so it still gets CHOR005, while the names file ends with CHOR006.
TEST_F(KivSkore, OneNameOpensInScoreAndStepsToTheNextNumber) {
    selected("C:\\MUS\\CHOR005.MUS 1\r\n");
    // The order of the lines matters: the panel is checked before the first click, and the lines
    // of disabledDuringRun stand directly behind the click they belong to. The second click on
    // cmdPlus meets the top of the range and must bring the message.
    auto r = runner.run(
        "KIVSKORE.EXE", "",
        "start KIVSKORE.EXE\n"
        "expect frmSkore caption \"" +
            caption() +
            "\"\n"
            "expect frmSkore height 6660\n"
            "expect cmdMinus enabled\n"
            "expect cmdPlus enabled\n"
            "expect cmdScorePop disabled\n"
            "expect cmdScoreAfterPage disabled\n"
            "expect chkAutomaticEPS enabled\n"
            "expect cmdDraw enabled\n"
            "expect cmdScoreFilename caption \"SCORE CHOR005.MUS\"\n"
            "expect txtScorePath text C:\\MUS\\CHOR005.MUS\n"
            "expect txtScoreInitial text C:\\MUS\n"
            "expect cmdScoreView tooltip \"Names file NAMES.KIV has one filename: C:\\MUS\\CHOR005.MUS\"\n"
            "expect lstLinks listcount 5\n"
            "expect lstPrintScr items C:\\SCORE\\PRINT.SCR \"\"\n"
            "mousemove Label5\n"
            "expect lstLinks visible\n"
            "mousemove cmdScoreFilename\n"
            "expect lstFileData visible\n"
            "mousemove frmSkore\n"
            "expect lstLinks hidden\n"
            "expect lstFileData hidden\n"
            "click cmdScoreFilename\n"
            "click cmdPlus\n" +
            testkit::disabledDuringRun({"cmdPlus", "cmdMinus", "cmdScorePrint", "cmdScoreReturn", "mnuExit"}) +
            "expect cmdScoreFilename caption \"SCORE CHOR006.MUS\"\n"
            "expect cmdPlus enabled\n"
            "click cmdPlus\n"
            "expect msgbox \"No files above C:\\MUS\\CHOR006.MUS\"\n"
            "answer OK\n"
            "click cmdScoreScore\n"
            "click cmdScoreReturn\n"
            "end KIVSKORE.EXE\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // The first step up rewrote the selection from 005 to 006; the refused second step must leave
    // it at that.
    EXPECT_EQ(runner.folder().read("KIV/NAMES.KIV"), "C:\\MUS\\CHOR006.MUS 1\r\n");
    // The whole list is compared, so a start caused by cmdPlus would fail here too. The second
    // entry comes from cmdScoreScore, which passes a dot where the first has the music file.
    EXPECT_EQ(recorder.runs(), (std::vector<testkit::RecordedRun>{
                                   {"KIVSCORE.EXE", "C:\\KIV", " C:\\MUS\\CHOR005.MUS,,FORCEDOSVERSION=YES"},
                                   {"KIVSCORE.EXE", "C:\\KIV", " .,,FORCEDOSVERSION=YES"}}));
}

// selected() is not called here, so the program starts without NAMES.KIV and its file buttons must
// be disabled until the selector has run.
TEST_F(KivSkore, WithoutNamesOffXpASelectionRunsTheStartUpAgain) {
    runner.setPlatformSettings("");
    // Replaces the XP line of SetUp. The panel then differs from the first test: height 6860 and
    // not 6660, and chkAutomaticEPS disabled.
    runner.folder().write("WINDOWS/WIN.INI", "[KIV]\r\nOS=W7 Windows 7\r\n");
    // The write must come before the append: together they leave two names, and in the other order
    // the write would replace the appended one.
    recorder.effect("KIVNAMES.EXE", "write|C:\\KIV\\NAMES.KIV|C:\\MUS\\CHOR005.MUS 1");
    recorder.effect("KIVNAMES.EXE", "append|C:\\KIV\\NAMES.KIV|C:\\MUS\\CHOR006.MUS 1");
    // The 2 typed for the files per print page is back at 1 after the selection, which shows that
    // the start values were set again. With two names cmdPop is enabled and cmdMinus disabled; the
    // pop takes off CHOR005, the first.
    auto r = runner.run("KIVSKORE.EXE", "",
                        "expect frmSkore height 6860\n"
                        "expect chkAutomaticEPS disabled\n"
                        "expect cmdScoreView disabled\n"
                        "expect cmdPush disabled\n"
                        "expect cmdScorePop disabled\n"
                        "expect cmdScoreFilename disabled\n"
                        "expect cmdScoreFilename caption \"SCORE [...]\"\n"
                        "expect cmdScoreFrame1 disabled\n"
                        "click txtFilesPerPrintPage\n"
                        "expect inputbox \"Number of files per print page\"\n"
                        "answer \"2\"\n"
                        "expect txtFilesPerPrintPage text 2\n"
                        "click cmdScoreSelect\n"
                        "expect cmdScorePop enabled\n"
                        "expect cmdMinus disabled\n"
                        "expect txtFilesPerPrintPage text 1\n"
                        "expect cmdScoreView tooltip \"Names file NAMES.KIV has 2 filenames, the first: "
                        "C:\\MUS\\CHOR005.MUS\"\n"
                        "click cmdScorePop\n"
                        "expect cmdScoreFilename caption \"SCORE CHOR006.MUS\"\n"
                        "menu mnuExit\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // The two transcript lines are searched as one string, so the panel must be hidden directly
    // before the selector starts, with nothing between.
    EXPECT_NE(r.transcript.find("hide frmSkore \"" + caption() +
                                "\"\nrun KIVNAMES.EXE \" STARTDIR=C:\\KIV,"
                                "SUFFIX=MUS,MUSFOLDER=C:\\MUS,NAMESFILE=NAMES.KIV,DEBUG=NO\""),
              std::string::npos)
        << r.transcript;
    EXPECT_EQ(runner.folder().read("KIV/NAMES.KIV"), "C:\\MUS\\CHOR006.MUS 1\r\n");
}

TEST_F(KivSkore, KeyboardSimulationPrintsToEpsFilesNamedAfterTheMusicFiles) {
    selected("C:\\MUS\\CHOR005.MUS 1\r\n");
    recorder.effect("SCORLAS.EXE", "input|C:\\KIV\\ANSWERS.TXT");
    recorder.effect("SCORLAS.EXE", "write|C:\\MUS\\OUT1.EPS|eps");
    auto r = runner.run("KIVSKORE.EXE", "",
                        "check chkAutomaticEPS\n"
                        "click cmdScorePrint\n" +
                            testkit::disabledDuringRun({"cmdScorePrint", "chkAutomaticEPS", "cmdScoreReturn"}) +
                            "expect msgbox \"There are differences (1)\"\n"
                            "answer OK\n"
                            "click cmdScoreReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(runner.folder().read("MUS/CHOR005.EPS"), "eps\r\n");
    EXPECT_EQ(runner.folder().read("KIV/ANSWERS.TXT"),
              "1\r\nM\r\nR\r\nNAMES.KIV\r\n\r\n14\r\n\r\n\r\n1 .\r\nG\r\nN\r\n");
    // The answers give NAMES.KIV without a folder, so a copy of the selection is expected in the
    // folder of SCORLAS as well.
    EXPECT_EQ(runner.folder().read("SCORE/NAMES.KIV"), "C:\\MUS\\CHOR005.MUS 1\r\n");
}

}  // namespace
}  // namespace kiv
