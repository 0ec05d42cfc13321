// The recovery program KIVRECOV.EXE as the validation starts it (path and
// count) and as a user starts it (through the selector or a typed path), with
// the recorder standing in for the selector and Notepad.
#include "tests/testkit/recorder.h"
#include "tests/testkit/session_runner.h"

#include "tests/testkit/fixtures.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

using testkit::musicFixture;

// chor005 with the count word of its fourth item destroyed.
std::string damaged() {
    std::string bytes = musicFixture("chor005");
    // The replacement is passed as a C string, whose length is found by its terminating zero.
    // These four bytes are nonzero, so exactly four bytes replace four and the later items keep
    // their offsets.
    bytes.replace(testkit::itemOffset(bytes, 4), 4, "\xff\xff\xff\xff");
    return bytes;
}

// Puts the damaged page on the drive before each test and lets the recorder take Notepad's place.
// The recorder is built from runner.folder(), so the runner has to be declared first.
class KivRecov : public ::testing::Test {
protected:
    void SetUp() override {
        runner.folder().write("MUS/P 01.MUS", damaged());
        recorder.install("NOTEPAD.EXE");
    }
    testkit::SessionRunner runner;
    testkit::Recorder recorder{runner.folder()};
};

TEST_F(KivRecov, FromTheValidationWithAPathHoldingABlank) {
    // The path holds a blank and another blank separates it from the count, so a split at the
    // first blank would give the wrong file. The captions expected first prove the split: path
    // "C:\MUS\P 01.MUS", count 3. The staff number is then tried twice: 2.5 is refused as not
    // whole, 12 is taken and shown.
    auto r = runner.run("KIVRECOV.EXE", "C:\\MUS\\P 01.MUS 3",
                        "expect frmRecov caption \"KivRecov - Recover MUS file - v1.088\"\n"
                        "expect panFile caption \"C:\\MUS\\P 01.MUS\"\n"
                        "expect panNumberItems caption 3\n"
                        "click panStaff\n"
                        "expect inputbox \"If you know the highest staff number, this would help.\"\n"
                        "answer \"2.5\"\n"
                        "expect msgbox \"Invalid staff number\"\n"
                        "answer OK\n"
                        "click panStaff\n"
                        "answer \"12\"\n"
                        "expect panStaff caption 12\n"
                        "click optBackupYes\n"
                        "click cmdRecover\n" +
                            testkit::disabledDuringRun({"cmdRecover", "cmdExit", "panStaff"}) +
                            "expect msgbox \"Version/license could be established as\"\n"
                            "answer OK\n"
                            "end KIVRECOV.EXE\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // The contents are compared inside EXPECT_TRUE so that a failure prints the short message and
    // not the bytes of a whole page. damaged() builds the same bytes at each call, so it can serve
    // as the expected value here.
    EXPECT_TRUE(runner.folder().read("MUS/P 01.BAK") == damaged()) << "the damaged file is kept whole";
    EXPECT_TRUE(runner.folder().read("MUS/P 01.MUS") != damaged());
    // Comparing the whole list also proves that Notepad was started once and that no other
    // recorded program ran.
    EXPECT_EQ(recorder.runs(),
              (std::vector<testkit::RecordedRun>{{"NOTEPAD.EXE", "C:\\KIV", " C:\\KIV\\KIVRECOV.PRN"}}));
    std::string log = runner.folder().read("KIV/KIVRECOV.PRN");
    // The log must carry the second answer, 12, and no trace of the refused 2.5 is accepted in its
    // place.
    EXPECT_NE(log.find("Highest staff (set by user) . . . . 12\r\n"), std::string::npos);
    EXPECT_NE(log.find("Backup file created . . . . . . . . C:\\MUS\\P 01.BAK\r\n"), std::string::npos);
}

// A 2 GB file whose word count says 16: read no further than a page can hold,
// and no copy of it is written, to either output.
TEST_F(KivRecov, AHugeFileIsNeitherReadWholeNorCopied) {
    std::filesystem::path big = runner.folder().driveC() / "MUS" / "BIG.MUS";
    // Written once for both passes of the loop. The size check at the end of each pass makes sure
    // that the next one starts from a file of the same length.
    testkit::writeHugePage(big);
    // The first pass asks for a backup, the second leaves the option as the program sets it. Both
    // possible outputs, BIG.BAK and RECOVER.MUS, are looked for after each pass.
    for (const char* backup : {"click optBackupYes\n", ""}) {
        auto r =
            runner.run("KIVRECOV.EXE", "C:\\MUS\\BIG.MUS",
                       std::string(backup) +
                           "click cmdRecover\n"
                           "expect msgbox \"Version/license could not be established.<LF><LF>Continue recovery?\"\n"
                           "answer OK\n");
        EXPECT_TRUE(r.passed()) << r.transcript;
        // The limit is in kilobytes: 256 * 1024 KB is 256 MB, an eighth of the 2 GB file, so
        // holding the whole file in memory would exceed it.
        EXPECT_LT(r.peakMemoryKb, 256 * 1024);
        EXPECT_EQ(std::filesystem::file_size(big), testkit::kHugePageBytes);
        EXPECT_FALSE(runner.folder().exists("MUS/BIG.BAK"));
        EXPECT_FALSE(runner.folder().exists("MUS/RECOVER.MUS"));
    }
}

TEST_F(KivRecov, ByHandTheFileComesFromTheSelectorOrIsTyped) {
    runner.remove("KIVNAMES.EXE");  // the stand-in's turn
    recorder.install("KIVNAMES.EXE");
    recorder.effect("KIVNAMES.EXE", "write|C:\\KIV\\NAMES.KIV|C:\\MUS\\P 01.MUS 1");
    // With an empty command the path comes from the names file. The count stays "?" although the
    // line in that file ends in 1, so that number is not taken for the count of items.
    auto r = runner.run("KIVRECOV.EXE", "",
                        "expect panFile caption \"C:\\MUS\\P 01.MUS\"\n"
                        "expect panNumberItems caption ?\n"
                        "click cmdExit\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(recorder.runs().front(),
              (testkit::RecordedRun{"KIVNAMES.EXE", "C:\\KIV",
                                    " STARTDIR=*,SUFFIX=,MUSFOLDER=*,NAMESFILE=NAMES.KIV,DEBUG=NO"}));

    runner.remove("KIVNAMES.EXE");
    r = runner.run("KIVRECOV.EXE", "",
                   "expect msgbox \"KivNames not properly installed.\"\n"
                   "answer OK\n"
                   "expect inputbox \"No Names file was located. Provide full path of file to recover\"\n"
                   "answer \"\"\n"
                   "expect msgbox \"No file was selected. Recovery did not take place.\"\n"
                   "answer OK\n"
                   "end KIVRECOV.EXE\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // Holds for both sessions: the first was left through Exit, the second had no file to recover.
    EXPECT_FALSE(runner.folder().exists("KIV/KIVRECOV.PRN"));
}

}  // namespace
}  // namespace kiv
