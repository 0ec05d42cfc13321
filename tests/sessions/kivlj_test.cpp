// The LJ front end KIVLJ.EXE through its panel, with the real KIVSTAVES.EXE and
// the recorder standing in for LJ (C:\LJ\LJ.EXE, run through LJ.BAT), LJPREF,
// the selector, the drop handler, KivScore and Notepad.
#include "common/music/music_file_builder.h"
#include "common/program_version.h"
#include "tests/testkit/dist_version.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/recorder.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace kiv {
namespace {
namespace fs = std::filesystem;
using music::MusicFileBuilder;
using testkit::RecordedRun;

// Taken from the distribution's version data, so the expected window title and profile need no
// edit when the version of KIVLJ.EXE changes.
std::string version() { return versionText(testkit::distVersion("KIVLJ.EXE")); }

// One system of staves 1 to n, its barline spanning them all.
std::string oneSystem(int staves) {
    // Adds one item with code 8 for each staff and then one with code 14 that carries the staff
    // count. oneSystem(3) gives staves 1, 2 and 3 and a barline over 3. The casts are needed
    // because a braced list does not accept an int variable as a float.
    MusicFileBuilder b;
    for (int s = 1; s <= staves; ++s) b.item({8, static_cast<float>(s), 0, 0, 0, 200});
    return b.item({14, 1, 0, static_cast<float>(staves)}).trailer().bytes();
}

const char* kPref = "C:\\SCORE\\LIB\\MY.PRF";
// Line expected in LJ.BAT when one call serves the whole selection. The part from ">" on is
// handled by the command shell, so it appears in the batch file but not in the arguments the
// recorder sees.
const char* kSelectionCall = "LJ /lj /p C:\\SCORE\\LIB\\MY.PRF /i C:\\KIV\\names.kiv /sx 1x4 >C:\\KIV\\KIVLJreport.txt";

// The panel, KIVSTAVES.EXE and LJ.BAT really run, and the programs around them are replaced by the
// recorder. SetUp leaves no selection and no profile, so a test that wants to reach LJ calls
// profile() and selected() before session(). Files and recorded starts last for the whole test,
// over all its sessions.
class KivLJ : public ::testing::Test {
protected:
    // Every test runs with this fixed time because the profile's first line contains date and
    // time. The destructor clears the variable so that it does not leak into other fixtures.
    KivLJ() { ::setenv("KIV_CLOCK", "2026-12-21 10:00:00", 1); }
    ~KivLJ() override { ::unsetenv("KIV_CLOCK"); }
    void SetUp() override {
        settings("C:\\LJ\\LJ.EXE");
        runner.folder().write("KIV/KIVPROJ.PRO", "MusDirectory=c:\\mus\r\nPreferedSuffix=mus\r\n");
        runner.folder().write("SCORE/LIB/MY.PRF", "[prefs]\r\nLineUpBarAfterBar=1\r\n");
        runner.folder().write("MUS/A.MUS", oneSystem(3));
        runner.folder().write("MUS/B.MUS", oneSystem(4));
        for (const char* p : {"KIVNAMES.EXE", "KIVOLE.EXE", "KIVSCORE.EXE"}) {
            // The name is freed first so that the recorder takes the place of the program.
            // KIVSTAVES.EXE is not in this list and stays the real one.
            runner.remove(p);
            recorder.install(p);
        }
        recorder.install("NOTEPAD.EXE");
        recorder.install("C:\\LJ\\LJ.EXE");
        recorder.install("C:\\LJ\\LJPREF.EXE");
    }
    // Rewrites the whole INI file. An empty LJ path still leaves the key in place, as "LJPath="
    // with no value.
    void settings(const std::string& ljPath, const std::string& libPath = "C:\\SCORE\\LIB") {
        runner.folder().write("KIV/KIVCNTRL.INI",
                              "[UserSettings]\r\nlibPath=" + libPath + "\r\nLJPath=" + ljPath + "\r\n");
    }
    // Writes a profile with just two of its keys. A display value of 1 makes the panel show the
    // result in KivScore after a run.
    void profile(const std::string& preference, int display = 0) {
        runner.folder().write("KIV/KIVLJ.PRO", "* KivLJ user profile\r\nCurrentPreference=" + preference +
                                                   "\r\nDisplayResult=" + std::to_string(display) + "\r\n");
    }
    void selected(const std::string& lines) { runner.folder().write("KIV/NAMES.KIV", lines); }
    // Sets the file's time relative to the real clock, not to the fixed KIV_CLOCK. A negative
    // value gives a time in the future.
    void dated(const std::string& relative, std::chrono::seconds ago) {
        fs::last_write_time(runner.folder().driveC() / relative, fs::file_time_type::clock::now() - ago);
    }
    // Keeps the order of the starts and compares the bare program name, so LJ.EXE is found
    // although it is installed with its full path.
    std::vector<RecordedRun> runsOf(const std::string& program) {
        std::vector<RecordedRun> out;
        for (const RecordedRun& r : recorder.runs())
            if (r.program == program) out.push_back(r);
        return out;
    }
    testkit::SessionResult session(const std::string& script) { return runner.run("KIVLJ.EXE", "", script); }

