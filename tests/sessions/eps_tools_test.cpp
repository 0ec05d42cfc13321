// The EPS tools KIVEPS02.EXE, KIVSEPS4ID.EXE and KIVCMPPS.EXE on SCORE's real
// EPS files, with the recorder standing in for the selector, the drop handler,
// seps4id and Notepad.
#include "common/caller_tokens.h"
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

// Plays scripted sessions of three EPS tools and checks the files they leave, the boxes they show
// and the programs they start. The tests share one path: a selection reaches NAMESEPS.KIV, either
// written directly by selected() or by a recorder effect when the tool starts KIVNAMES.EXE or
// KIVOLE.EXE, and the tool reads it from there. Effects must be set before the run that needs
// them. Afterwards recorder.runs() tells which outside programs were started, in order and with
// their command text, and file() gives the outputs.
std::string epsFixture(const std::string& name) { return testkit::scoreFixture(name + ".eps"); }

// KIVSEPS4ID.EXE and KIVCMPPS.EXE refuse to work without this command text; KIVEPS02.EXE is run
// with an empty one.
const std::string kToken(tokens::kEpsToolCaller);
// Eleven tokens, counting each brace as one. The count matters to KIVEPS02.EXE, as the test with
// LF line ends shows.
const char* kSetpage = " statusdict /setpage known { statusdict begin 1 setpage end } if\r\n";

// A SCORE EPS file with a setpage line after its header.
std::string withSetpage(const std::string& eps) { return testkit::afterEpsHeader(eps, kSetpage); }

class EpsTools : public ::testing::Test {
protected:
    // Leaves NAMESEPS.KIV unwritten, so a test that neither calls selected() nor sets an effect
    // starts with no selection. Only CHOPIN.EPS gets the setpage line, which gives KIVEPS02.EXE
    // one file to change and one to leave alone.
    void SetUp() override {
        runner.folder().write("KIV/KIVCNTRL.INI",
                              "[UserSettings]\r\nNotepadPath=NOTEPAD.EXE\r\nlibPath=C:\\SCORE\\LIB\r\n"
                              "Seps4idProgramPath=C:\\TOOLS\\SEPS4ID.EXE\r\n");
        runner.folder().write("KIV/KIVPROJ.PRO", "* project options\r\nMusDirectory=C:\\MUS\r\nFontPreference=PSC\r\n");
        runner.folder().write("EPS/CHOR005.EPS", epsFixture("chor005"));
        runner.folder().write("EPS/CHOPIN.EPS", withSetpage(epsFixture("chopin2801")));
        recorder.install("NOTEPAD.EXE");
        // The recorder's program takes the place of the selector and the drop handler. Without an
        // effect they are recorded but write no names file.
        runner.install(testkit::Recorder::executable(), "KIVNAMES.EXE");
        runner.install(testkit::Recorder::executable(), "KIVOLE.EXE");
        recorder.install("C:\\TOOLS\\SEPS4ID.EXE");
    }
    // Skips the selector. A name counts only if its line ends in " 1", so callers must add that
    // and the CR LF themselves.
    void selected(const std::string& lines) { runner.folder().write("KIV/NAMESEPS.KIV", lines); }
    // A names file as the selector and the drop handler write it.
    void answers(const std::string& program, const std::vector<std::string>& paths) {
        // The first path replaces any older names file and the rest are added to it. Two paths A
        // and B thus give "write|...|A 1" and then "append|...|B 1", both carried out at one start
        // of the program. An empty list sets no effect.
        std::string verb = "write";
        for (const std::string& p : paths) {
            recorder.effect(program, verb + "|C:\\KIV\\NAMESEPS.KIV|" + p + " 1");
            verb = "append";
        }
    }
    std::string file(const std::string& relative) { return runner.folder().read(relative); }
    // The summary as Notepad was given it (the recorder copies it).
    void keepShown(const std::string& name) {
        // Must be called before the run. KIVSEPS4ID.EXE deletes its summary once it was shown, so
        // the copy is the only way to read it afterwards.
        recorder.effect("NOTEPAD.EXE", "copy|C:\\KIV\\" + name + "|C:\\KIV\\SHOWN.TXT");
    }

    testkit::SessionRunner runner;
    // Takes its folder from runner, which must therefore be declared first.
    testkit::Recorder recorder{runner.folder()};
};

