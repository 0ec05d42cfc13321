// The start of the switchboard KIV.EXE on a fresh and on an installed program
// folder: the first-use wizard with the recorder standing in for the selector,
// the monitor probe and SCORE's programs; each ending of the start-up with its
// message; the platform code; the panel's placement over one and two monitors.
#include "common/program_version.h"
#include "platform/instance_lock.h"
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

std::string crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    return text;
}

// "v1.0.0.122", from the stamp in KIV.EXE.
std::string kivVersion() {
    std::ifstream in(fs::path(KIV_DIST_DIR) / "KIV.EXE", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return versionText(findVersionStamp(bytes).value_or(ProgramVersion{}));
}

// An installed KIVCNTRL.INI as the first start leaves it, with `build` as the last version.
std::string controlIni(const std::string& lastVersion, int timesExecuted = 1) {
    return crlf({"[KivVariables]", "FirstExecuted=12-20-2026,09:00:00", "LastExecuted=12-20-2026,09:00:00,STUDIO,XP,32",
                 "TimesExecuted=" + std::to_string(timesExecuted), "LastVersionExecuted=" + lastVersion,
                 "[UserSettings]", "MaxLogRecords=1000", "WorkDrive=", "ScorePath=", "PagePath=", "ScorlasPath=",
                 "JustPath=", "libPath=", "hlpPath=", "PreferenceFilePath=", "AFMfilesPath=",
                 "NotepadPath=notepad.exe", "WordpadPath=wordpad.exe", "ScoreEngineProgramPath=",
                 "WinScoreProgramPath=", "WinScoreScorLibPath=", "WinScoreFontLibPath=", "WinScorePrefPath=",
                 "BypassLibTest1=True", "ACCSPath=", "LJPath=", "BeamPath=", "MidiScorPath=", "LascorPath=",
                 "Seps4idProgramPath="});
}

const char* kDisclaimer = "expect msgbox \"only appear once at program initialization\"\n";

class KivStart : public ::testing::Test {
protected:
    KivStart() { ::setenv("KIV_CLOCK", "2026-12-21 10:00:00", 1); }
    ~KivStart() override { ::unsetenv("KIV_CLOCK"); }

    void SetUp() override {
        for (const char* p : {"KIVMONIT.EXE", "KIVNAMES.EXE", "KIVSCORE.EXE", "KIVSKORE.EXE", "KIVOLE.EXE"}) {
            runner.remove(p);
            recorder->install(p);
        }
        folder().write("KIV/KIVCNTRL.HLP", "help");
        platform("");
        monitors({"numberOfMonitors= 1 ", "currentMonitorRight= 1920 "});
    }

    testkit::ProgramFolder& folder() { return runner.folder(); }
    // Platform settings: this machine is STUDIO unless they say otherwise.
    void platform(const std::string& text) { runner.setPlatformSettings("[System]\nComputerName=STUDIO\n" + text); }
    void installed(const std::string& lastVersion = kivVersion()) {
        folder().write("KIV/KIVCNTRL.INI", controlIni(lastVersion));
    }

    // What the monitor probe answers from now on, after its comment line.
    void monitors(const std::vector<std::string>& lines) {
        recorder.emplace(folder());
        recorder->effect("KIVMONIT.EXE", "write|%FOLDER%\\KivMonit.TXT|* KIVMONIT answer");
        for (const std::string& l : lines) recorder->effect("KIVMONIT.EXE", "append|%FOLDER%\\KivMonit.TXT|" + l);
        for (const std::string& q : queued_) recorder->effect("KIVNAMES.EXE", q);
    }

    // The selector's answers, one run after the other: the names it writes into
    // NAMES.KIV (none: the user cancelled, as every run after the last does).
    void selectorAnswers(const std::vector<std::vector<std::string>>& answers) {
        std::size_t count = answers.size() + 1;
        queued_.clear();
        for (std::size_t i = 0; i < count; ++i) {
            std::string text;
            if (i < answers.size())
                for (const std::string& name : answers[i]) text += name + " 1\r\n";
            folder().write("QUEUE/Q" + std::to_string(i + 1) + ".KIV", text);
            queued_.push_back(i == 0 ? "copy|C:\\QUEUE\\Q1.KIV|C:\\KIV\\NAMES.KIV"
                                     : "copy|C:\\QUEUE\\Q" + std::to_string(i + 1) + ".KIV|C:\\QUEUE\\Q" +
                                           std::to_string(i) + ".KIV");
            recorder->effect("KIVNAMES.EXE", queued_.back());
        }
    }

    // The files of a SCORE 3 installation on drive C:.
    void score3() {
        for (const char* f : {"SCORE/SCORE.EXE", "SCORE/PAGE.EXE", "LIB/FM00.PSC", "LIB/PREF.SCR"}) folder().write(f, "x");
    }

    testkit::SessionResult start(const std::string& script, const std::string& where = "C:\\KIV") {
        return runner.run("KIV.EXE", "", script, where);
    }
    bool has(const testkit::SessionResult& r, const std::string& line) const {
        return r.transcript.find(line) != std::string::npos;
    }
    std::string winIni() { return folder().exists("WINDOWS/WIN.INI") ? folder().read("WINDOWS/WIN.INI") : ""; }

    testkit::SessionRunner runner;
    std::optional<testkit::Recorder> recorder{std::in_place, runner.folder()};
    std::vector<std::string> queued_;
};

// The whole first-use dialog on a fresh program folder with SCORE 3 at its
// default place, then a second start that reads and rewrites the settings.
TEST_F(KivStart, FirstUseLinksEverythingAndTheNextStartCountsOn) {
    score3();
    for (const char* f : {"TOOLS/SCORLAS.EXE", "PROGRAM FILES/WINSCORE/WSCORE.EXE",
                          "PROGRAM FILES/WINSCORE/scorlib/PREF.DAT", "PROGRAM FILES/WINSCORE/fontlib/FM00.PSC",
                          "PROGRAM FILES/SCOREENGINE/ScoreEngineDispatch.exe", "ACCS/ACCS.EXE", "LASCOR/LASCOR12.EXE",
                          "AFM/TIMES.AFM"})
        folder().write(f, "x");
    folder().write("KIV/KIVFOLDR.KIV", "* an answer of an earlier day\r\nC:\\OLD\r\n");
    selectorAnswers({{"C:\\TOOLS\\SCORLAS.EXE"},
                     {"C:\\PROGRAM FILES\\WINSCORE\\WSCORE.EXE"},
                     {"C:\\PROGRAM FILES\\SCOREENGINE\\SCOREENGINEDISPATCH.EXE"},
                     {"C:\\ACCS\\ACCS.EXE"},
                     {"C:\\LASCOR\\LASCOR12.EXE"}});
    auto r = start(std::string("start KIV.EXE\n") + kDisclaimer +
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
    ASSERT_TRUE(r.passed()) << r.transcript;
    std::string v = kivVersion();
    EXPECT_EQ(folder().read("KIV/KIVCNTRL.INI"),
              crlf({"[KivVariables]", "FirstExecuted=12-21-2026,10:00:00",
                    "LastExecuted=12-21-2026,10:00:00,STUDIO,XP,32", "TimesExecuted=1", "LastVersionExecuted=" + v,
                    "[UserSettings]", "MaxLogRecords=1000", "WorkDrive=C:\\", "ScorePath=C:\\SCORE\\SCORE.EXE",
                    "PagePath=C:\\SCORE\\PAGE.EXE", "ScorlasPath=C:\\TOOLS\\SCORLAS.EXE", "JustPath=", "libPath=C:\\LIB",
                    "hlpPath=", "PreferenceFilePath=C:\\LIB\\PREF.SCR", "AFMfilesPath=C:\\AFM",
                    "NotepadPath=notepad.exe", "WordpadPath=wordpad.exe",
                    "ScoreEngineProgramPath=C:\\PROGRAM FILES\\SCOREENGINE\\ScoreEngineDispatch.exe",
                    "WinScoreProgramPath=C:\\PROGRAM FILES\\WINSCORE\\WSCORE.EXE",
                    "WinScoreScorLibPath=C:\\PROGRAM FILES\\WINSCORE\\scorlib",
                    "WinScoreFontLibPath=C:\\PROGRAM FILES\\WINSCORE\\fontlib",
                    "WinScorePrefPath=C:\\PROGRAM FILES\\WINSCORE\\scorlib\\PREF.DAT", "BypassLibTest1=False",
                    "ACCSPath=C:\\ACCS\\ACCS.EXE", "LJPath=", "BeamPath=", "MidiScorPath=",
                    "LascorPath=C:\\LASCOR\\LASCOR12.EXE", "Seps4idProgramPath="}));
    // The selector got each step's folder and prompt.
    for (const char* call :
         {"run C:\\KIV\\KIVNAMES.EXE \" STARTDIR=C:\\KIV,SUFFIX=EXE,MUSFOLDER=C:\\SCORE\\,NAMESFILE=NAMES.KIV,DEBUG=NO,MSG="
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
    EXPECT_TRUE(has(r, "hide frmLogo \"KIV Switchboard - " + v + "\"\nrun C:\\KIV\\KIVNAMES.EXE")) << r.transcript;
    EXPECT_FALSE(folder().exists("KIV/NAMES.KIV"));
    EXPECT_TRUE(folder().read("KIV/KIVPROJ.PRO").starts_with(
        "* Global KIV Options settings - generated 12-21-2026 at 10:00:00 by " + v + "\r\n"));
    EXPECT_NE(winIni().find("StartTime=ON 12-21-2026 10:00:00\r\n"
                            "OS=XP Microsoft Windows XP Professional (Version Service Pack 3 Build 2600)\r\nPT=32\r\n"),
              std::string::npos)
        << winIni();
    EXPECT_NE(winIni().find("InitialFolder=C:\\KIV\r\n"), std::string::npos) << winIni();

    // The next start passes the version gate and counts the run.
    auto again = start("expect frmLogo shown\nexpect frmLogo height 6660\nclose frmLogo\n");
    ASSERT_TRUE(again.passed()) << again.transcript;
    EXPECT_FALSE(has(again, "msgbox")) << again.transcript;
    std::string ini = folder().read("KIV/KIVCNTRL.INI");
    EXPECT_NE(ini.find("FirstExecuted=12-21-2026,10:00:00\r\nLastExecuted=12-21-2026,10:00:00,STUDIO,XP,32\r\n"
                       "TimesExecuted=2\r\n"),
              std::string::npos)
        << ini;
    EXPECT_NE(ini.find("LascorPath=C:\\LASCOR\\LASCOR12.EXE\r\n"), std::string::npos) << ini;
}

}  // namespace
}  // namespace kiv
