// Runs the real KIVDECOM.EXE as the whole-rest panel starts it: in the program
// folder, without a command line, after a part extraction.
#include "decom_fixture.h"
#include "kivdecom_rows.h"

#include "common/music/music_reader.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

namespace kivdecom {
namespace {

// Each test starts with a work file that lists two pages, A with two bars and B with three, and
// overwrites what it needs before calling run. The script stands for the user: its clicks, answers
// and expected texts follow the program step by step, in order.
class KivDecom : public ::testing::Test {
protected:
    KivDecom() {
        folder().write("KIV/KIVCNTRL.INI", "[UserSettings]\r\nScorePath=C:\\SCORE\\SCORE.EXE\r\n");
        // The profile spells the type as Brace and the panel is expected to show BRACE; the page
        // assembly compares with capitals only.
        folder().write("KIV/KIVSPLIT.PRO", "* profile\r\nLeftBarLine=Brace\r\nMultipleBarLine=No\r\n");
        folder().write("KIV/$IV$PLIT.WRK", "\"C:\\PARTS\\A.MUS\",2,1,0,0,0\r\n\"C:\\PARTS\\B.MUS\",2,1,0,0,0\r\n");
        folder().write("PARTS/A.MUS", fixture::page(1, {100, 190}));
        folder().write("PARTS/B.MUS", fixture::page(1, {60, 110, 190}));
        folder().write("SCORE/SCORE.EXE", "");
    }
    kiv::testkit::ProgramFolder& folder() { return runner.folder(); }
    kiv::testkit::SessionResult run(const std::string& script) { return runner.run("KIVDECOM.EXE", "", script); }
    // Reads a page back through the reader settings the program itself uses, with a table of the
    // same 1000 items.
    int items(const std::string& file) {
        kiv::music::MusicReader reader(kivDecomMusic().reader);
        kiv::music::ItemTable table(1000);
        kiv::music::loadMusFile(reader, file, table);
        return table.count();
    }
    kiv::testkit::SessionRunner runner;
};

// The answer 2.5 loses its fraction and becomes 2, so the five bars fill pages of 2, 2 and 1.
// DEC00003.MUS is therefore the last name, and a fourth file would mean one page too many.
TEST_F(KivDecom, RepacksTheListedFilesIntoPagesOfTheChosenSize) {
    auto r =
        run("expect txtNumberOfFiles \"2\"\n"
            "expect txtLeftBarline \"BRACE\"\n"
            "click txtBarsPerOutput\n"
            "expect inputbox \"Number of bars per output file.\"\n"
            "answer \"2.5\"\n"
            "expect txtBarsPerOutput \"2\"\n"
            "click cmdRun\n" +
            kiv::testkit::disabledDuringRun({"cmdRun", "cmdPath", "txtBarsPerOutput", "cmdScore", "Command2"}) +
            "expect Label4 \"Last KivDecom execution generated files DEC00001.MUS - DEC00003.MUS in directory "
            "C:\\SCORE\"\n"
            "click Command2\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_GT(items("C:\\SCORE\\DEC00001.MUS"), 0);
    EXPECT_GT(items("C:\\SCORE\\DEC00003.MUS"), 0);
    EXPECT_FALSE(folder().exists("SCORE/DEC00004.MUS")) << "5 bars of 2 a page";
}

TEST_F(KivDecom, TheOutputPathSwitchesAndANewPageNeverReplacesAnInput) {
    // The sole input bears the name that page 2 would have in C:\PARTS, the folder cmdPath
    // switches to. Its two bars fill just one page, as the second run shows, yet the first run is
    // refused: the check does not wait until that page is reached.
    folder().write("KIV/$IV$PLIT.WRK", "\"C:\\PARTS\\DEC00002.MUS\",2,1,0,0,0\r\n");
    folder().write("PARTS/DEC00002.MUS", fixture::page(1, {100, 190}));
    std::string before = folder().read("PARTS/DEC00002.MUS");
    auto r =
        run("click cmdPath\n"
            "click cmdRun\n"
            "expect msgbox \"The output file C:\\PARTS\\DEC00002.MUS would replace its input C:\\PARTS\\DEC00002.MUS."
            "<CR><LF>Choose the other output path.\"\n"
            "answer OK\n"
            "click cmdPath\n"
            "click cmdRun\n"
            "expect Label4 \"Last KivDecom execution generated file DEC00001.MUS in directory C:\\SCORE\"\n"
            "click Command2\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(folder().read("PARTS/DEC00002.MUS"), before);
}

TEST_F(KivDecom, APageOfTheOutputFolderListedInAnotherSpellingIsNeverReplaced) {
    // With the .. step resolved and case ignored, this is C:\SCORE\DEC00001.MUS, the first page of
    // the folder in use at the start. A plain comparison of the two strings would miss it.
    folder().write("KIV/$IV$PLIT.WRK", "\"C:\\PARTS\\..\\SCORE\\dec00001.mus\",2,1,0,0,0\r\n");
    folder().write("SCORE/DEC00001.MUS", fixture::page(1, {100, 190}));
    std::string before = folder().read("SCORE/DEC00001.MUS");
    auto r =
        run("click cmdRun\n"
            "expect msgbox \"The output file C:\\SCORE\\DEC00001.MUS would replace its input "
            "C:\\PARTS\\..\\SCORE\\dec00001.mus.<CR><LF>Choose the other output path.\"\n"
            "answer OK\n"
            "click Command2\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(folder().read("SCORE/DEC00001.MUS"), before);
}

TEST_F(KivDecom, AMissingWorkFileEndsTheProgram) {
    // An empty work file and an absent one have separate messages, so the program runs twice, with
    // the file emptied first and removed after. Neither script clicks Command2: the program has to
    // end by itself after OK.
    runner.folder().write("KIV/$IV$PLIT.WRK", "");
    auto empty =
        run("expect msgbox \"KivSplit creates a file which is a prerequisite for KivDecom.<CR><LF>"
            "This file, $IV$PLIT.WRK is incomplete. KivSplit apparently did<CR><LF>"
            "not extract any files. Check the KivSplit report.\"\nanswer OK\n");
    EXPECT_TRUE(empty.passed()) << empty.transcript;
    std::filesystem::remove(folder().programFolder() / "$IV$PLIT.WRK");
    auto missing =
        run("expect msgbox \"KivSplit creates a file which is a prerequisite for KivDecom.<CR><LF>"
            "This file, $IV$PLIT.WRK is missing.<CR><LF><CR><LF>"
            "Note that KivDecom cannot be executed by itself but must be called by KivSplit.\"\n"
            "answer OK\n");
    EXPECT_TRUE(missing.passed()) << missing.transcript;
}

}  // namespace
}  // namespace kivdecom