TEST_F(EpsTools, Eps02RemovesTheSetpageLineAndReportsEveryFile) {
    selected("C:\\EPS\\CHOR005.EPS 1\r\nC:\\EPS\\CHOPIN.EPS 1\r\n");
    auto r = runner.run("KIVEPS02.EXE", "", "");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // Compared with == inside EXPECT_TRUE, so a failure does not print two whole EPS files.
    EXPECT_TRUE(file("EPS/CHOR005.EPS") == epsFixture("chor005")) << "a file without the line is left alone";
    // withSetpage put in exactly one line, so taking it out must give back the fixture byte for
    // byte.
    EXPECT_TRUE(file("EPS/CHOPIN.EPS") == epsFixture("chopin2801"));
    auto runs = recorder.runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].program, "NOTEPAD.EXE");
    EXPECT_EQ(runs[0].commandText, " C:\\KIV\\kiveps02.sum");
    std::string summary = file("KIV/kiveps02.sum");
    // The text begins at the blank line under the heading, and the names stand in the order of the
    // selection. What comes before, with the version, is checked only by its start.
    EXPECT_NE(summary.find("\r\n\r\nC:\\EPS\\CHOR005.EPS - change not necessary\r\n"
                           "C:\\EPS\\CHOPIN.EPS - file adapted\r\n\r\n"
                           "Number of files processed . . . . . . . 2\r\n"),
              std::string::npos)
        << summary;
    EXPECT_TRUE(summary.starts_with("KivEps02 - Edit EPS file - v")) << summary;
    EXPECT_TRUE(file("KIV/KIVEPS02.PRO").starts_with("* KivEps02 profile, created "));
    EXPECT_EQ(r.lines().back(), "end KIVEPS02.EXE status 0");
}

