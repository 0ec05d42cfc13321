// The start of the switchboard KIV.EXE on a fresh and on an installed program
// folder: the first-use wizard with the recorder standing in for the selector,
// the monitor probe and SCORE's programs; each ending of the start-up with its
// message; the platform code; the panel's placement over one and two monitors.
#include "common/program_version.h"
#include "platform/files.h"
#include "platform/instance_lock.h"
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

// "v1.0.0.122", from the stamp in KIV.EXE.
// An installed KIVCNTRL.INI as the first start leaves it, with `build` as the last version.
std::string controlIni(const std::string& lastVersion, int timesExecuted = 1) {
    // The lines stand in the order in which KIV.EXE writes them, so an installed folder looks like
    // one after a real start. With timesExecuted at 1, a start that passes the version gate leaves
    // TimesExecuted=2, which the tests look for. BypassLibTest1=True goes with the empty libPath:
    // with False there, the panel would open the boxes about an undefined library directory, and
    // scripts that expect a quiet start would stumble over them.
    return crlf({"[KivVariables]",
                 "FirstExecuted=12-20-2026,09:00:00",
                 "LastExecuted=12-20-2026,09:00:00,STUDIO,XP,32",
                 "TimesExecuted=" + std::to_string(timesExecuted),
                 "LastVersionExecuted=" + lastVersion,
                 "[UserSettings]",
                 "MaxLogRecords=1000",
                 "WorkDrive=",
                 "ScorePath=",
                 "PagePath=",
                 "ScorlasPath=",
                 "JustPath=",
                 "libPath=",
                 "hlpPath=",
                 "PreferenceFilePath=",
                 "AFMfilesPath=",
                 "NotepadPath=notepad.exe",
                 "WordpadPath=wordpad.exe",
                 "ScoreEngineProgramPath=",
                 "WinScoreProgramPath=",
                 "WinScoreScorLibPath=",
                 "WinScoreFontLibPath=",
                 "WinScorePrefPath=",
                 "BypassLibTest1=True",
                 "ACCSPath=",
                 "LJPath=",
                 "BeamPath=",
                 "MidiScorPath=",
                 "LascorPath=",
                 "Seps4idProgramPath="});
}

// This looks at the box but does not close it. A script that uses it must follow it with an answer
// line, which is why kIntroBoxes still begins with the answer to this box.
const char* kDisclaimer = "expect msgbox \"only appear once at program initialization\"\n";

// The fixture gives a test its own program folder, in which the recorder takes the place of the
// helper programs. A test usually prepares the folder with installed(), score3() or
// selectorAnswers(), runs a script through start(), and then reads the transcript and the files
// left behind. googletest builds a new object for each test, so folders, queues and probe answers
// do not pass from one test to the next.
class KivStart : public ::testing::Test {
protected:
    // A fixed clock lets the tests compare time stamps word for word, as in "12-21-2026,10:00:00".
    // It is one day and one hour after the stamps in controlIni(), so a stamp kept from the old
    // file can be told from one written by the run.
    KivStart() { ::setenv("KIV_CLOCK", "2026-12-21 10:00:00", 1); }
    // The environment belongs to the whole test process, so a clock left set would reach the tests
    // that run after this fixture.
    ~KivStart() override { ::unsetenv("KIV_CLOCK"); }

    // The order matters: the built programs go first, then the recorder takes their names, and
    // monitors() comes last because it replaces the recorder object by way of configure(). The
    // copies put in place by the loop therefore have to outlive the recorder that installed them.
    void SetUp() override {
        for (const char* p : {"KIVMONIT.EXE", "KIVNAMES.EXE", "KIVSCORE.EXE", "KIVSKORE.EXE", "KIVOLE.EXE"}) {
            runner.remove(p);
            // KIVFOLDR.EXE is left out of the list on purpose of the scripts: they drive the real
            // picker through dirFolder, cmdSelect and cmdCancel. A test that wants it recorded
            // must install it itself.
            recorder->install(p);
        }
        // The start counts a missing help file as an installation issue and ends with status 1, so
        // it has to be there even though no test of this fixture opens it.
        folder().write("KIV/KIVCNTRL.HLP", "help");
        platform("");
        // One monitor, 1920 pixels wide, is the default. Without some answer file from the probe
        // the start would end with "Failed to read monitor values".
        monitors({"numberOfMonitors= 1 ", "currentMonitorRight= 1920 "});
    }

    testkit::ProgramFolder& folder() { return runner.folder(); }
    // Platform settings: this machine is STUDIO unless they say otherwise.
    void platform(const std::string& text) { runner.setPlatformSettings("[System]\nComputerName=STUDIO\n" + text); }
    // The default version is read from KIV.EXE itself, so a plain installed() passes the version
    // gate. Tests of the gate hand in another text. The call overwrites a control file that is
    // already there, which the loops use to begin each round from the same state.
    void installed(const std::string& lastVersion = testkit::distVersionText("KIV.EXE")) {
        folder().write("KIV/KIVCNTRL.INI", controlIni(lastVersion));
    }

    // What the monitor probe answers from now on, after its comment line.
    void monitors(const std::vector<std::string>& lines) {
        // The lines are kept in a member because configure() builds the effects anew for both
        // helpers: a later selectorAnswers() must not lose the probe's answer, nor a later
        // monitors() the selector's queue.
        monitorLines_ = lines;
        configure();
    }

    // The selector's answers, one run after the other: the names it writes into
    // NAMES.KIV (none: the user cancelled, as every run after the last does).
    void selectorAnswers(const std::vector<std::vector<std::string>>& answers) {
        // One file more than there are answers: the last stays empty and serves as the cancelled
        // run. With two answers the files are Q1 and Q2 with names and Q3 without any.
        std::size_t count = answers.size() + 1;
        // A test may call this more than once, as SelectionsThatEndTheWizard does in its loop.
        // Without the clearing, the copies of the earlier queue would run before the new ones.
        queued_.clear();
        for (std::size_t i = 0; i < count; ++i) {
            std::string text;
            if (i < answers.size())
                for (const std::string& name : answers[i]) text += name + " 1\r\n";
            // An answer with several names becomes one line for each, ending in " 1". An empty
            // answer, like the extra file at the end, gives a file of no length, which KIV.EXE
            // counts as 0 files.
            folder().write("QUEUE/Q" + std::to_string(i + 1) + ".KIV", text);
            // One run of the selector performs the whole list of copies in order: Q1 to NAMES.KIV,
            // then Q2 to Q1, Q3 to Q2. So with answers A and B the first run delivers A and leaves
            // B, empty, empty; the second delivers B; the third and later ones deliver the empty
            // file. Q1 must be copied out first, or A would be overwritten before it was
            // delivered.
            queued_.push_back(i == 0 ? "copy|C:\\QUEUE\\Q1.KIV|C:\\KIV\\NAMES.KIV"
                                     : "copy|C:\\QUEUE\\Q" + std::to_string(i + 1) + ".KIV|C:\\QUEUE\\Q" +
                                           std::to_string(i) + ".KIV");
        }
        configure();
    }

    // The recorder's effects afresh: the probe's answer and the selector's queue.
    void configure() {
        // A new recorder starts without effects, so calling monitors() or selectorAnswers()
        // repeatedly does not pile up old answers behind the new ones.
        recorder.emplace(folder());
        // The first effect writes and the later ones append, so the answer file begins afresh at
        // each run of the probe. With no monitor lines it still exists and holds just its comment
        // line, which the placement test uses as "no answer".
        recorder->effect("KIVMONIT.EXE", "write|%FOLDER%\\KivMonit.TXT|* KIVMONIT answer");
        for (const std::string& l : monitorLines_)
            recorder->effect("KIVMONIT.EXE", "append|%FOLDER%\\KivMonit.TXT|" + l);
        // With an empty queue the selector gets no effect at all: it runs, leaves no names file,
        // and an older NAMES.KIV stays exactly as the test or KIV.EXE left it.
        for (const std::string& q : queued_) recorder->effect("KIVNAMES.EXE", q);
    }

