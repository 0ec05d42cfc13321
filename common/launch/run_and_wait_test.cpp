/*
 * Checks how a command line becomes a started process: which program runs, with what argument
 * text, folder and window style, and which message appears when the start or the status goes
 * wrong. A test installs recorded programs, calls the launcher and compares three records: ran()
 * holds what the programs themselves noted, starts what was asked of the process layer, and boxes
 * the messages shown. The records grow throughout a test, so later expectations also count the
 * earlier calls. Calls that are expected to end the program go through endsProgram, which lets the
 * test carry on and inspect the boxes.
 */
#include "common/launch/run_and_wait.h"
#include "common/launch/help_and_engine.h"

#include "platform/short_names.h"
#include "platform/win_path.h"
#include "tests/testkit/process_starts.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"
#include "tests/testkit/recorder.h"

#include <gtest/gtest.h>

namespace kiv::launch {
namespace {

using testkit::endsProgram;
using testkit::RecordedBoxes;

class RunAndWait : public ::testing::Test {
protected:
    testkit::ProgramFolder folder;
    RecordedBoxes boxes;
    // Built from folder, so folder must stay declared above it: members are initialised in the
    // order of their declaration.
    testkit::Recorder recorder{folder};
    testkit::ProcessStarts processes;
    // Another name for the list inside processes, not a copy, so it shows each start as soon as it
    // is noted; processes must be declared first.
    std::vector<testkit::ProcessStart>& starts = processes.starts;

    void install(const std::string& program) const { recorder.install(program); }
    // Every program that runs from now on ends with `status`.
    void exitWith(int status) const { recorder.effect("*", "exit|" + std::to_string(status)); }
    std::vector<testkit::RecordedRun> ran() const { return recorder.runs(); }
};

TEST_F(RunAndWait, ExecCmdPassesTheArgumentTextAndWaitsForTheStatus) {
    install("CHILD.EXE");
    exitWith(7);
    EXPECT_EQ(ExecCmd("CHILD.EXE A,B C"), 7);
    // The argument text keeps the blank that divided it from the program name, hence " A,B C" and
    // not "A,B C".
    EXPECT_EQ(ran(), (std::vector<testkit::RecordedRun>{{"CHILD.EXE", "C:\\KIV", " A,B C"}}));
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].windowStyle, 1);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(RunAndWait, ExecCmdEndsTheProgramOnMinusOneAndOnAFailedStart) {
    install("CHILD.EXE");
    // 255 is how -1 looks in an exit status of eight bits, and ExecCmd treats it as -1.
    exitWith(255);
    EXPECT_TRUE(endsProgram([] { ExecCmd("CHILD.EXE X"); }));
    EXPECT_TRUE(endsProgram([] { ExecCmd("MISSING.EXE Y"); }));
    // One box for each call: a program that ran and gave -1 and a program that could not start
    // lead to the same wording.
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].prompt, "Failed to execute CHILD.EXE X");
    EXPECT_EQ(boxes.boxes[0].style, testkit::kCritical);
    EXPECT_EQ(boxes.boxes[1].prompt, "Failed to execute MISSING.EXE Y");
}

TEST_F(RunAndWait, ExecCmdRowsForTheSupportProgramsAndKivProof) {
    install("NOTEPAD.EXE");
    exitWith(255);
    // The silent row gives -1 for a failed start and neither shows a box nor ends the program.
    EXPECT_EQ(ExecCmd("MISSING.EXE", kExecCmdSilent), -1);
    EXPECT_TRUE(boxes.boxes.empty());
    // Here the program does start and ends with -1. This row reports that in an information box
    // and hands -1 back, where the default row would end the program.
    EXPECT_EQ(ExecCmd("NOTEPAD.EXE C:\\KIV\\A.TXT", kExecCmdMaximized), -1);
    EXPECT_EQ(boxes.prompts(), std::vector<std::string>{"Some problem calling NOTEPAD.EXE C:\\KIV\\A.TXT"});
    EXPECT_EQ(boxes.boxes[0].style, testkit::kInformation);
    EXPECT_EQ(starts.back().windowStyle, 3);
}

