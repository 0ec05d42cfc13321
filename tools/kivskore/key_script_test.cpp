/*
 * Checks the two key scripts, the input text made from them, and a recorded run that receives this
 * text.
 */
#include "key_script.h"

#include "skore_test_support.h"

#include "platform/win_path.h"

namespace kivskore {
namespace {

TEST(KeyScript, TheScriptFollowsTheProgramAndCountsTheNames) {
    auto four = keyScript("C:\\SCORE\\SCORLAS4.EXE", 12);
    // Small letters select the script of plain SCORLAS, which starts with the shorter pause and
    // lacks the extra Enter after the 1.
    auto plain = keyScript("C:\\score\\scorlas4.exe", 12);
    EXPECT_EQ(four.size(), 23u);
    EXPECT_EQ(plain.size(), 23u);
    EXPECT_EQ(four.front(), "{Sleep 4}");
    EXPECT_EQ(plain.front(), "{Sleep 1}");
    // Step 21, between G and N, is the pause that grows with the number of names.
    EXPECT_EQ(four[21], "{Sleep 12}");
    EXPECT_EQ(plain[21], "{Sleep 12}");
    EXPECT_EQ(scriptInput(four), "1\r\n\r\nM\r\nR\r\nNAMES.KIV\r\n\r\n14\r\n\r\n\r\n1 .\r\nG\r\nN\r\n");
    EXPECT_EQ(scriptInput(plain), "1\r\nM\r\nR\r\nNAMES.KIV\r\n\r\n14\r\n\r\n\r\n1 .\r\nG\r\nN\r\n");
}

class AutomaticEPS : public kiv::testkit::SkoreTest {};

TEST_F(AutomaticEPS, ScorlasGetsTheAnswersAsItsInputInItsFolderAndIsWaitedFor) {
    recorder.install("C:\\SCORE\\SCORLAS.EXE");
    // Saves what the program was given as input, to be compared with the script's text for one
    // name.
    recorder.effect("SCORLAS.EXE", "input|C:\\KIV\\ANSWERS.TXT");
    recorder.effect("SCORLAS.EXE", "write|C:\\MUS\\A.EPS|eps");
    music({"MUS/A.MUS"});
    selected({"C:\\MUS\\A.MUS"});
    SkoreState s = started();
    runAutomaticEPS(s);
    EXPECT_EQ(folder.read("KIV/ANSWERS.TXT"), scriptInput(keyScript("C:\\SCORE\\SCORLAS.EXE", 1)));
    EXPECT_TRUE(folder.exists("MUS/A.EPS"));  // written before the call came back
    ASSERT_EQ(recorder.runs().size(), 1u);
    EXPECT_EQ(recorder.runs()[0].folder, "C:\\SCORE");
    // The run's folder applies to SCORLAS only; the caller's current folder stays as it was.
    EXPECT_EQ(kiv::platform::currentFolder(), "C:\\KIV");
}

}  // namespace
}  // namespace kivskore