    testkit::SessionRunner runner;
    // Built after the runner, because it needs the runner's folder.
    testkit::Recorder recorder{runner.folder()};
};

// An empty path brings up the message and leaves the panel usable except for the run button. In
// the second session the path is filled in but names no existing file: the field again shows
// <undefined>, this time without a message. The check box set in the first session comes back from
// the profile.
TEST_F(KivLJ, StartsWithoutLJAndKeepsItsProfile) {
    settings("");
    auto r = session(
        "expect msgbox \"The path to the directory where the LJ package is stored is not yet known to KIV.<CR><LF>"
        "This package should be loaded in one of your directories and the path should have been set at "
        "configuration time.<CR><LF>To do this now, edit the path into KIVCNTRL.INI by Double-click of the Maestro "
        "picture, or<CR><LF>erase this file and reconfigure.\"\n"
        "answer OK\n"
        "expect txtPathToLJ text <undefined>\n"
        "expect txtCurrentLib text C:\\SCORE\\LIB\n"
        "expect cmdRun disabled\n"
        "expect cmdSelectFiles tooltip \"Push or drag names to this button to select files. Names file will be "
        "C:\\KIV\\NAMES.KIV \"\n"
        "tab SSTab1 Report\n"
        "check chkViewReport\n"
        "click cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_NE(r.transcript.find("show frmKivLJ \"KivLJ - Interface to the LJ line-up package - " + version() +
                                "\" at 9720,4670 size 9360x6860"),
              std::string::npos)
        << r.transcript;
    // The whole profile can be compared because the clock is fixed: 2026-12-21 is written as
    // 12-21-2026.
    EXPECT_EQ(runner.folder().read("KIV/KIVLJ.PRO"),
              "* KivLJ user profile - 12-21-2026 - 10:00:00\r\nVersion=" + version() +
                  "\r\nCurrentPreference=\r\nDisplayResult=0\r\nViewCommand=0\r\nViewReport=1\r\n");