TEST_F(RunAndWait, ARowHidesItsProgramAndMaximisesNotepad) {
    // Both rules sit in one policy so that the calls below can set them against each other. The
    // commands are in lower case while the policy is in capitals, so the match must ignore case.
    constexpr ExecPolicy kFinderExecCmd{.maximiseNotepad = true, .hiddenProgram = "KIVFIND9.EXE"};
    install("KIVFIND9.EXE");
    install("NOTEPAD.EXE");
    install("OTHER.EXE");
    ExecCmd("kivfind9.exe C:\\KIV\\KIVFIND.WK1", kFinderExecCmd);
    // The hidden program's name occurs here only in the argument of Notepad, and it must not hide
    // the viewer.
    ExecCmd("notepad.exe C:\\KIV\\KIVFIND9.EXE", kFinderExecCmd);
    ExecCmd("OTHER.EXE", kFinderExecCmd);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0].windowStyle, 0);
    EXPECT_EQ(starts[1].windowStyle, 3);  // both named: maximised
    EXPECT_EQ(starts[2].windowStyle, 1);
    // Set only after the three calls above, because under this policy a status of -1 ends the
    // program, as the next call shows.
    exitWith(255);
    EXPECT_TRUE(endsProgram([&] { ExecCmd("OTHER.EXE", kFinderExecCmd); }));
    EXPECT_EQ(boxes.prompts(), std::vector<std::string>{"Failed to execute OTHER.EXE"});
}

TEST_F(RunAndWait, ShellAndWaitFindsTheProgramByNameNotInItsFolder) {
    install("CHILD.EXE");
    // A second program with the same file name, in the very folder that the command names, makes
    // it visible whether that folder plays a part.
    install("C:\\TOOLS\\CHILD.EXE");
    exitWith(255);  // the shell drops the status
    ShellAndWait("C:\\TOOLS\\CHILD.EXE X", "XP");
    EXPECT_EQ(ran(), (std::vector<testkit::RecordedRun>{{"CHILD.EXE", "C:\\KIV", " X"}}));
    EXPECT_EQ(starts[0].program, "CHILD.EXE");
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(RunAndWait, ShellAndWaitDoublesTheStartersArgumentOn2K) {
    install("KIVSCORE.EXE");
    // On 2K the first character of the argument is sent twice: "C:\A.MUS,," arrives as
    // "CC:\A.MUS,,". The same command on XP arrives unchanged.
    ShellAndWait("KIVSCORE.EXE C:\\A.MUS,,", "2K");
    ShellAndWait("KIVSCORE.EXE C:\\A.MUS,,", "XP");
    EXPECT_EQ(ran(), (std::vector<testkit::RecordedRun>{{"KIVSCORE.EXE", "C:\\KIV", " CC:\\A.MUS,,"},
                                                        {"KIVSCORE.EXE", "C:\\KIV", " C:\\A.MUS,,"}}));
}

TEST_F(RunAndWait, ShellAndWaitRunsViewersMaximised) {
    install("NOTEPAD.EXE");
    // ViewFile puts the viewer in front of the path to form the command. The viewer's name is
    // passed on in the case given, although it was installed in capitals.
    ViewFile("C:\\KIV\\REPORT.TXT", "notepad.exe", "XP");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].program, "notepad.exe");
    EXPECT_EQ(starts[0].commandText, " C:\\KIV\\REPORT.TXT");
    EXPECT_EQ(starts[0].windowStyle, 3);
}

TEST_F(RunAndWait, ViewFilePassesTheShortPathWhereTheVolumeHasOne) {
    install("NOTEPAD.EXE");
    folder.write("KIV/Long Reports/REPORT.TXT", "x");
    const std::string path = "C:\\KIV\\Long Reports\\REPORT.TXT";
    ViewFile(path, "notepad.exe", "XP");  // no short names: the long path as it is
    // Knows a short form for this one path and gives nothing for others, so the second call
    // differs from the first only in the provider.
    platform::setShortNameProvider([](std::string_view p) -> std::optional<std::string> {
        if (p == "C:\\KIV\\Long Reports\\REPORT.TXT") return "C:\\KIV\\LONGRE~1\\REPORT.TXT";
        return std::nullopt;
    });
    ViewFile(path, "notepad.exe", "XP");
    // Removed before the checks, since a failing ASSERT leaves the test at once and the provider,
    // which does not belong to the fixture, would stay set.
    platform::setShortNameProvider({});
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].commandText, " " + path);
    EXPECT_EQ(starts[1].commandText, " C:\\KIV\\LONGRE~1\\REPORT.TXT");
}

