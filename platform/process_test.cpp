/*
 * Runs small recording programs through the process service and checks what the child received,
 * what status came back and what the observers were told. A test installs a recorder under a
 * Windows name, may give it effects such as an exit status or a sleep, starts it, then compares
 * the recorder's list of runs or a file the child wrote. Installation comes before the call
 * because the program lookup needs the file on disk. The process hooks are shared by the whole
 * test program, so a test that sets them also clears them.
 */
#include "platform/process.h"

#include "platform/files.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>

namespace kiv::platform {
namespace {

using testkit::RecordedRun;

RunOptions inFolder(std::string folder) {
    RunOptions o;
    o.folder = std::move(folder);
    return o;
}

// The recorder is built on the folder, so the folder must stay declared first: members are
// constructed in order of declaration and destroyed in reverse.
class Process : public ::testing::Test {
protected:
    testkit::ProgramFolder folder;
    testkit::Recorder recorder{folder};
    // Settings text that maps one Windows name to the recorder's host executable. It ends in a
    // line feed while still inside [Programs], so a caller can append further entries directly.
    std::string programMap(const std::string& name) const {
        return "[Programs]\n" + name + "=" + testkit::Recorder::executable().string() + "\n";
    }
};

// The text holds what a splitting or quoting step would alter: a leading blank, two trailing
// blanks, quotes of both kinds, doubled backslashes and a bar. The second run shows that empty
// text arrives as empty, and that the recorded name keeps the caller's spelling although the
// installed file is in capitals.
TEST_F(Process, TheCommandTextReachesTheChildUnchanged) {
    recorder.install("SCORE.EXE");
    const std::string text = R"( "C:\My Music\A B.MUS",, x="1, 2" 'q' \\ |end  )";
    EXPECT_EQ(runAndWait("SCORE.EXE", text), 0);
    EXPECT_EQ(runAndWait("score.exe", ""), 0);
    std::vector<RecordedRun> expected{{"SCORE.EXE", "C:\\KIV", text}, {"score.exe", "C:\\KIV", ""}};
    EXPECT_EQ(recorder.runs(), expected);
}

TEST_F(Process, TheChildStartsInTheFolderTheCallerGives) {
    recorder.install("PAGE.EXE");
    // Writing a file is what makes the folder. Its mixed case shows up again in the recorded
    // folder, C:\MUS\Work, although the caller asked for it in small letters.
    folder.write("MUS/Work/x", "");
    EXPECT_EQ(runAndWait("PAGE.EXE", "a", inFolder("c:\\mus\\work")), 0);
    // A start folder that does not exist fails the start before the program runs, which is why
    // just one run is recorded below.
    EXPECT_EQ(runAndWait("PAGE.EXE", "b", inFolder("C:\\NOWHERE")), -1);
    ASSERT_EQ(recorder.runs().size(), 1u);
    EXPECT_EQ(recorder.runs()[0].folder, "C:\\MUS\\Work");
}

TEST_F(Process, ExitStatusesAndFailedStarts) {
    recorder.install("ZERO.EXE");
    recorder.install("THREE.EXE");
    recorder.install("FF.EXE");
    recorder.install("MINUS.EXE");
    recorder.effect("THREE.EXE", "exit|3");
    recorder.effect("FF.EXE", "exit|255");
    // A POSIX exit status keeps the low eight bits, so -1 leaves the child as 255 and comes back
    // as -1 by the same rule as FF.EXE.
    recorder.effect("MINUS.EXE", "exit|-1");
    EXPECT_EQ(runAndWait("ZERO.EXE", ""), 0);
    EXPECT_EQ(runAndWait("THREE.EXE", ""), 3);
    EXPECT_EQ(runAndWait("FF.EXE", ""), -1);
    EXPECT_EQ(runAndWait("MINUS.EXE", ""), -1);
    EXPECT_EQ(runAndWait("MISSING.EXE", ""), -1);
    EXPECT_EQ(runAndWait("", ""), -1);
    folder.write("KIV/DATA.EXE", "not a program");  // present but not executable here
    EXPECT_EQ(runAndWait("DATA.EXE", ""), -1);
}

TEST_F(Process, AChildThatOutrunsItsTimeLimitIsEnded) {
    recorder.install("SLOW.EXE");
    // Left alone the child would outlast the test's own time limit.
    recorder.effect("SLOW.EXE", "sleep|3600");
    // The same one-second limit serves both programs: SLOW.EXE passes it and gives -1, QUICK.EXE
    // ends sooner and its 3 comes through.
    RunOptions bounded;
    bounded.timeLimitSeconds = 1;
    EXPECT_EQ(runAndWait("SLOW.EXE", "", bounded), -1);
    recorder.install("QUICK.EXE");
    recorder.effect("QUICK.EXE", "exit|3");
    EXPECT_EQ(runAndWait("QUICK.EXE", "", bounded), 3) << "a child within its limit keeps its status";
}

// These are usual commands on the host, so a lookup that fell back to the host PATH could find
// them. The start folder and the program map have no such entries here.
TEST_F(Process, TheHostSearchPathIsNeverUsed) {
    EXPECT_EQ(runAndWait("ls", ""), -1);
    EXPECT_EQ(runAndWait("sh", "-c true"), -1);
    EXPECT_EQ(resolveProgram("true"), "");
}

TEST_F(Process, TheStartFolderComesBeforeTheProgramMap) {
    // NOTEPAD.EXE maps to a working recorder, WORDPAD.EXE to a host file that does not exist.
    // Being in the map is therefore not enough: the start itself can still fail with -1.
    folder.usePlatform(programMap("NOTEPAD.EXE") + "WORDPAD.EXE=/nonexistent/wordpad\n");
    EXPECT_EQ(resolveProgram("notepad.exe"), testkit::Recorder::executable().string());
    EXPECT_EQ(runAndWait("NOTEPAD.EXE", "C:\\KIV\\R.TXT"), 0);
    EXPECT_EQ(runAndWait("WORDPAD.EXE", "x"), -1);
    // The same name now also exists in the start folder, and the next lookup must prefer it to the
    // map entry used just above.
    recorder.install("NOTEPAD.EXE");
    EXPECT_EQ(resolveProgram("NOTEPAD.EXE"), (folder.programFolder() / "NOTEPAD.EXE").string());
    // This is the run made through the map: the child sees the name the caller used, not that of
    // the host executable behind it.
    EXPECT_EQ(recorder.runs().at(0).program, "NOTEPAD.EXE");
}

TEST_F(Process, AProgramWithItsFolderIsThatFileElseTheMapEntryOfItsName) {
    recorder.install("C:\\SCORE\\SCORE.EXE");
    EXPECT_EQ(runAndWait("C:\\score\\score.exe", "A.MUS"), 0);
    EXPECT_EQ(runAndWait("SCORE.EXE", "A.MUS"), -1) << "not in the start folder";
    EXPECT_EQ(runAndWait("C:\\OTHER\\PAGE.EXE", ""), -1);
    // The path that failed on the line before succeeds once the map has its file name, although
    // C:\OTHER still holds no such program.
    folder.usePlatform(programMap("PAGE.EXE"));
    EXPECT_EQ(runAndWait("C:\\OTHER\\PAGE.EXE", "p"), 0);
    auto runs = recorder.runs();
    ASSERT_EQ(runs.size(), 2u);
    // The two -1 results left no run behind, so the list holds the first and last calls only, each
    // under its file name without the folder.
    EXPECT_EQ(runs[0].program, "score.exe");
    EXPECT_EQ(runs[1].program, "PAGE.EXE");
}

TEST_F(Process, ANameWithoutExtensionIsAnExe) {
    recorder.install("KIVWINHELP.EXE");
    EXPECT_EQ(runAndWait("KIVWINHELP", "topic"), 0);
    EXPECT_EQ(recorder.runs().at(0).commandText, "topic");
}

TEST_F(Process, OnlyTheStandardStreamsAreInherited) {
    recorder.install("FDS.EXE");
    recorder.effect("FDS.EXE", "descriptors|C:\\KIV\\FDS.TXT");
    // Without close-on-exec this descriptor would survive into the child unless the service closes
    // it. It has to be 3 or above, since 0 to 2 are the standard streams and are meant to be
    // inherited.
    int leaked = ::open("/dev/null", O_RDONLY);  // no close-on-exec
    ASSERT_GE(leaked, 3);
    int status = runAndWait("FDS.EXE", "");
    ::close(leaked);
    EXPECT_EQ(status, 0);
    // The child lists the descriptors it finds beyond the standard streams, so an empty file means
    // that the open one did not reach it.
    EXPECT_EQ(folder.read("KIV/FDS.TXT"), "");
}

TEST_F(Process, OutputCanGoToAFile) {
    recorder.install("TOOL.EXE");
    // The second member of OutputFile chooses appending. The first run starts the file with "said
    // one", the second adds "said two" after it; with false both times only the last line would
    // remain.
    recorder.effect("TOOL.EXE", "print|said %COMMAND%");
    EXPECT_EQ(runAndWait("TOOL.EXE", "one", {}, OutputFile{"C:\\KIV\\OUT.TXT", false}), 0);
    EXPECT_EQ(runAndWait("TOOL.EXE", "two", {}, OutputFile{"C:\\KIV\\OUT.TXT", true}), 0);
    EXPECT_EQ(folder.read("KIV/OUT.TXT"), "said one\r\nsaid two\r\n");
    EXPECT_EQ(runAndWait("TOOL.EXE", "x", {}, OutputFile{"C:\\NOWHERE\\OUT.TXT", false}), -1);
}

TEST_F(Process, InputCanBeGivenAsText) {
    recorder.install("ASKS.EXE");
    recorder.effect("ASKS.EXE", "input|C:\\KIV\\IN.TXT");
    RunOptions o;
    // The CR LF pairs must reach the child's standard input byte for byte, with no translation of
    // line ends.
    o.input = "1\r\nNAMES.KIV\r\n";
    EXPECT_EQ(runAndWait("ASKS.EXE", "", o), 0);
    EXPECT_EQ(folder.read("KIV/IN.TXT"), "1\r\nNAMES.KIV\r\n");
}

// Splitting depends on which programs exist, so both are installed first. For the unquoted path,
// "C:\Program" names no program, so the split goes on to the next blank until TOOL.EXE is found.
// MISSING.EXE never resolves and falls back to the first word. The arguments keep their leading
// blanks, and the run at the end shows that blank reaching the child.
TEST_F(Process, CommandLinesSplitAsTheProcessServiceSplitsThem) {
    recorder.install("KIVSCORE.EXE");
    recorder.install("C:\\Program Files\\Tool\\TOOL.EXE");
    struct Case {
        const char* line;
        const char* program;
        const char* arguments;
    } cases[] = {
        {"KIVSCORE.EXE CC:\\A.MUS,,", "KIVSCORE.EXE", " CC:\\A.MUS,,"},
        {"  KIVSCORE.EXE", "KIVSCORE.EXE", ""},
        {"KIVSCORE.EXE  two  blanks ", "KIVSCORE.EXE", "  two  blanks "},
        {"C:\\Program Files\\Tool\\TOOL.EXE a b", "C:\\Program Files\\Tool\\TOOL.EXE", " a b"},
        {"\"C:\\Program Files\\Tool\\TOOL.EXE\" a", "C:\\Program Files\\Tool\\TOOL.EXE", " a"},
        {"MISSING.EXE x y", "MISSING.EXE", " x y"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        CommandLine split = splitCommandLine(c.line);
        EXPECT_EQ(split.program, c.program) << c.line;
        EXPECT_EQ(split.arguments, c.arguments) << c.line;
    }
    EXPECT_EQ(runCommandLine("C:\\Program Files\\Tool\\TOOL.EXE a,b"), 0);
    EXPECT_EQ(recorder.runs().at(0).commandText, " a,b");
}

TEST_F(Process, HooksSeeEveryStartAndEnd) {
    recorder.install("KIVAD.EXE");
    std::vector<std::string> seen;
    // The observers hold a reference to the local list, so they have to be removed before it goes
    // out of scope.
    setProcessHooks(
        {[&](const std::string& p, const std::string& t, const std::string& f, int style) {
             seen.push_back("start " + p + "|" + t + "|" + f + "|" + std::to_string(style));
         },
         [&](const std::string& p, int status) { seen.push_back("end " + p + " " + std::to_string(status)); }});
    RunOptions maximised;
    maximised.windowStyle = 3;
    runAndWait("KIVAD.EXE", "token", maximised);
    runAndWait("NONE.EXE", "");
    setProcessHooks({});
    // The folder field is empty because neither caller gave one, and 1 is the window style of
    // default options. A program that cannot be found is still told as a start and an end, with
    // status -1.
    std::vector<std::string> expected{"start KIVAD.EXE|token||3", "end KIVAD.EXE 0", "start NONE.EXE|||1",
                                      "end NONE.EXE -1"};
    EXPECT_EQ(seen, expected);
}

TEST_F(Process, AStartedProgramRunsWhileTheCallerGoesOnAndIsWaitedForOnce) {
    recorder.install("SLOW.EXE");
    // Effects add up and run in the order given: the child sleeps for a second, writes its file,
    // then exits with 3. The sleep is what leaves the caller time to see that the file is not
    // there yet.
    recorder.effect("SLOW.EXE", "sleep|1");
    recorder.effect("SLOW.EXE", "write|C:\\KIV\\DONE.TXT|done");
    recorder.effect("SLOW.EXE", "exit|3");
    std::vector<std::string> seen;
    setProcessHooks(
        {[&](const std::string& p, const std::string& t, const std::string&, int) {
             seen.push_back("start " + p + "|" + t);
         },
         [&](const std::string& p, int status) { seen.push_back("end " + p + " " + std::to_string(status)); }});
    RunningProgram slow = startProgram("SLOW.EXE", "a");
    EXPECT_EQ(seen, std::vector<std::string>{"start SLOW.EXE|a"}) << "the end is told at the wait";
    EXPECT_FALSE(fileExists("C:\\KIV\\DONE.TXT")) << "the caller has its turn before the program ends";
    EXPECT_EQ(slow.wait(), 3);
    EXPECT_TRUE(fileExists("C:\\KIV\\DONE.TXT"));
    // A second wait gives the stored status and tells the observers nothing, so the expected list
    // has a single end for SLOW.EXE.
    EXPECT_EQ(slow.wait(), 3) << "asked again";
    EXPECT_EQ(startProgram("NONE.EXE", "").wait(), -1);
    setProcessHooks({});
    std::vector<std::string> expected{"start SLOW.EXE|a", "end SLOW.EXE 3", "start NONE.EXE|", "end NONE.EXE -1"};
    EXPECT_EQ(seen, expected);
    ASSERT_EQ(recorder.runs().size(), 1u);
    EXPECT_EQ(recorder.runs()[0].commandText, "a");
}

TEST_F(Process, AStartedProgramNeverWaitedForIsReapedWhenItGoes) {
    recorder.install("KIVAD.EXE");
    { RunningProgram dropped = startProgram("KIVAD.EXE", ""); }
    // With WNOHANG, waitpid gives 0 for a child still running and a process id for one that ended
    // unreaped. Only -1 with ECHILD shows that there is no child at all, and errno is cleared so
    // that an older value cannot pass for it.
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1) << "no child is left to reap";
    EXPECT_EQ(errno, ECHILD);
    EXPECT_EQ(recorder.runs().size(), 1u);
}

}  // namespace
}  // namespace kiv::platform
