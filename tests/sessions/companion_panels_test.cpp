// The companion front ends opened from the switchboard's launcher: the part
// extraction with the real physical extractor KIVSPPHY.EXE and the real bar
// repacker KIVDECOM.EXE behind the part-extraction and whole-rest panels, and
// the tablature input; the recorder stands in for the viewer, the companions
// and the programs the start-up asks.
#include "common/music/music_file_builder.h"
#include "common/program_version.h"
#include "tests/testkit/dist_version.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/recorder.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kiv {
namespace {

using testkit::crlf;

// Two staves: instrument 3 above instrument 1, one bar each.
std::string score() {
    music::MusicFileBuilder b;
    for (int s = 1; s <= 2; ++s) {
        // The last value is the instrument: 4 - 2 * 1 + 1 = 3 for staff 1 and 4 - 2 * 2 + 1 = 1
        // for staff 2. The profile written in SetUp asks for instrument 3, so it selects staff 1.
        b.item({8, float(s), 10, 5, 1, 190, 0, 0, float(4 - 2 * s + 1)});
        b.item({2, float(s), 50, 0, -2});
        b.item({14, float(s), 190});
    }
    return b.trailer(7).bytes();
}

// Gives each test a fresh program folder in which the launcher finds settings, a project, a split
// profile and one score. The tests then play a script against KIV.EXE and look at the files left
// behind.
class CompanionSession : public ::testing::Test {
protected:
    // The clock is fixed one day after the last run recorded in the settings. The variable belongs
    // to the whole process, so the destructor removes it again before other tests run.
    CompanionSession() { ::setenv("KIV_CLOCK", "2026-12-21 10:00:00", 1); }
    ~CompanionSession() override { ::unsetenv("KIV_CLOCK"); }

    void SetUp() override {
        runner.setPlatformSettings("[System]\nComputerName=STUDIO\n");
        // KIVSPPHY.EXE and KIVDECOM.EXE are left out of this list on purpose of the first test,
        // which runs the real ones; adding them here would replace them with the recorder.
        for (const char* p : {"KIVMONIT.EXE", "KIVNAMES.EXE", "KIVOLE.EXE", "KIVSCORE.EXE", "KIVSYSTEM.EXE",
                              "KIVSPLI1.EXE", "KIVSPLI2.EXE", "NOTEPAD.EXE", "KIVINTAB.EXE", "KIVCVTAB.EXE"}) {
            runner.remove(p);
            recorder.install(p);
        }
        // The order counts: the first effect writes the answer file and the next two append to it,
        // which gives three lines.
        recorder.effect("KIVMONIT.EXE", "write|%FOLDER%\\KivMonit.TXT|* KIVMONIT answer");
        recorder.effect("KIVMONIT.EXE", "append|%FOLDER%\\KivMonit.TXT|numberOfMonitors=1");
        recorder.effect("KIVMONIT.EXE", "append|%FOLDER%\\KivMonit.TXT|currentMonitorRight=1920");
        folder().write("KIV/KIVCNTRL.HLP", "x");
        folder().write("KIV/KIVINTAB.TXT", "x");
        folder().write("KIV/KIVSPLIT.BAT", crlf({"KIVSPLI1.EXE", "KIVSPLI2.EXE"}));
        // The last version is read from the program under test, so the settings stay in step with
        // it when its version changes. The computer name STUDIO is the same as in the platform
        // settings above.
        folder().write("KIV/KIVCNTRL.INI",
                       crlf({"[KivVariables]", "FirstExecuted=12-20-2026,09:00:00",
                             "LastExecuted=12-20-2026,09:00:00,STUDIO,XP,32", "TimesExecuted=1",
                             "LastVersionExecuted=" + testkit::distVersionText("KIV.EXE"), "[UserSettings]",
                             "MaxLogRecords=1000", "NotepadPath=notepad.exe", "WordpadPath=wordpad.exe",
                             "BypassLibTest1=True", "ScorePath=C:\\SCORE\\SCORE.EXE"}));
        folder().write("KIV/KIVPROJ.PRO",
                       crlf({"* options", "MusDirectory=C:\\MUS", "PanelPreference=0", "KivSplitDOS=True"}));
        folder().write("WINDOWS/WIN.INI", crlf({"[KIV]", "TOP=1200", "LEFT=3360"}));
        // Instrument 3, prefix A, sequence 01 and suffix MUS together spell 3A01.MUS, the part
        // named in the work file below and checked by the first test. A change to one of these
        // values must be made in all three places.
        folder().write("KIV/KIVSPLIT.PRO", crlf({"* profile", "InstrumentId=3", "Prefix=A", "Sequence=01",
                                                 "OutputSuffix=MUS", "Overwrite=Yes", "EyeCatch=No"}));
        // C:\MUS\SCORE.MUS is MUS/SCORE.MUS in the runner's folder, the file written next.
        folder().write("KIV/NAMES.KIV", "C:\\MUS\\SCORE.MUS 1\r\n");
        folder().write("MUS/SCORE.MUS", score());
        // What the extraction companions would list: the part the physical extraction makes.
        folder().write("KIV/$IV$PLIT.WRK", crlf({"\"C:\\MUS\\3A01.MUS\",2,1,50,1,0"}));
    }
    testkit::ProgramFolder& folder() { return runner.folder(); }

