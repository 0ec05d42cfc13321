// The library analysis KIVANLI1.EXE as the switchboard starts it: the panel,
// a library chosen for the run through the folder picker, the run that writes
// the summary and work file, Notepad and the start of the sample pages, with
// the recorder standing in for the picker, Notepad and KIVANLI2.EXE.
#include "tests/testkit/fixtures.h"
#include "tests/testkit/recorder.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

// Runs KIVANLI1.EXE on a drive with two small libraries, C:\LIB from the settings and C:\OTHER for
// the picker to choose. They hold different fonts, so the font named in the summary tells which
// library was analysed. The helpers are recorders: their runs show what the program started and in
// which order, and their effects play the user's answer.
class KivAnli1 : public ::testing::Test {
protected:
    void SetUp() override {
        // AFMfilesPath is left empty on purpose, which gives the summary its line about AFM files.
        // Of the two WinScore paths, SCORLIB gets a folder below and FONTLIB does not; the panel
        // then shows the first and leaves the second blank.
        runner.folder().write("KIV/KIVCNTRL.INI",
                              "[KivVariables]\r\nlibPath=C:\\LIB\r\nAFMfilesPath=\r\n"
                              "WinScoreScorLibPath=C:\\WS\\SCORLIB\r\nWinScoreFontLibPath=C:\\WS\\FONTLIB\r\n");
        runner.folder().write("LIB/FM01.PSC", testkit::fontMetricFile("Times-Roman"));
        runner.folder().write("OTHER/FM02.PSC", testkit::fontMetricFile("Helvetica"));
        runner.folder().write("WS/SCORLIB/wscore.dat", "");
        for (const char* p : {"NOTEPAD.EXE", "KIVANLI2.EXE", "KIVFOLDR.EXE", "KIVWINHELP.EXE"}) {
            // The name is cleared first and then given to the recorder, so none of the four
            // helpers runs as itself.
            runner.remove(p);
            recorder.install(p);
        }
    }
    // Splits the summary at CRLF and drops the line ends. The loop stops when the position reaches
    // the size, so a closing CRLF adds no empty entry and back() is the last printed line.
    std::vector<std::string> summary() {
        std::vector<std::string> lines;
        std::string text = runner.folder().read("KIV/KIVANLIB.SUM");
        for (std::size_t at = 0; at < text.size();) {
            auto end = text.find("\r\n", at);
            lines.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        return lines;
    }
    testkit::SessionRunner runner;
    testkit::Recorder recorder{runner.folder()};
};

TEST_F(KivAnli1, ChosenLibraryRunSummaryAndPhaseTwo) {
    // The picker answers through a file: a heading that starts with an asterisk, then the folder.
    // The two blanks after C:\OTHER must be gone when the path reaches Text1.
    recorder.effect("KIVFOLDR.EXE", "write|C:\\KIV\\KIVFOLDR.KIV|* KIV folder selection.");
    recorder.effect("KIVFOLDR.EXE", "append|C:\\KIV\\KIVFOLDR.KIV|C:\\OTHER  ");
    // Text1 starts disabled. Command1 unlocks it and explains so in a message, and the click on
    // Text1 is what opens the picker. After Run the program ends without a further click.
    auto r = runner.run("KIVANLI1.EXE", "",
                        "expect Text1 text C:\\LIB\n"
                        "expect txtScorLibWin text C:\\WS\\SCORLIB\\\n"
                        "expect txtFontLibWin text \"\"\n"
                        "expect Text1 disabled\n"
                        "click Command1\n"
                        "expect msgbox \"The path to the library gets a white background. \"\n"
                        "answer OK\n"
                        "click Text1\n"
                        "expect Text1 text C:\\OTHER\n"
                        "click Check1\n"
                        "click cmdRun\n"
                        "end KIVANLI1.EXE\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    auto runs = recorder.runs();
    // The order is the picker, Notepad with the summary, then KIVANLI2.EXE. An assertion, because
    // the lines below index into the list.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].commandText,
              " REMARK=Select a folder which has LIB elements (PSC),STARTDIR=C:\\KIV,FILE=KIVFOLDR.KIV,DEBUG=NO");
    EXPECT_EQ(runs[1].commandText, " KIVANLIB.SUM");
    EXPECT_EQ(runs[2].program, "KIVANLI2.EXE");
    // The folder chosen for the run is left in this file; a cancelled choice leaves no such file.
    EXPECT_EQ(runner.folder().read("KIV/KIVPATH.TXT"), "C:\\OTHER\r\n");
    auto lines = summary();
    ASSERT_GT(lines.size(), 8u);
    EXPECT_EQ(lines[2], "SCORE(4) library path  . . . . . C:\\OTHER");
    // The first 56 characters are the file name padded to 14 and the font name padded to 42; the
    // stamp after them varies and is checked by its presence alone.
    EXPECT_EQ(lines[5].substr(0, 56), "FM02.PSC      Helvetica                                 ");
    EXPECT_GT(lines[5].size(), 56u) << "the stamp follows";
    EXPECT_EQ(lines[7], "There is no path for AFM files known to KIV");
    EXPECT_EQ(lines.back(), "Number of errors . . . . . . . . 0");
    std::string work = runner.folder().read("KIV/KIVANLIB.WK2");
    // The font name fills 28 characters, so Helvetica with its 9 is followed by 19 blanks. The FMT
    // section is written even though it has no library and no entries.
    EXPECT_EQ(work, "_00PSC files - Library = C:\\OTHER\r\n_0002 _02 1234567890 Helvetica" + std::string(19, ' ') +
                        "\r\n\r\n_00FMT files - Library = \r\n\r\n");
    std::string log = runner.folder().read("KIV/KIVLOG.LOG");
    EXPECT_NE(log.find(" BEGIN KIVANLI1 v"), std::string::npos);
    // The log still names C:\LIB, the library of the settings and not the one chosen later. It
    // also gives the FONTLIB path that the panel left blank.
    EXPECT_NE(log.find(" SCORE/SCOR4 library=C:\\LIB WinScore libraries: C:\\WS\\SCORLIB and C:\\WS\\FONTLIB\r\n"),
              std::string::npos);
}

// A cancelled choice keeps the library; without phase 2 the program ends after Notepad.
TEST_F(KivAnli1, CancelledChoiceKeepsTheLibrary) {
    // On a cancel the picker still writes its file, but the heading says so and no folder line
    // follows.
    recorder.effect("KIVFOLDR.EXE", "write|C:\\KIV\\KIVFOLDR.KIV|* KIV folder selection. - user canceled");
    auto r = runner.run("KIVANLI1.EXE", "",
                        "click Command1\n"
                        "answer OK\n"
                        "click Text1\n"
                        "expect Text1 text C:\\LIB\n"
                        "click Check2\n"
                        "click cmdRun\n"
                        "end KIVANLI1.EXE\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // The picker and Notepad; KIVANLI2.EXE is not started.
    EXPECT_EQ(recorder.runs().size(), 2u);
    EXPECT_FALSE(runner.folder().exists("KIV/KIVPATH.TXT"));
    // 14 characters of padded file name and the 11 of Times-Roman make 25. This is the font of
    // C:\LIB, so the library of the settings was analysed.
    EXPECT_EQ(summary()[5].substr(0, 25), "FM01.PSC      Times-Roman");
}

TEST_F(KivAnli1, WithoutControlFileItEndsBeforeLogging) {
    runner.remove("KIVCNTRL.INI");
    // SetUp has written the settings, so they are taken away again for this test.
    std::filesystem::remove(runner.folder().programFolder() / "KIVCNTRL.INI");
    auto r = runner.run("KIVANLI1.EXE", "",
                        "expect msgbox \"Failed to open KIVCNTRL.INI. Hit OK to terminate\"\n"
                        "answer OK\n"
                        "end KIVANLI1.EXE\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // The settings are needed before the log is opened, so this early end leaves no trace in it.
    EXPECT_FALSE(runner.folder().exists("KIV/KIVLOG.LOG"));
}

TEST_F(KivAnli1, ReturnEndsAfterTheLogLine) {
    auto r = runner.run("KIVANLI1.EXE", "", "click cmdEnd\nend KIVANLI1.EXE\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // Leaving without a run still writes the log, while no helper is started.
    EXPECT_TRUE(runner.folder().exists("KIV/KIVLOG.LOG"));
    EXPECT_TRUE(recorder.runs().empty());
}

}  // namespace
}  // namespace kiv
