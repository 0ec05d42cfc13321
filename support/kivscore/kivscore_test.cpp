// KIVSCORE.EXE with SCORE, the ScoreEngine and the platform probe as stand-ins.
#include "common/program_version.h"
#include "platform/files.h"
#include "platform/win_path.h"
#include "tests/testkit/recorder.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace kivscore {
namespace {

namespace testkit = kiv::testkit;
using Runs = std::vector<testkit::RecordedRun>;

// Platform descriptions that a test can put in place of the default one through usePlatformFile.
const std::filesystem::path kIdentities = std::filesystem::path(KIV_SOURCE_DIR) / "tests" / "identities";

// Reads the version stamp out of the built KIVSCORE.EXE, so the expected titles follow the program
// under test and need no edit when its version changes. A missing file or stamp falls back to a
// default ProgramVersion.
std::string title() {
    auto bytes =
        kiv::platform::readFile(kiv::platform::toWindows(std::filesystem::path(KIV_DIST_DIR) / "KIVSCORE.EXE"));
    return "KivScore " +
           kiv::titleVersionText(kiv::findVersionStamp(bytes.value_or("")).value_or(kiv::ProgramVersion{}));
}

// Builds the transcript line of one message box. Line ends in the prompt are spelled <CR><LF>. The
// default title carries the version; boxes that the program shows under its plain name need
// "KivScore" passed as boxTitle.
std::string box(const std::string& icon, const std::string& prompt, const std::string& boxTitle = title(),
                const std::string& buttons = "OK", const std::string& answer = "OK") {
    return "msgbox " + icon + " " + buttons + " title \"" + boxTitle + "\" \"" + prompt + "\" -> " + answer;
}

// Compares whole lines, so a box with the right prompt but another icon, title, button set or
// answer does not count.
bool shows(const testkit::SessionResult& r, const std::string& line) {
    auto lines = r.lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// 22 and 23 characters: the last that goes to SCORE as it is, and the first that goes through CURRENT.MUS.
const std::string kShortest = "C:\\MUSIC\\ABCDEFGHI.MUS";
const std::string kLong = "C:\\MUSIC\\ABCDEFGHIJ.MUS";

// Gives each test a C: drive with a recording SCORE, both settings files and three music files.
// The contents of those files differ, so a test can tell which one was copied or changed. By
// default no ScoreEngine is linked and the long-name question is off.
class KivScore : public ::testing::Test {
protected:
    KivScore() : score(runner.folder()) {
        score.install("C:\\SCORE\\SCORE.EXE");
        controlIni();
        projectOptions();
        runner.folder().write("MUS/A.MUS", "music");
        runner.folder().write("MUSIC/ABCDEFGHI.MUS", "short");
        runner.folder().write("MUSIC/ABCDEFGHIJ.MUS", "original");
    }

    // The lower-case scorepath line is a decoy. It stands after the real key, so it would win as
    // the last value if keys were compared without regard to case, and SCORE would be sought in
    // C:\ELSEWHERE.
    void controlIni(const std::string& engine = "", const std::string& scorePath = "C:\\SCORE\\SCORE.EXE",
                    const std::string& workDrive = "C:\\") {
        runner.folder().write("KIV/KIVCNTRL.INI",
                              "[KivVariables]\r\n* comment\r\nTimesExecuted=3\r\n[UserSettings]\r\n"
                              "WorkDrive=" +
                                  workDrive + "\r\nScorePath=" + scorePath +
                                  "\r\nscorepath=C:\\ELSEWHERE\\SCORE.EXE\r\n"
                                  "ScoreEngineProgramPath=" +
                                  engine + "\r\n");
    }
    // The line led by a blank is a decoy that the project rules have to skip; the preference under
    // test comes from the line after it.
    void projectOptions(const std::string& warn = "0", const std::string& preference = "") {
        runner.folder().write("KIV/KIVPROJ.PRO",
                              "* Global KIV Options\r\nWarnOnPathLength=" + warn +
                                  "\r\n ScoreEnginePreference=9\r\nScoreEnginePreference=" + preference + "\r\n");
    }

    // KIV_RECORDER must be set by the time of the call, since a std::string cannot be built from a
    // null pointer. As the log is cleared here, checks on recorded runs speak for the latest call
    // alone.
    testkit::SessionResult run(const std::string& command, const std::string& script = "") {
        std::filesystem::remove(std::string(std::getenv("KIV_RECORDER")) + ".log");  // this run's starts only
        return runner.run("KIVSCORE.EXE", command, script);
    }
    // The log also holds the other recorded programs, such as ScoreEngine.EXE or a replaced
    // KIVGETOS.EXE, so they are filtered out here.
    Runs scoreRuns() {
        Runs out;
        for (const auto& r : score.runs())
            if (r.program == "SCORE.EXE") out.push_back(r);
        return out;
    }
    // The argument starts with a blank because runScore joins the program path and the file with
    // one, and the recorder keeps it.
    static testkit::RecordedRun scoreRun(const std::string& argument) {
        return {"SCORE.EXE", "C:\\SCORE", " " + argument};
    }

    // Must stay declared before score: members are built in the order of declaration, and score
    // takes runner.folder() in the constructor.
    testkit::SessionRunner runner;
    testkit::Recorder score;
};

// Compares the full transcript, which fixes the order of steps: the probe runs to its end in
// C:\KIV, and only then does SCORE start in C:\SCORE. The file arrives in upper case although the
// command gave it in lower case.
TEST_F(KivScore, StartsScoreInItsFolderOnTheUpperCasedFile) {
    auto r = run("c:\\mus\\a.mus,,");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(r.transcript,
              "start KIVSCORE.EXE \"c:\\mus\\a.mus,,\" in C:\\KIV\n"
              "run KIVGETOS.EXE \"\" in C:\\KIV\n"
              "start KIVGETOS.EXE \"\" in C:\\KIV\n"
              "end KIVGETOS.EXE status 0\n"
              "done KIVGETOS.EXE status 0\n"
              "run C:\\SCORE\\SCORE.EXE \" C:\\MUS\\A.MUS\" in C:\\SCORE\n"
              "done C:\\SCORE\\SCORE.EXE status 0\n"
              "end KIVSCORE.EXE status 0\n");
    EXPECT_EQ(scoreRuns(), Runs{scoreRun("C:\\MUS\\A.MUS")});
    EXPECT_FALSE(runner.folder().exists("KIV/KIVGETOS.TXT")) << "the probe's answer is deleted";
    EXPECT_EQ(r.lines().back(), "end KIVSCORE.EXE status 0");
}

// Accepted and refused texts lie close together: "C:\MUS\A.MUS," runs, but without its comma it is
// refused, and so is a type PMX with no originating file behind it. A wholly empty text is
// accepted and gives SCORE ".".
TEST_F(KivScore, CommandTexts) {
    struct Case {
        const char* command;
        const char* argument;  // what SCORE gets; empty: refused
    } cases[] = {
        {".,,", "."},
        {"", "."},
        {"C:\\MUS\\A.MUS,", "C:\\MUS\\A.MUS"},
        {"C:\\MUS\\A.MUS,,FORCEDOSVERSION=YES", "C:\\MUS\\A.MUS"},
        {"C:\\MUS\\A.MUS,PMX,C:\\MUS\\A.PMX", "C:\\MUS\\A.MUS"},
        {"C:\\MUS\\A.MUS", ""},
        {"C:\\MUS\\A.MUS,C:\\MUS\\A.PMX", ""},
        {"C:\\MUS\\A.MUS,PMX,", ""},
    };
    for (const Case& c : cases) {
        std::string arg = c.argument;
        // A refusal shows a box that needs an answer, so the script holds one for those cases and
        // is empty for the others.
        auto r = run(c.command, arg.empty() ? "answer OK\n" : "");
        EXPECT_TRUE(r.passed()) << r.transcript;
        Runs expected;
        if (!arg.empty()) expected.push_back(scoreRun(arg));
        EXPECT_EQ(scoreRuns(), expected) << c.command;
        if (arg.empty()) {
            EXPECT_PRED2(shows, r,
                         box("Information",
                             "Invalid call to KivScore. Contact KIV product support.<CR><LF>"
                             "Command line:<CR><LF>" +
                                 std::string(c.command)))
                << c.command;
        }
    }
}

TEST_F(KivScore, TheScoreEngineWhenPreferredAndLinked) {
    // The control file links the dispatcher, yet the program started is ScoreEngine.EXE from the
    // same folder. That one is the recorder, while the dispatcher is just a file that exists.
    score.install("C:\\SE\\ScoreEngine.EXE");
    runner.folder().write("SE/ScoreEngineDispatch.exe", "dispatcher");
    controlIni("C:\\SE\\ScoreEngineDispatch.exe");
    runner.folder().usePlatformFile(kIdentities / "w7-64.ini");  // where SCORE itself is refused
    struct Case {
        const char* preference;
        const char* command;
        std::string engineLine;  // empty: SCORE itself is started
    } cases[] = {
        {"3", "c:\\mus\\a.mus,,",
         " CALLEDBY=KIV,PROGRAM=SCORE,DIALECT=1000,PATH=ScoreEngine300.mod,COMMAND=G C:\\MUS\\A.MUS"},
        {"4", "C:\\MUS\\A.MUS,,",
         " CALLEDBY=KIV,PROGRAM=SCOR4,DIALECT=1005,PATH=ScoreEngine400.mod,COMMAND=G C:\\MUS\\A.MUS"},
        // The file as received: the doubling is not undone for the ScoreEngine.
        {"3", "CC:\\MUS\\A.MUS,,",
         " CALLEDBY=KIV,PROGRAM=SCORE,DIALECT=1000,PATH=ScoreEngine300.mod,COMMAND=G CC:\\MUS\\A.MUS"},
        {"3", "C:\\MUS\\A.MUS,,FORCEDOSVERSION=YES", ""},
    };
    for (const Case& c : cases) {
        projectOptions("0", c.preference);
        auto r = run(c.command, c.engineLine.empty() ? "answer OK\n" : "");
        EXPECT_TRUE(r.passed()) << r.transcript;
        if (c.engineLine.empty()) {
            // Checks the unfiltered log: FORCEDOSVERSION=YES must keep the ScoreEngine from
            // starting, and platform 64 then refuses SCORE, so neither one may appear.
            EXPECT_TRUE(score.runs().empty());
            EXPECT_PRED2(shows, r, box("Information", "KivScore is not qualified for platform 64"));
        } else {
            EXPECT_EQ(score.runs(), (Runs{{"ScoreEngine.EXE", "C:\\SE", c.engineLine}})) << c.command;
        }
    }
}

// The link and the preference are set but no ScoreEngine.EXE is installed. The program must report
// that and still end with status 0, without falling back to SCORE.
TEST_F(KivScore, AMissingScoreEngineIsReportedAndTriedAllTheSame) {
    controlIni("C:\\SE\\ScoreEngineDispatch.exe");
    projectOptions("0", "3");
    auto r = run("C:\\MUS\\A.MUS,,", "answer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_PRED2(shows, r,
                 box("Information",
                     "Installation problem. File not located where it is supposed to be:"
                     "<CR><LF>C:\\SE\\ScoreEngine.EXE",
                     "KivScore"));
    EXPECT_EQ(r.lines().back(), "end KIVSCORE.EXE status 0");
    EXPECT_TRUE(scoreRuns().empty());
}

// Keeps the session's own KIVGETOS.EXE and changes the platform underneath it, so probe and
// decision are tested together. The refused code is also the one that the box must name.
TEST_F(KivScore, ThePlatformDecisionTakesTheProbesLastLine) {
    struct Case {
        const char* identity;
        const char* refusedCode;  // empty: SCORE runs
    } cases[] = {
        {"xp-sp3-32.ini", ""},
        {"w7-64.ini", "64"},
        {"w2000.ini", "00"},
        {"me.ini", "00"},
    };
    for (const Case& c : cases) {
        runner.folder().usePlatformFile(kIdentities / c.identity);
        std::string code = c.refusedCode;
        auto r = run("C:\\MUS\\A.MUS,,", code.empty() ? "" : "answer OK\n");
        EXPECT_TRUE(r.passed()) << r.transcript;
        EXPECT_EQ(scoreRuns(), code.empty() ? Runs{scoreRun("C:\\MUS\\A.MUS")} : Runs{}) << c.identity;
        if (!code.empty()) {
            EXPECT_PRED2(shows, r, box("Information", "KivScore is not qualified for platform " + code)) << c.identity;
        }
        // Holds for refused platforms as well: the probe's answer is gone before the decision ends
        // the program.
        EXPECT_FALSE(runner.folder().exists("KIV/KIVGETOS.TXT"));
    }
}

// With "CC:\MUS\A.MUS", XP and 2K with service pack 4 lose one C. With service pack 3, or none
// named, the name is first doubled to "CCC:" and then cut back to "CC:", so SCORE gets it as
// received.
TEST_F(KivScore, TheDoublingOn2KIsUndoneExceptBelowServicePack4) {
    // A recorder takes the probe's place so that the test can dictate the platform line, service
    // pack included.
    runner.remove("KIVGETOS.EXE");
    score.install("KIVGETOS.EXE");
    struct Case {
        std::string platformLine;  // the probe's last line
        std::string command;
        std::string argument;
    } cases[] = {
        {"XP Microsoft Windows XP Professional (Version Service Pack 3 Build 2600)", "CC:\\MUS\\A.MUS,,",
         "C:\\MUS\\A.MUS"},
        {"XP Microsoft Windows XP Professional (Version Service Pack 3 Build 2600)", "..,,", "."},
        {"2K Microsoft Windows 2000 Professional (Version Service Pack 4 Build 2195)", "CC:\\MUS\\A.MUS,,",
         "C:\\MUS\\A.MUS"},
        {"2K Microsoft Windows 2000 Professional (Version Service Pack 3 Build 2195)", "CC:\\MUS\\A.MUS,,",
         "CC:\\MUS\\A.MUS"},
        {"2K Microsoft Windows 2000 Professional (Build 2195)", "CC:\\MUS\\A.MUS,,", "CC:\\MUS\\A.MUS"},
        {"2K Microsoft Windows 2000 Professional (Build 2195)", "C:\\MUS\\A.MUS,,", "C:\\MUS\\A.MUS"},
    };
    for (const Case& c : cases) {
        testkit::Recorder probe(runner.folder());
        // The order of the two effects matters: "write" starts the file with a "*" line, which
        // must be skipped, and "append" adds the platform line that counts.
        probe.effect("KIVGETOS.EXE", "write|KIVGETOS.TXT|* KIVGETOS version v1.0.0.0 at 12-21-2026 - 10:00:00");
        probe.effect("KIVGETOS.EXE", "append|KIVGETOS.TXT|" + c.platformLine);
        auto r = run(c.command);
        EXPECT_TRUE(r.passed()) << r.transcript;
        // This recorder reads the same log as score, so its runs include SCORE.EXE too: the probe
        // comes first, SCORE second.
        Runs runs = probe.runs();
        // An ASSERT, because the lines below index runs[0] and runs[1].
        ASSERT_EQ(runs.size(), 2u) << r.transcript;
        EXPECT_EQ(runs[0], (testkit::RecordedRun{"KIVGETOS.EXE", "C:\\KIV", ""}));
        EXPECT_EQ(runs[1], scoreRun(c.argument)) << c.platformLine << " " << c.command;
    }
}

// Covers two failures: first there is no probe to start, then there is one that runs but leaves no
// answer file. Both must end in a Critical box.
TEST_F(KivScore, ProbeFailures) {
    runner.remove("KIVGETOS.EXE");
    auto r = run("C:\\MUS\\A.MUS,,", "answer OK\n");
    EXPECT_PRED2(shows, r, box("Critical", "Module KIVGETOS.EXE not properly installed"));

    score.install("KIVGETOS.EXE");  // answers nothing; an earlier answer is not taken for one
    // This stale answer would qualify as XP, so if it were read, SCORE would start and the error
    // box would not appear.
    runner.folder().write("KIV/KIVGETOS.TXT", "XP Microsoft Windows XP\r\n");
    r = run("C:\\MUS\\A.MUS,,", "answer OK\n");
    EXPECT_PRED2(shows, r,
                 box("Critical", "Open error on input file: KIVGETOS.TXT<CR><LF>Error code = 53. Notify support"));
    EXPECT_TRUE(scoreRuns().empty());
}

TEST_F(KivScore, SettingsFiles) {
    runner.folder().write("KIV/KIVPROJ.PRO", "");
    std::filesystem::remove(runner.folder().driveC() / "KIV" / "KIVPROJ.PRO");
    auto r = run("C:\\MUS\\A.MUS,,", "answer OK\n");
    EXPECT_PRED2(
        shows, r,
        box("Critical", "Project options [KIVPROJ.PRO] could not be opened for input. Hit Enter to abort", "KivScore"));
    // Both settings files are missing now, and the box names KIVCNTRL.INI, which shows that it is
    // read before KIVPROJ.PRO.
    std::filesystem::remove(runner.folder().driveC() / "KIV" / "KIVCNTRL.INI");
    r = run("C:\\MUS\\A.MUS,,", "answer OK\n");
    EXPECT_PRED2(
        shows, r,
        box("Critical", "Open error on input file: C:\\KIV\\KIVCNTRL.INI<CR><LF>Error code = 53. Notify support"));
    // The log was cleared before the second call, so this speaks for the run without KIVCNTRL.INI.
    EXPECT_TRUE(scoreRuns().empty());

    controlIni("", "");  // no SCORE linked: nothing is started, nothing said
    projectOptions();
    r = run("C:\\MUS\\A.MUS,,");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_TRUE(scoreRuns().empty());
}

TEST_F(KivScore, ALongNameGoesThroughTheWorkFileAndBack) {
    score.effect("SCORE.EXE", "append|%COMMAND%|edited by SCORE");  // SCORE changes the file it is given
    auto r = run(kShortest + ",,");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(scoreRuns(), Runs{scoreRun(kShortest)});
    EXPECT_EQ(runner.folder().read("MUSIC/ABCDEFGHI.MUS"), "shortedited by SCORE\r\n");
    // Has to be checked before the second run, which creates the work file and leaves it there.
    EXPECT_FALSE(runner.folder().exists("CURRENT.MUS"));

    r = run(kLong + ",,");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // SCORE is given the work file, so the edit can reach the original only through the copy back;
    // the next two checks expect the same contents in both files.
    EXPECT_EQ(scoreRuns(), Runs{scoreRun("C:\\CURRENT.MUS")});
    EXPECT_EQ(runner.folder().read("MUSIC/ABCDEFGHIJ.MUS"), "originaledited by SCORE\r\n");
    EXPECT_EQ(runner.folder().read("CURRENT.MUS"), "originaledited by SCORE\r\n") << "the work file stays";
}

// With WarnOnPathLength at 1 the user is asked first. No must start nothing; Yes must go on
// through the work file.
TEST_F(KivScore, TheLongNameQuestion) {
    projectOptions("1");
    std::string question =
        "Names with path longer than 24 characters not supported by SCORE.<CR><LF>Long path found: "
        "<CR><LF>" +
        kLong + "<CR><LF><CR><LF>";
    // Kept apart from the question because the "Originating" line goes between the two when the
    // command names a type.
    std::string tail =
        "<CR><LF>Copy file to C:\\CURRENT.MUS and work from there?<CR><LF>"
        "At exit, C:\\CURRENT.MUS will be restored with original name.";
    auto r = run(kLong + ",,", "answer No\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_PRED2(shows, r, box("Exclamation", question + tail, title(), "YesNo", "No"));
    EXPECT_TRUE(scoreRuns().empty());

    r = run(kLong + ",PMX,C:\\MUSIC\\X.PMX", "answer Yes\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_NE(r.transcript.find(box("Exclamation", question + "Originating PMX file: C:\\MUSIC\\X.PMX<CR><LF>" + tail,
                                    title(), "YesNo", "Yes")),
              std::string::npos)
        << r.transcript;
    EXPECT_EQ(scoreRuns(), Runs{scoreRun("C:\\CURRENT.MUS")});
}

// The stale work file written here must be replaced before SCORE starts, and the copy must be
// writable although its source is read-only. The final "originaledited" proves both: it holds no
// earlier text, and the edit went in.
TEST_F(KivScore, AReadOnlyFileKeepsItsContentsAndTheEditsStayInTheWorkFile) {
    ASSERT_TRUE(kiv::platform::setReadOnly(kLong, true));
    runner.folder().write("CURRENT.MUS", "from an earlier session");
    score.effect("SCORE.EXE", "append|C:\\CURRENT.MUS|edited");
    auto r = run(kLong + ",,", "answer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_PRED2(
        shows, r,
        box("Information", "File " + kLong + "<CR><LF>cannot be replaced by an updated version because it is Read-only",
            "KivScore"));
    EXPECT_EQ(runner.folder().read("MUSIC/ABCDEFGHIJ.MUS"), "original");
    EXPECT_EQ(runner.folder().read("CURRENT.MUS"), "originaledited\r\n");
}

// Fails each direction of the copy in turn. In the first, SCORE must not start at all; in the
// second, it has run, but there is nothing left to copy back.
TEST_F(KivScore, AFailedCopyLeavesTheFileWhole) {
    // To the work file: a work drive that is not there.
    controlIni("", "C:\\SCORE\\SCORE.EXE", "Q:\\");
    // The music file itself exists, so copyError reports 75 although it is the target drive that
    // is missing.
    auto r = run(kLong + ",,", "answer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_PRED2(
        shows, r,
        box("Information", "Copy of file " + kLong + "<CR><LF>to file Q:\\CURRENT.MUS failed.<CR><LF>Error code = 75"));
    EXPECT_TRUE(scoreRuns().empty());

    // Back: the work file gone when SCORE ends.
    controlIni();
    // Deleting the work file while SCORE runs takes away the source of the copy back. That box,
    // unlike the first one, carries no error code line.
    score.effect("SCORE.EXE", "delete|C:\\CURRENT.MUS");
    r = run(kLong + ",,", "answer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_PRED2(shows, r, box("Information", "Copy of file C:\\CURRENT.MUS<CR><LF>to file " + kLong + " failed."));
    EXPECT_EQ(runner.folder().read("MUSIC/ABCDEFGHIJ.MUS"), "original") << "never deleted before the copy back";
}

}  // namespace
}  // namespace kivscore
