// The lyrics extractor KIVXLYR.EXE driven through its panel on a real SCORE
// file, with the recorder standing in for Notepad: Analyze writes and shows the
// analysis report, Run the lyrics report, Return writes the profile.
#include "tests/testkit/fixtures.h"
#include "tests/testkit/recorder.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace kiv {
namespace {
namespace fs = std::filesystem;

// The profile KIVXLYR.PRO is not created here, so the first session of a test starts from the
// project's values and a run count of 0.
class KivXlyr : public ::testing::Test {
protected:
    // Fixes the date and time that both the report and the profile carry in their first line;
    // without it the expected texts would change with each run.
    KivXlyr() { ::setenv("KIV_CLOCK", "2026-12-21 10:00:00", 1); }
    ~KivXlyr() override { ::unsetenv("KIV_CLOCK"); }
    void SetUp() override {
        runner.folder().write("KIV/KIVCNTRL.INI", "[UserSettings]\r\nlibPath=C:\\LIB\r\n");
        // LyricsFont and LyricsSize return in the report as the font filter _01 and the size
        // filter 2.36, and the font also appears on the panel.
        runner.folder().write("KIV/KIVPROJ.PRO",
                              "* project\r\nMusDirectory=C:\\MUS\r\nPreferedSuffix=MUS\r\n"
                              "FontPreference=psc\r\nLyricsFont=_01\r\nLyricsSize=2.36\r\n");
        runner.folder().write("MUS/CHOR005.MUS", testkit::musicFixture("chor005"));
        runner.folder().write("KIV/NAMES.KIV", "C:\\MUS\\CHOR005.MUS 1\r\n");
        runner.install(testkit::Recorder::executable(), "NOTEPAD.EXE");
        // Each start of Notepad adds its command text as a line to SHOWN.TXT, so the file lists
        // the reports shown, in order.
        recorder.effect("NOTEPAD.EXE", "append|C:\\KIV\\SHOWN.TXT|%COMMAND%");
    }
    testkit::SessionRunner runner;
    testkit::Recorder recorder{runner.folder()};
};

// Run is disabled until Analyze has finished and again after it has been used, so the two reports
// come in a fixed order.
TEST_F(KivXlyr, AnalyzeThenRunWritesBothReportsAndTheProfile) {
    auto r = runner.run("KIVXLYR.EXE", "",
                        "start KIVXLYR.EXE\n"
                        "expect txtCurrentFile text C:\\MUS\\CHOR005.MUS\n"
                        "expect cmdViewNames tooltip \"One Score file selected: C:\\MUS\\CHOR005.MUS \"\n"
                        "expect cmdRun disabled\n"
                        "expect txtLyricsFont text _01\n"
                        "click cmdAnalyze\n"
                        "expect cmdRun enabled\n"
                        "click cmdRun\n"
                        "expect cmdRun disabled\n"
                        "click cmdReturn\n"
                        "end KIVXLYR.EXE\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
    // Both reports use the same file name, so the second replaces the first. What is read below is
    // therefore the lyrics report of Run, and only these two lines show that the analysis was
    // displayed as well.
    EXPECT_EQ(runner.folder().read("KIV/SHOWN.TXT"), "C:\\KIV\\$IVXLYR.TXT\r\nC:\\KIV\\$IVXLYR.TXT\r\n");
    std::string report = runner.folder().read("KIV/$IVXLYR.TXT");
    EXPECT_TRUE(report.starts_with("KivXlyr v")) << report;
    // The fragments leave out the program's version. The counts fit the single input: one file,
    // four systems and one lyric line, found on staff 8 of system 1.
    for (const char* line : {" - Lyrics extraction - 12-21-2026 - 10:00:00\r\n \r\n"
                             "File prefix. . . . . . . . . . . . C:\\MUS\\\r\n"
                             "Refrain filter . . . . . . . . . . ALL\r\n"
                             "Sort order . . . . . . . . . . . . System\r\n"
                             "Font size filter . . . . . . . . . 2.36\r\n"
                             "Font filter. . . . . . . . . . . . _01  \r\n \r\n"
                             "File        Staff  System Refrain  Lyrics\r\n"
                             "------------  --     --     --     ------ \r\n \r\n",
                             "CHOR005.MUS    8      1      1     5 \r\n \r\nNumber of systems inspected  . . . 4\r\n",
                             "Number of files inspected  . . . . 1\r\nNumber of lyric lines generated  . 1\r\n"})
        EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
    std::string profile = runner.folder().read("KIV/KIVXLYR.PRO");
    // The version is checked only up to its "v", so a new release does not break the test.
    EXPECT_TRUE(profile.starts_with("* KivXlyr user profile - 12-21-2026 - 10:00:00\r\nVersion=v")) << profile;
    EXPECT_NE(profile.find("TimesExecuted=0\r\n"), std::string::npos) << profile;
    EXPECT_NE(profile.find("IncludeRefrains=ALL\r\n* ---"), std::string::npos) << profile;
}

// "1;2" is refused because refrains are separated by commas, and ALL takes its place. For " 1,
// 3,12 " the outer blanks are removed and the inner one is kept. Cancelling the syllable dialog
// leaves 0, which the profile then stores. Leaving through the menu writes the profile just as
// Return does.
TEST_F(KivXlyr, TheDialogsTakeOnlyWhatTheyAcceptAndTheProfileKeepsIt) {
    auto r = runner.run("KIVXLYR.EXE", "",
                        "click txtIncludeRefrains\n"
                        "expect inputbox \"Enter ALL or refrain numbers separated by comma\"\n"
                        "answer \"1;2\"\n"
                        "expect msgbox \"Invalid input in: 1;2<CR><LF>Assumed ALL.\"\n"
                        "answer OK\n"
                        "expect txtIncludeRefrains text ALL\n"
                        "click txtIncludeRefrains\n"
                        "answer \" 1, 3,12 \"\n"
                        "expect txtIncludeRefrains text \"1, 3,12\"\n"
                        "click txtMaxSyllable\n"
                        "answer \"1x\"\n"
                        "expect msgbox \"Only digits are allowed. Assumed 20\"\n"
                        "answer OK\n"
                        "click txtMaxSyllable\n"
                        "answer Cancel\n"
                        "expect txtMaxSyllable text 0\n"
                        "click optSortByRefrain\n"
                        "expect chkCommentReport disabled\n"
                        "menu mnuExit\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
    std::string profile = runner.folder().read("KIV/KIVXLYR.PRO");
    for (const char* line :
         {"maxSyllable=0\r\n", "SortBySystem=False\r\nSortByRefrain=True\r\n", "IncludeRefrains=1, 3,12\r\n"})
        EXPECT_NE(profile.find(line), std::string::npos) << line << profile;
    // The next start reads the profile back and counts the run.
    r = runner.run("KIVXLYR.EXE", "",
                   "expect optSortByRefrain checked\nexpect chkCommentReport disabled\n"
                   "click cmdReturn\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
    // The first session stored 0 and this one adds 1, so the count is raised when an existing
    // profile is read.
    EXPECT_NE(runner.folder().read("KIV/KIVXLYR.PRO").find("TimesExecuted=1\r\n"), std::string::npos);
}

TEST_F(KivXlyr, FmtFontsAreRefusedAtTheStart) {
    // Replaces the project file from SetUp(), so FMT takes the place of the psc font preference
    // with which the other tests run.
    runner.folder().write("KIV/KIVPROJ.PRO", "* project\r\nFontPreference=FMT\r\n");
    auto r = runner.run("KIVXLYR.EXE", "",
                        "expect msgbox \"This version of KIVXLYR is not yet capable to work with .FMT files.\"\n"
                        "answer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // The refusal ends the program before it reaches the point where a profile is written.
    EXPECT_FALSE(runner.folder().exists("KIV/KIVXLYR.PRO"));
}

}  // namespace
}  // namespace kiv