    // The files of a SCORE 3 installation on drive C:.
    void score3() {
        // These are the places where the wizard finds SCORE 3 without asking, so the selector is
        // not run for SCORE, PAGE, the library or the preference file. A test that calls this must
        // not queue answers for them.
        for (const char* f : {"SCORE/SCORE.EXE", "SCORE/PAGE.EXE", "LIB/FM00.PSC", "LIB/PREF.SCR"})
            folder().write(f, "x");
    }

    // The result is handed back unchecked. A failed script does not fail the test by itself; the
    // caller has to look at passed().
    testkit::SessionResult start(const std::string& script, const std::string& where = "C:\\KIV") {
        return runner.run("KIV.EXE", "", script, where);
    }
    // The transcript is searched as one text with line feeds in it, so a caller can pass two lines
    // joined by "\n" to prove that nothing came between them. The search is for a part of the
    // text, so a short argument may match inside a longer line.
    bool has(const testkit::SessionResult& r, const std::string& line) const {
        return r.transcript.find(line) != std::string::npos;
    }
    // A missing WIN.INI reads as empty text, so comparing with "" proves that a refused start
    // wrote nothing, whether or not the file was created.
    std::string winIni() { return folder().exists("WINDOWS/WIN.INI") ? folder().read("WINDOWS/WIN.INI") : ""; }

    // The runner must be declared before the recorder: members are built in this order and the
    // recorder's initializer already uses runner.folder(). In destruction the order turns round,
    // so the folder is still there while the recorder goes.
    testkit::SessionRunner runner;
    std::optional<testkit::Recorder> recorder{std::in_place, runner.folder()};
    std::vector<std::string> monitorLines_, queued_;
};

// The whole first-use dialog on a fresh program folder with SCORE 3 at its
// default place, then a second start that reads and rewrites the settings.
TEST_F(KivStart, FirstUseLinksEverythingAndTheNextStartCountsOn) {
    // SCORE 3 is at its default place, so the script answers one OK for it and goes straight on to
    // SCORLAS.
    score3();
    for (const char* f :
         {"TOOLS/SCORLAS.EXE", "PROGRAM FILES/WINSCORE/WSCORE.EXE", "PROGRAM FILES/WINSCORE/scorlib/PREF.DAT",
          "PROGRAM FILES/WINSCORE/fontlib/FM00.PSC", "PROGRAM FILES/SCOREENGINE/ScoreEngineDispatch.exe",
          "ACCS/ACCS.EXE", "LASCOR/LASCOR12.EXE", "AFM/TIMES.AFM"})
        folder().write(f, "x");
    // An answer from an earlier run lies ready. Had the wizard taken it, AFMfilesPath would read
    // C:\OLD instead of the C:\AFM picked in the script.
    folder().write("KIV/KIVFOLDR.KIV", "* an answer of an earlier day\r\nC:\\OLD\r\n");
    // Five answers for the five links accepted through the selector. Steps answered with Cancel,
    // such as JUST or LJ, do not start the selector and so use up none; an answer queued for them
    // would shift the rest by one. The ScoreEngine name is given in capitals, while the settings
    // are expected with the spelling of the file on the disk.
    selectorAnswers({{"C:\\TOOLS\\SCORLAS.EXE"},
                     {"C:\\PROGRAM FILES\\WINSCORE\\WSCORE.EXE"},
                     {"C:\\PROGRAM FILES\\SCOREENGINE\\SCOREENGINEDISPATCH.EXE"},
                     {"C:\\ACCS\\ACCS.EXE"},
                     {"C:\\LASCOR\\LASCOR12.EXE"}});
    auto r =
        start(std::string("start KIV.EXE\n") + kDisclaimer +
              "answer OK\n"
              "expect msgbox \"its own registry file KIVCNTRL.INI\"\n"
              "answer OK\n"
              "expect msgbox \"Setting up KIV for first use.\"\n"
              "answer OK\n"
              "expect msgbox \"You can select the SCORLAS(4) program to be linked to KIV\"\n"
              "answer OK\n"
              "expect msgbox \"You selected the SCORLAS program: <CR><LF><CR><LF>C:\\TOOLS\\SCORLAS.EXE<CR><LF>\"\n"
              "answer OK\n"
              "expect msgbox \"You can select the JUST program to be linked to KIV\"\n"
              "answer Cancel\n"
              "expect msgbox \"Do you want to link WinScore?\"\n"
              "answer OK\n"
              "expect msgbox \"Do you want to link ScoreEngine?\"\n"
              "answer OK\n"
              "expect msgbox \"Select the folder where you keep AFM files.\"\n"
              "answer OK\n"
              "start KIVFOLDR.EXE\n"
              "open dirFolder C:\\AFM\n"
              "click cmdSelect\n"
              "end KIVFOLDR.EXE\n"
              "expect msgbox \"You selected the AFM folder: <CR><LF><CR><LF>C:\\AFM<CR><LF>\"\n"
              "answer OK\n"
              "expect msgbox \"Do you want to install any of the 3rd party tools?\"\n"
              "answer OK\n"
              "expect msgbox \"The filename is ACCS.EXE.\"\n"
              "answer OK\n"
              "expect msgbox \"You selected the ACCS program: \"\n"
              "answer OK\n"
              "expect msgbox \"The filename is LJ.EXE.\"\n"
              "answer Cancel\n"
              "expect msgbox \"The filename is BEAM.EXE.\"\n"
              "answer Cancel\n"
              "expect msgbox \"The filename is MIDISCOR.EXE.\"\n"
              "answer Cancel\n"
              "expect msgbox \"LASCORnn.EXE where nn are digits\"\n"
              "answer OK\n"
              "expect msgbox \"You selected the LASCOR program: \"\n"
              "answer OK\n"
              "expect msgbox \"'seps4id'\"\n"
              "answer Cancel\n"
              "expect frmLogo shown\n"
              "expect cmdLascor enabled\n"
              "expect cmdMidiScor disabled\n"
              "expect mnuScoreEngine enabled\n"
              "close frmLogo\n");
    // Everything below reads files that a finished session leaves, so a broken script stops the
    // test here with its transcript.
    ASSERT_TRUE(r.passed()) << r.transcript;
    std::string v = testkit::distVersionText("KIV.EXE");
    // The file is compared as a whole, so a missing, added or moved key shows up. The links
    // declined in the script stay as keys without a value, hlpPath is empty because score3() lays
    // down no help folder, and BypassLibTest1 is False because a library was linked.
    EXPECT_EQ(folder().read("KIV/KIVCNTRL.INI"),
              crlf({"[KivVariables]",
                    "FirstExecuted=12-21-2026,10:00:00",
                    "LastExecuted=12-21-2026,10:00:00,STUDIO,XP,32",
                    "TimesExecuted=1",
                    "LastVersionExecuted=" + v,
                    "[UserSettings]",
                    "MaxLogRecords=1000",
                    "WorkDrive=C:\\",
                    "ScorePath=C:\\SCORE\\SCORE.EXE",
                    "PagePath=C:\\SCORE\\PAGE.EXE",
                    "ScorlasPath=C:\\TOOLS\\SCORLAS.EXE",
                    "JustPath=",
                    "libPath=C:\\LIB",
                    "hlpPath=",
                    "PreferenceFilePath=C:\\LIB\\PREF.SCR",
                    "AFMfilesPath=C:\\AFM",
                    "NotepadPath=notepad.exe",
                    "WordpadPath=wordpad.exe",
                    "ScoreEngineProgramPath=C:\\PROGRAM FILES\\SCOREENGINE\\ScoreEngineDispatch.exe",
                    "WinScoreProgramPath=C:\\PROGRAM FILES\\WINSCORE\\WSCORE.EXE",
                    "WinScoreScorLibPath=C:\\PROGRAM FILES\\WINSCORE\\scorlib",
                    "WinScoreFontLibPath=C:\\PROGRAM FILES\\WINSCORE\\fontlib",
                    "WinScorePrefPath=C:\\PROGRAM FILES\\WINSCORE\\scorlib\\PREF.DAT",
                    "BypassLibTest1=False",
                    "ACCSPath=C:\\ACCS\\ACCS.EXE",
                    "LJPath=",
                    "BeamPath=",
                    "MidiScorPath=",
                    "LascorPath=C:\\LASCOR\\LASCOR12.EXE",
                    "Seps4idProgramPath="}));
    // The selector got each step's folder and prompt.
    for (const char* call :
         {"run C:\\KIV\\KIVNAMES.EXE \" "
          "STARTDIR=C:\\KIV,SUFFIX=EXE,MUSFOLDER=C:\\SCORE\\,NAMESFILE=NAMES.KIV,DEBUG=NO,MSG="
          "Select the SCORLAS program\" in C:\\KIV",
          "run C:\\KIV\\KIVNAMES.EXE \" STARTDIR=C:\\KIV,SUFFIX=EXE,MUSFOLDER=C:\\KIV,NAMESFILE=NAMES.KIV,DEBUG=NO,MSG="
          "Select the WinScore executable WSCORE.EXE\" in C:\\KIV",
          "run C:\\KIV\\KIVNAMES.EXE \" STARTDIR=C:\\KIV,SUFFIX=EXE,MUSFOLDER=C:\\KIV,NAMESFILE=NAMES.KIV,DEBUG=NO,MSG="
          "Select the ScoreEngineDispatch executable\" in C:\\KIV",
          "run C:\\KIV\\KIVNAMES.EXE \" STARTDIR=C:\\KIV,SUFFIX=EXE,MUSFOLDER=C:\\,NAMESFILE=NAMES.KIV,DEBUG=NO,MSG="
          "Select the ACCS program ACCS.EXE\" in C:\\KIV",
          "run KIVFOLDR.EXE \" REMARK=Select AFM folder,STARTDIR=C:\\KIV,FILE=KIVFOLDR.KIV,DEBUG=NO\" in C:\\KIV"})
        EXPECT_TRUE(has(r, call)) << call << "\n" << r.transcript;
    // The panel is hidden while a helper runs and shown again afterwards.
    EXPECT_TRUE(has(r, "done C:\\KIV\\KIVNAMES.EXE status 0\nshow frmLogo \"KIV Switchboard - " + v + "\""))
        << r.transcript;
    // The two lines are searched as one text, which proves that the panel is hidden directly
    // before the selector starts, with no other event in between.
    EXPECT_TRUE(has(r, "hide frmLogo \"KIV Switchboard - " + v + "\"\nrun C:\\KIV\\KIVNAMES.EXE")) << r.transcript;
    // The names file is used up by the wizard. If it stayed, the panel could take it for the
    // user's current selection.
    EXPECT_FALSE(folder().exists("KIV/NAMES.KIV"));
    EXPECT_TRUE(folder()
                    .read("KIV/KIVPROJ.PRO")
                    .starts_with("* Global KIV Options settings - generated 12-21-2026 at 10:00:00 by " + v + "\r\n"));
    // The start wrote "ON"; the panel closed by its close box ends as Exit does, with "OFF".
    EXPECT_NE(winIni().find("StartTime=OFF 12-21-2026 10:00:00\r\n"
                            "OS=XP Microsoft Windows XP Professional (Version Service Pack 3 Build 2600)\r\nPT=32\r\n"),
              std::string::npos)
        << winIni();
    EXPECT_NE(winIni().find("InitialFolder=C:\\KIV\r\n"), std::string::npos) << winIni();

    // The next start passes the version gate and counts the run.
    auto again = start("expect frmLogo shown\nexpect frmLogo height 6660\nclose frmLogo\n");
    // The settings written by the first start are the input of this one, so its result proves that
    // the file can be read back as well as written.
    ASSERT_TRUE(again.passed()) << again.transcript;
    EXPECT_FALSE(has(again, "msgbox")) << again.transcript;
    std::string ini = folder().read("KIV/KIVCNTRL.INI");
    // The clock has not moved, so LastExecuted has the same text as before and proves nothing new;
    // the evidence of the second run is the count, from 1 to 2, with FirstExecuted kept.
    EXPECT_NE(ini.find("FirstExecuted=12-21-2026,10:00:00\r\nLastExecuted=12-21-2026,10:00:00,STUDIO,XP,32\r\n"
                       "TimesExecuted=2\r\n"),
              std::string::npos)
        << ini;
    // The second start rewrites the control file, and a link made by the wizard has to survive
    // that.
    EXPECT_NE(ini.find("LascorPath=C:\\LASCOR\\LASCOR12.EXE\r\n"), std::string::npos) << ini;
}

