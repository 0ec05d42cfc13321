// The staff copier KIVRIP.EXE started by the switchboard with its caller token,
// with the recorder standing in for the SCORE starter.
#include "common/music/music_file_builder.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/recorder.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

// Builds a page with two items for each number: a staff of five parameters and a note of four,
// both carrying the number as their second parameter. Four numbers therefore give the 8 items that
// the first test expects for File 1.
std::string staves(std::initializer_list<float> numbers) {
    music::MusicFileBuilder b;
    for (float n : numbers) b.item({8, n, 0, 10, 1}).item({1, n, 40, 5});
    return b.trailer().bytes();
}

// Gives each test a page of four staves and one of three, with the recorder in place of the SCORE
// starter. The recorder's initializer uses the runner, so their order of declaration matters.
class KivRip : public ::testing::Test {
protected:
    void SetUp() override {
        runner.folder().write("KIV/KIVCNTRL.INI", "[UserSettings]\r\nScorePath=C:\\SCORE\\SCORE.EXE\r\n");
        runner.folder().write("KIV/KIVPROJ.PRO", "* project\r\nMUSDIRECTORY=C:\\MUS\r\nPREFEREDSUFFIX=MUS\r\n");
        runner.folder().write("MUS/A.MUS", staves({1, 2, 3, 4}));
        runner.folder().write("MUS/B.MUS", staves({1, 2, 3}));
        // B.MUS is listed first, yet the copy test expects A.MUS as File 1, so the order in this
        // file does not decide which page is which.
        runner.folder().write("KIV/NAMES.KIV", "C:\\MUS\\B.MUS 1\r\nC:\\MUS\\A.MUS 1\r\n");
        // The real starter has to go before the recorder is installed under its name.
        runner.remove("KIVSCORE.EXE");
        recorder.install("KIVSCORE.EXE");
    }
    testkit::SessionRunner runner;
    testkit::Recorder recorder{runner.folder()};
};

TEST_F(KivRip, CopyPutsFile1sBottomStavesOnTopOfFile2) {
    // Taken before the session, because the copy rewrites B.MUS and the checks below need the
    // state before it.
    std::string a = runner.folder().read("MUS/A.MUS");
    std::size_t b = runner.folder().read("MUS/B.MUS").size();
    // The count 1.5 is refused, while " 2 " is accepted with its blanks. File 2 then goes from 3
    // staves to 3 + 2 = 5, and 2 staves of 2 items each make the 4 items copied. The "6 items" in
    // the caption is the count before the copy, 3 * 2. Copy is disabled afterwards, so a second
    // click cannot add the staves again.
    auto r = runner.run("KIVRIP.EXE", "CALLER=KIVTOOLS",
                        "expect txtFile1 text C:\\MUS\\A.MUS\n"
                        "expect Frame1 caption \"File 1 has 8 items\"\n"
                        "expect txtFile2Hi text 3\n"
                        "expect cmdCopy enabled\n"
                        "click txtNumberOfStaves\n"
                        "answer \"1.5\"\n"
                        "expect msgbox \"Input is not numeric.\"\n"
                        "answer OK\n"
                        "click txtNumberOfStaves\n"
                        "answer \" 2 \"\n"
                        "click opt21\n"
                        "expect chkAdaptBarlines disabled\n"
                        "click opt12\n"
                        "expect chkAdaptBarlines enabled\n"
                        "click cmdCopy\n"
                        "expect txtFile2Hi text 5\n"
                        "expect Frame2 caption \"File 2 has 6 items - 4 items were copied to it\"\n"
                        "expect cmdCopy disabled\n"
                        "expect cmdScore2 caption \"SCORE B.MUS\"\n"
                        "click cmdScore2\n"
                        "click cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(recorder.runs(), (std::vector<testkit::RecordedRun>{{"KIVSCORE.EXE", "C:\\KIV", " C:\\MUS\\B.MUS,,"}}));
    EXPECT_EQ(runner.folder().read("MUS/A.MUS"), a);
    // Each item takes one count word besides its parameters: 6 words for a staff, 5 for a note.
    // Two of each are 22 words of 4 bytes, so the file grows by 88 bytes. The trailer was there
    // before and adds nothing.
    EXPECT_EQ(runner.folder().read("MUS/B.MUS").size(), b + 4 * (2 * 6 + 2 * 5)) << "two staves and two notes more";
}

// File 1 a real page cut short, File 2 an intact page of ten staves: the second
// direction is refused, and no later copy may write what the refused one began.
TEST_F(KivRip, ARefusedCopyDisablesCopyAndChangesNoFile) {
    // The cut at 7000 bytes leaves a page that cannot be read whole. Both pages are kept in
    // strings so that the files can be compared byte for byte at the end.
    const std::string one = testkit::scoreFixture("chopin2801.mus").substr(0, 7000);
    const std::string two = testkit::scoreFixture("brahms-op76n7-p1.mus");
    runner.folder().write("MUS/A.MUS", one);
    runner.folder().write("MUS/B.MUS", two);
    // The structural error is told twice, once on loading and once when the copy would write to
    // the cut page. Copy is enabled at first, since File 1 is then the source. After the refusal
    // it must stay disabled even when opt12 turns the direction back.
    auto r = runner.run("KIVRIP.EXE", "CALLER=KIVTOOLS",
                        "expect msgbox \"Structural error in MUS file. Try to recover with KivValid/KivRecover.\"\n"
                        "answer OK\n"
                        "expect txtFile2Hi text 10\n"
                        "expect cmdCopy enabled\n"
                        "click opt21\n"
                        "click txtNumberOfStaves\n"
                        "answer \"2\"\n"
                        "click cmdCopy\n"
                        "expect msgbox \"Structural error in MUS file. Try to recover with KivValid/KivRecover.\"\n"
                        "answer OK\n"
                        "expect msgbox \"The file could not be read whole and is left as it was:\"\n"
                        "answer OK\n"
                        "expect cmdCopy disabled\n"
                        "click opt12\n"
                        "expect cmdCopy disabled\n"
                        "click cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // Both files are compared, since either one is the target in one of the two directions.
    EXPECT_EQ(runner.folder().read("MUS/A.MUS"), one);
    EXPECT_EQ(runner.folder().read("MUS/B.MUS"), two);
}

TEST_F(KivRip, WithoutTheTokenItRefuses) {
    auto r = runner.run("KIVRIP.EXE", "",
                        "expect msgbox \"KivRip can only be executed when called by KIV\"\n"
                        "answer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
}

}  // namespace
}  // namespace kiv
