// The staves report KIVSTAVES.EXE run as the LJ front end runs it: a music file
// on its command line, the report KivStaves.txt in its current folder.
#include "common/music/music_file_builder.h"
#include "common/program_version.h"
#include "common/strings.h"
#include "tests/testkit/dist_version.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <limits>

namespace kiv {
namespace {
namespace fs = std::filesystem;

// The date and time are those set in KIV_CLOCK by the fixture, printed month first: 2026-12-21
// becomes 12-21-2026. Without that fixed clock no report could be compared as a whole.
std::string header() {
    auto v = testkit::distVersion("KIVSTAVES.EXE");
    return "* KivStaves - version " + versionText(v) + " - 12-21-2026 - 10:00:00";
}

// The report is the main result of a run: most tests write a music file, run the program on it and
// compare the report text. The exit status is 0 even where the report carries an error code, so
// the status alone proves little.
class KivStaves : public ::testing::Test {
protected:
    // The program takes its time from this variable, so it must be set before runner.run. The last
    // argument makes it replace a value that is already there.
    KivStaves() { ::setenv("KIV_CLOCK", "2026-12-21 10:00:00", 1); }
    // Taken away again, because the environment belongs to the test process and would reach the
    // tests that follow.
    ~KivStaves() override { ::unsetenv("KIV_CLOCK"); }
    // The default is the report's place when the command line names none: the program's current
    // folder, C:\KIV.
    std::string report(const std::string& relative = "KIV/KivStaves.txt") { return runner.folder().read(relative); }

