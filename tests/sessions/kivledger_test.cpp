// The ledger-line tool KIVLEDGER.EXE on SCORE's real EPS files, with the
// recorder standing in for the selector, Notepad and PCSEND.
#include "common/caller_tokens.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/recorder.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace kiv {
namespace {

// Command text that the sessions below pass to KIVLEDGER.EXE. Only one case in the last test
// passes an empty text instead, and there the program shows a message and ends with status 1.
const std::string kToken(tokens::kEpsToolCaller);

using testkit::fontMetricFile;

// Each test gets a new fixture, so files, recorded program starts and effects never carry over
// from one test to the next. They do carry over between several sessions in one test. A test lists
// the inputs with selected(), plays a script through the runner, then reads the files and recorded
// starts that are left. Paths given to the folder are relative to drive C: "KIV/SHOWN.TXT" is
// C:\KIV\SHOWN.TXT for the program.
class KivLedger : public ::testing::Test {
protected:
    void SetUp() override {
        runner.folder().write("KIV/KIVCNTRL.INI",
                              "[UserSettings]\r\nNotepadPath=NOTEPAD.EXE\r\nlibPath=C:\\SCORE\\LIB\r\n");
        // Without the line FontPreference=PSC the program refuses to start, as the last test
        // shows, so a test that rewrites this file has to keep it.
        runner.folder().write("KIV/KIVPROJ.PRO", "* options\r\nMusDirectory=C:\\EPS\r\nFontPreference=PSC\r\n");
        // The program checks at the start that the library named by libPath above holds a usable
        // FMxx.PSC file, so one metric file has to be there even for tests that are not about
        // fonts.
        runner.folder().write("SCORE/LIB/FM00.PSC", fontMetricFile("Times-Roman"));
        runner.folder().write("EPS/CHOR005.EPS", testkit::scoreFixture("chor005.eps"));
        runner.folder().write("EPS/CHOPIN.EPS", testkit::scoreFixture("chopin2801.eps"));
        recorder.install("NOTEPAD.EXE");
        recorder.install("C:\\SCORE\\PCSEND.EXE");
        runner.install(testkit::Recorder::executable(), "KIVNAMES.EXE");
        recorder.effect("NOTEPAD.EXE", "copy|C:\\KIV\\KIVLEDGER.SUM|C:\\KIV\\SHOWN.TXT");
    }
    // Replaces the whole list of selected files. Each line is a path, a space and a number, closed
    // by CR LF.
    void selected(const std::string& lines) { runner.folder().write("KIV/NAMESEPS.KIV", lines); }
    std::string file(const std::string& relative) { return runner.folder().read(relative); }
    // Must stay declared before the recorder, whose initializer takes the folder from it; members
    // are built in the order of declaration.
    testkit::SessionRunner runner;
    testkit::Recorder recorder{runner.folder()};
};

// With no profile on disk the session starts from the built-in settings, so 110 is the default
// percentage. The run also has to create KIVLEDGER.PRO, whose text is repeated at the end of the
// summary.
TEST_F(KivLedger, AnalyzeReportsTheStavesAndLedgerLinesOfEveryFile) {
    selected("C:\\EPS\\CHOR005.EPS 1\r\nC:\\EPS\\CHOPIN.EPS 1\r\n");
    auto r = runner.run("KIVLEDGER.EXE", kToken,
                        "expect cmdAnalyze enabled\n"
                        "expect txtPercent text 110\n"
                        "click cmdAnalyze\n"
                        "expect fraCurrentFile caption \"[File being processed]\"\n"
                        "click cmdReturn\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
    std::string shown = file("KIV/SHOWN.TXT");
    EXPECT_TRUE(shown.starts_with("KivLedger - Ledger line adaptation EPS file - v")) << shown;
    // The summary is checked in pieces because the version and the creation date change between
    // runs. The pieces stop just before such text, as "created " does. The counts belong to the
    // two fixtures: 8 staves and 60 ledger lines, then 20 and 90.
    for (const char* part :
         {"\r\n\r\nAnalysis of ledger lines for file . . . C:\\EPS\\CHOR005.EPS\r\n\r\n",
          "Number of staves. . . . . . . . . . . . 8 \r\nNumber of ledger lines. . . . . . . . . 60 \r\n",
          "Analysis of ledger lines for file . . . C:\\EPS\\CHOPIN.EPS\r\n",
          "Number of staves. . . . . . . . . . . . 20 \r\nNumber of ledger lines. . . . . . . . . 90 \r\n",
          "Contents of parameter file\r\n--------------------------\r\n* KivLedger profile, created ",
          "GraceRelation=0.6\r\n\r\nNumber of files processed . . . . . . . 2 \r\n"})
        EXPECT_TRUE(testkit::holds(shown, part)) << part << "\n" << shown;
    EXPECT_TRUE(file("EPS/CHOR005.EPS") == testkit::scoreFixture("chor005.eps")) << "Analyze changes no file";
    EXPECT_TRUE(testkit::holds(file("KIV/KIVWORK.TXT"), "Horizontal (staff) lines")) << "the trace is left, not shown";
    EXPECT_TRUE(file("KIV/KIVLEDGER.PRO").starts_with("* KivLedger profile, created "));
}

// Numbers follow the order of the list: CHOR005.EPS becomes EPS00001.EPS and CHOPIN.EPS becomes
// EPS00002.EPS, both in the folder of the inputs, which stay as they were.
TEST_F(KivLedger, RunWritesNumberedFilesAndKeepsTheInputs) {
    selected("C:\\EPS\\CHOR005.EPS 1\r\nC:\\EPS\\CHOPIN.EPS 1\r\n");
    auto r = runner.run("KIVLEDGER.EXE", kToken, "click cmdRun\ndblclick Label17\nclick cmdReturn\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
    std::string shown = file("KIV/SHOWN.TXT");
    for (const char* part : {"Conversion of file. . . . . . . . . . . C:\\EPS\\CHOR005.EPS\r\n"
                             "Number ledger lines adapted . . . . . . 60 \r\n"
                             "Output file created . . . . . . . . . . C:\\EPS\\EPS00001.EPS\r\n\r\n\r\n",
                             "Output file created . . . . . . . . . . C:\\EPS\\EPS00002.EPS\r\n"})
        EXPECT_TRUE(testkit::holds(shown, part)) << part << "\n" << shown;
    EXPECT_TRUE(file("EPS/CHOR005.EPS") == testkit::scoreFixture("chor005.eps"));
    std::string result = file("EPS/EPS00001.EPS");
    EXPECT_TRUE(testkit::holds(result, "%% Post-Processing by KivLedger - v"));
    // The heading checked above reads "by KivLedger", so it does not contain "% KivLedger" and
    // cannot upset this check.
    EXPECT_TRUE(testkit::holds(result, "% KivLedger") == false) << "no audit comments";
    auto runs = recorder.runs();
    // Has to stop the test on a mismatch, since the next line reads the second entry. That start
    // belongs to the double click on Label17, which comes after the run and passes on the output
    // written last.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].commandText, " C:\\EPS\\EPS00002.EPS") << "the last generated file";
}

// In overwrite mode the output has the name of its input and no numbered file may appear. The new
// content is only compared for being different. The option clicked in the panel must also reach
// the profile.
TEST_F(KivLedger, OverwriteReplacesTheInputWithItsNewLedgerLines) {
    selected("C:\\EPS\\CHOR005.EPS 1\r\n");
    auto r = runner.run("KIVLEDGER.EXE", kToken,
                        "click optOutputOverwrite\nclick optRelativePercent\nclick cmdRun\nclick cmdReturn\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
    std::string result = file("EPS/CHOR005.EPS");
    EXPECT_FALSE(result == testkit::scoreFixture("chor005.eps"));
    EXPECT_TRUE(testkit::holds(file("KIV/SHOWN.TXT"), "Output file created . . . . . . . . . . C:\\EPS\\CHOR005.EPS"));
    EXPECT_FALSE(runner.folder().exists("EPS/EPS00001.EPS"));
    EXPECT_TRUE(testkit::holds(file("KIV/KIVLEDGER.PRO"), "RelativePercent=True\r\n"));
}

TEST_F(KivLedger, AFileSelectedTwiceIsPostProcessedOnce) {
    // The constructor sets the time before the first session, and the destructor clears it even
    // when an ASSERT leaves the test early, so later tests do not run with a fixed clock. Without
    // the same stamp, the byte comparison with the reference result below would fail.
    struct FixedClock {  // every run stamps its output with the same time
        FixedClock() { ::setenv("KIV_CLOCK", "2026-12-21 10:00:00", 1); }
        ~FixedClock() { ::unsetenv("KIV_CLOCK"); }
    } clock;
    const std::string script = "click optOutputOverwrite\nclick optRelativePercent\nclick cmdRun\nclick cmdReturn\n";
    selected("C:\\EPS\\CHOR005.EPS 1\r\n");
    ASSERT_TRUE(runner.run("KIVLEDGER.EXE", kToken, script).passed());
    // Reference result: the file after one session that lists it once. The sessions in the loop
    // list it twice and must give exactly these bytes.
    const std::string once = file("EPS/CHOR005.EPS");
    // Makes C:\LINKED a second way into C:\EPS, so the last spelling in the loop reaches the same
    // file through a path that cannot be matched by comparing text. It stands outside the loop
    // because creating the link again would throw.
    std::filesystem::create_directory_symlink(runner.folder().driveC() / "EPS", runner.folder().driveC() / "LINKED");
    for (const char* second :
         {"C:\\EPS\\CHOR005.EPS", "c:\\eps\\chor005.eps", "C:\\EPS\\..\\EPS\\CHOR005.EPS", "C:\\LINKED\\CHOR005.EPS"}) {
        // The session before has overwritten the file, so it is put back. Otherwise this session
        // would adapt lines that are already adapted and could not match the reference.
        runner.folder().write("EPS/CHOR005.EPS", testkit::scoreFixture("chor005.eps"));
        selected("C:\\EPS\\CHOR005.EPS 1\r\n" + std::string(second) + " 1\r\n");
        // The message comes at the start, before anything is clicked, so it has to be expected
        // ahead of the common script. It quotes both names as they are spelt in the list.
        auto r = runner.run(
            "KIVLEDGER.EXE", kToken,
            "expect msgbox \"These files are named twice in Names file:<CR><LF>C:\\EPS\\CHOR005.EPS<CR><LF>  and " +
                std::string(second) + "<CR><LF>Each is processed once.\"\nanswer OK\n" + script);
        ASSERT_TRUE(r.passed()) << r.transcript;
        EXPECT_TRUE(file("EPS/CHOR005.EPS") == once) << second;
        // Searching from the front and from the back must end at the same place; two conversions
        // in the summary would give two positions.
        EXPECT_EQ(file("KIV/SHOWN.TXT").find("Conversion of file"), file("KIV/SHOWN.TXT").rfind("Conversion of file"));
    }
}

// A failed output is reported with 0 adapted lines and "not written", and the run goes on: the
// second file still gets its 90 lines. The session ends normally, without a message box.
TEST_F(KivLedger, AnOutputThatCannotBeWrittenAdaptsNoLine) {
    selected("C:\\EPS\\CHOR005.EPS 1\r\nC:\\EPS\\CHOPIN.EPS 1\r\n");
    // Takes away only the write bits for owner, group and others and leaves the rest, so the
    // program can still read the file as an input but cannot open it for writing.
    std::filesystem::permissions(runner.folder().driveC() / "EPS" / "CHOR005.EPS",
                                 std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    auto r = runner.run("KIVLEDGER.EXE", kToken, "click optOutputOverwrite\nclick cmdRun\nclick cmdReturn\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
    std::string shown = file("KIV/SHOWN.TXT");
    EXPECT_TRUE(testkit::holds(shown,
                               "Conversion of file. . . . . . . . . . . C:\\EPS\\CHOR005.EPS\r\n"
                               "Number ledger lines adapted . . . . . . 0 \r\n"
                               "Output file not written . . . . . . . . C:\\EPS\\CHOR005.EPS\r\n"))
        << shown;
    EXPECT_TRUE(testkit::holds(shown,
                               "Number ledger lines adapted . . . . . . 90 \r\n"
                               "Output file created . . . . . . . . . . C:\\EPS\\CHOPIN.EPS\r\n"))
        << shown;
    EXPECT_TRUE(file("EPS/CHOR005.EPS") == testkit::scoreFixture("chor005.eps"));
}

TEST_F(KivLedger, ANumberedOutputThatIsAnInputIsRefused) {
    // The two numbered files get different contents, so the checks after each session would notice
    // if either were replaced by the other's score or by a converted file.
    runner.folder().write("EPS/EPS00002.EPS", testkit::scoreFixture("chor005.eps"));
    runner.folder().write("EPS/EPS00001.EPS", testkit::scoreFixture("chopin2801.eps"));
    // The files are compared by what they are on disk, however they are spelt.
    struct Case {
        const char* names;
        const char* output;
        const char* input;
    };
    // The output number is the place in the list, and the folder is spelt as in that input. In the
    // first case the second entry would go to C:\Eps\EPS00002.EPS, which is the entry itself in
    // other letters. In the other two the first entry, CHOR005.EPS, would go to EPS00001.EPS,
    // which is the second entry written with ".." or ".".
    const Case cases[] = {
        {.names = "C:\\EPS\\CHOR005.EPS 1\r\nC:\\Eps\\eps00002.eps 1\r\n",
         .output = "C:\\Eps\\EPS00002.EPS",
         .input = "C:\\Eps\\eps00002.eps"},
        {.names = "C:\\EPS\\CHOR005.EPS 1\r\nC:\\EPS\\..\\EPS\\EPS00001.EPS 1\r\n",
         .output = "C:\\EPS\\EPS00001.EPS",
         .input = "C:\\EPS\\..\\EPS\\EPS00001.EPS"},
        {.names = "C:\\EPS\\CHOR005.EPS 1\r\nC:\\EPS\\.\\EPS00001.EPS 1\r\n",
         .output = "C:\\EPS\\EPS00001.EPS",
         .input = "C:\\EPS\\.\\EPS00001.EPS"},
    };
    // Nothing is put back between the cases, because a refused run must leave all three files
    // untouched; the checks at the end of each round confirm it for the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names);
        selected(c.names);
        auto r = runner.run("KIVLEDGER.EXE", kToken,
                            "click cmdRun\n"
                            "expect msgbox \"The numbered output file " +
                                std::string(c.output) + " is also a selected input file: " + c.input +
                                "<CR><LF>Select other files, or choose 'Overwrite original'.\"\n"
                                "answer OK\nclick cmdReturn\n");
        EXPECT_TRUE(r.passed()) << r.transcript;
        EXPECT_TRUE(file("EPS/EPS00001.EPS") == testkit::scoreFixture("chopin2801.eps"));
        EXPECT_TRUE(file("EPS/EPS00002.EPS") == testkit::scoreFixture("chor005.eps"));
        EXPECT_TRUE(file("EPS/CHOR005.EPS") == testkit::scoreFixture("chor005.eps"));
    }
}

// The tool's own working files in C:\KIV can be selected as inputs too. The run must then be
// refused before the first output: CHOR005.EPS is first in the list and in overwrite mode, yet it
// has to stay unchanged.
TEST_F(KivLedger, ASummaryOrTraceThatWouldBeAnInputIsNotWritten) {
    for (const char* name : {"KIVLEDGER.SUM", "KIVWORK.TXT"}) {
        SCOPED_TRACE(name);
        runner.folder().write(std::string("KIV/") + name, testkit::scoreFixture("chor005.eps"));
        // Spelt with ".." so that comparing the names as text would not find the clash. The
        // message shows the output plainly and the input as listed.
        std::string listed = "C:\\KIV\\..\\KIV\\" + std::string(name);
        selected("C:\\EPS\\CHOR005.EPS 1\r\n" + listed + " 1\r\n");
        auto r = runner.run("KIVLEDGER.EXE", kToken,
                            "click optOutputOverwrite\n"
                            "click cmdRun\n"
                            "expect msgbox \"The output file C:\\KIV\\" +
                                std::string(name) + " would replace its input " + listed +
                                ".<CR><LF>Nothing was written.\"\n"
                                "answer OK\n");
        EXPECT_TRUE(r.passed()) << r.transcript;
        EXPECT_TRUE(file(std::string("KIV/") + name) == testkit::scoreFixture("chor005.eps"));
        EXPECT_TRUE(file("EPS/CHOR005.EPS") == testkit::scoreFixture("chor005.eps"));
    }
}

// The first session changes settings and the second must find them in the profile. "abc" is
// replaced by 100 after a message, while -25 is accepted. Choosing optBetween clears All and
// enables the mark field. The defaults button works by deleting the profile, which must still be
// gone when the session has ended.
TEST_F(KivLedger, SettingsAreTestedKeptAndReset) {
    auto r = runner.run("KIVLEDGER.EXE", kToken,
                        "click txtPercent\n"
                        "expect inputbox \"Enter percentage.\"\n"
                        "answer \"abc\"\n"
                        "expect msgbox \"Input not numeric. Assumed 100\"\n"
                        "answer OK\n"
                        "expect txtPercent text 100\n"
                        "click txtPlusMinus\n"
                        "answer \"-25\"\n"
                        "click optBetween\n"
                        "expect txtBeginEndMark enabled\n"
                        "click Command1\n"
                        "answer OK\n"
                        "menu mnuExit\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
    std::string profile = file("KIV/KIVLEDGER.PRO");
    EXPECT_TRUE(testkit::holds(
        profile, "\r\nPercent=100\r\nBeginEndMark=@ledger\r\nPlusMinus=-25\r\nAll=False\r\nBetween=True\r\n"))
        << profile;
    r = runner.run("KIVLEDGER.EXE", kToken,
                   "expect txtPlusMinus text -25\n"
                   "expect txtBeginEndMark enabled\n"
                   "click cmdDefaults\n"
                   "expect msgbox \"You will have to restart this program for the default profile to be set.\"\n"
                   "answer OK\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
    EXPECT_FALSE(runner.folder().exists("KIV/KIVLEDGER.PRO"));
}

TEST_F(KivLedger, PcsendIsChosenOnceAndThenGetsTheFiles) {
    recorder.effect("KIVNAMES.EXE", "write|C:\\KIV\\NAMESEPS.KIV|C:\\SCORE\\PCSEND.EXE 1");
    auto r = runner.run("KIVLEDGER.EXE", kToken,
                        "expect cmdSendEPS disabled\n"
                        "click cmdPCsendPath\n"
                        "expect msgbox \"You will have to restart the program.<CR><LF>The Print (PCSEND) buttons will "
                        "be enabled.<CR><LF>To reset the path to PCSEND set the Defaults.\"\n"
                        "answer OK\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
    EXPECT_FALSE(runner.folder().exists("KIV/NAMESEPS.KIV"));
    EXPECT_TRUE(testkit::holds(file("KIV/KIVLEDGER.PRO"), "PathToPCsend=C:\\SCORE\\PCSEND.EXE\r\n"));
    EXPECT_EQ(recorder.runs().at(0).commandText,
              " STARTDIR=C:\\KIV,SUFFIX=EXE,MUSFOLDER=C:\\EPS,NAMESFILE=NAMESEPS.KIV,DEBUG=NO");

    // Two of these three count as numbered outputs. The lower-case name is accepted and passed on
    // in capitals, while EPS1.EPS is left out. The content does not matter, since the recorder
    // takes the place of PCSEND.
    runner.folder().write("EPS/EPS00001.EPS", "x");
    runner.folder().write("EPS/eps00002.eps", "x");
    runner.folder().write("EPS/EPS1.EPS", "x");
    selected("C:\\EPS\\CHOR005.EPS 1\r\n");
    r = runner.run("KIVLEDGER.EXE", kToken,
                   "expect cmdSendEPS enabled\n"
                   "expect cmdSendToPrinter disabled\n"
                   "expect cmdPCsendPath tooltip \"Path to PCSEND is: C:\\SCORE\\PCSEND.EXE \"\n"
                   "click cmdSendEPS\n"
                   "expect msgbox \"2 files were presented to PCSEND.\"\n"
                   "answer OK\n"
                   "click optOutputOverwrite\n"
                   "click cmdSendToPrinter\n"
                   "expect msgbox \"File C:\\EPS\\CHOR005.EPS was presented to PCSEND.\"\n"
                   "answer OK\n"
                   "click cmdReturn\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
    auto runs = recorder.runs();
    // The recorder still holds the start from the first session: one selector, two numbered files
    // and one selected input make 4.
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[1].commandText, " C:\\EPS\\EPS00001.EPS");
    EXPECT_EQ(runs[2].commandText, " C:\\EPS\\EPS00002.EPS");
    EXPECT_EQ(runs[3].commandText, " C:\\EPS\\CHOR005.EPS");
}

// Each case spoils one condition and rewrites both files, so no case depends on the one before. In
// the third, FM00.PSC exists but its content is unusable, and the program treats that as no font
// file at all.
TEST_F(KivLedger, RefusesToStartWithoutTheSwitchboardPscMetricsOrFontFiles) {
    struct Case {
        std::string command, project, font, message;
    } cases[] = {
        {"", "FontPreference=PSC\r\n", fontMetricFile("Times"),
         "KivLedger cannot be run by itself. It requires the KIV Switchboard.<CR><LF>"},
        {kToken, "MusDirectory=C:\\EPS\r\n", fontMetricFile("Times"),
         "This version of KIVLEDGER is not yet capable to work with .FMT files. Use .PSC files (set this as a "
         "project option)"},
        {kToken, "FontPreference=PSC\r\n", "short",
         "No FMxx.PSC files found in library C:\\SCORE\\LIB<CR><LF>Check if the correct Score library was (LIB) "
         "was defined as a global option."},
    };
    for (const Case& c : cases) {
        runner.folder().write("KIV/KIVPROJ.PRO", c.project);
        runner.folder().write("SCORE/LIB/FM00.PSC", c.font);
        auto r = runner.run("KIVLEDGER.EXE", c.command, "expect msgbox \"" + c.message + "\"\nanswer OK\n");
        EXPECT_TRUE(r.passed()) << r.transcript;
        EXPECT_EQ(r.lines().back(), "end KIVLEDGER.EXE status 1");
    }
}

}  // namespace
}  // namespace kiv