TEST_F(RunAndWait, ShellAndWaitReportsAProgramItCannotStartAndGoesOn) {
    // The three calls cover the choice of wording. An ordinary program gets the long text with the
    // Drag/Drop hint, KIVSCHLP.EXE gets a shorter text and is written KivScHlp, and kToolShell
    // gives the shorter text for an ordinary program too. The message names the program without
    // its folder.
    ShellAndWait("C:\\X\\NOPE.EXE A", "XP");
    ShellAndWait("KIVSCHLP.EXE", "XP");
    ShellAndWait("C:\\X\\NOPE.EXE A", "XP", kToolShell);
    // Three boxes from three calls also prove that each call returned to the test after its
    // message.
    ASSERT_EQ(boxes.boxes.size(), 3u);
    EXPECT_EQ(boxes.boxes[0].prompt,
              "Call to NOPE.EXE causes error: -2147024894\r\n"
              "Usually this error occurs when too many files are selected with Drag/Drop.\r\n"
              "It could also be that the physical screen is not big enough.\r\n"
              "In that case change DPI setting to lower value.\r\n"
              "This could also be an installation or a programming error. Contact Development.");
    EXPECT_EQ(boxes.boxes[0].style, testkit::kInformation);
    EXPECT_EQ(boxes.boxes[1].prompt,
              "Call to KivScHlp causes error: -2147024894\r\n"
              "This is usually the case when the physical screen is not big enough.\r\n"
              "Change DPI setting to lower value.");
    EXPECT_EQ(boxes.boxes[2].prompt,
              "Call to NOPE.EXE causes error: -2147024894\r\n"
              "This is usually the case when the physical screen is not big enough.\r\n"
              "Change DPI setting to lower value.");
}

TEST_F(RunAndWait, ShellStartStartsWhatTheShellStartsAndLeavesEveryOtherCommandToShellAndWait) {
    install("CHILD.EXE");
    install("KIVNAMES.EXE");
    folder.write("KIV/RUN.BAT", "CHILD.EXE FROMBAT\r\n");
    auto started = ShellStart("C:\\TOOLS\\CHILD.EXE X", "XP");
    ASSERT_TRUE(started.has_value());
    // Waiting comes before the look at ran(), as ShellStart itself returns while the program may
    // still be running.
    EXPECT_EQ(started->wait(), 0);
    EXPECT_EQ(ran(), (std::vector<testkit::RecordedRun>{{"CHILD.EXE", "C:\\KIV", " X"}}));
    // Four kinds of command are declined: a program that cannot be started, a command with no
    // program before the file name, a batch file and the selector. RUN.BAT and KIVNAMES.EXE do
    // exist here, so these two are declined for what they are and not because they are absent.
    for (const char* command :
         {"C:\\X\\NOPE.EXE A", " C:\\KIV\\REPORT.TXT", "RUN.BAT", "C:\\KIV\\KIVNAMES.EXE STARTDIR=C:\\KIV"})
        EXPECT_FALSE(ShellStart(command, "XP").has_value()) << command;
    EXPECT_EQ(ran().size(), 1u) << "nothing else ran";
    EXPECT_TRUE(boxes.boxes.empty()) << "ShellAndWait shows the messages, in their place";
}

TEST_F(RunAndWait, ShellAndWaitWithoutAProgramEndsTheProgram) {
    // An empty viewer setting in front of a file name.
    EXPECT_TRUE(endsProgram([] { ViewFile("C:\\KIV\\REPORT.TXT", "", "XP"); }));
    EXPECT_EQ(boxes.prompts(), std::vector<std::string>{"ShellAndWait error:  C:\\KIV\\REPORT.TXT\r\n"
                                                        "Assure that KIV knows where NOTEPAD/WORDPAD are."});
    EXPECT_EQ(boxes.boxes[0].style, testkit::kCritical);
}

TEST_F(RunAndWait, SelectorAndBatchGoThroughExecCmd) {
    install("CHILD.EXE");
    install("KIVNAMES.EXE");
    folder.write("KIV/RUN.BAT", "@echo off\r\nCHILD.EXE FROMBAT\r\n");
    ShellAndWait("RUN.BAT", "XP");
    // The one recorded run is the child that the batch file called, with the argument written
    // inside the file; the batch file itself leaves no record.
    EXPECT_EQ(ran(), (std::vector<testkit::RecordedRun>{{"CHILD.EXE", "C:\\KIV", " FROMBAT"}}));
    exitWith(255);  // the process runner, unlike the shell, ends the program on -1
    // The message keeps the full path of the selector, whereas the shell route cuts a command down
    // to the bare program name.
    EXPECT_TRUE(endsProgram([] { ShellAndWait("C:\\KIV\\KIVNAMES.EXE STARTDIR=C:\\KIV", "XP"); }));
    EXPECT_EQ(boxes.prompts(), std::vector<std::string>{"Failed to execute C:\\KIV\\KIVNAMES.EXE STARTDIR=C:\\KIV"});
}

