// Runs the real KIVANLI2.EXE as phase 1 starts it: in the program folder,
// without a command line, after phase 1 wrote the summary and the work file.
#include "anli2_fixture.h"
#include "kivanli2_rows.h"

#include "common/music/music_reader.h"
#include "tests/testkit/recorder.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

namespace kivanli2 {
namespace {

// Surrounds the given DRW lines with the headings and counts of a phase 1 summary, so that the
// reader has to pick the library lines out of other text.
std::string summary(const std::vector<std::string>& drwLines) {
    std::string text =
        "KIVANLIB phase 1 - v3.0.0.1 - SCORE Library Analyzis\r\n"
        "Date and time. . . . . . . . . . 12-26-2026 10:00:00\r\n"
        "SCORE(4) library path  . . . . . C:\\SCORE\\LIB\r\n"
        "Number of FMnn.PSC files . . . . 0\r\n\r\n \r\n"
        "There is no path for AFM files known to KIV\r\n \r\n\r\n"
        "Number of SCORE(4) DRW files . . 3\r\n\r\n";
    for (const std::string& line : drwLines) text += line + "\r\n";
    text +=
        "\r\nWinScore FontLib path  . . . . . C:\\WINSCORE\\FONTLIB\\\r\n"
        "WinScore ScorLib path  . . . . . C:\\WINSCORE\\SCORLIB\r\n";
    // Has the shape of a SCORE library line but stands in the WinScore part. It must not be taken
    // for a SCORE library: the tests expect 2 files and no question about this one.
    text += fixture::drwLine("LIBWS.DRW", "", fixture::tenMembers("W")) + "\r\n";
    return text + "Number of errors . . . . . . . . 0\r\n";
}

class KivAnli2 : public ::testing::Test {
protected:
    // Lays out a program folder and a library folder in which two of the three listed libraries
    // exist. KIVSCORE.EXE is replaced by a recorder, so that its starts can be checked without
    // opening a display.
    KivAnli2() : recorder(folder()) {
        runner.remove("KIVSCORE.EXE");
        recorder.install("KIVSCORE.EXE");
        // The starred line names another folder; the panel has to show C:\SCORE\LIB.
        folder().write("KIV/KIVCNTRL.INI", "[UserSettings]\r\n* libPath=C:\\WRONG\r\nlibPath=C:\\SCORE\\LIB\r\n");
        // GONE.DRW gets no file below, which brings up the conflict question in runs that reach
        // the summary.
        folder().write(
            "KIV/KIVANLIB.SUM",
            summary({fixture::drwLine("LIBRA.DRW", "0000:0009", fixture::tenMembers("A")),
                     fixture::drwLine("ACCTL.DRW", "", {"SHARP", "FLAT"}), fixture::drwLine("GONE.DRW", "", {"X"})}));
        folder().write("KIV/KIVANLIB.WK2",
                       "_00PSC files - Library = C:\\SCORE\\LIB\r\n\r\n"
                       "_00FMT files - Library = \r\n\r\n");
        // Empty files are enough, because the panel tests for their existence and does not read
        // them.
        folder().write("SCORE/LIB/LIBRA.DRW", "");
        folder().write("SCORE/LIB/ACCTL.DRW", "");
        // The text is not music, which does not matter to a census by name. DRAW12.MUS has two
        // digits instead of four and must be neither counted nor deleted.
        folder().write("SCORE/LIB/DRAW0007.MUS", "an older page");
        folder().write("SCORE/LIB/DRAW12.MUS", "not a page");
    }
    kiv::testkit::ProgramFolder& folder() { return runner.folder(); }
    kiv::testkit::SessionResult run(const std::string& script) { return runner.run("KIVANLI2.EXE", "", script); }
    // Reads a page back with the reader of the same variant that wrote it and returns its item
    // count.
    int items(const std::string& file) {
        kiv::music::MusicReader reader(kivAnli2Music().reader);
        kiv::music::ItemTable table(2000);
        kiv::music::loadMusFile(reader, file, table);
        return table.count();
    }
    // The question is raised during loading, so a script that gets as far as the summary has to
    // begin with it.
    static constexpr const char* kConflict =
        "expect msgbox \"DRW library conflict<CR><LF>You are probably trying to analyze a library of a different "
        "SCORE.<CR><LF>For instance, the displaying Score 3 may not have the DRW's of SCOR4.<CR><LF>Library folder = "
        "C:\\SCORE\\LIB<CR><LF>DRW file = GONE.DRW<CR><LF><CR><LF>Continue?\"\n";
    // Must stay declared before recorder, whose constructor argument is the folder owned by
    // runner.
    kiv::testkit::SessionRunner runner;
    kiv::testkit::Recorder recorder;
};

// One stave of 10 symbols holds 10 of the 12 members, so the run gives two symbol pages and a font
// page, 3 files in all. With the older DRAW0007.MUS the census shows 4. The second run overwrites
// its own pages, so 4 files are still there to delete. The help program cannot be started here,
// which shows that the panel survives that failure.
TEST_F(KivAnli2, BuildsTheSamplePagesShowsThemAndDeletesThem) {
    auto r = run(std::string(kConflict) +
                 "answer Yes\n"
                 "expect txtNumberFiles \"2\"\n"
                 "expect txtNumberMembers \"12\"\n"
                 "expect txtLibeIn \"C:\\SCORE\\LIB\"\n"
                 "expect txtLibeOut \"C:\\SCORE\\LIB\"\n"
                 "expect txtNumberMUS \"1\"\n"
                 "expect txtFileFirst \"DRAW0007.MUS\"\n"
                 "click txtSymbolsPerStaff\n"
                 "expect inputbox \"Input number of symbols per staff\"\n"
                 "answer \"33\"\n"
                 "expect msgbox \"Number of symbols less than 1 or higher than 32. Assumed 10.\"\n"
                 "answer OK\n"
                 "click txtStavesPerPage\n"
                 "expect inputbox \"Input number of staves per page\"\n"
                 "answer \"1.9\"\n"
                 "expect txtStavesPerPage \"1\"\n"
                 "click txtStaffSize\n"
                 "expect inputbox \"Input a valid staff size\"\n"
                 "answer \"10.01\"\n"
                 "expect msgbox \"This is not a realistic staff size. Assumed 1.\"\n"
                 "answer OK\n"
                 "uncheck chkShowResult\n"
                 "click Command1\n"
                 "expect msgbox \"Created 3 files. They are named<CR><LF>DRAW0001.MUS thru DRAW0007.MUS<CR><LF>"
                 "in directory C:\\SCORE\\LIB\"\n"
                 "answer OK\n"
                 "expect txtNumberMUS \"4\"\n"
                 "check chkShowResult\n"
                 "click Command1\n"
                 "click cmdDeleteDRW\n"
                 "expect msgbox \"Deleted 4 file(s).\"\n"
                 "answer OK\n"
                 "expect txtNumberMUS \"0\"\n"
                 "expect txtFileFirst \"-\"\n"
                 "click cmdHelp\n"
                 "expect msgbox \"ExecCmd failed.\"\n"
                 "answer OK\n"
                 "click Command2\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // One start is expected from two runs: the first had the box unchecked.
    EXPECT_EQ(recorder.runsOf("KIVSCORE"),
              (std::vector<kiv::testkit::RecordedRun>{{"KIVSCORE.EXE", "C:\\KIV", " C:\\SCORE\\LIB\\DRAW0001.MUS,,"}}));
    EXPECT_TRUE(folder().exists("SCORE/LIB/DRAW12.MUS"));
    EXPECT_NE(folder().read("KIV/KIVLOG.LOG").find(" BEGIN KIVANLI2 v"), std::string::npos);
}

TEST_F(KivAnli2, PagesOfTheRunReadBackWhole) {
    auto r =
        run(std::string(kConflict) + "answer Yes\nuncheck chkShowResult\nclick Command1\nanswer OK\nclick Command2\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // Five staves of 10 symbols have room for all 12 members on one page: 5 staves plus 4 items
    // per symbol make 53.
    EXPECT_EQ(items("C:\\SCORE\\LIB\\DRAW0001.MUS"), 5 + 4 * 12);
    EXPECT_EQ(items("C:\\SCORE\\LIB\\DRAW0002.MUS"), 1 + 4) << "the font page";
    // The run writes pages 1 and 2, so page 7 keeps its old text.
    EXPECT_EQ(folder().read("SCORE/LIB/DRAW0007.MUS"), "an older page");
}

TEST_F(KivAnli2, ThePrefixAndTheOutputFolderChangeTheCensus) {
    runner.remove("KIVFOLDR.EXE");
    recorder.install("KIVFOLDR.EXE");
    // The recorded picker leaves its choice in the answer file, with the trailing backslash that
    // the panel has to drop.
    recorder.effect("KIVFOLDR.EXE", "write|C:\\KIV\\KIVFOLDR.KIV|C:\\OUT\\");
    folder().write("OUT/ABCD0002.MUS", "");
    // "ab1c" has the right length and so reaches the letter check, while "abc" already fails on
    // length. The census for ABCD is 0 in the library folder and becomes 1 once the output folder
    // is C:\OUT, which shows that both changes trigger a recount.
    auto r = run(std::string(kConflict) +
                 "answer Yes\n"
                 "click txtPrefix\n"
                 "expect inputbox \"Four letter prefix\"\n"
                 "answer \"ab1c\"\n"
                 "expect msgbox \"Letters! Assumed DRAW\"\n"
                 "answer OK\n"
                 "click txtPrefix\n"
                 "answer \"abc\"\n"
                 "expect msgbox \"@#$%^&*(+{:!?   Input needs to be 4 letters. Assumed DRAW\"\n"
                 "answer OK\n"
                 "click txtPrefix\n"
                 "answer \"abcd\"\n"
                 "expect txtPrefix \"ABCD\"\n"
                 "expect txtNumberMUS \"0\"\n"
                 "click txtLibeOut\n"
                 "expect txtLibeOut \"C:\\OUT\"\n"
                 "expect txtNumberMUS \"1\"\n"
                 "expect txtFileLast \"ABCD0002.MUS\"\n"
                 "click Command2\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(recorder.runsOf("KIVFOLDR").size(), 1u);
    // The answer file is gone once it has been read.
    EXPECT_FALSE(folder().exists("KIV/KIVFOLDR.KIV"));
}

// The three runs share one folder, so the damage adds up. In the last run both the summary and
// KIVSCORE.EXE are missing, and the KIVSCORE.EXE message alone appears because that check comes
// first.
TEST_F(KivAnli2, StartUpFailuresEndTheProgram) {
    // The script has no click on Return: the answer No has to end the program by itself.
    auto no = run(std::string(kConflict) + "answer No\n");
    EXPECT_TRUE(no.passed()) << no.transcript;
    std::filesystem::remove(folder().programFolder() / "KIVANLIB.SUM");
    auto missing =
        run("expect msgbox \"Control file missing [C:\\KIV\\KIVANLIB.SUM]. Graphical summary not "
            "generated.\"\nanswer OK\n");
    EXPECT_TRUE(missing.passed()) << missing.transcript;
    runner.remove("KIVSCORE.EXE");
    auto score = run("expect msgbox \"Module KIVSCORE.EXE not properly installed\"\nanswer OK\n");
    EXPECT_TRUE(score.passed()) << score.transcript;
}

}  // namespace
}  // namespace kivanli2
