// The font tool KIVEPSFX.EXE on SCORE's real EPS files, with the recorder
// standing in for the selector, Notepad and KivEps02.
#include "common/caller_tokens.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/recorder.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

// The command line that lets the program start; with an empty one it refuses, as the last test
// shows.
const std::string kToken(tokens::kEpsToolCaller);

using testkit::fontMetricFile;

// Supplies two font metric files, two EPS files and a selection naming both. The program hands its
// summary to Notepad, whose place the recorder takes, and the tests read the text from the copy
// the recorder makes. Since the conversion works on the selected files themselves, the tests
// compare those with the fixtures or look for the changed lines.
class KivEpsFx : public ::testing::Test {
protected:
    void SetUp() override {
        runner.folder().write("KIV/KIVCNTRL.INI", "NotepadPath=NOTEPAD.EXE\r\nlibPath=C:\\SCORE\\LIB\r\n");
        runner.folder().write("KIV/KIVPROJ.PRO", "* options\r\nMusDirectory=C:\\EPS\r\nFontPreference=PSC\r\n");
        // The number in the metric file's name comes back in the font list: FM00 is shown as "00
        // Times-Roman" and FM03 below as "03  Helvetica".
        runner.folder().write("SCORE/LIB/FM00.PSC", fontMetricFile("Times-Roman"));
        runner.folder().write("SCORE/LIB/FM03.PSC", fontMetricFile("Helvetica"));
        runner.folder().write("EPS/CHOR005.EPS", testkit::scoreFixture("chor005.eps"));
        runner.folder().write("EPS/CHOPIN.EPS", testkit::scoreFixture("chopin2801.eps"));
        runner.folder().write("KIV/NAMESEPS.KIV", "C:\\EPS\\CHOR005.EPS 1\r\nC:\\EPS\\CHOPIN.EPS 1\r\n");
        recorder.install("NOTEPAD.EXE");
        // Copies the summary at the moment Notepad is started, so the tests see what the user
        // would have been shown, whatever becomes of the .sum file later.
        recorder.effect("NOTEPAD.EXE", "copy|C:\\KIV\\KivEpsFx.sum|C:\\KIV\\SHOWN.TXT");
    }
    std::string file(const std::string& relative) { return runner.folder().read(relative); }
    testkit::SessionRunner runner;
    testkit::Recorder recorder{runner.folder()};
};