TEST_F(EpsTools, Eps02KeepsLineEndsAndStopsAtAFileNotWrittenByScore) {
    // LF line ends, no line end after "last", and two setpage statements that differ by one
    // operand: "1" makes 11 tokens, "1 2" makes 12. The word "Score" on the second line is enough
    // for the file to be accepted.
    const std::string lf =
        "%!PS-Adobe-3.0\nScore\n statusdict /setpage known { statusdict begin 1 setpage end } if\n"
        " statusdict /setpage known { statusdict begin 1 2 setpage end } if\nlast";
    runner.folder().write("EPS/LF.EPS", lf);
    // Opens like a PostScript file but does not name Score, so it gets past the first four
    // characters and is refused for its creator.
    runner.folder().write("EPS/OTHER.EPS", "%!PS-Adobe-3.0\r\n%%Creator: another program\r\n" + std::string(kSetpage));
    // The refused file stands in the middle to show both sides: LF.EPS is already rewritten when
    // the run stops, CHOPIN.EPS is never reached.
    selected("C:\\EPS\\LF.EPS 1\r\nC:\\EPS\\OTHER.EPS 1\r\nC:\\EPS\\CHOPIN.EPS 1\r\n");
    auto r = runner.run("KIVEPS02.EXE", "",
                        "expect msgbox \"Input file does not appear to be an EPS file created by Score\"\n"
                        "answer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(file("EPS/LF.EPS"), "%!PS-Adobe-3.0\nScore\nlast")
        << "the 11-token statement makes the rewrite, which drops the 12-token setpage line too";
    EXPECT_NE(file("EPS/OTHER.EPS").find("setpage"), std::string::npos) << "the refused file is not touched";
    EXPECT_TRUE(file("EPS/CHOPIN.EPS") == withSetpage(epsFixture("chopin2801"))) << "files after it are not read";
    EXPECT_TRUE(recorder.runs().empty()) << "the summary is not shown";
}

TEST_F(EpsTools, Eps02TellsAHugeFileByItsStart) {
    // The page does not begin with "%!PS", so its first characters are enough to refuse it.
    testkit::writeHugePage(runner.folder().driveC() / "EPS" / "HUGE.EPS");
    selected("C:\\EPS\\HUGE.EPS 1\r\n");
    auto r = runner.run("KIVEPS02.EXE", "",
                        "expect msgbox \"Input file does not appear to be an EPS file created by Score.<CR><LF>"
                        "First four characters need to be '%!PS'\"\nanswer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // The limit is 262144 KB, that is 256 MiB; it guards against reading the whole file before
    // looking at its start.
    EXPECT_LT(r.peakMemoryKb, 256 * 1024);
    EXPECT_EQ(fs::file_size(runner.folder().driveC() / "EPS" / "HUGE.EPS"), testkit::kHugePageBytes);
}

TEST_F(EpsTools, Eps02LeavesAReadOnlyFileWhole) {
    selected("C:\\EPS\\CHOPIN.EPS 1\r\n");
    fs::path host = runner.folder().driveC() / "EPS" / "CHOPIN.EPS";
    // Takes away the write bits only, so the tool can still read the file and find the setpage
    // line. It fails when it comes to delete the original.
    fs::permissions(host, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    auto r = runner.run("KIVEPS02.EXE", "", "expect msgbox \"Kill failed: C:\\EPS\\CHOPIN.EPS\"\nanswer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // The setpage line is still there: a failed delete must not leave the file cut short or half
    // replaced.
    EXPECT_TRUE(file("EPS/CHOPIN.EPS") == withSetpage(epsFixture("chopin2801")));
}

TEST_F(EpsTools, Eps02WithoutASelectionReportsNoFile) {
    auto r = runner.run("KIVEPS02.EXE", "", "");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // The same layout as with files, but with an empty list: the blank line after the heading is
    // followed directly by the one before the count, hence three line ends in a row.
    EXPECT_NE(file("KIV/kiveps02.sum").find("\r\n\r\n\r\nNumber of files processed . . . . . . . 0\r\n"),
              std::string::npos);
}

const std::string kSeps4idCaption =
    "show frmKivSeps4id \"KivSeps4id - Call seps4id (courtesy of the author of seps4id) - v";

TEST_F(EpsTools, Seps4idRunsTheOutsideProgramOnEveryFile) {
    // One click on cmdSelectFiles starts the selector once, and that start writes both names.
    answers("KIVNAMES.EXE", {"C:\\EPS\\CHOR005.EPS", "C:\\EPS\\CHOPIN.EPS"});
    keepShown("KivSeps4id.sum");
    // The buttons open only when a selection exists. The first name of the names file also becomes
    // the current file, and the frame's caption changes once processing has begun.
    auto r = runner.run("KIVSEPS4ID.EXE", kToken,
                        "expect cmdRunSeps4id disabled\n"
                        "expect cmdViewNames disabled\n"
                        "click cmdSelectFiles\n"
                        "expect cmdViewNames tooltip \"Names file NAMESEPS.KIV has 2 filenames, the first: "
                        "C:\\EPS\\CHOR005.EPS\"\n"
                        "expect txtCurrentFile text C:\\EPS\\CHOR005.EPS\n"
                        "expect fraCurrentFile tooltip \"Double-Click this area to see first EPS file "
                        "C:\\EPS\\CHOR005.EPS\"\n"
                        "click cmdRunSeps4id\n"
                        "expect fraCurrentFile caption \"File being processed\"\n"
                        "click cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    auto runs = recorder.runs();
    // The selector, SEPS4ID.EXE once for each of the two files, then Notepad for the summary.
    ASSERT_EQ(runs.size(), 4u) << r.transcript;
    // MUSFOLDER comes from MusDirectory= in KIVPROJ.PRO. The leading blank belongs to the recorded
    // command text, here and in the other runs.
    EXPECT_EQ(runs[0].commandText, " STARTDIR=C:\\KIV,SUFFIX=EPS,MUSFOLDER=C:\\MUS,NAMESFILE=NAMESEPS.KIV,DEBUG=NO");
    EXPECT_EQ(runs[1].program, "SEPS4ID.EXE");
    EXPECT_EQ(runs[1].commandText, " C:\\EPS\\CHOR005.EPS");
    EXPECT_EQ(runs[2].commandText, " C:\\EPS\\CHOPIN.EPS");
    EXPECT_EQ(runs[3].commandText, " C:\\KIV\\KivSeps4id.sum");
    // The three lines must follow each other directly: the pointer changes and the form is hidden
    // as the first effects of the click.
    EXPECT_NE(r.transcript.find("> click cmdRunSeps4id\npointer hourglass\nhide frmKivSeps4id"), std::string::npos)
        << "hidden while seps4id runs";
    std::string shown = file("KIV/SHOWN.TXT");
    EXPECT_TRUE(shown.starts_with("KivSeps4id - v")) << shown;
    EXPECT_NE(shown.find("\r\n\r\nProcessed file: C:\\EPS\\CHOR005.EPS\r\nProcessed file: C:\\EPS\\CHOPIN.EPS\r\n\r\n"
                         "Number of files processed . . . . . . . 2\r\n"),
              std::string::npos)
        << shown;
    EXPECT_FALSE(runner.folder().exists("KIV/KivSeps4id.sum")) << "deleted after it was shown";
}

// Each case changes the command text, the settings or the project file and must end with its own
// box and exit status. The fourth case gets as far as the form, because a missing setting is
// noticed only at the click on Run; the others stop at the start. Its key is written in small
// letters, which shows that the tool takes only the exact spelling Seps4idProgramPath.
TEST_F(EpsTools, Seps4idRefusals) {
    struct Case {
        std::string command, ini, project, script;
        int status = 1;  // ended through the critical box; 0: by Return after it
    } cases[] = {
        {"", "NotepadPath=NOTEPAD.EXE\r\n", "FontPreference=PSC\r\n",
         "expect msgbox \"KivSeps4id cannot be run by itself.<CR><LF>It can only be called by KIV (3rd "
         "party)<CR><LF>\"\n"
         "answer OK\n"},
        {kToken, "NotepadPath=NOTEPAD.EXE\r\n", "FontPreference=FMT\r\n",
         "expect msgbox \"This version of KIVSEPS4ID is not yet capable to work with .FMT files. Use .PSC files "
         "(set this as a project option)\"\nanswer OK\n"},
        {kToken, "Seps4idProgramPath=C:\\NOWHERE\\SEPS4ID.EXE\r\n", "FontPreference=PSC\r\n",
         "expect msgbox \"Program 'seps4id' not located.<CR><LF>Obtain seps4id from its author and set its path in "
         "KIVCNTRL.INI.\"\nanswer OK\n"},
        {kToken, "seps4idprogrampath=C:\\TOOLS\\SEPS4ID.EXE\r\n", "FontPreference=PSC\r\n",
         "click cmdRunSeps4id\n"
         "expect msgbox \"Program 'seps4id' is not defined.<CR><LF>Set its path as Seps4idProgramPath= in "
         "KIVCNTRL.INI.\"\nanswer OK\nclick cmdReturn\n",
         0},
        {kToken, "NotepadPath=NOTEPAD.EXE\r\n", "",
         "expect msgbox \"Open error on input file: C:\\KIV\\KIVPROJ.PRO<CR><LF>Error code = 53. Notify support\"\n"
         "answer OK\n"},
    };
    for (const Case& c : cases) {
        runner.folder().write("KIV/KIVCNTRL.INI", c.ini);
        // An empty project text means no file at all, which leads to error 53; an empty file would
        // be another case.
        if (c.project.empty())
            fs::remove(runner.folder().driveC() / "KIV" / "KIVPROJ.PRO");
        else
            runner.folder().write("KIV/KIVPROJ.PRO", c.project);
        // A valid selection in every case, so that a refusal comes from the settings alone and the
        // fourth case has an enabled Run button to click.
        selected("C:\\EPS\\CHOR005.EPS 1\r\n");
        auto r = runner.run("KIVSEPS4ID.EXE", c.command, c.script);
        EXPECT_TRUE(r.passed()) << r.transcript;
        EXPECT_EQ(r.lines().back(), "end KIVSEPS4ID.EXE status " + std::to_string(c.status));
    }
    // Checked once after the loop, so it covers all cases: no refusal may start an outside
    // program.
    EXPECT_TRUE(recorder.runs().empty());
}

TEST_F(EpsTools, TheSelectionIsShownInTheConfiguredViewerOnly) {
    // The line without " 1" brings up this box at each load of the selection, so the script has to
    // answer it twice.
    const std::string unterminated =
        "expect msgbox \"Filename [C:\\EPS\\CHOPIN.EPS] in Names file not terminated by ' 1'. Hit enter to "
        "continue.\"\n"
        "answer OK\n";
    const std::string script = unterminated +
                               "expect cmdViewNames tooltip \"Names file NAMESEPS.KIV has one filename: "
                               "C:\\EPS\\CHOR005.EPS\"\n"
                               "click cmdViewNames\n" +
                               unterminated +  // the selection is loaded again after the view
                               "dblclick fraCurrentFile\n"
                               "click cmdReturn\n";
    // The same script must pass with and without a viewer: the buttons answer, and the selection
    // is loaded again, even if no program starts.
    for (bool viewer : {true, false}) {
        runner.folder().write("KIV/KIVCNTRL.INI", viewer ? "NotepadPath=NOTEPAD.EXE\r\n" : "libPath=C:\\LIB\r\n");
        // Four lines, one usable name: the comment and the line with a leading blank are passed
        // over silently, CHOPIN.EPS is left out with a box, and CHOR005.EPS remains.
        selected("* comment\r\n leading blank\r\nC:\\EPS\\CHOPIN.EPS\r\nC:\\EPS\\CHOR005.EPS 1\r\n");
        auto r = runner.run("KIVSEPS4ID.EXE", kToken, script);
        EXPECT_TRUE(r.passed()) << r.transcript;
    }
    // Both runs come from the first pass: the button shows the names file, the double click the
    // current EPS file. A start in the second pass would make the list longer.
    EXPECT_EQ(recorder.runs(), (std::vector<testkit::RecordedRun>{{"NOTEPAD.EXE", "C:\\KIV", " C:\\KIV\\NAMESEPS.KIV"},
                                                                  {"NOTEPAD.EXE", "C:\\KIV", " C:\\EPS\\CHOR005.EPS"}}))
        << "without NotepadPath= nothing starts";
}

TEST_F(EpsTools, Seps4idDropsGoToTheDropHandler) {
    // The handler answers with one file although three are dropped, so the tooltip shows that the
    // tool takes its selection from the names file and not from the drop.
    answers("KIVOLE.EXE", {"C:\\EPS\\CHOR005.EPS"});
    auto r = runner.run("KIVSEPS4ID.EXE", kToken,
                        "drop cmdSelectFiles C:\\EPS\\CHOR005.EPS C:\\EPS\\CHOPIN.EPS C:\\EPS\\X.EPS\n"
                        "expect cmdRunSeps4id enabled\n"
                        "expect cmdViewNames tooltip \"Names file NAMESEPS.KIV has one filename: "
                        "C:\\EPS\\CHOR005.EPS\"\n"
                        "click cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    ASSERT_EQ(recorder.runs().size(), 1u);
    // The list holds all dropped paths in drop order, each followed by a comma, the last one too.
    EXPECT_EQ(recorder.runs()[0].commandText,
              " STARTDIR=C:\\KIV,NAMESFILE=NAMESEPS.KIV,DEBUG=NO,TYPE=EPS,LIST=C:\\EPS\\CHOR005.EPS,"
              "C:\\EPS\\CHOPIN.EPS,C:\\EPS\\X.EPS,");
}

TEST_F(EpsTools, CmpPSComparesTheTwoChosenFiles) {
    runner.folder().write("EPS/COPY.EPS", epsFixture("chor005"));
    // The selector returns two names, but the first field takes only the first; CHOPIN.EPS must
    // not turn up in the comparison.
    recorder.effect("KIVNAMES.EXE", "write|C:\\KIV\\NAMESEPS.KIV|C:\\EPS\\CHOR005.EPS 1");
    recorder.effect("KIVNAMES.EXE", "append|C:\\KIV\\NAMESEPS.KIV|C:\\EPS\\CHOPIN.EPS 1");
    recorder.effect("KIVOLE.EXE", "write|C:\\KIV\\NAMESEPS.KIV|C:\\EPS\\COPY.EPS 1");
    keepShown("KIVCMPPS.TXT");
    // Run is tried before anything is chosen, to show that the refusal leaves the form usable. The
    // click fills the first field, the drop the second, though both go through the same names
    // file.
    auto r = runner.run("KIVCMPPS.EXE", kToken,
                        "click cmdRun\n"
                        "expect msgbox \"Two files must have been selected\"\n"
                        "answer OK\n"
                        "click cmdSelectFile1\n"
                        "expect txtCurrentFile1 text C:\\EPS\\CHOR005.EPS\n"
                        "drop cmdSelectFile2 C:\\EPS\\COPY.EPS\n"
                        "expect txtCurrentFile2 text C:\\EPS\\COPY.EPS\n"
                        "click cmdRun\n"
                        "menu mnuExit\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(file("KIV/SHOWN.TXT"),
              " \r\n \r\nCompared files C:\\EPS\\CHOR005.EPS and C:\\EPS\\COPY.EPS\r\n"
              "Number of differences: 0\r\n");
    auto runs = recorder.runs();
    // The selector, the drop handler and Notepad; the refused Run started nothing.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].program, "KIVOLE.EXE");
    EXPECT_EQ(runs[1].commandText,
              " STARTDIR=C:\\KIV,NAMESFILE=NAMESEPS.KIV,DEBUG=NO,TYPE=EPS,LIST=C:\\EPS\\COPY.EPS,");
    // The bare file name, unlike the full paths that the other two tools give Notepad.
    EXPECT_EQ(runs[2].commandText, " KIVCMPPS.TXT");
    EXPECT_NE(r.transcript.find("show frmKivCmpPS \"KivCmpPS - Compare EPS files - v1.00 - build 122\" at 10110,4935 "
                                "size 8580x6330"),
              std::string::npos)
        << r.transcript;
}

TEST_F(EpsTools, CmpPSReportsEveryDifferingLine) {
    // The second lines differ only in the case of a letter, and the third exists in the first file
    // alone. Both must count, which gives two differences.
    runner.folder().write("EPS/A.EPS", "same\r\nCase\r\nonly in A\r\n");
    runner.folder().write("EPS/B.EPS", "same\r\ncase\r\n");
    recorder.effect("KIVNAMES.EXE", "write|C:\\KIV\\NAMESEPS.KIV|C:\\EPS\\A.EPS 1");
    recorder.effect("KIVOLE.EXE", "write|C:\\KIV\\NAMESEPS.KIV|C:\\EPS\\B.EPS 1");
    auto r = runner.run("KIVCMPPS.EXE", kToken,
                        "click cmdSelectFile1\n"
                        "drop cmdSelectFile2 C:\\EPS\\B.EPS\n"
                        "click cmdRun\n"
                        "click cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // Read from the report itself, which is still there after the tool has ended. A line missing
    // from the shorter file is reported with its number like any other difference.
    EXPECT_EQ(file("KIV/KIVCMPPS.TXT"),
              "Different line. Line number = 2\r\nFile1 has: Case\r\nFile2 has: case\r\n"
              "Different line. Line number = 3\r\nFile1 has: only in A\r\nFile2 has no such line\r\n"
              " \r\n \r\nCompared files C:\\EPS\\A.EPS and C:\\EPS\\B.EPS\r\nNumber of differences: 2\r\n");
}

TEST_F(EpsTools, CmpPSNeedsTheSwitchboardAndTwoFilesThatOpen) {
    // Text other than the token ends the tool at once, and the box repeats it in capitals.
    auto r = runner.run("KIVCMPPS.EXE", "by hand",
                        "expect msgbox \"KivCmpPS cannot be run by itself. It requires the KIV Switchboard.<CR><LF>"
                        "BY HAND\"\nanswer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;

    recorder.effect("KIVNAMES.EXE", "write|C:\\KIV\\NAMESEPS.KIV|C:\\EPS\\CHOR005.EPS 1");
    // No test writes GONE.EPS, so the names file is well formed but points to nothing.
    recorder.effect("KIVOLE.EXE", "write|C:\\KIV\\NAMESEPS.KIV|C:\\EPS\\GONE.EPS 1");
    // The first choice succeeds and the second fails, so Run must still be refused with one field
    // filled.
    r = runner.run("KIVCMPPS.EXE", kToken,
                   "click cmdSelectFile1\n"
                   "drop cmdSelectFile2 C:\\EPS\\GONE.EPS\n"
                   "expect msgbox \"Name in Names file [C:\\EPS\\GONE.EPS] refers to non-existing or unaccessable "
                   "file<CR><LF>Names file will be deleted after view.\"\n"
                   "answer OK\n"
                   "expect txtCurrentFile2 text \"\"\n"
                   "click cmdRun\n"
                   "expect msgbox \"Two files must have been selected\"\n"
                   "answer OK\n"
                   "click cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // The names file goes after the bad name was reported, so the next session cannot pick it up
    // again.
    EXPECT_FALSE(runner.folder().exists("KIV/NAMESEPS.KIV"));
    // The refused comparison must not leave even an empty report.
    EXPECT_FALSE(runner.folder().exists("KIV/KIVCMPPS.TXT"));
}

}  // namespace
}  // namespace kiv
