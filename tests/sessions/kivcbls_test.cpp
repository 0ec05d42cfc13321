// The barline-structure check KIVCBLS.EXE through its panel (its own selection
// KIVNAMES.TXT, the recorder standing in for the selector, the drop handler and
// Notepad) and with one music file on its command line.
#include "common/music/music_file_builder.h"
#include "common/program_version.h"
#include "tests/testkit/dist_version.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/recorder.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kiv {
namespace {
namespace fs = std::filesystem;
using music::MusicFileBuilder;
using testkit::RecordedRun;

// The version comes from distVersion, as the expected title has to match the program under test
// and not a number written here.
std::string caption() {
    auto v = testkit::distVersion("KIVCBLS.EXE");
    return "KivCBLS - Check Barline Structure - " + versionText(v);
}

// Staves 1 and 2 with a system barline at 0, and an extra barline on staff 2 at
// 50 (finding 12) and a barline on staff 3 that has no staff (finding 5).
std::string twoFindings() {
    // In each item the first number is the code, 8 for a staff and 14 for a barline, followed by
    // the staff and the horizontal position. The first barline's last number, 2, makes it span
    // both staves, so the one on staff 2 at 50 has no partner on staff 1.
    return MusicFileBuilder()
        .item({8, 1, 0, 0, 0, 200})
        .item({8, 2, 0, 0, 0, 200})
        .item({14, 1, 0, 2})
        .item({14, 2, 50, 1})
        .item({14, 3, 50, 1})
        .trailer()
        .bytes();
}

// Covers both ways into the check: the panel, which works through the files of KIVNAMES.TXT and
// opens the report in Notepad, and a path on the command line, which checks that one file without
// a panel. Both write KIVCBLS.TXT in the program folder, so most tests end by comparing that
// report. The recorder takes its folder from the runner, which is therefore declared first.
class KivCBLS : public ::testing::Test {
protected:
    void SetUp() override {
        runner.folder().write("MUS/CHOR005.MUS", testkit::scoreFixture("chor005.mus"));
        // A and B hold the same bytes, so their findings differ in nothing but the path.
        runner.folder().write("MUS/A.MUS", twoFindings());
        runner.folder().write("MUS/B.MUS", twoFindings());
        runner.install(testkit::Recorder::executable(), "KIVNAMES.EXE");
        recorder.install("NOTEPAD.EXE");
    }
    std::string report() { return runner.folder().read("KIV/KIVCBLS.TXT"); }

