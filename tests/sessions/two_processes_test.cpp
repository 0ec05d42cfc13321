// One script drives a parent and the child it runs: the child reads on where
// the parent stopped, and the parent goes on after the child ends.
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

// Runs a parent and its child on a single script and checks the transcript, the exit status and
// CHILD.KIV. The script is read in order across both programs, so its lines must follow the real
// sequence of questions and clicks. A script that does not fit, or runs out, ends with status 97
// and a message naming the place.
class TwoProcesses : public ::testing::Test {
protected:
    void SetUp() override {
        runner.install(testkit::testProgramsDir() / "TESTPARENT.EXE", "TESTPARENT.EXE");
        runner.install(testkit::testProgramsDir() / "TESTCHILD.EXE", "TESTCHILD.EXE");
    }
    testkit::SessionRunner runner;
};

TEST_F(TwoProcesses, TheChildAnswersFromTheParentsScript) {
    // The expected box texts are parts of the full ones: "name" is found in "Your name?", and
    // "answered Ada" in "The child answered Ada".
    auto r = runner.run("TESTPARENT.EXE", "",
                        "start TESTPARENT.EXE\n"
                        "click cmdRun                  # the parent hides and runs the child\n"
                        "start TESTCHILD.EXE \"Your name?\"\n"
                        "expect inputbox \"name\"\n"
                        "answer \"Ada\"\n"
                        "end TESTCHILD.EXE\n"
                        "expect msgbox \"answered Ada\"\n"
                        "answer OK\n"
                        "click cmdQuit\n"
                        "end TESTPARENT.EXE\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(r.status, 0);
    // The whole transcript is compared, so an extra or misplaced line fails too. The client area
    // of 4000 by 2000 appears as 4120x2405, the frame adding 120 and 405.
    EXPECT_EQ(r.transcript,
              "start TESTPARENT.EXE \"\" in C:\\KIV\n"
              "show frmParent \"Parent\" at 0,0 size 4120x2405\n"
              "> click cmdRun\n"
              "hide frmParent \"Parent\"\n"
              "run TESTCHILD.EXE \"Your name?\" in C:\\KIV\n"
              "start TESTCHILD.EXE \"Your name?\" in C:\\KIV\n"
              "inputbox title \"Child\" \"Your name?\" default \"\" -> \"Ada\"\n"
              "end TESTCHILD.EXE status 0\n"
              "done TESTCHILD.EXE status 0\n"
              "show frmParent \"Parent\" at 0,0 size 4120x2405\n"
              "msgbox Information OK title \"TESTPARENT\" \"The child answered Ada\" -> OK\n"
              "> click cmdQuit\n"
              "hide frmParent \"Parent\"\n"
              "end TESTPARENT.EXE status 0\n");
    EXPECT_EQ(runner.folder().read("KIV/CHILD.KIV"), "Ada\r\n");
}

TEST_F(TwoProcesses, AChildThatFailsEndsTheWholeSessionAtOnce) {
    auto r = runner.run("TESTPARENT.EXE", "",
                        "click cmdRun\n"
                        "click cmdQuit                 # wrong: the child asks first\n"
                        "answer OK\n");
    EXPECT_FALSE(r.passed());
    EXPECT_EQ(r.status, 97);
    EXPECT_EQ(r.failure(),
              "FAILED at line 2 (click cmdQuit): TESTCHILD.EXE shows the input box \"Your name?\": the script must "
              "answer it");
    auto lines = r.lines();
    // Stepping back four lines from the end below needs at least four to be there.
    ASSERT_GE(lines.size(), 4u);
    // The child's status 97 passes to the parent, which ends with it too, without showing its form
    // again or reading an answer.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
              (std::vector<std::string>{r.failure(), "end TESTCHILD.EXE status 97", "done TESTCHILD.EXE status 97",
                                        "end TESTPARENT.EXE status 97"}));
}

TEST_F(TwoProcesses, AScriptThatRunsOutInTheChildFailsNamingTheLastLine) {
    auto r = runner.run("TESTPARENT.EXE", "", "click cmdRun\n");
    EXPECT_EQ(r.status, 97);
    EXPECT_EQ(r.failure(),
              "FAILED after line 1: the script has run out: TESTCHILD.EXE shows the input box \"Your name?\"");
}

TEST_F(TwoProcesses, WithoutAScriptAProgramThatAsksFailsAtOnceAndOneThatDoesNotRunsToItsEnd) {
    // An empty script still counts as a script, one that has run out before its first line.
    auto r = runner.run("TESTCHILD.EXE", "Anyone?", "");
    EXPECT_EQ(r.status, 97);
    EXPECT_EQ(r.failure(),
              "FAILED at the start: the script has run out: TESTCHILD.EXE shows the input box \"Anyone?\"");

    // nullopt means no script at all, which gives a different message but the same status.
    r = runner.run("TESTCHILD.EXE", "Anyone?", std::nullopt);
    EXPECT_EQ(r.status, 97);
    EXPECT_EQ(r.failure(),
              "FAILED at the start: TESTCHILD.EXE needs a user (TESTCHILD.EXE shows the input box \"Anyone?\"), but no "
              "session script is named: set KIV_SESSION to a session script");

    r = runner.run("TESTCHILD.EXE", "", std::nullopt);  // asks nothing
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.transcript, "start TESTCHILD.EXE \"\" in C:\\KIV\nend TESTCHILD.EXE status 0\n");
    // The two failed runs before this one ended at the question, so this text comes from the last
    // run.
    EXPECT_EQ(runner.folder().read("KIV/CHILD.KIV"), "nobody asked\r\n");
}

}  // namespace
}  // namespace kiv