    settings("C:\\LJ\\NONE.EXE");
    r = session("expect txtPathToLJ text <undefined>\nexpect chkViewReport value 1\nmenu mnuExit\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
}

// Nothing is put back between the cases, so their order matters. The third still runs without the
// KIVCNTRL.INI removed by the second, which means that the missing KivStaves has to be reported
// before the missing INI file.
TEST_F(KivLJ, StartUpsThatEndTheProgram) {
    struct {
        std::function<void()> arrange;
        const char* message;
    } cases[] = {
        {[&] { runner.folder().write("KIV/KIVCNTRL.INI", "* no library\r\nLJPath=C:\\LJ\\LJ.EXE\r\n"); },
         "This utility can only function when the Score library has been defined in the configuration "
         "(KIVCNTRL.INI)"},
        {[&] { fs::remove(runner.folder().programFolder() / "KIVCNTRL.INI"); }, "Could not locate KIVCNTRL.INI"},
        {[&] { runner.remove("KIVSTAVES.EXE"); }, "KivLJ not correctly configured: KivStaves.exe not located"},
    };
    for (const auto& c : cases) {
        c.arrange();
        auto r = session(std::string("expect msgbox \"") + c.message + "\"\nanswer OK\n");
        EXPECT_TRUE(r.passed()) << r.transcript;
        EXPECT_EQ(r.lines().back(), "end KIVLJ.EXE status 1");
    }
}

// The tiling is the number after each name. Typing a value changes only the text field, and
// cmdSetTiling writes it to every line of the list. That is why the file ends with 4 although the
// field was later reset to 1 by bad input. "abc" brings the message twice, Cancel once, and the
// script has to answer each of them.
TEST_F(KivLJ, TheTilingOfTheNamesFileIsShownAndSetAgain) {
    runner.folder().write("Op1/Page1.mus", oneSystem(2));
    runner.folder().write("Op1/Page2.mus", oneSystem(2));
    selected("c:\\op1\\page1.mus 3\r\nc:\\op1\\page2.mus 3\r\n");
    auto r = session(
        "expect lblTiling caption 3\n"
        "expect cmdSetTiling enabled\n"
        "expect cmdRun enabled\n"
        "expect txtCurrentFile text c:\\op1\\page1.mus\n"
        "expect cmdViewNames tooltip \"2 Score files selected. The first is c:\\op1\\page1.mus \"\n"
        "click txtTiling\n"
        "expect inputbox \"Provide tiling value (number of files stacked per page).<CR><LF>Value must be >1.\"\n"
        "answer \"4\"\n"
        "expect txtTiling text 4\n"
        "click cmdSetTiling\n"
        "expect lblTiling caption 4\n"
        "expect cmdSetTiling disabled\n"
        "click txtTiling\nanswer \"abc\"\n"
        "expect msgbox \"Invalid input. Assumed 1\"\nanswer OK\n"
        "expect msgbox \"Invalid input. Assumed 1\"\nanswer OK\n"
        "click txtTiling\nanswer Cancel\n"
        "expect msgbox \"Invalid input. Assumed 1\"\nanswer OK\n"
        "expect txtTiling text 1\n"
        "click cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(runner.folder().read("KIV/NAMES.KIV"), "c:\\op1\\page1.mus 4\r\nc:\\op1\\page2.mus 4\r\n");
    // No step in the script asks for Notepad directly, yet exactly one start with the names file
    // is expected.
    EXPECT_EQ(runsOf("NOTEPAD.EXE"), (std::vector<RecordedRun>{{"NOTEPAD.EXE", "C:\\KIV", " C:\\KIV\\NAMES.KIV"}}));

    // At the next start the file on disk is rewritten with the stored spellings and the tiling 1.
    r = session("expect lblTiling caption 4\nclick cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(runner.folder().read("KIV/NAMES.KIV"), "c:\\Op1\\Page1.mus 1\r\nc:\\Op1\\Page2.mus 1\r\n");
}

TEST_F(KivLJ, SelectAndDropGoToKivNamesAndKivOle) {
    recorder.effect("KIVNAMES.EXE", "write|C:\\KIV\\NAMES.KIV|C:\\MUS\\A.MUS 1");
    recorder.effect("KIVOLE.EXE", "write|C:\\KIV\\NAMES.KIV|C:\\MUS\\B.MUS 1");
    auto r = session(
        "click txtTiling\nanswer \"3\"\n"
        "click cmdSelectFiles\n"
        "expect txtTiling text 1\n"
        "expect txtCurrentFile text C:\\MUS\\A.MUS\n"
        "drop cmdSelectFiles C:\\MUS\\A.MUS C:\\MUS\\B.MUS C:\\MUS\\C.MUS\n"
        "expect txtCurrentFile text C:\\MUS\\B.MUS\n"
        "click txtCurrentFile\n"
        "click cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    std::string args = " STARTDIR=C:\\KIV,SUFFIX=MUS,MUSFOLDER=C:\\MUS,NAMESFILE=NAMES.KIV,DEBUG=NO";
    // Compares all starts at once, so both their order and the absence of any other start are
    // checked. A drop passes the same arguments as a selection and adds the type and the dropped
    // names, each followed by a comma. C.MUS is passed on although it does not exist.
    EXPECT_EQ(recorder.runs(),
              (std::vector<RecordedRun>{
                  {"KIVNAMES.EXE", "C:\\KIV", args},
                  {"KIVOLE.EXE", "C:\\KIV", args + ",TYPE=MUS,LIST=C:\\MUS\\A.MUS,C:\\MUS\\B.MUS,C:\\MUS\\C.MUS,"},
                  {"KIVSCORE.EXE", "C:\\KIV", " C:\\MUS\\B.MUS,,"}}));
}

// Both pages hold a single system, A.MUS with 3 staves and B.MUS with 4, so LJ gets the names file
// once and not each page by itself.
TEST_F(KivLJ, SingleSystemsGetOneCallForTheWholeSelection) {
    profile(kPref);
    selected("C:\\MUS\\A.MUS 1\r\nC:\\MUS\\B.MUS 1\r\n");
    recorder.effect("LJ.EXE", "print|LJ: 2 pages done");
    auto r = session("expect cmdUpdateLJINI disabled\nclick cmdRun\nexpect cmdUpdateLJINI enabled\nclick cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(runner.folder().read("LJ/LJ.BAT"), std::string(kSelectionCall) + "\r\n");
    EXPECT_EQ(runsOf("LJ.EXE"),
              (std::vector<RecordedRun>{
                  {"LJ.EXE", "C:\\LJ", " /lj /p C:\\SCORE\\LIB\\MY.PRF /i C:\\KIV\\names.kiv /sx 1x4"}}));
    EXPECT_EQ(runner.folder().read("KIV/KIVLJreport.txt"), "LJ: 2 pages done\r\n");
    // No LJ.INI existed before, so the run has to create one with just the section line. The
    // script sees the matching button become enabled after the run.
    EXPECT_EQ(runner.folder().read("KIV/LJ.INI"), "[lj]\r\n");
    // KivStaves.txt holds the result for the page examined last, here B.MUS. The check of A.MUS is
    // therefore looked up in the transcript.
    EXPECT_NE(runner.folder().read("KIV/KivStaves.txt").find("PATH=C:\\MUS\\B.MUS\r\n"), std::string::npos);
    EXPECT_NE(r.transcript.find("run KivStaves.EXE \" C:\\MUS\\A.MUS\" in C:\\KIV"), std::string::npos) << r.transcript;
}

// One page with several systems is enough to change the method: each page gets its own call with
// its own /sx value. A.MUS, one system of 3 staves, is passed as 3x1.
TEST_F(KivLJ, AnIrregularSelectionGetsOneCallPerPage) {
    profile(kPref);
    runner.folder().write("MUS/CHOR005.MUS", testkit::scoreFixture("chor005.mus"));
    selected("C:\\MUS\\CHOR005.MUS 1\r\nC:\\MUS\\A.MUS 1\r\n");
    // An old report with an error line lies ready. The script expects no error message, so the
    // program must not take it for the result of this run.
    runner.folder().write("KIV/KIVLJreport.txt", "Error: of an earlier call\r\n");
    auto r = session("tab SSTab1 Report\ncheck chkViewCommand\nclick cmdRun\n" +
                     testkit::disabledDuringRun({"cmdRun", "cmdReturn", "SSTab1", "cmdSelectPref", "chkViewCommand",
                                                 "cmdSelectFiles", "cmdViewNames"}) +
                     "expect chkViewCommand enabled\nclick cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    std::string report = " >C:\\KIV\\KIVLJreport.txt";
    EXPECT_EQ(runsOf("LJ.EXE"), (std::vector<RecordedRun>{
                                    {"LJ.EXE", "C:\\LJ", " C:\\MUS\\CHOR005.MUS /lj /p C:\\SCORE\\LIB\\MY.PRF /sx 2x4"},
                                    {"LJ.EXE", "C:\\LJ", " C:\\MUS\\A.MUS /lj /p C:\\SCORE\\LIB\\MY.PRF /sx 3x1"}}));
    EXPECT_EQ(runsOf("NOTEPAD.EXE").size(), 2u) << "the call shown before each";
    // LJ.BAT is written anew for each call, so only the call for the last page is left.
    EXPECT_EQ(runner.folder().read("LJ/LJ.BAT"),
              "LJ C:\\MUS\\A.MUS /lj /p C:\\SCORE\\LIB\\MY.PRF /sx 3x1" + report + "\r\n");
}

TEST_F(KivLJ, AnErrorOfLJOffersToRestoreWhatItChanged) {
    profile(kPref, 1);
    selected("C:\\MUS\\A.MUS 1\r\nC:\\MUS\\B.MUS 1\r\n");
    std::string before = runner.folder().read("MUS/B.MUS");
    dated("MUS/A.MUS", std::chrono::seconds(600));
    dated("MUS/B.MUS", std::chrono::seconds(600));
    // The effects act in this order, as LJ would: first the backup B.LJ, then the new B.MUS, then
    // the report. With the first two exchanged, the backup would hold the changed score and the
    // restore could not bring back the original. A.MUS gets no backup, which is why there is just
    // 1 candidate.
    recorder.effect("LJ.EXE", "copy|C:\\MUS\\B.MUS|C:\\MUS\\B.LJ");
    recorder.effect("LJ.EXE", "write|C:\\MUS\\B.MUS|justified");
    recorder.effect("LJ.EXE", "print|Error: page too full");
    auto r = session(
        "click cmdRun\n"
        "expect msgbox \"LJ reported an error. Continue to see LJ's report.\"\nanswer OK\n"
        "expect msgbox \"There is 1 candidate for automatic restore:<CR><LF>C:\\MUS\\B.MUS<CR><LF><CR><LF>"
        "Restore?\"\nanswer Yes\n"
        "expect cmdUndo disabled\n"
        "click cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(runner.folder().read("MUS/B.MUS"), before);
    EXPECT_FALSE(runner.folder().exists("MUS/B.LJ"));
    EXPECT_EQ(runsOf("NOTEPAD.EXE"),
              (std::vector<RecordedRun>{{"NOTEPAD.EXE", "C:\\KIV", " C:\\KIV\\KIVLJreport.txt"}}));
    EXPECT_EQ(runsOf("KIVSCORE.EXE"), (std::vector<RecordedRun>{{"KIVSCORE.EXE", "C:\\KIV", " C:\\MUS\\A.MUS,,"}}))
        << "the result is shown also after an error";
}

TEST_F(KivLJ, ACallThatLeavesNoReportIsAnError) {
    profile(kPref);
    selected("C:\\MUS\\A.MUS 1\r\n");
    recorder.effect("LJ.EXE", "delete|C:\\KIV\\KIVLJreport.txt");
    auto r = session(
        "click cmdRun\n"
        "expect msgbox \"LJ produced no report.\"\nanswer OK\n"
        "expect msgbox \"No candidates for automatic restore\"\nanswer OK\n"
        "click cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
}

// Covers a finding that may be passed over and one that stops the run. The question about
// HOLES.MUS comes twice, and two answers of Yes lead to one LJ call. No for BROKEN.MUS goes on to
// the restore step, which finds nothing, and the program then ends by itself with status 0.
TEST_F(KivLJ, KivStavesFindingsAskWhetherToGoOn) {
    profile(kPref);
    MusicFileBuilder holes;
    // Staves 1 and 3 without a staff 2 make the hole.
    holes.item({8, 1, 0}).item({8, 3, 0});
    runner.folder().write("MUS/HOLES.MUS", holes.trailer().bytes());
    // Gives KivStaves an item it cannot accept. It answers with error 4, the structural error in
    // the list under the Help menu.
    runner.folder().write("MUS/BROKEN.MUS", MusicFileBuilder().itemWithCount(1, {8}).trailer().bytes());
    selected("C:\\MUS\\HOLES.MUS 1\r\nC:\\MUS\\BROKEN.MUS 1\r\n");
    auto r = session(
        "click cmdRun\n"
        "expect msgbox \"Detected holes in staff numbering.<CR><LF>C:\\MUS\\HOLES.MUS<CR><LF>When you continue, LJ "
        "will give an error message.<CR><LF>Continue? (No will enter automatic restore)\"\nanswer Yes\n"
        "expect msgbox \"Detected holes in staff numbering.<CR><LF>C:\\MUS\\HOLES.MUS<CR><LF>When you continue, LJ "
        "will give an error message.<CR><LF>Continue? (No will enter automatic restore)\"\nanswer Yes\n"
        "expect msgbox \"Detected error 4<CR><LF>C:\\MUS\\BROKEN.MUS<CR><LF>See Help menu (error codes) for "
        "further explanation.<CR><LF>Continue? (No will enter automatic restore)\"\nanswer No\n"
        "expect msgbox \"No candidates for automatic restore\"\nanswer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(r.lines().back(), "end KIVLJ.EXE status 0");
    EXPECT_EQ(runsOf("LJ.EXE").size(), 1u) << "the broken page is skipped";
}

TEST_F(KivLJ, RunsThatDoNotStart) {
    selected("C:\\MUS\\A.MUS 1\r\n");
    auto r = session(
        "click cmdRun\n"
        "expect msgbox \"A preference must be made current before you can run.\"\nanswer OK\nclick cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    profile(kPref);
    // The option is in small letters here while the message writes /BAK, so it has to be
    // recognised in either form. The preference set just above is needed to get past the first
    // refusal.
    runner.folder().write("KIV/LJ.INI", "[lj]\r\nlj /bak\r\n");
    r = session(
        "click cmdRun\nexpect msgbox \"User options file LJ.INI has the /BAK option.\"\nanswer OK\n"
        "click cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // Covers both sessions, since the recorder keeps everything started in this test.
    EXPECT_TRUE(runsOf("LJ.EXE").empty());
    EXPECT_FALSE(runner.folder().exists("LJ/LJ.BAT"));
}

// Undo is offered at the start when every selected score has a .LJ file beside it. It moves each
// backup over its score, so the .LJ files are gone and the button is disabled afterwards.
TEST_F(KivLJ, UndoPutsTheBackupsBack) {
    for (const char* n : {"A", "B"}) {
        runner.folder().write(std::string("MUS/") + n + ".LJ", std::string("old ") + n);
        dated(std::string("MUS/") + n + ".LJ", std::chrono::seconds(600));
    }
    selected("C:\\MUS\\A.MUS 1\r\nC:\\MUS\\B.MUS 1\r\n");
    auto r = session("expect cmdUndo enabled\nclick cmdUndo\nexpect cmdUndo disabled\nclick cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(runner.folder().read("MUS/A.MUS"), "old A");
    EXPECT_EQ(runner.folder().read("MUS/B.MUS"), "old B");
    EXPECT_FALSE(runner.folder().exists("MUS/A.LJ"));

    // Only A.MUS has a backup now; a selection that could be restored in part must not offer undo.
    runner.folder().write("MUS/A.LJ", "old A");
    r = session("expect cmdUndo disabled\nclick cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript << "B has no backup";
}

// The selector returns a preference file through the same NAMES.KIV that holds the selected
// scores. The program therefore has to set the score list aside and put it back, whether the
// choice succeeds or not, and leave no SAVEDNAMESFILE.TXT behind.
TEST_F(KivLJ, APreferenceFilePickedThroughKivNames) {
    selected("C:\\MUS\\A.MUS 1\r\n");
    // Lacks the LineUpBarAfterBar line found in MY.PRF, and is refused as not looking like a
    // preference file.
    runner.folder().write("SCORE/LIB/OTHER.PRF", "no test text\r\n");
    recorder.effect("KIVNAMES.EXE", "write|C:\\KIV\\NAMES.KIV|C:\\SCORE\\LIB\\MY.PRF 1");
    auto r = session(
        "tab SSTab1 PREF\nclick cmdSelectPref\nexpect txtCurrentPref text C:\\SCORE\\LIB\\MY.PRF\n"
        "expect txtCurrentFile text C:\\MUS\\A.MUS\nclick cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(recorder.runs().front().commandText,
              " STARTDIR=C:\\KIV,SUFFIX=PRF,MUSFOLDER=C:\\MUS,NAMESFILE=NAMES.KIV,DEBUG=NO");
    EXPECT_NE(runner.folder().read("KIV/KIVLJ.PRO").find("\r\nCurrentPreference=C:\\SCORE\\LIB\\MY.PRF\r\n"),
              std::string::npos);
    EXPECT_EQ(runner.folder().read("KIV/NAMES.KIV"), "C:\\MUS\\A.MUS 1\r\n");
    EXPECT_FALSE(runner.folder().exists("KIV/SAVEDNAMESFILE.TXT"));

    recorder.effect("KIVNAMES.EXE", "write|C:\\KIV\\NAMES.KIV|C:\\SCORE\\LIB\\OTHER.PRF 1");
    r = session(
        "tab SSTab1 PREF\nclick cmdSelectPref\n"
        "expect msgbox \"Selected preference file does not exist or does not look like one... Function "
        "aborted.\"\nanswer OK\n"
        "expect txtCurrentPref text C:\\SCORE\\LIB\\OTHER.PRF\nmenu mnuExit\n");
    EXPECT_TRUE(r.passed()) << r.transcript;

    recorder.effect("KIVNAMES.EXE", "write|C:\\KIV\\NAMES.KIV|");
    r = session(
        "tab SSTab1 PREF\nclick cmdSelectPref\n"
        "expect msgbox \"No or more than one file selected. Function aborted.\"\nanswer OK\n"
        "expect txtCurrentPref text \"\"\nexpect txtCurrentFile text C:\\MUS\\A.MUS\nmenu mnuExit\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(runner.folder().read("KIV/NAMES.KIV"), "C:\\MUS\\A.MUS 1\r\n");
}

TEST_F(KivLJ, APreferenceFilePreparedWithLJPref) {
    auto r = session(
        "tab SSTab1 PREF\nclick cmdPrepare\nexpect msgbox \"LJ preparation requires that the file LIBRA.DRW is loaded "
        "in "
        "directory: C:\\SCORE\\LIB<CR><LF>This critical file is missing.\"\nanswer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // The session before stopped at LIBRA.DRW, the first of these. All nine are supplied so that
    // the preparation can go on and start LJPREF.
    for (const char* f : {"LIBRA", "LIBRB", "LIBRC", "LIBRD", "LIBRE", "LIBRO", "LIBRS", "LIBRU", "MUSI0"})
        runner.folder().write(std::string("SCORE/LIB/") + f + ".DRW", "library");
    runner.folder().write("PREP/NEW.PRF", "LineUpBarAfterBar=1\r\n");
    dated("PREP/NEW.PRF", std::chrono::seconds(-5));  // saved after the moment noted
    recorder.effect("LJPREF.EXE", "copy|C:\\PREP\\NEW.PRF|%FOLDER%\\NEW.PRF");
    r = session(
        "tab SSTab1 PREF\nclick cmdPrepare\n"
        "expect msgbox \"Select this Score library in LJPREF: <CR><LF>C:\\SCORE\\LIB\"\nanswer OK\n"
        "expect txtCurrentPref text C:\\SCORE\\LIB\\NEW.PRF\nclick cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // A single start after two sessions shows that LJPREF was not started while the library files
    // were missing.
    EXPECT_EQ(runsOf("LJPREF.EXE"), (std::vector<RecordedRun>{{"LJPREF.EXE", "C:\\SCORE\\LIB", ""}}));

    // The library now holds TWO.PRF as well as NEW.PRF, so no single new file can be picked out.
    // The program says so and keeps the earlier preference.
    recorder.effect("LJPREF.EXE", "copy|C:\\PREP\\NEW.PRF|%FOLDER%\\TWO.PRF");
    r = session(
        "tab SSTab1 PREF\nclick cmdPrepare\nanswer OK\n"
        "expect msgbox \"File was not created or KIV could not detect which one was in: <CR><LF>"
        "C:\\SCORE\\LIB\\\"\nanswer OK\n"
        "expect txtCurrentPref text C:\\SCORE\\LIB\\NEW.PRF\nclick cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
}

TEST_F(KivLJ, TheMenus) {
    runner.folder().write("LJ/LJ.BAT", "LJ\r\n");
    auto r = session(
        "menu mnuErrorCodes\n"
        "expect msgbox \"1 - Score file not located<CR><LF>2 - Too many systems (current limit is "
        "256)<CR><LF>3 - Too many barlines (current limit is 1000)<CR><LF>4 - Structural error in MUS "
        "file.<CR><LF>5 - No staves detected in MUS file.\"\nanswer OK\n"
        "menu mnuSeeLocalProfile\nmenu mnuSeeBAT\nmenu mnuReport\nclick cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // Three menu items show a file, but only two starts are expected: no LJ call was made in this
    // test, so there is no report for mnuReport to open.
    EXPECT_EQ(runsOf("NOTEPAD.EXE"), (std::vector<RecordedRun>{{"NOTEPAD.EXE", "C:\\KIV", " C:\\KIV\\KIVLJ.PRO"},
                                                               {"NOTEPAD.EXE", "C:\\KIV", " C:\\LJ\\LJ.BAT"}}));
}

}  // namespace
}  // namespace kiv
