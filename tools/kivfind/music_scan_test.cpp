/*
 * Loads small music files, most of them built in memory, and runs whole scans over short result
 * tables. Each test writes its files through the fixture, passes the returned path to the loader
 * or puts it into a row, and then checks the reading, the item table, the counters and any message
 * boxes. One item table serves every load of a test, so its contents belong to the last file read.
 * The scan edits the row table in place, which is why the tests look at the rows that are left
 * afterwards.
 */
#include "music_scan.h"

#include "kivfind_rows.h"

#include "common/music/music_file_builder.h"
#include "common/music/music_walk.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kivfind {
namespace {

using kiv::music::MusicFileBuilder;
using kiv::testkit::musicFixture;

class Scan : public ::testing::Test {
protected:
    // Writes by a name relative to the folder but returns the drive path that the code under test
    // opens. Both must lead to the same file, or the read would find nothing.
    std::string put(const std::string& name, const std::string& bytes) {
        folder.write("MUS/" + name, bytes);
        return "C:\\MUS\\" + name;
    }
    // Passes empty hooks, so none of the callbacks is set and the load has to manage without a
    // bar, window events or a stop question.
    FileReading read(const std::string& name, const std::string& bytes) {
        return inputMUSfile(put(name, bytes), table, {});
    }
    kiv::testkit::ProgramFolder folder;
    kiv::testkit::RecordedBoxes boxes;
    // The capacity is the limit under test: the oversized files below hold 4001 items, one more
    // than fits.
    kiv::music::ItemTable table{4000};
};

TEST_F(Scan, TheStructureDecidesWhetherAFileIsValid) {
    MusicFileBuilder text;
    // The twelfth value is 5 while "Allegro" has seven letters, so a load that kept the whole
    // string would fail the text check further down.
    text.textItem({16, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5}, "Allegro");
    MusicFileBuilder eps;
    std::initializer_list<float> thirty = {15, 1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                           15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};
    // An item of thirty values followed by a short one: if the long item were consumed with the
    // wrong length, the second would not come out with code 14.
    eps.item(thirty).item({14, 1, 5});
    struct Case {
        const char* name;
        std::string bytes;
        bool valid;
        // A negative number leaves the count unchecked, as for the recorded file.
        int items;
        // A null pointer leaves the creator unchecked; an empty string demands an empty creator.
        const char* creator;
    } cases[] = {
        {"TRAILER", MusicFileBuilder().trailer(1).bytes(), true, 0, "1 "},
        {"SHORT", MusicFileBuilder().item({14, 1}).trailer().bytes(static_cast<std::int16_t>(3 + 5)), true, 1, ""},
        {"CREATOR", MusicFileBuilder().trailer(65536).bytes(), true, 0, "65536 "},
        {"ZERO", MusicFileBuilder().trailer().bytes(0), false, 0, ""},
        {"NEGATIVE", MusicFileBuilder().trailer().bytes(-3), false, 0, ""},
        {"COUNT1", MusicFileBuilder().itemWithCount(1, {14}).trailer().bytes(), false, 0, ""},
        {"CODE0", MusicFileBuilder().item({0, 1}).trailer().bytes(), false, 0, ""},
        {"CODE19", MusicFileBuilder().item({19, 1}).trailer().bytes(), false, 0, ""},
        {"CODE999", MusicFileBuilder().item({999, 1}).trailer().bytes(), false, 0, ""},
        {"HALF", MusicFileBuilder().item({2.5f, 1}).trailer().bytes(), true, 1, "0 "},
        {"TEXT13", MusicFileBuilder().textItem({16, 1}, "", 13.0f).trailer().bytes(), false, 0, ""},
        {"TEXT", MusicFileBuilder(text).trailer().bytes(), true, 1, "0 "},
        {"EPS30", MusicFileBuilder(eps).trailer().bytes(), true, 2, "0 "},
        {"TRUNCATED", MusicFileBuilder().item({14, 1}).bytes(40), false, 1, ""},
        {"CHOPIN", musicFixture("chopin2801"), true, -1, nullptr},
    };
    for (const Case& c : cases) {
        FileReading r = read(std::string(c.name) + ".MUS", c.bytes);
        EXPECT_EQ(r.valid, c.valid) << c.name;
        if (c.items >= 0) {
            EXPECT_EQ(r.items, c.items) << c.name;
        }
        if (c.creator) {
            EXPECT_EQ(r.creator, c.creator) << c.name;
        }
    }
    // The loop left another file in the table, so the two files are read again before their rows
    // are inspected.
    read("TEXT.MUS", MusicFileBuilder(text).trailer().bytes());
    EXPECT_EQ(table.row(1).text, "Alleg");  // Par12 characters
    read("EPS30.MUS", MusicFileBuilder(eps).trailer().bytes());
    // Parameters count from 1 with the code first, so position 20 of 15, 1, 2, 3 ... holds 19.
    EXPECT_EQ(table.row(1).par[20], 19.0f);
    EXPECT_EQ(table.row(2).code(), 14.0f);  // the walk stays in step
    // A file refused for its structure is reported by the result alone and brings no message box.
    EXPECT_TRUE(boxes.boxes.empty());
    // The file is written with no bytes first, so this covers an empty file.
    EXPECT_FALSE(read("MISSING.MUS", "").valid);
}

// The table a load leaves is the file's items as the finder's walk reads them,
// up to where it stopped; the file bar goes from 0 through the shares read back
// to 0; a stop request seen after an item ends the load there, the file not valid.
TEST_F(Scan, ALoadHoldsTheWalksItemsFollowsTheBarAndStopsWhenAsked) {
    MusicFileBuilder big;
    for (int i = 0; i < 4001; ++i) big.item({14, 1, static_cast<float>(i)});
    MusicFileBuilder three;
    three.item({14, 1}).item({8, 1, 5}).textItem({16, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5}, "Allegro");
    struct Case {
        const char* name;
        std::string bytes;
        int stopAfter;  // items; 0: never
        bool valid;
        int items;
        const char* creator;
        // A full run gives 102: the 0 at the start, 1 to 100, and the 0 at the end. Three items
        // give 5: the two zeros and three shares between them. A 0 here skips the bar check.
        std::size_t barValues;  // distinct values the bar took, 0 and 0 at the ends included
    } cases[] = {
        {"CHOR", kiv::testkit::musicFixture("chor005"), 0, true, 451, "4009999 ", 102},
        {"BRAHMS", kiv::testkit::musicFixture("brahms-op76n7-p1"), 0, true, 620, "4009999 ", 102},
        {"CHOPIN", kiv::testkit::musicFixture("chopin2801"), 0, true, 919, "4009999 ", 102},
        {"STOPPED", kiv::testkit::musicFixture("chopin2801"), 100, false, 100, "", 0},
        {"LAST", MusicFileBuilder(three).trailer(9).bytes(), 3, false, 3, "", 5},
        {"THREE", MusicFileBuilder(three).trailer(9).bytes(), 0, true, 3, "9 ", 5},
        {"CUT", MusicFileBuilder(three).bytes(40), 0, false, 3, "", 5},
        {"BIG", big.trailer().bytes(), 0, false, 4000, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> bar{0};
        int asked = 0;
        ScanHooks hooks;
        hooks.fileProgress = [&](int percent) {
            // Repeated equal values fold into one, and since the list starts with 0, a bar set to
            // 0 at the start adds nothing.
            if (percent != bar.back()) bar.push_back(percent);
        };
        // The count is raised before the comparison, so a stopAfter of 0 never matches. Otherwise
        // the answer is true at exactly one call, and a load that ignored it would show too many
        // items.
        hooks.stopRequested = [&] { return ++asked == c.stopAfter; };
        boxes.boxes.clear();
        FileReading r = inputMUSfile(put(std::string(c.name) + ".MUS", c.bytes), table, hooks);
        EXPECT_EQ(r.valid, c.valid);
        EXPECT_EQ(r.items, c.items);
        EXPECT_EQ(r.creator, c.creator);
        EXPECT_EQ(asked, r.items);  // once after each item stored
        if (c.barValues) {
            EXPECT_EQ(bar.size(), c.barValues);
            EXPECT_EQ(bar.back(), 0);
        }
        // The comparison goes through std::string because name is a plain pointer. The single box
        // belongs to the file with too many items.
        EXPECT_EQ(boxes.boxes.size(), c.name == std::string("BIG") ? 1u : 0u);
        // A second walk over the same bytes, with the finder's own walk settings, supplies the
        // expected rows. It also runs for loads that ended early, so the rows stored before the
        // end must be right too.
        kiv::music::MusicWalk walk(c.bytes, false, kivFindMusic().reader.walk);
        for (int n = 1; n <= r.items; ++n) {
            ASSERT_EQ(walk.readItem(), kiv::music::WalkStatus::Item) << n;
            ASSERT_EQ(table.row(n), walk.item()) << n;
        }
    }
}

TEST_F(Scan, MoreThan4000ItemsSaysSoAndIsNotValid) {
    MusicFileBuilder b;
    // One item over the limit; the rows kept are checked in the test above, the wording of the box
    // here.
    for (int i = 0; i < 4001; ++i) b.item({14, 1, static_cast<float>(i)});
    EXPECT_FALSE(read("BIG.MUS", b.trailer().bytes()).valid);
    EXPECT_EQ(boxes.prompts(), std::vector<std::string>{
                                   "Number of items in MUS file cannot be handled\r\nMaximum number of items is 4000"});
}

TEST_F(Scan, FinaleFilesByTheirHeader) {
    // The first text is 18 characters long and 14 blanks follow, so "Finale(R)" begins at offset
    // 32.
    std::string header = "ENIGMA BINARY FILE" + std::string(14, ' ') + "Finale(R)" + std::string(60, 'x');
    EXPECT_EQ(IsFinale(header), "Finale");
    // Offset 33 is the "i" of "Finale", so the first text stays intact and the second one alone
    // decides.
    header[33] = 'X';
    EXPECT_EQ(IsFinale(header), "");
    // Shorter than the header: the answer is empty.
    EXPECT_EQ(IsFinale("ENIGMA"), "");
}

TEST_F(Scan, RowsKeptShownAndCounted) {
    MusicFileBuilder allegro;
    // The twelfth value, 16, equals the length of the string, so both words reach the matcher.
    allegro.textItem({16, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16}, "Allegro Allegro!");
    std::string finale = "ENIGMA BINARY FILE" + std::string(14, ' ') + "Finale(R)" + std::string(60, 'x');
    ResultTable rows{{put("A.MUS", MusicFileBuilder(allegro).trailer(7).bytes())},
                     {put("B.MUS", MusicFileBuilder().item({14, 1}).trailer().bytes())},
                     {put("C.MUS", "not a music file")},
                     {put("D.MUS", finale)}};
    Criterion c;
    c.tab = Tab::Text;
    c.latinText = "allegro";
    std::vector<std::string> shown;
    ScanHooks hooks;
    hooks.shown = [&](const ResultRow& r) { shown.push_back(r.path); };
    hooks.ignoreFinale = true;
    ScanCounters counters;
    processDrives(rows, c, counters, hooks, table);
    ASSERT_EQ(rows.size(), 2u);
    // The lower-case search text finds both words despite their capitals.
    EXPECT_EQ(rows[0].occurs, 2);
    EXPECT_EQ(rows[0].creator, "7 ");
    EXPECT_EQ(rows[0].items, 1);
    EXPECT_EQ(rows[1].creator, "Finale");
    EXPECT_EQ(shown, std::vector<std::string>{"C:\\MUS\\A.MUS"});  // the Finale row is kept, not shown
    // Counts files and not occurrences: A has two hits and adds one, and the Finale row that stays
    // in the table adds none.
    EXPECT_EQ(counters.matches, 1);
    EXPECT_EQ(counters.finale, 1);
    EXPECT_EQ(counters.analysed, 4);
    EXPECT_EQ(counters.unmatches, std::vector<std::string>{"C:\\MUS\\C.MUS"});
}

TEST_F(Scan, TheAllTabWithAndWithoutValidation) {
    // Builds the table anew for each run, because a scan removes rows from the one it is given.
    auto rowsOf = [&] {
        return ResultTable{
            {put("A.MUS", MusicFileBuilder().trailer().bytes())}, {put("B.MUS", "junk")}, {put("C.MUS", "junk")}};
    };
    Criterion off;
    off.validate = false;
    ResultTable rows = rowsOf();
    ScanCounters counters;
    processDrives(rows, off, counters, {}, table);
    // Without validation the junk files stay as rows, yet they count neither as matches nor as
    // unmatching files.
    EXPECT_EQ(rows.size(), 3u);
    EXPECT_EQ(counters.matches, 0);
    EXPECT_TRUE(counters.unmatches.empty());
    // With the online message, No stops the scan: the rows never examined are no results.
    Criterion ask;
    ask.messageOnUnmatch = true;
    rows = rowsOf();
    // Reset by hand so that the single unmatching file expected below comes from the second run.
    counters = {};
    std::vector<std::string> asked;
    ScanHooks hooks;
    hooks.continueAfterUnmatch = [&](const std::string& p) {
        asked.push_back(p);
        return false;
    };
    processDrives(rows, ask, counters, hooks, table);
    EXPECT_EQ(asked, std::vector<std::string>{"C:\\MUS\\B.MUS"});
    // B goes because it is no music file and C because the scan ended before it; C was never asked
    // about either.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].path, "C:\\MUS\\A.MUS");
    EXPECT_EQ(counters.unmatches.size(), 1u);
}

TEST_F(Scan, CancelLeavesTheRestOfTheTable) {
    ResultTable rows{{put("A.MUS", "junk")}, {put("B.MUS", "junk")}, {put("C.MUS", "junk")}};
    int files = 0;
    ScanHooks hooks;
    hooks.progress = [&](const std::string&) { ++files; };
    // Turns true once the second file is announced, so A is judged in full and B is where the scan
    // stops. Unlike a declined question, a cancel keeps the rows not yet examined.
    hooks.stopRequested = [&] { return files >= 2; };
    Criterion c;
    ScanCounters counters;
    processDrives(rows, c, counters, hooks, table);
    EXPECT_EQ(counters.analysed, 2);
    ASSERT_EQ(rows.size(), 2u);  // A removed; B, where it stopped, and C stay
    EXPECT_EQ(rows[0].path, "C:\\MUS\\B.MUS");
}

}  // namespace
}  // namespace kivfind