TEST_F(RunAndWait, ScoreEngineRunsInTheDispatchersFolder) {
    install("C:\\SE\\ScoreEngine.EXE");
    folder.write("SE/ScoreEngineDispatch.exe", "x");
    // The third argument names the dispatcher, yet the program that runs is ScoreEngine.EXE from
    // the same folder. "3" selects SCORE, dialect 1000 and ScoreEngine300.mod; "4" selects SCOR4,
    // dialect 1005 and ScoreEngine400.mod.
    RunScoreEngine("3", "RES C:\\SCORE\\Z", "C:\\SE\\ScoreEngineDispatch.exe");
    RunScoreEngine("4", "RES C:\\SCOR4\\Z", "C:\\SE\\ScoreEngineDispatch.exe");
    EXPECT_EQ(ran(),
              (std::vector<testkit::RecordedRun>{
                  {"ScoreEngine.EXE", "C:\\SE",
                   " CALLEDBY=KIV,PROGRAM=SCORE,DIALECT=1000,PATH=ScoreEngine300.mod,COMMAND=RES C:\\SCORE\\Z"},
                  {"ScoreEngine.EXE", "C:\\SE",
                   " CALLEDBY=KIV,PROGRAM=SCOR4,DIALECT=1005,PATH=ScoreEngine400.mod,COMMAND=RES C:\\SCOR4\\Z"}}));
    // The engine ran in C:\SE, so the folder must have been changed for the run and put back
    // afterwards.
    EXPECT_EQ(platform::currentFolder(), "C:\\KIV");
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(RunAndWait, ScoreEngineFailures) {
    // The three calls fail at successive points: no Score version, which ends the program; no
    // dispatcher path, which only shows a message; and no engine file at the path worked out.
    EXPECT_TRUE(endsProgram([] { RunScoreEngine("", "RES", "C:\\SE\\ScoreEngineDispatch.exe"); }));
    RunScoreEngine("3", "RES", "");
    EXPECT_TRUE(endsProgram([] { RunScoreEngine("3", "RES", "C:\\SE\\ScoreEngineDispatch.exe"); }));
    // Four messages from three calls: the last call first reports the file it did not find and
    // then, having tried the start, the failed start that ends the program.
    EXPECT_EQ(boxes.prompts(),
              (std::vector<std::string>{
                  "Could not establish Score3 or Score4 from link profile - link your Score to ScoreEngine.",
                  "ScoreEngine is not linked to KIV.\r\nLink it by deleting KIVCNTRL.INI and starting KIV again.",
                  "Installation problem. File not located where it is supposed to be:\r\nC:\\SE\\ScoreEngine.EXE",
                  "Failed to execute C:\\SE\\ScoreEngine.EXE CALLEDBY=KIV,PROGRAM=SCORE,DIALECT=1000,"
                  "PATH=ScoreEngine300.mod,COMMAND=RES"}));
    EXPECT_EQ(starts.size(), 1u);  // the start is tried all the same
}

TEST_F(RunAndWait, ScoreEngineWithTheSilentRunnerGoesOnWhenItCannotStart) {
    RunScoreEngine("3", "G C:\\A.MUS", "C:\\SE\\ScoreEngineDispatch.exe", kExecCmdSilent);
    // The missing file is still reported, because the silent policy only suppresses the message
    // about the failed start.
    EXPECT_EQ(boxes.prompts(), std::vector<std::string>{"Installation problem. File not located where it is "
                                                        "supposed to be:\r\nC:\\SE\\ScoreEngine.EXE"});
    EXPECT_EQ(platform::currentFolder(), "C:\\KIV");
}

TEST_F(RunAndWait, HelpRunsTheHelpViewerOnlyOnXP) {
    install("KIVWINHELP.EXE");
    Help("PMX", "XP");
    Help("PMX", "W7");
    // With kToolHelp the viewer runs on W7 as well and shows no box, whereas the default call
    // above shows the message and starts nothing.
    Help("KivRip", "W7", kToolHelp);
    EXPECT_EQ(ran(), (std::vector<testkit::RecordedRun>{{"KIVWINHELP.EXE", "C:\\KIV", " PMX"},
                                                        {"KIVWINHELP.EXE", "C:\\KIV", " KivRip"}}));
    EXPECT_EQ(boxes.prompts(),
              std::vector<std::string>{"The WINHELP program has been discontinued by MicroSoft for this platform.\r\n"
                                       "Refer to user guides for specific explanation or contact development."});
}

}  // namespace
}  // namespace kiv::launch