    testkit::SessionRunner runner;
};

// Staff 1 is the lowest, so top to bottom the first system has the highest staves. For chor005, 8
// staves in 4 systems give STAVES=2; for chopin2801, 20 staves in 5 systems give STAVES=4.
TEST_F(KivStaves, ReportsTheSystemsOfRealFiles) {
    struct {
        const char* file;
        const char* staves;
        const char* topDown;
        const char* bottomUp;
        const char* keys;
    } cases[] = {
        {"chor005.mus", "8",
         " system 1 = staff 7-8,  system 2 = staff 5-6,  system 3 = staff 3-4,  system 4 = staff 1-2",
         " system 1 = staff 1-2,  system 2 = staff 3-4,  system 3 = staff 5-6,  system 4 = staff 7-8",
         "SYSTEMS=4\r\nFORMAT=REGULAR\r\nSTAVES=2\r\nIGG=\r\nHOLES=\r\nDUPLICATESTAVES=\r\nHISTAFF=8\r\nERROR=0\r\n"},
        {"chopin2801.mus", "20",
         " system 1 = staff 17-20,  system 2 = staff 13-16,  system 3 = staff 9-12,  system 4 = staff 5-8,  "
         "system 5 = staff 1-4",
         " system 1 = staff 1-4,  system 2 = staff 5-8,  system 3 = staff 9-12,  system 4 = staff 13-16,  "
         "system 5 = staff 17-20",
         "SYSTEMS=5\r\nFORMAT=REGULAR\r\nSTAVES=4\r\nIGG=\r\nHOLES=\r\nDUPLICATESTAVES=\r\nHISTAFF=20\r\nERROR=0\r\n"},
    };
    // File name and command text are in small letters, while PATH must come out in capitals.
    for (const auto& c : cases) {
        runner.folder().write(std::string("MUS/") + c.file, testkit::scoreFixture(c.file));
        auto r = runner.run("KIVSTAVES.EXE", std::string("c:\\mus\\") + c.file, std::nullopt);
        EXPECT_EQ(r.status, 0) << r.transcript;
        std::string path = "C:\\MUS\\" + upperCase(c.file);
        // The report is compared whole, so the order of the keys, the empty ones and the line ends
        // count as well.
        EXPECT_EQ(report(), header() + "\r\n* Number of staves: " + c.staves + "\r\n* Top to bottom: " + c.topDown +
                                "\r\n* Bottom to top: " + c.bottomUp + "\r\n* \r\nPATH=" + path + "\r\n" + c.keys)
            << c.file;
    }
}

TEST_F(KivStaves, ErrorCodesComeWithTheStartValues) {
    // The second item is given with a count of 1, which makes the page damaged: code 4.
    runner.folder().write("MUS/BROKEN.MUS",
                          music::MusicFileBuilder().item({8, 1, 0}).itemWithCount(1, {8}).trailer().bytes());
    // A sound page with one item but no staff item: code 5.
    runner.folder().write("MUS/EMPTY.MUS", music::MusicFileBuilder().item({1, 1, 10}).trailer().bytes());
    // The braces stand for the file name and the text stops behind 'ERROR=', so one string serves
    // the three cases.
    std::string startValues =
        "* Number of staves: 0\r\n* Top to bottom: \r\n* Bottom to top: \r\n* \r\nPATH=C:\\MUS\\{}\r\nSYSTEMS=0\r\n"
        "FORMAT=REGULAR\r\nSTAVES=\r\nIGG=\r\nHOLES=\r\nDUPLICATESTAVES=\r\nHISTAFF=0\r\nERROR=";
    // NONE.MUS is never written, which gives code 1. Only the first entry has to name std::pair,
    // as the type of the list is deduced from it.
    for (auto [file, code] : {std::pair{"NONE.MUS", "1"}, {"BROKEN.MUS", "4"}, {"EMPTY.MUS", "5"}}) {
        auto r = runner.run("KIVSTAVES.EXE", std::string("C:\\MUS\\") + file, std::nullopt);
        EXPECT_EQ(r.status, 0) << r.transcript;
        std::string expected = startValues;
        // Replaces the two braces by the name; for EMPTY.MUS the line becomes
        // PATH=C:\MUS\EMPTY.MUS.
        expected.replace(expected.find("{}"), 2, file);
        EXPECT_EQ(report(), header() + "\r\n" + expected + code + "\r\n") << file;
    }
}

// A 2 GB file whose word count says 16 (a sparse file, a disk image): no more
// than a page is read, and it is told as damaged at once.
TEST_F(KivStaves, APageNotReadWholeIsAStructuralError) {
    // A real page, ended after its first item and at two later places. However much was read
    // before the end, the result must be code 4 and not a report on the part that was read.
    const std::string real = testkit::musicFixture("brahms-op76n7-p1");
    for (int cut : {1, 100, 300}) {
        SCOPED_TRACE(cut);
        runner.folder().write("MUS/P.MUS", testkit::endingAfterItem(real, cut));
        auto r = runner.run("KIVSTAVES.EXE", "C:\\MUS\\P.MUS", std::nullopt);
        EXPECT_EQ(r.status, 0) << r.transcript;
        // Only the error line is looked for; the other lines of the report are left open here.
        EXPECT_NE(report().find("ERROR=4\r\n"), std::string::npos) << report();
    }
}

// The size of the file on disk must not decide how much is read or held in memory.
TEST_F(KivStaves, AHugeFileIsReadNoFurtherThanAPageCanHold) {
    fs::path big = runner.folder().driveC() / "MUS" / "BIG.MUS";
    testkit::writeHugePage(big);
    // Taken before the run, so that a write to the file can be noticed afterwards without reading
    // it back.
    auto written = fs::last_write_time(big);
    auto r = runner.run("KIVSTAVES.EXE", "C:\\MUS\\BIG.MUS", std::nullopt);
    // 256 * 1024 KB is 256 MB, a limit that loading the whole file would break.
    EXPECT_LT(r.peakMemoryKb, 256 * 1024);
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_NE(report().find("ERROR=4\r\n"), std::string::npos) << report();
    EXPECT_EQ(fs::file_size(big), testkit::kHugePageBytes);
    EXPECT_EQ(fs::last_write_time(big), written) << "the page is only read";
}

// A staff number is used to find a place in a table, so it must be checked before that use. The
// report then shows the start values and code 4.
TEST_F(KivStaves, AStaffNumberBeyondTheStaffTableIsInvalidInputAndEndsAtOnce) {
    std::string startValues =
        "* Number of staves: 0\r\n* Top to bottom: \r\n* Bottom to top: \r\n* \r\nPATH=C:\\MUS\\BAD.MUS\r\n"
        "SYSTEMS=0\r\nFORMAT=REGULAR\r\nSTAVES=\r\nIGG=\r\nHOLES=\r\nDUPLICATESTAVES=\r\nHISTAFF=0\r\nERROR=4\r\n";
    // 256 is the smallest number tried. NaN is there because every ordered comparison with it is
    // false: a check that only asks whether the staff is too high would let it pass.
    for (float staff : {1e9f, 1e8f, 256.0f, std::numeric_limits<float>::quiet_NaN()}) {
        std::string page = music::MusicFileBuilder().item({8, staff, 0, 0, 0, 200}).trailer().bytes();
        runner.folder().write("MUS/BAD.MUS", page);
        auto r = runner.run("KIVSTAVES.EXE", "C:\\MUS\\BAD.MUS", std::nullopt);
        EXPECT_EQ(r.status, 0) << r.transcript;
        // The staff value is printed on failure, as the file name is the same in each round.
        EXPECT_EQ(report(), header() + "\r\n" + startValues) << staff;
        EXPECT_EQ(runner.folder().read("MUS/BAD.MUS"), page) << "the page is only read";
    }
}

TEST_F(KivStaves, AReportNamedAfterTheCommaAndOneThatCannotBeCreated) {
    // Neither a.mus nor the folder OUT exists here, so creating the report fails, and the message
    // gives its path in capitals.
    auto r = runner.run("KIVSTAVES.EXE", "a.mus,c:\\out\\staves.txt",
                        "expect msgbox \"Could not create KivStaves report file: C:\\OUT\\STAVES.TXT\"\nanswer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // The program must not fall back on the default report when the named one fails.
    EXPECT_FALSE(runner.folder().exists("KIV/KivStaves.txt"));
    EXPECT_FALSE(runner.folder().exists("OUT/STAVES.TXT")) << "the folder does not exist";

    // Writing this file also makes the folder, so the same command now succeeds and replaces the
    // old text.
    runner.folder().write("OUT/STAVES.TXT", "old");
    r = runner.run("KIVSTAVES.EXE", "a.mus,c:\\out\\staves.txt", std::nullopt);
    EXPECT_EQ(r.status, 0) << r.transcript;
    // A name given without a folder stays without one in PATH; only its letters change to
    // capitals.
    EXPECT_NE(report("OUT/STAVES.TXT").find("PATH=A.MUS\r\n"), std::string::npos);
}

TEST_F(KivStaves, AReportThatWouldBeTheMusicFileIsNotWritten) {
    const std::string page = testkit::scoreFixture("chor005.mus");
    runner.folder().write("OUT/A.MUS", page);
    // The same file twice, once differing in capitals only and once by a detour through '..'.
    for (const char* command : {"c:\\out\\a.mus,C:\\OUT\\A.MUS", "c:\\out\\a.mus,c:\\out\\..\\out\\a.mus"}) {
        SCOPED_TRACE(command);
        // The script only answers the box. Its text is searched in the transcript from 'would
        // replace' on, because what stands before that can vary with the spelling of the report's
        // name.
        auto r = runner.run("KIVSTAVES.EXE", command, "answer OK\n");
        EXPECT_TRUE(r.passed()) << r.transcript;
        EXPECT_NE(r.transcript.find("would replace its input C:\\OUT\\A.MUS.<CR><LF>Nothing was written."),
                  std::string::npos)
            << r.transcript;
        EXPECT_EQ(runner.folder().read("OUT/A.MUS"), page);
    }
}

TEST_F(KivStaves, AFileTooBigForTheTableLeavesTheReportEmpty) {
    music::MusicFileBuilder big;
    // 2001 items are too many for the program's table. The remainder by 200 keeps the positions
    // between 0 and 199, so the number of items is the only thing out of the ordinary.
    for (int i = 0; i < 2001; ++i) big.item({14, 1, static_cast<float>(i % 200)});
    runner.folder().write("MUS/BIG.MUS", big.trailer().bytes());
    auto r = runner.run("KIVSTAVES.EXE", "C:\\MUS\\BIG.MUS",
                        "expect msgbox \"MUS file too big for operation. Hit OK to terminate.\"\nanswer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // The report exists but is empty, so a caller must not take its presence for a result: there
    // is not even an ERROR line.
    EXPECT_TRUE(runner.folder().exists("KIV/KivStaves.txt"));
    EXPECT_EQ(report(), "");
}

}  // namespace
}  // namespace kiv