// Needs no choice of fonts: Analyze reports on both files of the selection, in the order of the
// names file.
TEST_F(KivEpsFx, AnalyzeCrossReferencesFilesAndFonts) {
    auto r = runner.run("KIVEPSFX.EXE", kToken,
                        "expect SSTab1 tab 0\n"
                        "expect fraCurrentFile tooltip \"Double-Click this area to see first EPS file CHOR005.EPS\"\n"
                        "tab SSTab1 1\n"
                        "click cmdAnalyze\n"
                        "click cmdReturn\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
    std::string shown = file("KIV/SHOWN.TXT");
    EXPECT_TRUE(shown.starts_with("KivEpsFx - EPS analysis - v")) << shown;
    // Checked piece by piece, so a failure names the part that was not found and the version in
    // the heading can change freely.
    for (const char* part :
         {"Cross reference - files per font\r\n--------------------------------\r\n", "   CHOR005    CHOPIN\r\n",
          "Character usage per font\r\n", "     Times-Roman\r\n     ===========\r\n",
          "Number of files processed . . . . . . . 2 \r\n"})
        EXPECT_TRUE(testkit::holds(shown, part)) << part << "\n" << shown;
    EXPECT_TRUE(file("EPS/CHOPIN.EPS") == testkit::scoreFixture("chopin2801.eps")) << "Analyze changes no file";
}

// One run over two files that end differently: in BRAHMS the font is replaced and the file marked,
// while in CHOPIN a re-encoding line has to stay where it is. The first cmdRun shows that both
// fonts must be chosen beforehand.
TEST_F(KivEpsFx, RunReplacesTheChosenFontAndMarksTheFile) {
    runner.folder().write("EPS/BRAHMS.EPS", testkit::scoreFixture("brahms-op76n7-p1.eps"));
    runner.folder().write("KIV/NAMESEPS.KIV", "C:\\EPS\\BRAHMS.EPS 1\r\nC:\\EPS\\CHOPIN.EPS 1\r\n");
    auto r = runner.run("KIVEPSFX.EXE", kToken,
                        "click cmdRun\n"
                        "expect msgbox \"Select the font to change and the font to change it to on the tab "
                        "'Font change'.\"\n"
                        "answer OK\n"
                        "tab SSTab1 1\n"
                        "click txtFontFrom\n"
                        "expect lstFontNames visible\n"
                        "select lstFontNames \"00  Times-Roman\"\n"
                        "expect txtFontFrom text Times-Roman\n"
                        "click txtFontTo\n"
                        "select lstFontNames \"03  Helvetica\"\n"
                        "expect fraOptions visible\n"
                        "click Command1\n"
                        "click Command2\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
    std::string shown = file("KIV/SHOWN.TXT");
    // The count of 4 given here has to agree with the "4 times" in the file's own trailer line,
    // checked below.
    EXPECT_TRUE(testkit::holds(shown,
                               "Conversion of file. . . . . . . . . . . C:\\EPS\\BRAHMS.EPS\r\n"
                               "Number of font changes. . . . . . . . . 4 \r\n"))
        << shown;
    std::string brahms = file("EPS/BRAHMS.EPS");
    // Looks for the old font as the file spells it when selecting it, padded with blanks. The name
    // itself may still occur, as it does in the trailer note.
    EXPECT_FALSE(testkit::holds(brahms, "/Times-Roman                  f ["))
        << "every selection of the font is replaced";
    EXPECT_TRUE(testkit::holds(brahms, "/Helvetica f [ 682.726 0 0 682.726 0 0] mkf sf\r\n"));
    EXPECT_TRUE(testkit::holds(brahms, "\r\n%%Postprocessed by KivEpsFx on "));
    EXPECT_TRUE(
        testkit::holds(brahms, "%%Trailer - Note that KivEpsFx modified font Times-Roman to Helvetica 4 times."));
    // Its re-encoding line would run before "acc" and "ReE" are defined in front of "g SCORE": it stays, and
    // the new font is re-encoded after it.
    EXPECT_TRUE(testkit::holds(shown,
                               "Conversion of file. . . . . . . . . . . C:\\EPS\\CHOPIN.EPS\r\n"
                               "FONTINIT code left in place, the font re-encoding uses \"acc\" and \"ReE\", which are "
                               "not defined before the line \"g SCORE\": C:\\EPS\\CHOPIN.EPS\r\n"))
        << shown;
    std::string chopin = file("EPS/CHOPIN.EPS");
    // Found as one run of text, so the order is checked too: the old re-encoding line, directly
    // after it the one for Helvetica, and then the first use of Helvetica.
    EXPECT_TRUE(testkit::holds(chopin,
                               "% this must be here to end the file\r\n"
                               "/Times-Roman                  /Times-Roman                  acc ReE\r\n"
                               "/Helvetica /Helvetica acc ReE\r\n"
                               "/Helvetica f ["))
        << "the re-encoding where it was, the new font's after it";
}

// A 2 GB file of the selection (a disk image under an EPS name) is told by its start, and never read whole.
TEST_F(KivEpsFx, AHugeFileIsToldByItsStart) {
    testkit::writeHugePage(runner.folder().driveC() / "EPS" / "HUGE.EPS");
    runner.folder().write("KIV/NAMESEPS.KIV", "C:\\EPS\\HUGE.EPS 1\r\n");
    // Both ways into the file are tried, the analysis and the font change, since each has to stop
    // at the first characters.
    for (const char* action : {"tab SSTab1 1\nclick cmdAnalyze\n",
                               "tab SSTab1 1\nclick txtFontFrom\nselect lstFontNames \"00  Times-Roman\"\n"
                               "click txtFontTo\nselect lstFontNames \"03  Helvetica\"\nclick Command1\n"}) {
        auto r = runner.run("KIVEPSFX.EXE", kToken,
                            std::string(action) +
                                "expect msgbox \"Input file does not appear to be an EPS file created by Score.<CR><LF>"
                                "First four characters need to be '%!PS'\"\nanswer OK\n");
        EXPECT_TRUE(r.passed()) << r.transcript;
        // 256 * 1024 KB is 256 MB, an eighth of the file's 2 GB, so a program that loaded the
        // whole file would fail here.
        EXPECT_LT(r.peakMemoryKb, 256 * 1024);
        EXPECT_EQ(std::filesystem::file_size(runner.folder().driveC() / "EPS" / "HUGE.EPS"), testkit::kHugePageBytes);
    }
}

// The installed fonts come from the platform settings, and optFontWindows switches the second list
// to them. The blanks in "Times New Roman" would split the name in PostScript, where a blank ends
// a name. The font can be selected, and the refusal comes at Command1, before any file is changed.
TEST_F(KivEpsFx, AWindowsFontWithBlanksIsRefused) {
    runner.setPlatformSettings("[Fonts]\nInstalled=Arial;Times New Roman\n");
    auto r = runner.run("KIVEPSFX.EXE", kToken,
                        "tab SSTab1 1\n"
                        "click txtFontFrom\nselect lstFontNames \"00  Times-Roman\"\n"
                        "click optFontWindows\n"
                        "click txtFontTo\nselect lstFontNames \"Times New Roman\"\n"
                        "answer OK\n"
                        "click Command1\n"
                        "expect msgbox \"The font name 'Times New Roman' cannot be written into an EPS file: a "
                        "PostScript name has no blanks and none of the characters ( ) < > [ ] { } / %.\"\n"
                        "answer OK\n"
                        "click cmdReturn\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
    EXPECT_TRUE(file("EPS/CHOPIN.EPS") == testkit::scoreFixture("chopin2801.eps"));
}

// Runs the program twice: first with KIVEPS02.EXE removed, where the message gives the full path
// it looked for, then with the recorder under that name. In both runs the program goes on and is
// left with cmdReturn.
TEST_F(KivEpsFx, HandsTheSelectionToKivEps02) {
    runner.remove("KIVEPS02.EXE");
    auto r = runner.run("KIVEPSFX.EXE", kToken,
                        "tab SSTab1 2\n"
                        "click Command3\n"
                        "expect msgbox \"Installation error. File not found:<CR><LF>C:\\KIV\\KIVEPS02.EXE\"\n"
                        "answer OK\n"
                        "click cmdReturn\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
    recorder.install("KIVEPS02.EXE");
    r = runner.run("KIVEPSFX.EXE", kToken, "tab SSTab1 2\nclick Command3\nexpect frmKivEpsFx shown\nclick cmdReturn\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
    // Asserted, not just expected, because the next line reads element 0 and must not be reached
    // with an empty list.
    ASSERT_EQ(recorder.runs().size(), 1u);
    EXPECT_EQ(recorder.runs()[0].commandText, "");
}

// Two separate conditions: the first run has the project file in order but no token, the second
// has the token but a project file asking for FMT metrics. Changing one thing at a time ties each
// message to its cause.
TEST_F(KivEpsFx, RefusesToStartWithoutTheSwitchboardOrPscMetrics) {
    auto r = runner.run("KIVEPSFX.EXE", "", "expect msgbox \"KivEpsFx cannot be run by itself.<CR><LF>\"\nanswer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    runner.folder().write("KIV/KIVPROJ.PRO", "FontPreference=FMT\r\n");
    r = runner.run("KIVEPSFX.EXE", kToken,
                   "expect msgbox \"This version of KIVEPSFX is not yet capable to work with .FMT files. Use .PSC "
                   "files (set this as a project option)\"\nanswer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
}

}  // namespace
}  // namespace kiv