    testkit::SessionRunner runner;
    testkit::Recorder recorder{runner.folder()};
};

TEST_F(KivCBLS, SelectRunAndTheReportInNotepad) {
    recorder.effect("KIVNAMES.EXE", "write|C:\\KIV\\KIVNAMES.TXT|C:\\MUS\\A.MUS 1");
    recorder.effect("KIVNAMES.EXE", "append|C:\\KIV\\KIVNAMES.TXT|C:\\MUS\\B.MUS 1");
    recorder.effect("KIVNAMES.EXE", "append|C:\\KIV\\KIVNAMES.TXT|C:\\MUS\\CHOR005.MUS 1");
    // txtEditFile shows the first file after the selection and the last one after the run.
    auto r = runner.run("KIVCBLS.EXE", "",
                        "expect cmdRun disabled\n"
                        "expect cmdEditView disabled\n"
                        "click cmdEditSelect\n"
                        "expect cmdRun enabled\n"
                        "expect txtEditFile text C:\\MUS\\A.MUS\n"
                        "expect cmdEditView tooltip \"Names file KIVNAMES.TXT has 3 filenames, the first: "
                        "C:\\MUS\\A.MUS\"\n"
                        "click cmdRun\n" +
                            testkit::disabledDuringRun({"cmdRun", "cmdEditSelect", "cmdEditView", "cmdEnd"}) +
                            "expect txtEditFile text C:\\MUS\\CHOR005.MUS\n"
                            "expect cmdEnd enabled\n"
                            "click cmdEnd\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // Centred like the other panels: (28800 - 6180) / 2 = 11310 from the left and (16200 - 6860) /
    // 2 = 4670 from the top.
    EXPECT_NE(r.transcript.find("show frmKivCBLS \"" + caption() + "\" at 11310,4670 size 6180x6860"),
              std::string::npos)
        << r.transcript;
    // The barline without a staff is reported first, although its item comes last in the file.
    std::string a =
        "C:\\MUS\\A.MUS, Code14 item for which there is no staff. Staff=3\r\n"
        "C:\\MUS\\A.MUS, Inequality of vertical barlines within a system. Bottom staff=1, "
        "Problem staff=2, Par3=50, (fraction ignored)\r\n";
    std::string b = a;
    // Turns A's lines into B's. A changed place no longer matches "A.MUS", so searching again from
    // the same position moves on to the next one and the loop ends.
    for (auto at = b.find("A.MUS"); at != std::string::npos; at = b.find("A.MUS", at)) b[at] = 'B';
    // CHOR005 gets its File line but no findings, so the total is 2 + 2 + 0 = 4.
    EXPECT_EQ(report(), "File=C:\\MUS\\A.MUS\r\n" + a + "File=C:\\MUS\\B.MUS\r\n" + b +
                            "File=C:\\MUS\\CHOR005.MUS\r\nErrors=4\r\n");
    // Notepad starts by itself at the end of the run. The selector is told to use this program's
    // own names file.
    EXPECT_EQ(recorder.runs(),
              (std::vector<RecordedRun>{
                  {"KIVNAMES.EXE", "C:\\KIV",
                   " STARTDIR=C:\\KIV,SUFFIX=MUS,MUSFOLDER=*,NAMESFILE=KIVNAMES.TXT,DEBUG=NO,MSG=Select Score file(s)"},
                  {"NOTEPAD.EXE", "C:\\KIV", " C:\\KIV\\KIVCBLS.TXT"}}));
    EXPECT_FALSE(runner.folder().exists("KIV/NAMES.KIV")) << "the suite's selection is not touched";
}

TEST_F(KivCBLS, ViewNamesReloadsButLeavesRunAsItWas) {
    runner.folder().write("KIV/KIVNAMES.TXT", "C:\\MUS\\A.MUS 1\r\n");
    // Stands for a user who edits the names file in Notepad and leaves a path that does not exist.
    recorder.effect("NOTEPAD.EXE", "write|C:\\KIV\\KIVNAMES.TXT|C:\\MUS\\NONE.MUS 1");
    // The reload rejects the edited selection and disables View, but Run keeps the state it had
    // before.
    auto r = runner.run("KIVCBLS.EXE", "",
                        "expect cmdRun enabled\n"
                        "click cmdEditView\n"
                        "answer OK\n"
                        "expect cmdEditView disabled\n"
                        "expect cmdRun enabled\n"
                        "click cmdEnd\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_FALSE(runner.folder().exists("KIV/KIVNAMES.TXT")) << "a faulty names file is deleted";

    // Notepad, showing the report, takes the names file away.
    runner.folder().write("KIV/KIVNAMES.TXT", "C:\\MUS\\A.MUS 1\r\n");
    recorder.effect("NOTEPAD.EXE", "delete|C:\\KIV\\KIVNAMES.TXT");
    // Run opens the report in Notepad, and that is the moment the names file disappears. The next
    // click on View finds nothing to show, and the program ends with status 1.
    r = runner.run("KIVCBLS.EXE", "",
                   "click cmdRun\n"
                   "click cmdEditView\n"
                   "expect msgbox \"KIVNAMES.TXT creation failed. Programming error. Hit OK to abort\"\n"
                   "answer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(r.lines().back(), "end KIVCBLS.EXE status 1");
}

TEST_F(KivCBLS, AReportThatWouldBeTheCheckedFileIsNotWritten) {
    const std::string page = testkit::scoreFixture("chor005.mus");
    runner.folder().write("KIV/KIVCBLS.TXT", page);
    // The second spelling differs by a detour through the parent folder and by letter case, yet it
    // is the same file. The comparison therefore has to look past the text of the path, while the
    // message repeats it as given.
    for (const char* path : {"C:\\KIV\\KIVCBLS.TXT", "C:\\KIV\\..\\KIV\\kivcbls.txt"}) {
        SCOPED_TRACE(path);
        auto r = runner.run("KIVCBLS.EXE", path,
                            "expect msgbox \"The output file C:\\KIV\\KIVCBLS.TXT would replace its input " +
                                std::string(path) + ".<CR><LF>Nothing was written.\"\nanswer OK\n");
        EXPECT_TRUE(r.passed()) << r.transcript;
        // The page is intact after both attempts, so the check comes before the report is opened
        // for writing.
        EXPECT_EQ(runner.folder().read("KIV/KIVCBLS.TXT"), page);
    }
}

// A report name that is a link to another file of the user's: the link gives
// way to the report, and that file keeps every byte.
TEST_F(KivCBLS, AReportNameThatLinksToAnotherFileLeavesThatFileWhole) {
    const std::string other = testkit::scoreFixture("chopin2801.mus");
    runner.folder().write("MUS/OTHER.MUS", other);
    // Writing through this link would overwrite the music file, so the program has to replace the
    // link itself.
    fs::create_symlink(runner.folder().driveC() / "MUS" / "OTHER.MUS", runner.folder().programFolder() / "KIVCBLS.TXT");
    // No script is passed for a run without panel or message; the exit status takes the place of
    // passed().
    auto r = runner.run("KIVCBLS.EXE", "C:\\MUS\\A.MUS", std::nullopt);
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_TRUE(runner.folder().read("MUS/OTHER.MUS") == other);
    EXPECT_FALSE(fs::is_symlink(runner.folder().programFolder() / "KIVCBLS.TXT"));
    EXPECT_TRUE(report().ends_with("Errors=2\r\n"));
}

// A 2 GB file whose word count says 16: no more than a page is read.
TEST_F(KivCBLS, AHugeFileIsReadNoFurtherThanAPageCanHold) {
    fs::path big = runner.folder().driveC() / "MUS" / "BIG.MUS";
    testkit::writeHugePage(big);
    // Taken before the run, so that a write which leaves the size alone would still show up.
    auto written = fs::last_write_time(big);
    auto r = runner.run("KIVCBLS.EXE", "C:\\MUS\\BIG.MUS",
                        "expect msgbox \"Structural error in MUS file. Try to recover with KivValid/KivRecover.\"\n"
                        "answer OK\n");
    // The limit is in kilobytes: 256 * 1024 is 256 MB, far below the size of the file, so reading
    // it whole into memory would fail here.
    EXPECT_LT(r.peakMemoryKb, 256 * 1024);
    EXPECT_TRUE(r.passed()) << r.transcript;
    // An unreadable file counts as one error in the total, while its description appears in the
    // message box and not in the report.
    EXPECT_EQ(report(), "File=C:\\MUS\\BIG.MUS\r\nErrors=1\r\n");
    EXPECT_EQ(fs::file_size(big), testkit::kHugePageBytes);
    EXPECT_EQ(fs::last_write_time(big), written) << "the page is only read";
}

TEST_F(KivCBLS, MissingHelpersEndTheProgram) {
    runner.remove("KIVNAMES.EXE");
    runner.remove("KIVOLE.EXE");
    // Either helper being absent ends this program with status 1, also on a drop, where KIVAD.EXE
    // would carry on.
    for (auto [action, message] :
         {std::pair{"click cmdEditSelect", "Installation problem. KIVNAMES.EXE not located."},
          std::pair{"drop cmdEditSelect C:\\MUS\\A.MUS", "Installation problem. KIVOLE.EXE not located."}}) {
        auto r =
            runner.run("KIVCBLS.EXE", "", std::string(action) + "\nexpect msgbox \"" + message + "\"\nanswer OK\n");
        EXPECT_TRUE(r.passed()) << r.transcript;
        EXPECT_EQ(r.lines().back(), "end KIVCBLS.EXE status 1");
    }
}

TEST_F(KivCBLS, DroppedFilesGoToTheDropHandler) {
    runner.remove("KIVOLE.EXE");
    recorder.install("KIVOLE.EXE");
    // The names file written by the handler is what enables Run after the drop; none exists
    // before.
    recorder.effect("KIVOLE.EXE", "write|C:\\KIV\\KIVNAMES.TXT|C:\\MUS\\A.MUS 1");
    auto r = runner.run("KIVCBLS.EXE", "",
                        "drop cmdEditSelect C:\\MUS\\A.MUS\n"
                        "expect cmdRun enabled\n"
                        "click cmdEnd\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // As in the call from KIVAD.EXE, LIST closes with a comma even for a single path.
    EXPECT_EQ(recorder.runs(), (std::vector<RecordedRun>{{"KIVOLE.EXE", "C:\\KIV",
                                                          " STARTDIR=C:\\KIV,NAMESFILE=KIVNAMES.TXT,DEBUG=NO,"
                                                          "TYPE=MUS,LIST=C:\\MUS\\A.MUS,"}}));
}

TEST_F(KivCBLS, CommandLineModeChecksOneFileWithoutThePanel) {
    auto r = runner.run("KIVCBLS.EXE", "C:\\MUS\\A.MUS", std::nullopt);
    EXPECT_EQ(r.status, 0) << r.transcript;
    // A panel would leave a "show" line in the transcript.
    EXPECT_EQ(r.transcript.find("show "), std::string::npos) << r.transcript;
    // 5 characters of "File=", 12 of the path, 2 of the line end and the "C:" that opens the first
    // finding make 21.
    EXPECT_EQ(report().substr(0, 21), "File=C:\\MUS\\A.MUS\r\nC:");
    EXPECT_TRUE(report().ends_with("Errors=2\r\n"));
    EXPECT_TRUE(recorder.runs().empty()) << "nothing is shown";

    // A path that does not exist is handled like a damaged page: the same message, and a report
    // that counts one error.
    r = runner.run("KIVCBLS.EXE", "C:\\MUS\\NONE.MUS",
                   "expect msgbox \"Structural error in MUS file. Try to recover with KivValid/KivRecover.\"\n"
                   "answer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(report(), "File=C:\\MUS\\NONE.MUS\r\nErrors=1\r\n");
}

TEST_F(KivCBLS, AReportThatCannotBeCreatedStopsTheRun) {
    runner.folder().write("KIV/KIVCBLS.TXT", "old report");
    // With read permission alone the old report cannot be overwritten. The run has to stop with a
    // message and leave the old text in place.
    fs::permissions(runner.folder().programFolder() / "KIVCBLS.TXT", fs::perms::owner_read);
    auto r = runner.run("KIVCBLS.EXE", "C:\\MUS\\A.MUS",
                        "expect msgbox \"The report C:\\KIV\\KIVCBLS.TXT could not be created. Run canceled\"\n"
                        "answer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(report(), "old report");
}

TEST_F(KivCBLS, AFileTooBigForTheTableEndsTheProgramKeepingTheLinesBefore) {
    MusicFileBuilder big;
    // 2001 items are more than the program's table takes, although the page itself is well formed.
    for (int i = 0; i < 2001; ++i) big.item({8, 1, 0});
    runner.folder().write("MUS/BIG.MUS", big.trailer().bytes());
    runner.folder().write("KIV/KIVNAMES.TXT", "C:\\MUS\\A.MUS 1\r\nC:\\MUS\\BIG.MUS 1\r\n");
    auto r = runner.run("KIVCBLS.EXE", "",
                        "click cmdRun\n"
                        "expect msgbox \"MUS file too big for operation. Hit OK to terminate.\"\n"
                        "answer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(r.lines().back(), "end KIVCBLS.EXE status 1");
    // The File line is written before the page is loaded, so BIG.MUS is named in the report. The
    // program ends there, which is why no "Errors=" line follows and the findings for A.MUS are
    // kept.
    EXPECT_TRUE(report().ends_with("(fraction ignored)\r\nFile=C:\\MUS\\BIG.MUS\r\n")) << report();
}

}  // namespace
}  // namespace kiv
