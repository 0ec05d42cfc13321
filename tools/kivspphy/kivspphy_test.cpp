// Runs the real KIVSPPHY.EXE as the part-extraction panel starts it.
#include "spphy_rows.h"

#include "common/caller_tokens.h"
#include "common/music/music_file_builder.h"
#include "common/music/music_reader.h"
#include "tests/testkit/recorder.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

namespace kivspphy {
namespace {

// Five staves, each with three items. The ninth value of the code 8 item is the instrument id and
// equals the staff number, so a command for id 3 finds staff 3. The trailer's 7 comes back as the
// creator when the file is read.
std::string fiveStaves() {
    kiv::music::MusicFileBuilder b;
    for (int s = 1; s <= 5; ++s) {
        b.item({8, float(s), 10, 5, 1, 190, 0, 0, float(s)});
        b.item({1, float(s), 50});
        b.item({14, float(s), 190});
    }
    return b.trailer(7).bytes();
}

// Every test starts with a complete set of settings, profile, commands and music, and then
// overwrites only the files it is about.
class KivSpPhy : public ::testing::Test {
protected:
    KivSpPhy() {
        folder().write("KIV/KIVCNTRL.INI", "[UserSettings]\r\nWorkDrive=C:\\\r\nScorePath=C:\\SCORE\\SCORE.EXE\r\n");
        folder().write("KIV/KIVPROJ.PRO", "* project\r\nMusicDirectory=C:\\MUS\r\n");
        folder().write("KIV/KIVSPLIT.PRO",
                       "* profile\r\nPrefix=A\r\nSequence=01\r\nOutputSuffix=MUS\r\nOverwrite=No\r\n"
                       "LeftBarLine=Line\r\nEyeCatch=Yes\r\n");
        // Both commands read the same input: id 3 with two staves, then id 1 with one staff. With
        // prefix A and sequence 01 the parts are 3A01.MUS and 1A02.MUS.
        folder().write("KIV/KIVSPLITCMD.TXT",
                       "* <Filename>,<instrument-number>,<number-of-staves>\r\n"
                       "C:\\MUS\\P1.MUS,3,2\r\nC:\\MUS\\P1.MUS,1,1\r\n");
        folder().write("MUS/P1.MUS", fiveStaves());
    }
    kiv::testkit::ProgramFolder& folder() { return runner.folder(); }
    kiv::testkit::SessionResult run(const std::string& command, const std::string& script) {
        return runner.run("KIVSPPHY.EXE", command, script);
    }
    // Also sets `creator` from the file's trailer, so a test must call this before it looks at
    // that field.
    kiv::music::ItemTable read(const std::string& path) {
        kiv::music::MusicReader reader(kivSpPhyMusic().reader);
        kiv::music::ItemTable table(2000);
        kiv::music::loadMusFile(reader, path, table);
        creator = reader.trailer().creator;
        return table;
    }
    kiv::testkit::SessionRunner runner;
    std::uint32_t creator = 0;
};

// Id 3 with two staves takes staves 3 and 4 of the five, hence the two staff items counted in the
// part.
TEST_F(KivSpPhy, CutsEveryListedInstrumentIntoAPartFile) {
    auto r = run(std::string(kiv::tokens::kPartExtractionCaller),
                 "expect Label1 \"Number of output files generated: 2\"\nclick cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    kiv::music::ItemTable part = read("C:\\MUS\\3A01.MUS");
    EXPECT_EQ(creator, 7u) << "the input's creator stays";
    int staves = 0;
    for (const auto& i : part.rows()) staves += i.code() == 8;
    EXPECT_EQ(staves, 2);
    // The eye-catch text is appended after everything else, so it is the last row: "_00" followed
    // by the part's file name.
    EXPECT_EQ(part.rows().back().text, "_003A01.MUS");
    EXPECT_TRUE(folder().exists("MUS/1A02.MUS"));
}

// The profile says Overwrite=No, so the part file already there leads to the question. The second
// run has no caller token and must end with the message alone.
TEST_F(KivSpPhy, AskesBeforeReplacingAPartFileAndRefusesAStartByHand) {
    folder().write("MUS/3A01.MUS", "an older part");
    auto r = run("caller=kivsplit",
                 "expect msgbox \"File C:\\MUS\\3A01.MUS exists. Overwrite?\"\nanswer No\n"
                 "click cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // The answer No must leave the older file as it was.
    EXPECT_EQ(folder().read("MUS/3A01.MUS"), "an older part");
    auto alone = run("",
                     "expect msgbox \"This program cannot be run by itself. It needs to be called by KIV.\"\n"
                     "answer OK\n");
    EXPECT_TRUE(alone.passed()) << alone.transcript;
}

// Without a sequence the numbering starts at 0, so id 3, no prefix, number 0 and an empty suffix
// give the name "30.".
TEST_F(KivSpPhy, WithoutAProfileADummyOneIsWritten) {
    std::filesystem::remove(folder().programFolder() / "KIVSPLIT.PRO");
    folder().write("KIV/KIVSPLITCMD.TXT", "C:\\MUS\\P1.MUS,3,1\r\n");
    auto r = run(std::string(kiv::tokens::kPartExtractionCaller), "click cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(folder().read("KIV/KIVSPLIT.PRO"), "* KivSplit dummy profile\r\n");
    // The part file 30. of the empty name parts: the volume drops the trailing point, as Windows does.
    EXPECT_TRUE(folder().exists("MUS/30")) << r.transcript;
}

// The part's path has 33 characters, beyond the 24 the message names, so SCORE is given
// C:\CURRENT.MUS instead. The recorder plays SCORE and changes that copy, which lets the test
// follow the change back to the long name.
TEST_F(KivSpPhy, ALongPartFileNameGoesToScoreThroughTheWorkingCopy) {
    kiv::testkit::Recorder recorder(folder());
    recorder.install("C:\\SCORE\\SCORE.EXE");
    recorder.effect("SCORE.EXE", "write|C:\\CURRENT.MUS|changed by SCORE");
    folder().write("MUSIC FILES/ORCHESTRA/P1.MUS", fiveStaves());
    folder().write("KIV/KIVSPLITCMD.TXT", "C:\\MUSIC FILES\\ORCHESTRA\\P1.MUS,3,1\r\n");
    const std::string part = "C:\\MUSIC FILES\\ORCHESTRA\\3A01.MUS";
    auto r =
        run(std::string(kiv::tokens::kPartExtractionCaller),
            "select lstFiles \"" + part +
                "\"\n"
                "expect msgbox \"Names longer than 24 characters not supported by SCORE. Long name found: <CR><LF>" +
                part +
                "<CR><LF><CR><LF>Copy file to C:\\CURRENT.MUS and work from there?<CR><LF>"
                "(You cannot use NX and NB...)<CR><LF>At exit, C:\\CURRENT.MUS will be restored with its original "
                "name.\"\nanswer Yes\nclick cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // One start only, in SCORE's own folder and with the short name as its argument.
    EXPECT_EQ(recorder.runs(),
              (std::vector<kiv::testkit::RecordedRun>{{"SCORE.EXE", "C:\\SCORE", " C:\\CURRENT.MUS"}}));
    // The change made in the working copy must have reached the part file under its long name.
    EXPECT_EQ(folder().read("MUSIC FILES/ORCHESTRA/3A01.MUS"), "changed by SCORE\r\n");
    EXPECT_EQ(folder().read("CURRENT.MUS"), "changed by SCORE\r\n") << "the working copy stays";
}

// Id 3, prefix A and sequence 01 give 3A01.MUS, the very file being read. Overwrite=Yes rules out
// the overwrite question, so only the test against the inputs can keep the file.
TEST_F(KivSpPhy, APartFileNeverReplacesItsInput) {
    folder().write("MUS/3A01.MUS", fiveStaves());
    folder().write("KIV/KIVSPLIT.PRO", "Prefix=A\r\nSequence=01\r\nOutputSuffix=MUS\r\nOverwrite=Yes\r\n");
    folder().write("KIV/KIVSPLITCMD.TXT", "C:\\MUS\\3A01.MUS,3,1\r\n");
    auto r = run(std::string(kiv::tokens::kPartExtractionCaller),
                 "expect msgbox \"The part file would replace its input: C:\\MUS\\3A01.MUS<CR><LF>File 3A01.MUS not "
                 "created.\"\nanswer OK\nclick cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(folder().read("MUS/3A01.MUS"), fiveStaves());
}

// The part of X.MUS would be named 3A01.MUS, which the second command has yet to read. That
// command spells the path through "..", so comparing the two texts would not find the match.
TEST_F(KivSpPhy, APartFileNeverReplacesAnotherInputOfTheRun) {
    folder().write("MUS/X.MUS", fiveStaves());
    folder().write("MUS/3A01.MUS", fiveStaves());
    // Read before the run, to be compared with what is there afterwards.
    const std::string kept = folder().read("MUS/3A01.MUS");
    folder().write("KIV/KIVSPLIT.PRO", "Prefix=A\r\nSequence=01\r\nOutputSuffix=MUS\r\nOverwrite=Yes\r\n");
    folder().write("KIV/KIVSPLITCMD.TXT", "C:\\MUS\\X.MUS,3,1\r\nC:\\MUS\\..\\MUS\\3A01.MUS,3,1\r\n");
    auto r = run(std::string(kiv::tokens::kPartExtractionCaller),
                 "expect msgbox \"The part file would replace its input: C:\\MUS\\..\\MUS\\3A01.MUS<CR><LF>File "
                 "3A01.MUS not created.\"\nanswer OK\n"
                 "expect Label1 \"Number of output files generated: 1\"\nclick cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(folder().read("MUS/3A01.MUS"), kept);
    // The refused first command used up number 1, so the second one writes number 2.
    EXPECT_TRUE(folder().exists("MUS/3A02.MUS")) << "the second input's part, cut from the whole file";
}

// The five staves come with two items each, so the long item is number 11. It has 22 values, of
// which the last two are past the limit.
TEST_F(KivSpPhy, AnItemOfMoreThanTwentyParametersIsTold) {
    kiv::music::MusicFileBuilder b;
    for (int st = 1; st <= 5; ++st) b.item({8, float(st), 10, 5, 1, 190, 0, 0, float(st)}).item({14, float(st), 190});
    b.item({1, 3, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 21, 22});  // item 11, count word 22
    folder().write("MUS/P1.MUS", b.trailer(7).bytes());
    folder().write("KIV/KIVSPLITCMD.TXT", "C:\\MUS\\P1.MUS,3,1\r\n");
    auto r = run(std::string(kiv::tokens::kPartExtractionCaller),
                 "expect msgbox \"Item 11 of this MUS file has more than 20 parameters. The parameters past P20 are "
                 "left out.<CR><LF>C:\\MUS\\P1.MUS\"\nanswer OK\n"
                 "expect Label1 \"Number of output files generated: 1\"\nclick cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // The box must be of the information kind: the item is shortened and the part file is still
    // made, as the count of 1 in the script shows.
    EXPECT_NE(r.transcript.find("msgbox Information OK"), std::string::npos) << r.transcript;
}

}  // namespace
}  // namespace kivspphy
