// The comparison tool KIVPROOF.EXE started by the switchboard with its caller
// token, comparing a selection with a changed copy of it, with the recorder
// standing in for Notepad.
#include "tests/testkit/recorder.h"
#include "tests/testkit/session_runner.h"

#include "tests/testkit/fixtures.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kiv {
namespace {

using testkit::musicFixture;

// chor005 with the fourth parameter of its fourth item changed.
std::string changed() {
    // The copy gets one new value but keeps its length, which the file size check in
    // VerifyReportsTheChangedItem relies on.
    std::string bytes = musicFixture("chor005");
    // An item begins with a 4-byte count word, and its parameters follow as 4-byte floats, so the
    // fourth parameter lies 4 + 3 * 4 = 16 bytes into the item.
    std::size_t at = testkit::itemOffset(bytes, 4) + 16;
    float p4 = 0;
    // memcpy moves the value out and back because this offset need not be aligned for a float, and
    // a float pointer into the string would break the aliasing rules.
    std::memcpy(&p4, bytes.data() + at, 4);
    p4 += 1;
    std::memcpy(bytes.data() + at, &p4, 4);
    return bytes;
}

// Gives each test two selections of one page each, the second page differing from the first in one
// parameter. The runner must stay declared before the recorder, whose initializer calls
// runner.folder().
class KivProof : public ::testing::Test {
protected:
    void SetUp() override {
        runner.folder().write("KIV/KIVCNTRL.INI", "[UserSettings]\r\nScorePath=C:\\SCORE\\SCORE.EXE\r\n");
        runner.folder().write("KIV/KIVPROJ.PRO", "* project\r\nMUSDIRECTORY=C:\\MUS\r\nPREFEREDSUFFIX=MUS\r\n");
        runner.folder().write("MUS/A.MUS", musicFixture("chor005"));
        // Both pages are named A.MUS and differ in their folder, so the two selections hold
        // different paths.
        runner.folder().write("MUS2/A.MUS", changed());
        runner.folder().write("KIV/NAMES.KIV", "C:\\MUS\\A.MUS 1\r\n");
        runner.folder().write("KIV/NAMES2.KIV", "C:\\MUS2\\A.MUS 1\r\n");
        recorder.install("NOTEPAD.EXE");
    }
    testkit::SessionRunner runner;
    testkit::Recorder recorder{runner.folder()};
};

TEST_F(KivProof, VerifyReportsTheChangedItem) {
    // The script runs in order: the bad number "3x" has to be replaced by 20 before Verify is
    // clicked, so the comparison also shows that the program goes on after a corrected input.
    auto r = runner.run("KIVPROOF.EXE", "CALLER=KIVTOOLS",
                        "expect txtFile1 text C:\\MUS\\A.MUS\n"
                        "expect txtFile2 text C:\\MUS2\\A.MUS\n"
                        "expect cmdVerify enabled\n"
                        "click txtSyncValue\n"
                        "answer \"3x\"\n"
                        "expect msgbox \"Input not valid. Assumed 20\"\n"
                        "answer OK\n"
                        "expect txtSyncValue text 20\n"
                        "click cmdVerify\n"
                        "click cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // This must be an ASSERT, since the next lines index the first run and an empty list would
    // make that undefined.
    ASSERT_EQ(recorder.runs().size(), 1u);
    EXPECT_EQ(recorder.runs()[0].program, "NOTEPAD.EXE");
    EXPECT_EQ(recorder.runs()[0].commandText, " C:\\KIV\\KIVPROOF.TXT");
    std::string report = runner.folder().read("KIV/KIVPROOF.TXT");
    EXPECT_NE(report.find("Number of files to compare . . 1\r\n"), std::string::npos) << report;
    EXPECT_EQ(report.find("==> DIFFERENCE in file size"), std::string::npos) << "the files' sizes are equal";
    EXPECT_NE(report.find("Synchronized after 1 item(s) following item 4 of Primary staff"), std::string::npos)
        << report;
    // ends_with also proves that nothing is written after the total.
    EXPECT_TRUE(report.ends_with("Differences in run . . . . . . 1\r\n")) << report;
}

// A page whose word count ends early is told, and the report names it instead
// of comparing its first part with the whole other page.
TEST_F(KivProof, APageNotReadWholeIsToldAndNotCompared) {
    // Replaces the changed copy from SetUp with a page that ends after item 200.
    runner.folder().write("MUS2/A.MUS", testkit::endingAfterItem(musicFixture("chor005"), 200));
    auto r = runner.run("KIVPROOF.EXE", "CALLER=KIVTOOLS",
                        "click cmdVerify\n"
                        "expect msgbox \"C:\\MUS2\\A.MUS<CR><LF>Structural error in MUS file. Try to recover with "
                        "KivValid/KivRecover.\"\nanswer OK\n"
                        "click cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    std::string report = runner.folder().read("KIV/KIVPROOF.TXT");
    EXPECT_NE(report.find("Structural error in MUS file, not compared: C:\\MUS2\\A.MUS\r\n"), std::string::npos)
        << report;
    // The page that was not compared still counts as one difference.
    EXPECT_TRUE(report.ends_with("Differences in run . . . . . . 1\r\n")) << report;
}

TEST_F(KivProof, WithoutTheTokenOrWithTheSameFileItRefuses) {
    auto r = runner.run("KIVPROOF.EXE", "",
                        "expect msgbox \"KivProof can only be executed when called by KIV\"\n"
                        "answer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // Now both selections name the same path, so Verify has nothing to compare.
    runner.folder().write("KIV/NAMES2.KIV", "C:\\MUS\\A.MUS 1\r\n");
    r = runner.run("KIVPROOF.EXE", "CALLER=KIVTOOLS",
                   "click cmdVerify\n"
                   "expect msgbox \"Filenames in both selections are identical. Verify terminated.\"\n"
                   "answer OK\n"
                   "click cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // Checked after both sessions, so it covers the missing token as well as the identical
    // selections.
    EXPECT_FALSE(runner.folder().exists("KIV/KIVPROOF.TXT"));
}

}  // namespace
}  // namespace kiv
