#include "tests/testkit/recorder.h"
#include "platform/process.h"
#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

namespace kiv::testkit {
namespace {

class RecorderStandIn : public ::testing::Test {
protected:
    // Declared before recorder, which is built from it and is therefore destroyed first.
    ProgramFolder folder;
    Recorder recorder{folder};
};

TEST_F(RecorderStandIn, PerformsTheEffectsOfItsNameInOrder) {
    recorder.install("SCORE.EXE");
    recorder.install("KIVFOLDR.EXE");
    folder.write("MUS/A.MUS", "music");
    // The copy comes before the append, so A.BAK keeps the plain "music" while A.MUS gains the
    // line.
    recorder.effect("SCORE.EXE", "copy|%COMMAND%|C:\\MUS\\A.BAK");
    recorder.effect("SCORE.EXE", "append|%COMMAND%|changed in %FOLDER%");
    // Only the first two bars split the text, so the third stays in the line written. The
    // lower-case name still matches SCORE.EXE.
    recorder.effect("score.exe", "write|C:\\KIV\\ANSWER.TXT|first | with a bar");
    recorder.effect("SCORE.EXE", "append|C:\\KIV\\ANSWER.TXT|second");
    recorder.effect("KIVFOLDR.EXE", "write|C:\\KIV\\KIVFOLDR.KIV|C:\\MUS\\");
    recorder.effect("*", "append|C:\\KIV\\EVERY.LOG|%COMMAND%");
    EXPECT_EQ(platform::runAndWait("SCORE.EXE", "  C:\\MUS\\A.MUS"), 0);
    EXPECT_EQ(platform::runAndWait("KIVFOLDR.EXE", "STARTDIR=C:\\KIV"), 0);
    EXPECT_EQ(folder.read("MUS/A.BAK"), "music");
    EXPECT_EQ(folder.read("MUS/A.MUS"), "musicchanged in C:\\KIV\r\n");
    EXPECT_EQ(folder.read("KIV/ANSWER.TXT"), "first | with a bar\r\nsecond\r\n");
    EXPECT_EQ(folder.read("KIV/KIVFOLDR.KIV"), "C:\\MUS\\\r\n");
    EXPECT_EQ(folder.read("KIV/EVERY.LOG"), "C:\\MUS\\A.MUS\r\nSTARTDIR=C:\\KIV\r\n");
    // runs() keeps the two leading blanks of the command, which %COMMAND% drops.
    std::vector<RecordedRun> expected{{"SCORE.EXE", "C:\\KIV", "  C:\\MUS\\A.MUS"},
                                      {"KIVFOLDR.EXE", "C:\\KIV", "STARTDIR=C:\\KIV"}};
    EXPECT_EQ(recorder.runs(), expected);
}

TEST_F(RecorderStandIn, DeletesEndsWithAStatusAndReportsAFailedEffect) {
    recorder.install("TOOL.EXE");
    folder.write("KIV/OLD.TXT", "x");
    recorder.effect("TOOL.EXE", "delete|C:\\KIV\\OLD.TXT");
    recorder.effect("TOOL.EXE", "exit|7");
    recorder.effect("TOOL.EXE", "write|C:\\KIV\\NEVER.TXT|not reached");
    EXPECT_EQ(platform::runAndWait("TOOL.EXE", ""), 7);
    EXPECT_FALSE(folder.exists("KIV/OLD.TXT"));
    EXPECT_FALSE(folder.exists("KIV/NEVER.TXT"));
    // The delete fails this time and ends the run with 98 before exit|7 is reached.
    EXPECT_EQ(platform::runAndWait("TOOL.EXE", ""), 98) << "the file to delete is gone now";
}

TEST(RecorderUnconfigured, DoesNothing) {
    ProgramFolder folder;
    {
        // The inner scope destroys the Recorder before X.EXE runs.
        Recorder recorder(folder);
        recorder.install("X.EXE");
    }
    EXPECT_EQ(platform::runAndWait("X.EXE", "a"), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.root() / "recorder.txt.log"));
}

}  // namespace
}  // namespace kiv::testkit
