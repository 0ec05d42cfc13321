/*
 * Takes whole selections through runLedgerSelection on a folder of real files and compares what is
 * left on the disk with a rewrite computed in memory. The fixture fixes the clock and lays out two
 * input files; its run() builds the summary and the trace, makes the run, reads the summary back
 * from the disk and keeps the run's result in outcome. The expected bytes come from rewritten(),
 * which scans, analyses and rewrites without the run, so both sides must use the same version,
 * date, time and default settings or the comparisons fail on the stamp alone.
 */
#include "ledger_selection.h"

#include "ledger_analysis.h"

#include "tests/testkit/fixtures.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kivledger {
namespace {

namespace eps = kiv::eps;

// The rewrite of one file as a run makes it, with the run's stamp.
std::string rewritten(const std::string& bytes) {
    std::vector<eps::EpsLine> lines = eps::splitEpsLines(bytes);
    LedgerScan scan({});
    std::int32_t n = 0;
    // n is raised before the call, so the first line is number 1, as the tables' 1-based epsLine
    // expects.
    for (const eps::EpsLine& line : lines) scan.line(++n, eps::trimBlanks(line.text));
    LedgerTables& t = scan.tables();
    EXPECT_FALSE(analyse(t, false));
    // The stamp repeats what the run makes of its own version and clock: the date stands month
    // first here, but year first in KIV_CLOCK. Change one and the other must follow.
    return rewriteLedgerLines(lines, t, {}, {"v1", "12-28-2026", "10:00:00"}).bytes;
}

class Selection : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("KIV_CLOCK", "2026-12-28 10:00:00", 1);
        folder.write("EPS/A.EPS", chor005);
        folder.write("EPS/B.EPS", kiv::testkit::scoreFixture("chopin2801.eps"));
    }
    // The environment belongs to the whole process, so a clock left set would reach the tests that
    // run afterwards.
    void TearDown() override { ::unsetenv("KIV_CLOCK"); }

    // The summary's lines after the title and its empty line, as the run left them.
    std::vector<std::string> run(const std::vector<std::string>& names, SelectionSettings settings = {},
                                 SelectionHooks hooks = {}) {
        // Overrides whatever version the test's settings carry, because rewritten() stamps with
        // this one.
        settings.version = "v1";
        eps::SummaryReport summary("C:\\KIV\\KIVLEDGER.SUM", "KIVLEDGER.SUM", "title", names);
        LedgerTrace trace("C:\\KIV\\KIVWORK.TXT");
        // When the run ends the program instead of returning, outcome keeps its earlier value and
        // no summary lines are read.
        outcome = runLedgerSelection(names, settings, summary, trace, hooks);
        summary.write();
        std::vector<std::string> lines;
        std::string text = folder.read("KIV/KIVLEDGER.SUM");
        // Starts after the first empty line (CR LF twice, 4 characters) and cuts at each CR LF. An
        // empty line has end equal to at and is kept as an empty string, so the indexes the tests
        // use count empty lines too.
        for (std::size_t at = text.find("\r\n\r\n") + 4; at < text.size();) {
            std::size_t end = text.find("\r\n", at);
            lines.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        return lines;
    }

    const std::string chor005 = kiv::testkit::scoreFixture("chor005.eps");
    kiv::testkit::ProgramFolder folder;
    kiv::testkit::RecordedBoxes boxes;
    SelectionOutcome outcome;
};

// The same file twice: the second reading waits for the first output to land,
// and rewrites the rewritten file.
TEST_F(Selection, NothingIsReadFromAFileStillBeingReplaced) {
    // The two names differ in letter case alone, so comparing them as plain strings would miss
    // that they are one file.
    std::vector<std::string> lines = run({"C:\\EPS\\A.EPS", "C:\\EPS\\a.eps"});
    std::string once = rewritten(chor005);
    // Makes the next check meaningful: if a second rewrite changed nothing, one pass could not be
    // told from two.
    ASSERT_NE(rewritten(once), once);
    EXPECT_EQ(folder.read("EPS/A.EPS"), rewritten(once));
    // Five lines for each reading: the first block starts at index 0, the second at 5, and each
    // names its output two lines further on.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "Conversion of file. . . . . . . . . . . C:\\EPS\\A.EPS");
    EXPECT_EQ(lines[2], "Output file created . . . . . . . . . . C:\\EPS\\A.EPS");
    EXPECT_EQ(lines[5], "Conversion of file. . . . . . . . . . . C:\\EPS\\a.eps") << "after the first landed";
    EXPECT_EQ(lines[7], "Output file created . . . . . . . . . . C:\\EPS\\a.eps");
    EXPECT_TRUE(outcome.lastNumbered.empty());
}

// The numbers count up from 1 in the order of the selection, and the last one written comes back
// with its full path.
TEST_F(Selection, NumberedOutputsLeaveTheInputsAsTheyWere) {
    std::string chopin = folder.read("EPS/B.EPS");
    std::vector<std::string> lines = run({"C:\\EPS\\A.EPS", "C:\\EPS\\B.EPS"}, {.numbered = true});
    EXPECT_EQ(folder.read("EPS/A.EPS"), chor005);
    EXPECT_EQ(folder.read("EPS/B.EPS"), chopin);
    EXPECT_EQ(folder.read("EPS/EPS00001.EPS"), rewritten(chor005));
    EXPECT_EQ(folder.read("EPS/EPS00002.EPS"), rewritten(chopin));
    EXPECT_EQ(outcome.lastNumbered, "C:\\EPS\\EPS00002.EPS");
    EXPECT_EQ(lines[2], "Output file created . . . . . . . . . . C:\\EPS\\EPS00001.EPS");
}

TEST_F(Selection, AnalyzeChangesNoFileAndReportsEach) {
    std::vector<std::string> lines = run({"C:\\EPS\\A.EPS"}, {.analyzeOnly = true});
    EXPECT_EQ(folder.read("EPS/A.EPS"), chor005);
    ASSERT_FALSE(lines.empty());
    // The report closes with an empty line and one more line after it, hence the last but one.
    EXPECT_EQ(lines[lines.size() - 2], "");
    EXPECT_FALSE(folder.read("KIV/KIVWORK.TXT").empty()) << "the trace";
}

// Cancel while the second file is read: the first file's output is on the disk
// before the program ends, the second file is untouched.
TEST_F(Selection, CancelEndsTheRunOnceTheOutputUnderWayHasLanded) {
    std::string chopin = folder.read("EPS/B.EPS");
    bool second = false;
    // The file number passed to fileStarted counts from 1, so cancelled answers false all through
    // the first file and true from the start of the second. Both hooks share the local flag by
    // reference, which the copies of hooks made on the way to the run keep.
    SelectionHooks hooks{.fileStarted = [&](int i, int, const std::string&) { second = i == 2; },
                         .cancelled = [&] { return second; }};
    EXPECT_TRUE(kiv::testkit::endsProgram([&] { run({"C:\\EPS\\A.EPS", "C:\\EPS\\B.EPS"}, {}, hooks); }));
    EXPECT_EQ(boxes.prompts().back(), "User canceled...");
    EXPECT_EQ(folder.read("EPS/A.EPS"), rewritten(chor005));
    EXPECT_EQ(folder.read("EPS/B.EPS"), chopin);
}

}  // namespace
}  // namespace kivledger
