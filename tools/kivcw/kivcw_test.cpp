// Runs the real KIVCW.EXE in a program folder with a SCORE folder beside it.
#include "keyboard_run.h"
#include "kiv_fixture.h"

#include "platform/files.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace kivcw {
namespace {

using Lines = std::vector<std::string>;

// Sets up a complete, valid pair of folders, so that a test only needs to spoil or replace the one
// file it is about. GoogleTest builds a new object for each test, and the constructor writes the
// files again each time.
class KivCW : public ::testing::Test {
protected:
    // The clock is pinned through the environment because the outputs carry date and time and are
    // compared as whole texts.
    KivCW() {
        ::setenv("KIV_CLOCK", "2026-12-21 10:00:00", 1);
        // The control file lies in the program folder; its path, cut after the last backslash,
        // leads to C:\SCORE\, where the run looks for everything else.
        folder().write("KIV/KIVCNTRL.INI", "[UserSettings]\r\nScorePath=C:\\SCORE\\SCORE.EXE\r\n");
        folder().write("SCORE/KIVINPUT.INI", "* options\r\nSTM=Yes\r\n");
        folder().write("SCORE/KIVINPUT.PAR", "* current file\r\nsong1\r\n");
        fixture::Kiv kiv;
        kiv.staves[0].flags = "U   ";
        // Three notes in slot 4, which is voice 1. Row 14 is C5, row 13 D5 and row 12 E5; value 4
        // is a quarter and 3 a half.
        kiv.content[{1, 4}].cells = {{1, 14, 4}, {2, 13, 4}, {3, 12, 3}};
        folder().write("SCORE/SONG1.KIV", kiv.bytes());
    }
    // The environment belongs to the whole process, so the variable would otherwise reach later
    // tests.
    ~KivCW() override { ::unsetenv("KIV_CLOCK"); }
    kiv::testkit::ProgramFolder& folder() { return runner.folder(); }
    kiv::testkit::SessionResult run(const std::string& script) { return runner.run("KIVCW.EXE", "", script); }
    kiv::testkit::SessionRunner runner;
};

TEST_F(KivCW, ConvertsTheFileNamedInTheParameterFile) {
    auto r = run("");
    EXPECT_TRUE(r.passed()) << r.transcript;
    std::string sco = folder().read("SCORE/SONG1.SCO");
    // The three notes come out as "C5/D/E": the octave is written only when it changes. Their
    // durations come out as "q//h", because a repeated duration leaves just its separator. The
    // staff line "sU/TR/" has no signatures, as the fixture's flag is "NO ".
    std::string head =
        "* KivC output created at 12-21-2026 10:00:00\r\n"
        "* KivInput SONG1.KIV ORIGIN TEXT 0001\r\n"
        "* Voices=1, ObjStaves=1, bars=1, stems/object=      U1, Stacking=1  \r\n"
        "t 1 1 18 0  1\r\n_24SONG1\r\nzu20\r\n"
        "* ----- voice 1 ----- stems U ----- object 1 ----------------------------\r\n"
        "in 1 0 0    1\r\n0\r\nsU/TR/\r\nC5/D/E/m1;\r\nq//h;\r\n;\r\n;\r\n;\r\nstm1\r\n";
    std::string marks;
    // The output ends with 128 lines that each hold the single byte 0x1A.
    for (int i = 0; i < 128; ++i) marks += "\x1A\r\n";
    EXPECT_EQ(sco, head + marks);
    EXPECT_EQ(folder().read("SCORE/Z"), sco);
    EXPECT_EQ(folder().read("SCORE/KIVLOG.LOG"), "12-21-2026 10:00:00 START KivC       SONG1.SCO\r\n");
    // Removing the listing is the run's last step, so its absence shows that the run went through
    // to the end.
    EXPECT_FALSE(folder().exists("KIV/KIVC.PRN"));
}

// The cases follow the order of the run's checks. The key "scorepath" fails because its case must
// match. Of the refused names, "ABCDEFGH1" has nine characters, "1SONG" starts with a digit,
// "SONG" ends with a letter and the blank line counts as an empty name. "A\..\X1" has a permitted
// length, start and end, and is caught only by the test of its middle. "Z9" is a valid name
// without a file.
TEST_F(KivCW, EveryEndingOfTheRunIsToldAndLeavesTheListing) {
    struct Case {
        std::string file, content, message;
    } cases[] = {
        {"KIV/KIVCNTRL.INI", "ScorePath=\r\n", "Cannot link Score - KIVCNTRL.INI has no path definition"},
        {"KIV/KIVCNTRL.INI", "scorepath=C:\\SCORE\\SCORE.EXE\r\n",
         "Cannot link Score - KIVCNTRL.INI has no path definition"},
        {"KIV/KIVCNTRL.INI", "ScorePath=SCORE.EXE\r\n", "Cannot link Score - KIVCNTRL.INI has path without \\"},
        {"KIV/KIVCNTRL.INI", "ScorePath=C:\\NOWHERE\\SCORE.EXE\r\n",
         "Failed to open KIVINPUT.INI for input: C:\\NOWHERE\\"},
        {"SCORE/KIVINPUT.PAR", "ABCDEFGH1\r\n", "Invalid filename in Parameter file KIVINPUT.PAR. Program aborted"},
        {"SCORE/KIVINPUT.PAR", "1SONG\r\n", "Invalid filename in Parameter file KIVINPUT.PAR. Program aborted"},
        {"SCORE/KIVINPUT.PAR", "SONG\r\n", "Invalid filename in Parameter file KIVINPUT.PAR. Program aborted"},
        {"SCORE/KIVINPUT.PAR", "\r\n", "Invalid filename in Parameter file KIVINPUT.PAR. Program aborted"},
        {"SCORE/KIVINPUT.PAR", "A\\..\\X1\r\n", "Invalid filename in Parameter file KIVINPUT.PAR. Program aborted"},
        {"SCORE/KIVINPUT.PAR", "Z9\r\n", "File Z9.KIV not existing. Program aborted"},
        {"SCORE/SONG1.KIV", "-- KIV HEADER -=", "KIV file structure error - header incorrect. Program aborted"},
    };
    for (const Case& c : cases) {
        std::string saved = folder().read(c.file);
        folder().write(c.file, c.content);
        auto r = run("answer OK\n");
        EXPECT_TRUE(r.passed()) << r.transcript;
        // A fatal check, because the next line reads the second entry.
        ASSERT_EQ(r.lines().size(), 3u) << r.transcript;
        EXPECT_EQ(r.lines()[1], "msgbox Critical OK title \"KivCW\" \"" + c.message + "\" -> OK");
        // The listing is written before the first check, with three blanks between date and time
        // where the log has one.
        EXPECT_EQ(folder().read("KIV/KIVC.PRN"), "KIVC - Kiv converter\r\n12-21-2026   10:00:00\r\n");
        // Put back so that the next case fails for its own reason only.
        folder().write(c.file, saved);
    }
}

TEST_F(KivCW, AFailedRunLeavesTheEarlierOutputsAsTheyWere) {
    ASSERT_TRUE(run("").passed());
    const std::string sco = folder().read("SCORE/SONG1.SCO");
    const std::string z = folder().read("SCORE/Z");
    fixture::Kiv corrupt;
    corrupt.staves[0].flags = "U   ";
    // The conversion finds this only after the header has been accepted. Both outputs are replaced
    // after a complete conversion, so they must still hold the first run's bytes.
    corrupt.content[{1, 4}].cells = {{0, 14, 4}};  // a note at position 0
    folder().write("SCORE/SONG1.KIV", corrupt.bytes());
    auto r = run("expect msgbox \"Data corruption in KIV file. Caused by voice/bar 1 1\"\nanswer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(folder().read("SCORE/SONG1.SCO"), sco);
    EXPECT_EQ(folder().read("SCORE/Z"), z);
    // A twin that cannot be replaced stops the run before the first output is touched.
    kiv::platform::setReadOnly("C:\\SCORE\\Z", true);
    // The corrupt input is still in place, yet the message is about Z: the outputs are checked
    // before the conversion starts.
    r = run("expect msgbox \"Failed to create C:\\SCORE\\Z. Program aborted\"\nanswer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(folder().read("SCORE/SONG1.SCO"), sco);
    kiv::platform::setReadOnly("C:\\SCORE\\Z", false);
}

TEST_F(KivCW, AnOutputThatIsTheInputOnDiskIsNotWritten) {
    const std::string input = folder().read("SCORE/SONG1.KIV");
    // A hard link gives one file two names, so comparing the paths as text would not reveal that Z
    // is the input.
    std::filesystem::create_hard_link(folder().driveC() / "SCORE/SONG1.KIV", folder().driveC() / "SCORE/Z");
    auto r =
        run("expect msgbox \"The output file C:\\SCORE\\Z would replace its input C:\\SCORE\\SONG1.KIV."
            "<CR><LF>Nothing was written.\"\nanswer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(folder().read("SCORE/SONG1.KIV"), input);
    // The refusal comes before either output is written, so the first one does not appear even
    // though only Z clashes.
    EXPECT_FALSE(folder().exists("SCORE/SONG1.SCO"));
}

// Two names are counted, the comment line not being one of them; the message informs and the run
// goes on with the first.
TEST_F(KivCW, OnlyTheFirstNameOfTheParameterFileCounts) {
    folder().write("SCORE/KIVINPUT.PAR", "* comment\r\nsong1\r\nsong2\r\n");
    auto r = run("expect msgbox \"Only considered first filename in Parameter file\"\nanswer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_TRUE(folder().exists("SCORE/SONG1.SCO"));
}

TEST(ParameterFiles, ReadAsTheRunReadsThem) {
    EXPECT_EQ(scoreFolderOf({"ScorePath=C:\\SCORE\\SCORE.EXE"}).folder, "C:\\SCORE\\");
    // The text after the last backslash is dropped without asking whether it names a program or a
    // folder.
    EXPECT_EQ(scoreFolderOf({"ScorePath=C:\\SCORE"}).folder, "C:\\");
    EXPECT_EQ(scoreFolderOf({"ScorePath=C:\\A\\X.EXE", "ScorePath=C:\\B\\X.EXE"}).folder, "C:\\B\\");
    BaseName none = baseNameOf({"* only comments"});
    EXPECT_EQ(none.counted, 0);
    // No name at all is not a refusal: only a name that was counted can be refused.
    EXPECT_FALSE(none.refused);
    EXPECT_EQ(baseNameOf({"a1"}).name, "A1");
    EXPECT_FALSE(baseNameOf({"a1"}).refused);
    EXPECT_EQ(stmOption({"STM=Yes"}), 'Y');
    // The last STM line wins, whatever the case of its key.
    EXPECT_EQ(stmOption({"stm=y", "STM=No"}), 'N');
    EXPECT_EQ(stmOption({"stm=y"}), 'Y');
    EXPECT_EQ(stmOption({}), 'N');
}

}  // namespace
}  // namespace kivcw