    // The runner must be declared before the recorder, whose initializer uses the runner's folder;
    // members are built in this order and destroyed in reverse.
    testkit::SessionRunner runner;
    testkit::Recorder recorder{runner.folder()};
};

TEST_F(CompanionSession, ThePanelsWorkWithThePhysicalExtractorAndTheBarRepacker) {
    // The script follows one part file through its life: the extractor makes it, the repacker
    // counts it, and the whole-rest panel deletes it. Each companion must end before the script
    // goes on in the launcher's own panels.
    auto r = runner.run("KIV.EXE", "",
                        "start KIV.EXE\n"
                        "click cmdLogoSplit\n"
                        "expect frmSplit shown\n"
                        "expect frmLogo hidden\n"
                        "check chkPhysicalExtraction\n"
                        "click cmdPhysExtrInit\n"
                        "click cmdPhysExtrRun\n"
                        "start KIVSPPHY.EXE\n"
                        "expect Label1 \"Number of output files generated: 1\"\n"
                        "click cmdReturn\n"
                        "end KIVSPPHY.EXE\n"
                        "uncheck chkPhysicalExtraction\n"
                        "click cmdSplitWholeRest\n"
                        "expect frmWhole shown\n"
                        "expect cmdKivDecom enabled\n"
                        "click cmdKivDecom\n"
                        "start KIVDECOM.EXE\n"
                        "expect txtNumberOfFiles \"1\"\n"
                        "click Command2\n"
                        "end KIVDECOM.EXE\n"
                        "expect frmWhole shown\n"
                        "click cmdWholeDeleteAll\n"
                        "expect msgbox \"Are you sure to delete the extracted files?\"\nanswer OK\n"
                        "expect msgbox \"Deleted 1 files\"\nanswer OK\n"
                        "click cmdWholeReturn\n"
                        "click cmdSplitExit\n"
                        "expect frmLogo shown\n"
                        "click cmdExit\n"
                        "end KIV.EXE\n");
    // A failed script stops the test here, since the file checks below only make sense after a
    // complete run.
    ASSERT_TRUE(r.passed()) << r.transcript;
    // Deleting the extracted files must leave the source score alone.
    EXPECT_TRUE(folder().exists("MUS/SCORE.MUS"));
    EXPECT_FALSE(folder().exists("MUS/3A01.MUS")) << "the part file the extraction made is deleted";
    // SetUp wrote this work file, so its absence shows that the session removed it.
    EXPECT_FALSE(folder().exists("KIV/$IV$PLIT.WRK"));
    // The command line must name the score and instrument 3 from the profile; the search accepts
    // other lines around it.
    EXPECT_NE(folder().read("KIV/KIVSPLITCMD.TXT").find("C:\\MUS\\SCORE.MUS,3,1\r\n"), std::string::npos);
}

TEST_F(CompanionSession, TheTablatureInputOpensFromTheLauncherAndWritesItsProfile) {
    // The ScorePath setting names this file. It is empty, and the profile is later read from the
    // same folder.
    folder().write("SCORE/SCORE.EXE", "");
    auto r = runner.run("KIV.EXE", "",
                        "start KIV.EXE\n"
                        "tab tabLogo 2\n"
                        "click cmdLogoIntab\n"
                        "expect frmInput caption \"KivInTab - Input processor [Tablature]\"\n"
                        "expect frmLogo hidden\n"
                        "click optStrings5\n"
                        "click cmdInputEnd\n"
                        "expect frmLogo shown\n"
                        "click cmdExit\n"
                        "end KIV.EXE\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
    std::string profile = folder().read("SCORE/KIVINTAB.INI");
    // The leading line break makes Strings=5 a whole line, the result of clicking optStrings5. The
    // size must follow directly, although no step of the script sets it.
    EXPECT_NE(profile.find("\r\nStrings=5\r\nTablatureSize=0.7\r\n"), std::string::npos) << profile;
}

}  // namespace
}  // namespace kiv
