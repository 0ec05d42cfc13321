/*
 * Checks the readers of the work file, profile and control file on literal text, without touching
 * the disk. The cases centre on repeated keys and paths, letter case and lines that start with a
 * star.
 */
#include "decom_inputs.h"

#include <gtest/gtest.h>

namespace kivdecom {
namespace {

TEST(ReadWorkList, DistinctPathsAndTheLargestStaffCount) {
    // Path A appears twice and is listed once, yet its second record supplies the maximum of 7.
    // The lower-case spelling stays a separate entry because paths are compared exactly.
    WorkList w = readWorkList(
        "\"C:\\MUS\\A.MUS\",2,3,0,0,0\r\n\"C:\\MUS\\B.MUS\",2,5,0,0,0\r\n"
        "\"C:\\MUS\\A.MUS\",2,7,0,0,0\r\n\"C:\\MUS\\a.mus\",2,1,0,0,0\r\n");
    EXPECT_EQ(w.files, (std::vector<std::string>{"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS", "C:\\MUS\\a.mus"}));
    EXPECT_EQ(w.staffCount, 7) << "a repeated path still counts its staves";
    EXPECT_TRUE(readWorkList("").files.empty());
}

TEST(ReadDecomProfile, TakesTheTwoKeysUpperCased) {
    // In order: No becomes NONE, 1 is not YES, a starred line is skipped, and the later of two
    // equal keys wins.
    struct Case {
        std::vector<std::string> lines;
        std::string left;
        bool multiple;
    } cases[] = {
        {{"* KivSplit profile", "LeftBarLine=No", "MultipleBarLine=Yes"}, "NONE", true},
        {{"LeftBarLine=BraceLine", "MultipleBarLine=1"}, "BRACELINE", false},
        {{"*LeftBarLine=Line", "Prefix=A"}, "", false},
        {{"LeftBarLine=Line", "LEFTBARLINE=Accolade"}, "ACCOLADE", false},
    };
    for (const Case& c : cases) {
        DecomProfile p = readDecomProfile(c.lines);
        EXPECT_EQ(p.leftBarline, c.left) << c.lines[0];
        EXPECT_EQ(p.multipleBarline, c.multiple) << c.lines[0];
    }
}

TEST(ScoreProgramPath, FromTheControlIni) {
    // The starred line comes last, so it would win if it were not skipped.
    EXPECT_EQ(scoreProgramPath({"[UserSettings]", "ScorePath=C:\\SCORE\\SCORE.EXE", "* ScorePath=X"}),
              "C:\\SCORE\\SCORE.EXE");
    EXPECT_EQ(scoreProgramPath({"[UserSettings]"}), "");
    EXPECT_EQ(folderOf("C:\\SCORE\\SCORE.EXE"), "C:\\SCORE\\");
    EXPECT_EQ(folderOf("SCORE.EXE"), "SCORE.EXE");
}

}  // namespace
}  // namespace kivdecom
