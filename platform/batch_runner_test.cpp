/*
 * Checks the batch rules at two levels. The parser is tested on single lines, without files. The
 * fixture's tests go through runAndWait with batch files written to a test folder, where a
 * recorder notes which programs ran, in which folder and with what arguments.
 */
#include "platform/batch_runner.h"

#include "platform/process.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorder.h"

#include <gtest/gtest.h>

namespace kiv::platform {
namespace {

using testkit::RecordedRun;

TEST(BatchLine, ParsesCommandsRedirectionsAndSkippedLines) {
    using detail::parseBatchLine;
    // Covers blank lines, both comment forms, and ECHO in either case, with "@" or with a point
    // directly after it.
    for (const char* skipped : {"", "   ", "@echo off", "ECHO hello", "echo.", "REM note", "rem", ":: note"})
        EXPECT_FALSE(parseBatchLine(skipped)) << skipped;
    auto plain = parseBatchLine("  @LJ /lj /p X.PRF ");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->command, "LJ /lj /p X.PRF");
    EXPECT_TRUE(plain->outputFile.empty());
    auto out = parseBatchLine("LJ /p C:\\A.PRF >C:\\KIV\\KIVLJreport.txt");
    ASSERT_TRUE(out);
    EXPECT_EQ(out->command, "LJ /p C:\\A.PRF");
    EXPECT_EQ(out->outputFile, "C:\\KIV\\KIVLJreport.txt");
    EXPECT_FALSE(out->appendOutput);
    // The quoted ">" belongs to the command; the quotes around the file name are removed, those in
    // the command stay.
    auto append = parseBatchLine("TOOL \"a>b\" >> \"LOG FILE.TXT\"");
    ASSERT_TRUE(append);
    EXPECT_EQ(append->command, "TOOL \"a>b\"");
    EXPECT_EQ(append->outputFile, "LOG FILE.TXT");
    EXPECT_TRUE(append->appendOutput);
    EXPECT_TRUE(parseBatchLine("TOOL >")->malformed);
    // Begins with the letters REM but is a program, so it must parse as a command.
    EXPECT_FALSE(parseBatchLine("REMOVE.EXE x")->malformed);
}

class Batch : public ::testing::Test {
protected:
    testkit::ProgramFolder folder;
    testkit::Recorder recorder{folder};
};

TEST_F(Batch, RunsEachLineInTheBatchFolderWithItsRedirection) {
    recorder.install("C:\\LJ\\LJ.EXE");
    recorder.install("KIVSTAVES.EXE");
    recorder.effect("LJ.EXE", "print|LJ report for %COMMAND%");
    recorder.effect("KIVSTAVES.EXE", "exit|4");
    folder.write("LJ/LJ.BAT",
                 "@echo off\r\nREM written by KivLJ\r\n"
                 "LJ /lj /p C:\\LJ\\A.PRF /i C:\\KIV\\names.kiv /sx 1 >C:\\KIV\\KIVLJreport.txt\r\n"
                 "KIVSTAVES.EXE C:\\MUS\\A.MUS\r\n");
    // Differs from the default folder, so that the recorded folders show where the lines ran.
    RunOptions inLj;
    inLj.folder = "C:\\LJ";
    EXPECT_EQ(runAndWait("C:\\LJ\\LJ.BAT", "", inLj), 4) << "the last line's status";
    // The arguments keep their leading blank, and the redirection is gone from them. "LJ" without
    // an extension is found as LJ.EXE.
    std::vector<RecordedRun> expected{{"LJ.EXE", "C:\\LJ", " /lj /p C:\\LJ\\A.PRF /i C:\\KIV\\names.kiv /sx 1"},
                                      {"KIVSTAVES.EXE", "C:\\LJ", " C:\\MUS\\A.MUS"}};
    EXPECT_EQ(recorder.runs(), expected);
    EXPECT_EQ(folder.read("KIV/KIVLJreport.txt"), "LJ report for /lj /p C:\\LJ\\A.PRF /i C:\\KIV\\names.kiv /sx 1\r\n");
}

TEST_F(Batch, AMissingBatchOrProgramFailsAndARecursiveOneStops) {
    EXPECT_EQ(runAndWait("NONE.BAT", ""), -1);
    folder.write("KIV/BAD.BAT", "NOSUCH.EXE\r\n");
    // The missing program is the last line, so its -1 becomes the status of the batch.
    EXPECT_EQ(runAndWait("BAD.BAT", ""), -1);
    // The batch names itself; unless the nesting is stopped, this call would not come back.
    folder.write("KIV/LOOP.BAT", "LOOP.BAT\r\n");
    EXPECT_EQ(runAndWait("LOOP.BAT", ""), -1);
    // The only line is skipped, so nothing runs and the status keeps its initial 0.
    folder.write("KIV/EMPTY.BAT", "@echo off\r\n");
    EXPECT_EQ(runAndWait("EMPTY.BAT", ""), 0);
}

}  // namespace
}  // namespace kiv::platform