// The disclaimer and the explanation of the control file.
const char* kIntroBoxes = "answer OK\nanswer OK\n";
// The boxes of a first use that links nothing, after the DOS-box hint, up to the panel.
const char* kLinkNothing =
    "answer Cancel\n"  // SCORE
    "answer Cancel\n"  // WinScore
    "answer Cancel\n"  // ScoreEngine
    "answer Cancel\n"  // AFM folder
    "answer Cancel\n"  // outside tools
    "expect msgbox \"Neither SCORE/SCOR4 nor WinScore was selected.\"\n"
    "answer OK\n";

// The two answers of kIntroBoxes close the disclaimer and the explanation, and the five Cancels of
// kLinkNothing decline one step each. Declining everything still leads to the panel and a control
// file, so the next start is no longer a first use.
TEST_F(KivStart, LinkingNothingWritesEmptyLinksAndBypassesTheLibraryTest) {
    auto r = start(std::string(kDisclaimer) + kIntroBoxes + kLinkNothing + "expect frmLogo shown\nclose frmLogo\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
    std::string ini = folder().read("KIV/KIVCNTRL.INI");
    // The keys are searched as one run of text from the section heading on, which proves both that
    // they are empty and that they stand in this order.
    EXPECT_NE(ini.find("[UserSettings]\r\nMaxLogRecords=1000\r\nWorkDrive=\r\nScorePath=\r\nPagePath=\r\n"
                       "ScorlasPath=\r\nJustPath=\r\nlibPath=\r\nhlpPath=\r\nPreferenceFilePath=\r\nAFMfilesPath=\r\n"),
              std::string::npos)
        << ini;
    // With nothing linked there is no library to test. Compare FirstUseWithSCOREElsewhere, where
    // the value is False and the panel asks about the missing LIB directory.
    EXPECT_NE(ini.find("BypassLibTest1=True\r\n"), std::string::npos) << ini;
    EXPECT_FALSE(has(r, "Close on Exit")) << r.transcript;  // not on XP
    // A Cancel in an offer box ends that step before the selector is started; an empty selection
    // made inside the selector is another case, with its own ending.
    EXPECT_FALSE(has(r, "run C:\\KIV\\KIVNAMES.EXE")) << r.transcript;
}

TEST_F(KivStart, TheDosBoxHintIsForOlderAndNewerSystemsButNot2KXpVistaAndServers) {
    struct Case {
        const char* identity;
        bool hint;
    } cases[] = {{"w7-64.ini", true}, {"w95-osr2.ini", true}, {"w2000.ini", false}, {"server-2008r2-64.ini", false}};
    for (const Case& c : cases) {
        // The identity file takes the place of the settings made in SetUp, including the computer
        // name, so the system is the one thing that changes between the rounds.
        runner.folder().usePlatformFile(fs::path(KIV_SOURCE_DIR) / "tests/identities" / c.identity);
        // The hint box adds one answer to the script. If it appeared where it is not expected, it
        // would take the first Cancel of kLinkNothing, and the later expect line about SCORE and
        // WinScore would meet the wrong box.
        std::string hint = c.hint ? "expect msgbox \"'close on exit' property\"\nanswer OK\n" : "";
        auto r = start(kIntroBoxes + hint + kLinkNothing + "close frmLogo\n");
        EXPECT_TRUE(r.passed()) << c.identity << "\n" << r.transcript;
        // The round has written a control file. Without its removal the next round would be an
        // ordinary start and show no wizard at all.
        fs::remove(folder().programFolder() / "KIVCNTRL.INI");
    }
}

// SCORE is accepted but is not at a default place, so the selector is asked for it. The first case
// queues no name and is counted as 0 files, the second queues two names and is counted as 2; the
// wizard wants exactly one and ends in both.
TEST_F(KivStart, SelectionsThatEndTheWizard) {
    struct Case {
        std::vector<std::vector<std::string>> answers;
        const char* message;
    } cases[] = {
        {{{}}, "One file must be selected. You selected 0 files."},
        {{{"C:\\APPS\\A.EXE", "C:\\APPS\\B.EXE"}}, "One file must be selected. You selected 2 files."},
    };
    // Both files exist, so the refusal in the second case comes from their number and not from a
    // missing file.
    folder().write("APPS/A.EXE", "x");
    folder().write("APPS/B.EXE", "x");
    for (const Case& c : cases) {
        selectorAnswers(c.answers);
        auto r = start(std::string(kDisclaimer) +
                       "answer OK\nanswer OK\nanswer OK\n"
                       "expect msgbox \"does not appear to be on a default location\"\nanswer OK\n"
                       "expect msgbox \"" +
                       c.message + "\"\nanswer OK\n");
        ASSERT_TRUE(r.passed()) << r.transcript;
        // The critical box is followed directly by the hiding of the panel, so no further step of
        // the wizard is offered after the refusal.
        EXPECT_TRUE(has(r, "msgbox Critical OK title \"KIV\" \"" + std::string(c.message) + "\" -> OK\nhide frmLogo"))
            << r.transcript;
        // MUSFOLDER is empty here because no SCORE is known yet; later steps put a folder in that
        // place.
        EXPECT_TRUE(has(r,
                        " STARTDIR=C:\\KIV,SUFFIX=EXE,MUSFOLDER=,NAMESFILE=NAMES.KIV,DEBUG=NO,"
                        "MSG=Select the SCORE/SCOR4 executable: \""))
            << r.transcript;
        EXPECT_EQ(r.lines().back(), "end KIV.EXE status 1");
        // This also prepares the next round: since no control file was written, it begins with the
        // wizard again without any clearing by the test.
        EXPECT_FALSE(folder().exists("KIV/KIVCNTRL.INI"));
    }
    // Nothing was written: the next start begins the wizard again.
    auto r = start(std::string(kDisclaimer) + kIntroBoxes + kLinkNothing + "close frmLogo\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
}

// A names file left from before is no selection: a selector that writes nothing selected nothing.
TEST_F(KivStart, ANamesFileLeftFromBeforeIsNoSelection) {
    folder().write("APPS/A.EXE", "x");
    // The old file would pass as a good selection: it names one program, and that program exists.
    // No queue is set in this test, so the selector writes nothing, and a count of 0 shows that
    // the old file was not read.
    folder().write("KIV/NAMES.KIV", "C:\\APPS\\A.EXE 1\r\n");
    auto r = start(std::string(kDisclaimer) +
                   "answer OK\nanswer OK\nanswer OK\n"
                   "expect msgbox \"does not appear to be on a default location\"\nanswer OK\n"
                   "expect msgbox \"One file must be selected. You selected 0 files.\"\nanswer OK\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
    EXPECT_FALSE(folder().exists("KIV/KIVCNTRL.INI"));
}

// The folder picker reads its arguments up to the next comma: such a start
// folder is not handed to it, and the AFM folder stays empty.
TEST_F(KivStart, AStartFolderWithACommaIsNotHandedToTheFolderPicker) {
    // This session starts in another folder, so the support programs have to be there too.
    // KIVFOLDR.EXE is recorded as well, unlike in SetUp, so that a start of it would leave a run
    // line in the transcript.
    for (const char* p : {"KIVMONIT.EXE", "KIVNAMES.EXE", "KIVSCORE.EXE", "KIVSKORE.EXE", "KIVOLE.EXE", "KIVFOLDR.EXE"})
        recorder->install(std::string("C:\\K,IV\\") + p);
    folder().write("K,IV/KIVCNTRL.HLP", "help");
    auto r = start(std::string(kDisclaimer) + kIntroBoxes +
                       "answer Cancel\nanswer Cancel\nanswer Cancel\n"  // SCORE, WinScore, ScoreEngine
                       "expect msgbox \"AFM files\"\nanswer OK\n"
                       "expect msgbox \"Cannot hand this name to KIVFOLDR.EXE, since it holds a comma:<CR><LF>"
                       "C:\\K,IV\"\nanswer OK\n"
                       "expect msgbox \"You selected the AFM folder: <CR><LF><CR><LF><CR><LF>\"\nanswer OK\n"
                       "answer Cancel\n"  // outside tools
                       "expect msgbox \"Neither SCORE/SCOR4 nor WinScore was selected.\"\nanswer OK\n"
                       "expect frmLogo shown\nclose frmLogo\n",
                   "C:\\K,IV");
    ASSERT_TRUE(r.passed()) << r.transcript;
    // The quotation mark matters. A run line shows the program followed by a quoted command line,
    // while the box that refuses the name has "KIVFOLDR.EXE, since", so the search meets runs and
    // not the message.
    EXPECT_FALSE(has(r, "KIVFOLDR.EXE \"")) << r.transcript;
    EXPECT_NE(folder().read("K,IV/KIVCNTRL.INI").find("\r\nAFMfilesPath=\r\n"), std::string::npos);
    // The picker's answer file must not turn up in the usual program folder either, where this
    // session was not started.
    EXPECT_FALSE(folder().exists("KIV/KIVFOLDR.KIV"));
}

// A SCORE program of another name brings nothing: PAGE, SCORLAS, JUST and the
// preference file are asked for; a cancelled confirmation, a cancelled WinScore
// selection and a stale folder answer leave their keys empty.
TEST_F(KivStart, FirstUseWithSCOREElsewhere) {
    // PAGE.EXE and PREF.SCR lie beside the program, as they would at a default place, yet the
    // wizard asks for them because the program is called SCORE3.EXE.
    for (const char* f : {"APPS/MYSCORE/SCORE3.EXE", "APPS/MYSCORE/PAGE.EXE", "APPS/MYSCORE/PREF.SCR"})
        folder().write(f, "x");
    folder().write("KIV/KIVFOLDR.KIV", "* an answer of an earlier day\r\nC:\\OLD\r\n");
    // The answers serve, in turn, SCORE, PAGE, the preference file and WinScore, the last being
    // empty as after a cancel. SCORLAS and JUST are declined in their boxes and take no answer
    // from the queue.
    selectorAnswers(
        {{"C:\\APPS\\MYSCORE\\SCORE3.EXE"}, {"C:\\APPS\\MYSCORE\\PAGE.EXE"}, {"C:\\APPS\\MYSCORE\\PREF.SCR"}, {}});
    auto r =
        start(std::string(kDisclaimer) + kIntroBoxes +
              "answer OK\n"  // SCORE
              "expect msgbox \"does not appear to be on a default location\"\nanswer OK\n"
              "expect msgbox \"You can select the PAGE(4) program\"\nanswer OK\n"
              "expect msgbox \"You selected the PAGE program: \"\nanswer Cancel\n"
              "expect msgbox \"You can select the SCORLAS(4) program\"\nanswer Cancel\n"
              "expect msgbox \"You can select the JUST program\"\nanswer Cancel\n"
              "expect msgbox \"You must select the PREFerence file\"\nanswer OK\n"
              "expect msgbox \"Do you want to link WinScore?\"\nanswer OK\n"
              "expect msgbox \"WinScore linkage failed. User canceled.\"\nanswer OK\n"
              "expect msgbox \"Do you want to link ScoreEngine?\"\nanswer Cancel\n"
              "expect msgbox \"AFM files\"\nanswer OK\n"
              "start KIVFOLDR.EXE\nclick cmdCancel\nend KIVFOLDR.EXE\n"
              "expect msgbox \"You selected the AFM folder: <CR><LF><CR><LF><CR><LF><CR><LF>Is that OK?\"\nanswer OK\n"
              "expect msgbox \"3rd party\"\nanswer Cancel\n"
              "expect frmLogo shown\n"
              "expect msgbox \"You defined the Score library directory as: <CR><LF><CR><LF>while\"\nanswer OK\n"
              "expect msgbox \"You have not defined a LIB directory.\"\nanswer OK\n"
              "expect msgbox \"Bypass this message from now on?\"\nanswer No\n"
              "close frmLogo\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
    // Once a SCORE program is picked, its folder becomes the place where the selector opens for
    // PAGE. It is handed over with its closing backslash.
    EXPECT_TRUE(has(r, "MUSFOLDER=C:\\APPS\\MYSCORE\\,NAMESFILE=NAMES.KIV,DEBUG=NO,MSG=Select the PAGE program\""))
        << r.transcript;
    EXPECT_FALSE(has(r, "MSG=Select the SCORLAS program")) << r.transcript;
    // For the preference file the selector is told to look for the suffix SCR instead of EXE.
    EXPECT_TRUE(has(r,
                    "SUFFIX=SCR,MUSFOLDER=C:\\,NAMESFILE=NAMES.KIV,DEBUG=NO,MSG=Select a PREF file in the LIB "
                    "directory\""))
        << r.transcript;
    std::string ini = folder().read("KIV/KIVCNTRL.INI");
    // WorkDrive comes from the drive of the picked program. PagePath is empty although PAGE.EXE
    // was selected, because its confirmation was cancelled; PREF.SCR was confirmed by the
    // selection itself and is kept. libPath stays empty, which brings up the library boxes once
    // the panel shows.
    EXPECT_NE(ini.find("WorkDrive=C:\\\r\nScorePath=C:\\APPS\\MYSCORE\\SCORE3.EXE\r\nPagePath=\r\nScorlasPath=\r\n"
                       "JustPath=\r\nlibPath=\r\nhlpPath=\r\nPreferenceFilePath=C:\\APPS\\MYSCORE\\PREF.SCR\r\n"
                       "AFMfilesPath=\r\n"),
              std::string::npos)
        << ini;
    EXPECT_NE(ini.find("WinScoreProgramPath=\r\n"), std::string::npos) << ini;
    // The question whether to bypass the library message was answered No, so the value stays False
    // and the message can come again at the next start.
    EXPECT_NE(ini.find("BypassLibTest1=False\r\n"), std::string::npos) << ini;
}

// Both SCOREs at their default places: No links SCOR4 with what lies beside it.
// WinScore without its folders is told and kept; a ScoreEngine pick of another
// name ends the wizard before anything is written.
TEST_F(KivStart, FirstUseWithBothSCOREsAndAWrongScoreEngine) {
    // SCOR4 has its whole company beside it, with PAGE4, SCORLAS4, JUST4 and a help file, while
    // neither scorlib nor fontlib exists under WS.
    for (const char* f :
         {"SCORE/SCORE.EXE", "SCOR4/SCOR4.EXE", "SCOR4/PAGE4.EXE", "SCOR4/SCORLAS4.EXE", "SCOR4/JUST4.EXE",
          "SCOR4/HLP/COD01-4.HLP", "WS/WSCORE.EXE", "WS/WSHELP.EXE", "SE/SEDISPATCH.EXE"})
        folder().write(f, "x");
    // The WinScore answer holds two names, and the wizard goes on with WSCORE.EXE. For SCORE two
    // names end the wizard, so the count of exactly one is not a rule of all steps.
    selectorAnswers({{"C:\\WS\\WSCORE.EXE", "C:\\WS\\WSHELP.EXE"}, {"C:\\SE\\SEDISPATCH.EXE"}});
    auto r = start(std::string(kDisclaimer) + kIntroBoxes +
                   "answer OK\n"
                   "expect msgbox \"Your system has both Score3 and Score4 on drive C.\"\nanswer No\n"
                   "expect msgbox \"Do you want to link WinScore?\"\nanswer OK\n"
                   "expect msgbox \"WinScore linkage failed. One of those not existing:<CR><LF> - scorLib Path - "
                   "C:\\WS\\scorlib<CR><LF> - fontLib Path - C:\\WS\\fontlib<CR><LF> - pref.dat Path - "
                   "C:\\WS\\scorlib\\PREF.DAT<CR><LF>Manual intervention on KIVCNTRL.INI required...\"\nanswer OK\n"
                   "expect msgbox \"Do you want to link ScoreEngine?\"\nanswer OK\n"
                   "expect msgbox \"Wrong file selected. Must be ScoreEngineDispatch.\"\nanswer OK\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
    // With PAGE4.EXE found beside SCOR4.EXE no box asks for it. One more box here would also put
    // the later answers out of step.
    EXPECT_FALSE(has(r, "You can select the PAGE(4)")) << r.transcript;
    EXPECT_EQ(r.lines().back(), "end KIV.EXE status 1");
    // SCOR4 and WinScore had been accepted before the wrong ScoreEngine pick, and still nothing is
    // written: the control file comes after the last step of the wizard, so an ending on the way
    // leaves no half-filled one.
    EXPECT_FALSE(folder().exists("KIV/KIVCNTRL.INI"));
}

TEST_F(KivStart, AnOutsideToolOfTheWrongNameEndsTheWizard) {
    // What stands between LASCOR and .EXE must be digits. "12" in the first-use test passes, while
    // "7X" fails at its second character although the file exists.
    folder().write("LASCOR/LASCOR7X.EXE", "x");
    selectorAnswers({{"C:\\LASCOR\\LASCOR7X.EXE"}});
    // The first four Cancels decline SCORE, WinScore, ScoreEngine and the AFM folder; after the OK
    // for outside tools, the next four decline ACCS, LJ, BEAM and MIDISCOR. The one answer in the
    // queue is thus met by LASCOR.
    auto r = start(std::string(kDisclaimer) + kIntroBoxes +
                   "answer Cancel\nanswer Cancel\nanswer Cancel\nanswer Cancel\n"
                   "expect msgbox \"3rd party\"\nanswer OK\n"
                   "answer Cancel\nanswer Cancel\nanswer Cancel\nanswer Cancel\n"
                   "expect msgbox \"LASCORnn.EXE where nn are digits\"\nanswer OK\n"
                   "expect msgbox \"An incorrect name was given to link LASCORnn.EXE\"\nanswer OK\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
    EXPECT_TRUE(has(r, "SUFFIX=EXE,MUSFOLDER=,NAMESFILE=NAMES.KIV,DEBUG=NO,MSG=Select the LASCOR program"))
        << r.transcript;
    EXPECT_TRUE(has(r, "msgbox Critical OK title \"KIV\" \"An incorrect name was given to link LASCORnn.EXE\""));
    EXPECT_FALSE(folder().exists("KIV/KIVCNTRL.INI"));
}

// The endings of the start-up, each with its message.

TEST_F(KivStart, MissingSupportFilesAreCountedBeforeTheControlFileIsLookedAt) {
    // The folder is otherwise in order, with a current control file, so the two files removed
    // below are the cause of the ending.
    installed();
    std::string before = folder().read("KIV/KIVCNTRL.INI");
    runner.remove("KIVOLE.EXE");
    fs::remove(folder().programFolder() / "KIVCNTRL.HLP");
    auto r = start("answer OK\nanswer OK\nanswer OK\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
    auto lines = r.lines();
    // The comparison below steps back four lines from the end, which needs at least four to be
    // there.
    ASSERT_GE(lines.size(), 4u);
    // Each missing file has its own box, and a last critical one gives the sum, here 2. Comparing
    // the four closing lines exactly rules out another message among them or after them.
    EXPECT_EQ(
        std::vector<std::string>(lines.end() - 4, lines.end()),
        (std::vector<std::string>{
            "msgbox Information OK title \"KIV\" \"Module KIVOLE.EXE not properly installed\" -> OK",
            "msgbox Information OK title \"KIV\" \"Module KIVCNTRL.HLP not properly installed\" -> OK",
            "msgbox Critical OK title \"KIV\" \"Number of installation issues: 2\" -> OK", "end KIV.EXE status 1"}));
    EXPECT_EQ(folder().read("KIV/KIVCNTRL.INI"), before);
}

TEST_F(KivStart, AnOldBuildIsSetAsideAndTheNextStartIsAFirstUse) {
    // The build is the last number of the version. The message speaks of Build 118, but the gate
    // turns away 121, while Build122AndLaterPass shows 122 going through; this pair marks the
    // border.
    installed("v7.0.0.121");
    std::string before = folder().read("KIV/KIVCNTRL.INI");
    // A backup is already there, so setting the control file aside has to replace it and not fail
    // on the name that is taken.
    folder().write("KIV/KIVCNTRL.BAK", "an older copy");
    auto r = start("answer OK\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
    // The last line of the transcript is the end of the program, so the box is the one before it.
    EXPECT_EQ(
        r.lines()[r.lines().size() - 2],
        "msgbox Information OK title \"KIV\" \"You are now using a KIV Build beyond Build 118 for the first "
        "time.<CR><LF>The previous version you were using was Build 121<CR><LF>KIV needs to be reconfigured as "
        "if it were its first use.<CR><LF>This one-time operation takes only a few seconds of your time.\" -> OK");
    EXPECT_FALSE(folder().exists("KIV/KIVCNTRL.INI"));
    EXPECT_EQ(folder().read("KIV/KIVCNTRL.BAK"), before);  // the user's links are kept
    // With the control file gone under its own name, this start goes through the wizard again,
    // here without linking anything.
    auto next = start(std::string(kDisclaimer) + kIntroBoxes + kLinkNothing + "close frmLogo\n");
    EXPECT_TRUE(next.passed()) << next.transcript;
    EXPECT_TRUE(folder().exists("KIV/KIVCNTRL.INI"));
}

TEST_F(KivStart, AControlFileWithoutItsVersionIsSetAsideFirst) {
    // LastVersionExecuted is absent, so there is no build to compare. A count of 4 shows that the
    // file belongs to a used installation and is still not accepted.
    folder().write("KIV/KIVCNTRL.INI",
                   crlf({"[KivVariables]", "TimesExecuted=4", "[UserSettings]", "MaxLogRecords=1000"}));
    auto r = start("answer OK\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
    EXPECT_TRUE(has(r,
                    "msgbox Critical OK title \"KIV\" \"KIVCNTRL.INI was deleted because it could not establish "
                    "the last version of KIV used.<CR><LF>This file must have been corrupted. It will be deleted "
                    "and you will have to restart KIV and re-establish this file.\" -> OK\nend KIV.EXE status 1"))
        << r.transcript;
    EXPECT_FALSE(folder().exists("KIV/KIVCNTRL.INI"));
    // The old content remains under the .BAK name, as it does when an old build is set aside.
    EXPECT_TRUE(folder().exists("KIV/KIVCNTRL.BAK"));
}

TEST_F(KivStart, Build122AndLaterPass) {
    for (const char* version : {"v7.0.0.122", "v1,0,0,500"}) {
        installed(version);
        auto r = start("expect frmLogo shown\nclose frmLogo\n");
        EXPECT_TRUE(r.passed()) << version << "\n" << r.transcript;
        // The count goes from 1 to 2, and the version handed to installed() is replaced by that of
        // the running program.
        EXPECT_NE(folder()
                      .read("KIV/KIVCNTRL.INI")
                      .find("TimesExecuted=2\r\nLastVersionExecuted=" + testkit::distVersionText("KIV.EXE")),
                  std::string::npos);
    }
}

TEST_F(KivStart, AStartFolderThatTakesNoFileEndsTheStartOffXP) {
    runner.folder().usePlatformFile(fs::path(KIV_SOURCE_DIR) / "tests/identities/w7-64.ini");
    installed();
    // A file of an earlier write test is present. If its mere existence counted as success, the
    // start would go on in a folder that takes no new file.
    folder().write("KIV/KIVVERSION.TXT", "an older test\r\n");  // no proof that the folder takes files now
    ASSERT_TRUE(platform::setReadOnly("C:\\KIV", true));
    auto r = start("answer OK\n");
    // Write access is given back before the transcript is examined. A failed ASSERT leaves the
    // test at once, and the folder would otherwise stay read-only when it is to be cleared away.
    ASSERT_TRUE(platform::setReadOnly("C:\\KIV", false));
    ASSERT_TRUE(r.passed()) << r.transcript;
    EXPECT_TRUE(has(r,
                    "msgbox Critical OK title \"KIV\" \"You are running on Windows W7 Microsoft Windows 7 "
                    "Professional (Build 7600)<CR><LF>User Account Control prohibits writing in the current folder: "
                    "C:\\KIV<CR><LF>KIV needs to terminate.\" -> OK\nend KIV.EXE status 1"))
        << r.transcript;
    EXPECT_FALSE(has(r, "run KIVMONIT.EXE")) << "off XP the probe waits for the write test";
    // The start ends before it records itself, so WIN.INI holds not even the "ON" entry.
    EXPECT_EQ(winIni(), "");
    // The same folder on XP is not tested.
    runner.folder().usePlatformFile(fs::path(KIV_SOURCE_DIR) / "tests/identities/xp-sp3-32.ini");
    ASSERT_TRUE(platform::setReadOnly("C:\\KIV", true));
    r = start("answer OK\n");
    ASSERT_TRUE(platform::setReadOnly("C:\\KIV", false));
    // Just the absence of this message is tested. How the start fares on XP in a read-only folder
    // is left open, so passed() is not asked.
    EXPECT_FALSE(has(r, "User Account Control")) << r.transcript;
}

TEST_F(KivStart, OffXPThePanelIsTallerAndTheWriteTestLeavesItsFile) {
    runner.folder().usePlatformFile(fs::path(KIV_SOURCE_DIR) / "tests/identities/w7-64.ini");
    installed();
    // 6860 against 6660 on XP, as the second start of the first-use test expects it.
    auto r = start("expect frmLogo height 6860\nclose frmLogo\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
    // The write test leaves the date and time of the fixed clock, which tells this file from one
    // of an earlier run.
    EXPECT_EQ(folder().read("KIV/KIVVERSION.TXT"), "12-21-2026    10:00:00\r\n");
    EXPECT_NE(winIni().find("OS=W7 Microsoft Windows 7 Professional (Build 7600)\r\nPT=64\r\n"), std::string::npos)
        << winIni();
    // The name STUDIO-W7 comes from the identity file, since usePlatformFile() has replaced the
    // settings that named the machine STUDIO.
    EXPECT_NE(folder().read("KIV/KIVCNTRL.INI").find("LastExecuted=12-21-2026,10:00:00,STUDIO-W7,W7,64\r\n"),
              std::string::npos);
}

TEST_F(KivStart, UnknownPlatformsAreToldUnlessBypassed) {
    struct Case {
        const char* version;
        const char* os;
        bool bypass;
    } cases[] = {
        {"PlatformId=0\nMajor=3\nMinor=11\n", "OS=32 Microsoft Win32s\r\nPT=00\r\n", false},
        {"Available=no\n", "OS=00\r\nPT=00\r\n", false},
        {"Available=no\n", "OS=00\r\nPT=00\r\n", true},
    };
    for (const Case& c : cases) {
        // The section is added after [System], so the machine keeps its name while its version is
        // an unknown one or cannot be had at all.
        platform(std::string("[Version]\n") + c.version);
        installed();
        // The third case has the same platform as the second and differs in this option alone, so
        // the missing box can be put down to it.
        if (c.bypass) folder().write("KIV/KIVPROJ.PRO", crlf({"* options", "BypassPlatformTest=1"}));
        std::string told =
            "expect msgbox \"KIV is not qualified for this platform. Continue at your own risk.<CR><LF>"
            "To avoid output of this message, set the 'Bypass platform test' option (Set Global "
            "options, Other).\"\nanswer OK\n";
        auto r = start(std::string("expect frmLogo shown\n") + (c.bypass ? "" : told) + "close frmLogo\n");
        EXPECT_TRUE(r.passed()) << c.version << "\n" << r.transcript;
        EXPECT_NE(winIni().find(c.os), std::string::npos) << winIni();
        EXPECT_TRUE(folder().exists("KIV/KIVVERSION.TXT"));  // not XP: the write test ran
        // The options file would otherwise carry over into the next round and could silence a box
        // that is expected there.
        fs::remove(folder().programFolder() / "KIVPROJ.PRO");
    }
}

TEST_F(KivStart, ADecimalCommaIsToldInTheWordingOfThePlatform) {
    struct Case {
        const char* identity;
        const char* wording;
    } cases[] = {
        {"w2000.ini",
         "To change this go to Control Panel, Regional & Language Options, set Number to format "
         "123,456,789.00 by selecting ie. English (United States)"},
        {"xp-sp3-32.ini", "To change this go to Control Panel, Regional & Language Options"},
        {"w95-osr2.ini", "To change this go to Settings, Control Panel, Regional Settings Properties, Number."},
    };
    for (const Case& c : cases) {
        runner.folder().usePlatformFile(fs::path(KIV_SOURCE_DIR) / "tests/identities" / c.identity);
        // A current control file keeps the wizard and its boxes out of the way, so the box about
        // the decimal symbol is the first one met.
        installed();
        folder().write("WINDOWS/WIN.INI", "[intl]\r\nsDecimal=,\r\n");
        // Both expect lines come before the one answer, so they look at the same box: the first at
        // its opening with the wording for the platform, the second at its closing advice.
        auto r = start(std::string("expect frmLogo shown\n"
                                   "expect msgbox \"Your system has defined the Decimal Symbol as a comma. KIV works "
                                   "best if this is a period.<CR><LF>") +
                       c.wording +
                       "\"\n"
                       "expect msgbox \"<CR><LF>To avoid output of this message, set the 'Bypass Decimal Symbol test' "
                       "option (Set Global options, Other).\"\n"
                       "answer OK\nclose frmLogo\n");
        EXPECT_TRUE(r.passed()) << c.identity << "\n" << r.transcript;
    }
    // WIN.INI is not written anew here, so the comma of the last round still stands and the option
    // is what keeps the box away.
    folder().write("KIV/KIVPROJ.PRO", crlf({"* options", "BypassDecimalTest=1"}));
    auto r = start("expect frmLogo shown\nclose frmLogo\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
}

TEST_F(KivStart, ASecondInstanceIsRefusedAndChangesNothing) {
    installed();
    std::string before = folder().read("KIV/KIVCNTRL.INI");
    {
        // The test process holds the lock itself for the length of this block. When the block ends
        // the lock is released, and the start after it can succeed in the same folder.
        platform::InstanceLock first("C:\\KIV\\KIV.LCK");  // as the running copy holds it
        ASSERT_EQ(first.state(), platform::InstanceLock::State::Held);
        auto r = start("answer OK\n");
        ASSERT_TRUE(r.passed()) << r.transcript;
        // The transcript is compared as a whole. Three lines mean that the refusal comes before
        // the panel, the support programs and any other box.
        EXPECT_EQ(r.lines(), (std::vector<std::string>{
                                 "start KIV.EXE \"\" in C:\\KIV",
                                 "msgbox Critical OK title \"KIV\" \"There can only be one instance of KIV\" -> OK",
                                 "end KIV.EXE status 1"}));
        EXPECT_EQ(winIni(), "");
        EXPECT_EQ(folder().read("KIV/KIVCNTRL.INI"), before);
    }
    auto r = start("close frmLogo\n");  // the lock went with the copy that held it
    EXPECT_TRUE(r.passed()) << r.transcript;
}

TEST_F(KivStart, ProjectOptionsThatCannotBeWrittenEndTheStart) {
    installed();
    // A folder under the name of the options file makes opening it for output fail, whatever
    // rights the user has, which a read-only mark would not do for each user.
    fs::create_directories(folder().programFolder() / "KIVPROJ.PRO");
    auto r = start("answer OK\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
    EXPECT_TRUE(has(r,
                    "msgbox Critical OK title \"KIV\" \"C:\\KIV\\KIVPROJ.PRO could not be opened for output. Hit "
                    "Enter to abort\" -> OK\nend KIV.EXE status 1"))
        << r.transcript;
}

TEST_F(KivStart, AnInstalledStartSetsUpThePanel) {
    installed();
    for (const char* f : {"KIVVERSION.EXE", "KIVXREF5.ASM", "KIVSPLI5.EXE", "KIVSPLI6.EXE"})
        folder().write(std::string("KIV/") + f, "x");
    // Each option has its trace further down: PanelPreference=2 in the tab that is opened,
    // MusDirectory in the InitialFolder written to WIN.INI.
    folder().write("KIV/KIVPROJ.PRO", crlf({"* options", "MusDirectory=C:\\MUS", "PanelPreference=2"}));
    // The name refers to a file that was never created, which leads to the last box of the script
    // and to the removal of the names file.
    folder().write("KIV/NAMES.KIV", "C:\\MUS\\GONE.MUS 1\r\n");
    recorder->install("NOTEPAD.EXE");
    // KivSystem is taken away while the two splitter programs are present; this combination calls
    // up the message that they require it.
    runner.remove("KIVSYSTEM.EXE");  // the splitters are there without it
    auto r = start(
        "expect frmLogo shown\n"
        "expect msgbox \"KivScore2XML and/or KivSplit require the presence of KivSystem.\"\nanswer OK\n"
        "expect frmLogo caption \"KIV Switchboard - " +
        testkit::distVersionText("KIV.EXE") +
        "\"\n"
        "expect tabLogo tab 2\n"
        "expect mnuVersion enabled\n"
        "expect mnuHelp enabled\n"
        "expect mnuScoreEngine disabled\n"
        "expect lblDeveloper visible\n"
        "expect fraDeveloper visible\n"
        "expect cmdLogoSplit enabled\n"
        "expect cmdKivSplitPreProcess hidden\n"
        "expect cmdAnlib tooltip \"Analyze SCORE libraries. The current library folder is . \"\n"
        "expect msgbox \"Name in Names file [C:\\MUS\\GONE.MUS] refers to non-existing\"\nanswer OK\n"
        "close frmLogo\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
    EXPECT_NE(winIni().find("InitialFolder=C:\\MUS\r\n"), std::string::npos) << winIni();
    EXPECT_FALSE(folder().exists("KIV/NAMES.KIV"));  // it named a file that is gone
}

// The panel's placement from WIN.INI [KIV] TOP and LEFT over the monitors the probe reports.

TEST_F(KivStart, PlacementOverOneAndTwoMonitors) {
    // The panel is placed in units of 15 to the pixel, so the right edge at 1920 pixels is 28800.
    // Centring gives Left 10050, which fits a panel 8700 wide: (28800 - 8700) / 2. Top 4770 fits
    // the height of 6660 on a screen of 16200: (16200 - 6660) / 2.
    const std::vector<std::string> one{"numberOfMonitors= 1 ", "currentMonitorRight= 1920 "};
    // The second monitor begins at -1280 pixels, that is -19200 in the panel's units. A saved Left
    // of -2000 lies to the right of that, so the probe's test does not call it lost.
    const std::vector<std::string> two{"numberOfMonitors= 2 ", "currentMonitorRight= 1920 ", "monitorLeft= 1 , -1280 "};
    struct Case {
        const char* winIni;
        std::vector<std::string> monitors;
        bool lost;
        int left, top;
    } cases[] = {
        {"TOP=1200\r\nLEFT=3360\r\n", one, false, 3360, 1200},
        {"TOP=1200\r\nLEFT=-150\r\n", one, true, 10050, 4770},
        // 15 times the monitor's right edge passes the probe's test, but the panel lies beyond the screen: centred.
        {"TOP=1200\r\nLEFT=28800\r\n", one, false, 10050, 4770},
        {"TOP=1200\r\nLEFT=28801\r\n", one, true, 10050, 4770},
        {"TOP=90000\r\nLEFT=100\r\n", one, false, 10050, 4770},  // Top is not tested, but the panel is off the screen
        {"TOP=16500\r\nLEFT=100\r\n", one, false, 10050, 4770},
        {"TOP=-3000\r\nLEFT=100\r\n", one, false, 100, 0},  // partly above the screen: moved down onto it
        // Where the probe tells of two monitors but the screen has one, the panel is kept on that one.
        {"TOP=1200\r\nLEFT=-2000\r\n", two, false, 0, 1200},
        {"TOP=1200\r\nLEFT=-2000\r\n", {}, false, 0, 1200},  // no answer: no test
        {"TOP=1200\r\n", one, false, 10050, 4770},           // a key missing: centred
        {"LEFT=1200\r\n", one, false, 10050, 4770},
    };
    installed();
    for (const Case& c : cases) {
        // The whole file is replaced in each round, since the start before has written its own TOP
        // and LEFT there. This also gives the cases in which one of the two keys is missing.
        folder().write("WINDOWS/WIN.INI", std::string("[KIV]\r\n") + c.winIni);
        monitors(c.monitors);
        // The tooltip keeps the place of the sign: a blank for zero and above, a minus below. 1200
        // gives "Top = 1200", while -150 would give "Left =-150".
        std::string tip = "Top =" + std::string(c.top < 0 ? "" : " ") + std::to_string(c.top) +
                          ", Left =" + (c.left < 0 ? "" : " ") + std::to_string(c.left) + ".";
        auto r = start(std::string(c.lost ? "expect msgbox \"Lost coordinates of KIV panel from a multi-monitor "
                                            "session. Centered.\"\nanswer OK\n"
                                          : "") +
                       "expect frmLogo left " + std::to_string(c.left) + "\nexpect frmLogo top " +
                       std::to_string(c.top) + "\nexpect cmdMinimize tooltip \"" + tip + "\"\nclose frmLogo\n");
        EXPECT_TRUE(r.passed()) << c.winIni << "\n" << r.transcript;
        EXPECT_EQ(has(r, "msgbox Information OK title \"KIV\" \"Lost coordinates"), c.lost) << r.transcript;
        // The position written is the one the panel really took. A saved TOP of -3000 comes back
        // as 0, so the next start does not have to correct it again.
        EXPECT_NE(winIni().find("TOP=" + std::to_string(c.top) + "\r\n"), std::string::npos) << winIni();
        EXPECT_NE(winIni().find("LEFT=" + std::to_string(c.left) + "\r\n"), std::string::npos) << winIni();
        // The probe's answer is removed after use, so a later start cannot mistake it for its own.
        EXPECT_FALSE(folder().exists("KIV/KivMonit.TXT"));
    }
}

TEST_F(KivStart, TheTimerRecordsThePositionEveryTwoSeconds) {
    installed();
    folder().write("WINDOWS/WIN.INI", "[KIV]\r\nTOP=1200\r\nLEFT=3360\r\n");
    // The click moves the panel at once, but the tooltip follows the timer: after 1999
    // milliseconds it still shows the old place, and one more completes the two seconds. The
    // double click then shows both folders and the names file, which does not exist here.
    auto r = start(
        "expect frmLogo left 3360\n"
        "click frmLogo\n"  // the background centres the panel
        "expect frmLogo left 10050\n"
        "wait 1999\n"
        "expect cmdMinimize tooltip \"Top = 1200, Left = 3360.\"\n"
        "wait 1\n"
        "expect cmdMinimize tooltip \"Top = 4770, Left = 10050.\"\n"
        "dblclick frmLogo\n"
        "expect msgbox \"Current directory = C:\\KIV<CR><LF>Initial folder = C:\\KIV<CR><LF><CR><LF>"
        "NAMES.KIV details:<CR><LF>C:\\KIV\\NAMES.KIV<CR><LF>(File not existing)\"\n"
        "answer OK\n"
        "close frmLogo\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
    EXPECT_NE(winIni().find("TOP=4770\r\nLEFT=10050\r\n"), std::string::npos) << winIni();
}

TEST_F(KivStart, AProbeAnswerThatCannotBeUsedEndsTheStart) {
    installed();
    // The two messages tell the parts of a line apart: "A1" before the comma is no number and is
    // reported as par2, the "x" after it as par3. The good first line in the first case does not
    // save the answer.
    struct Case {
        std::vector<std::string> monitors;
        const char* message;
    } cases[] = {
        {{"numberOfMonitors=1", "monitorHandle=A1, 65537"}, "Format error in KivMonit.TXT (par2)."},
        {{"monitorHandle=1, x"}, "Format error in KivMonit.TXT (par3)."},
    };
    for (const Case& c : cases) {
        monitors(c.monitors);
        auto r = start("answer OK\n");
        EXPECT_TRUE(has(r, "msgbox Critical OK title \"KIV\" \"" + std::string(c.message) + "\" -> OK\nend KIV.EXE"))
            << r.transcript;
        // The start ends before the panel has a place, so no position may be recorded for the next
        // one.
        EXPECT_EQ(winIni().find("TOP="), std::string::npos);
    }
    // Taken away after the loop, since the cases above need the probe to run. This ending names
    // the full path at which it was looked for.
    runner.remove("KIVMONIT.EXE");
    auto r = start("answer OK\n");
    EXPECT_TRUE(has(r,
                    "msgbox Critical OK title \"KIV\" \"Installation problem. File KIVMONIT.EXE not located: "
                    "C:\\KIV\\KIVMONIT.EXE\" -> OK\nend KIV.EXE"))
        << r.transcript;
    EXPECT_NE(winIni().find("StartTime=ON "), std::string::npos)
        << "the start is recorded before the probe is looked for";
}

TEST_F(KivStart, AProbeThatLeavesNoAnswerEndsTheStartAndAnOldAnswerDoesNotCount) {
    installed();
    // The copy of the recorder stays in the folder and still runs, but without effects it leaves
    // no file.
    recorder.emplace(folder());  // the probe writes nothing
    // This answer would be accepted if it were read, and the start would go on to the panel. The
    // message about failed reading thus shows that it was discarded before the probe ran.
    folder().write("KIV/KivMonit.TXT", "numberOfMonitors=1\r\ncurrentMonitorRight=1920\r\n");
    auto r = start("answer OK\n");
    EXPECT_TRUE(has(r, "msgbox Critical OK title \"KIV\" \"Failed to read monitor values\" -> OK\nend KIV.EXE"))
        << r.transcript;
}

TEST_F(KivStart, ADriveRootAsStartFolderLosesTheMonitorProbe) {
    installed();
    // The path of a drive root ends in a backslash, unlike that of any other folder, and the
    // message repeats it in that form.
    auto r = start("answer OK\n", "C:\\");
    EXPECT_TRUE(has(r,
                    "msgbox Critical OK title \"KIV\" \"ScoreEngine Dispatcher has lost its start directory.<CR><LF>"
                    "Report problem to development.<CR><LF>Current directory now is C:\\\" -> OK\nend KIV.EXE"))
        << r.transcript;
}

TEST_F(KivStart, PlacementWithTheRealMonitorProbe) {
    // This puts the built probe back over the recorder's copy from SetUp, so its answer now comes
    // from the monitors of the identity file and not from monitors().
    runner.install(fs::path(KIV_DIST_DIR) / "KIVMONIT.EXE", "KIVMONIT.EXE");
    installed();
    struct Case {
        const char* identity;
        bool lost;
        int left;
    } cases[] = {{"w7-64.ini", false, -2000}, {"xp-sp3-32.ini", true, 10050}};
    // The saved Left of -2000 is the same in both rounds. It is kept under the first identity and
    // lost under the second, so the outcome depends on what the probe measures there.
    for (const Case& c : cases) {
        runner.folder().usePlatformFile(fs::path(KIV_SOURCE_DIR) / "tests/identities" / c.identity);
        // Both keys are set anew, because the round before has recorded the panel's final position
        // in this file.
        folder().write("WINDOWS/WIN.INI", "[KIV]\r\nTOP=1200\r\nLEFT=-2000\r\n");
        auto r = start(std::string(c.lost ? "expect msgbox \"Lost coordinates\"\nanswer OK\n" : "") +
                       "expect frmLogo left " + std::to_string(c.left) + "\nclose frmLogo\n");
        EXPECT_TRUE(r.passed()) << c.identity << "\n" << r.transcript;
        EXPECT_FALSE(folder().exists("KIV/KivMonit.TXT"));
    }
}

}  // namespace
}  // namespace kiv
