// The pair merger KIVCOMBI.EXE started by the switchboard without a command
// line, with the recorder standing in for the SCORE starter and the help viewer.
#include "common/music/music_file_builder.h"
#include "common/program_version.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/recorder.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kiv {
namespace {

using testkit::musicFixture;
namespace fs = std::filesystem;

// Sets up one pair, ALTO1 from NAMES.KIV and TENOR1 from NAMES2.KIV, before the program starts, so
// cmdRun is enabled without a selection. The combined page is expected as COM00001.MUS in the
// folder of scorepath. Tests change a page, a names file or the settings, run the same script
// steps, and check the result file and the inputs.
class KivCombi : public ::testing::Test {
protected:
    void SetUp() override {
        runner.folder().write("KIV/KIVCNTRL.INI", "[UserSettings]\r\nscorepath=C:\\SCORE\\SCORE.EXE\r\n");
        runner.folder().write("KIV/KIVPROJ.PRO", "* project\r\nMUSDIRECTORY=C:\\MUS\r\nPREFEREDSUFFIX=MUS\r\n");
        runner.folder().write("MUS/ALTO1.MUS", musicFixture("chor005"));
        // A page of just two items, so whatever the result has beyond the alto's page comes from a
        // small and known addition.
        runner.folder().write("MUS2/TENOR1.MUS",
                              music::MusicFileBuilder().item({8, 1, 0, 5, 1}).item({1, 1, 30, 4}).trailer().bytes());
        // An empty file is enough here: the path in KIVCNTRL.INI then exists, and what cmdScore
        // starts is KIVSCORE.EXE, which is the recorder.
        runner.folder().write("SCORE/SCORE.EXE", "");
        runner.folder().write("KIV/NAMES.KIV", "C:\\MUS\\ALTO1.MUS 1\r\n");
        runner.folder().write("KIV/NAMES2.KIV", "C:\\MUS2\\TENOR1.MUS 1\r\n");
        runner.remove("KIVSCORE.EXE");
        recorder.install("KIVSCORE.EXE");
    }
    testkit::SessionRunner runner;
    testkit::Recorder recorder{runner.folder()};
};

// cmdScore is disabled until there is a result to show. chkDeleteNames2 is checked after the run
// and before cmdReturn, and the secondary names file is gone at the end while the primary one
// stays.
TEST_F(KivCombi, RunMergesThePairAndScoreShowsTheFirstResult) {
    auto r = runner.run("KIVCOMBI.EXE", "",
                        "expect cmdRun enabled\n"
                        "expect cmdScore disabled\n"
                        "expect cmdView2 tooltip \"Names file NAMES2.KIV has one filename: C:\\MUS2\\TENOR1.MUS\"\n"
                        "uncheck chkVerifyBarlines\n"
                        "click cmdRun\n" +
                            testkit::disabledDuringRun(
                                {"cmdRun", "cmdScore", "cmdReturn", "cmdSelect", "cmdView", "cmdSelect2", "cmdView2"}) +
                            "expect txtFile2 text C:\\MUS2\\TENOR1.MUS\n"
                            "expect cmdScore enabled\n"
                            "click cmdScore\n"
                            "check chkDeleteNames2\n"
                            "click cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // Compares the whole list, so a second start would fail too. The leading blank and the two
    // closing commas belong to the expected command text.
    EXPECT_EQ(recorder.runs(),
              (std::vector<testkit::RecordedRun>{{"KIVSCORE.EXE", "C:\\KIV", " C:\\SCORE\\COM00001.MUS,,"}}));
    std::string result = runner.folder().read("SCORE/COM00001.MUS");
    EXPECT_GT(result.size(), musicFixture("chor005").size()) << "the tenor's staff on top of the alto's";
    EXPECT_FALSE(runner.folder().exists("KIV/NAMES2.KIV"));
    EXPECT_TRUE(runner.folder().exists("KIV/NAMES.KIV"));
}

// A primary or secondary page whose word count ends early (after item 1, mid
// page, before its last item) is told, and no combined file is built from it.
TEST_F(KivCombi, APageNotReadWholeIsToldAndNothingIsCombined) {
    const std::string page = musicFixture("chor005");
    // Two files times three cuts make six runs on one folder. Both pages are written whole at the
    // start of a round, so the damage of the round before is undone and exactly one page is
    // faulty.
    for (const char* damaged : {"MUS/ALTO1.MUS", "MUS2/TENOR1.MUS"})
        for (int cut : {1, 200, 450}) {
            SCOPED_TRACE(std::string(damaged) + " " + std::to_string(cut));
            runner.folder().write("MUS/ALTO1.MUS", page);
            runner.folder().write("MUS2/TENOR1.MUS", page);
            runner.folder().write(damaged, testkit::endingAfterItem(page, cut));
            // Clears the result name so that the check at the end of the round speaks for this
            // round alone. Removing a file that does not exist is no error for this call.
            fs::remove(runner.folder().driveC() / "SCORE" / "COM00001.MUS");
            auto r = runner.run("KIVCOMBI.EXE", "",
                                "uncheck chkVerifyBarlines\nclick cmdRun\n"
                                "expect msgbox \"Structural error in MUS file. Try to recover with "
                                "KivValid/KivRecover.\"\nanswer OK\n");
            EXPECT_TRUE(r.passed()) << r.transcript;
            EXPECT_EQ(r.status, 1);
            EXPECT_FALSE(runner.folder().exists("SCORE/COM00001.MUS"));
        }
}

// The primary file is the very file the first result would be written to. Neither spelling equals
// C:\SCORE\COM00001.MUS as text, one going through ".." and one through a linked folder, so the
// clash shows only when the files on disk are compared. The message quotes the input as the names
// file spells it.
TEST_F(KivCombi, AResultThatIsAnInputOnDiskEndsTheRunBeforeAnyPair) {
    runner.folder().write("SCORE/COM00001.MUS", musicFixture("chopin2801"));
    fs::create_directory_symlink(runner.folder().driveC() / "SCORE", runner.folder().driveC() / "LINKED");
    for (const char* spelt : {"C:\\SCORE\\..\\SCORE\\COM00001.MUS", "C:\\LINKED\\COM00001.MUS"}) {
        SCOPED_TRACE(spelt);
        runner.folder().write("KIV/NAMES.KIV", std::string(spelt) + " 1\r\n");
        auto r = runner.run("KIVCOMBI.EXE", "",
                            "uncheck chkVerifyBarlines\n"
                            "click cmdRun\n"
                            "expect msgbox \"The output file C:\\SCORE\\COM00001.MUS would replace its input " +
                                std::string(spelt) +
                                ".<CR><LF>Nothing was written.\"\n"
                                "answer OK\n");
        EXPECT_TRUE(r.passed()) << r.transcript;
        // Also keeps the rounds independent: the input is written once before the loop and has to
        // come through each run unchanged.
        EXPECT_EQ(runner.folder().read("SCORE/COM00001.MUS"), musicFixture("chopin2801"));
    }
}

// The command line is empty in the other tests as well, so it is the absence of KIVCNTRL.INI that
// brings the refusal. The last transcript line shows that the program ended with status 1 after
// the answer.
TEST_F(KivCombi, WithoutTheControlSettingsItRefuses) {
    fs::remove(runner.folder().programFolder() / "KIVCNTRL.INI");
    auto r = runner.run("KIVCOMBI.EXE", "",
                        "expect msgbox \"KivCombi cannot be run other than called by KIV Switchboard\"\n"
                        "answer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(r.lines().back(), "end KIVCOMBI.EXE status 1");
}

}  // namespace
}  // namespace kiv
