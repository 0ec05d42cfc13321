/*
 * Checks the bar and whole-rest tables at two levels. Most tests build small pages from item
 * parameters and pass them through Scan, which prepares them and calls appendFileEntries directly.
 * The last two write music files into a program folder and run buildBarTables, so that loading,
 * captions and progress are covered as well. Entries are compared in table order, since that order
 * is part of the result.
 */
#include "control/bars/bar_table.h"

#include "common/music/music_file_builder.h"
#include "control/bars/bar_preparation.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/item_tables.h"
#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

namespace kiv::bars {
namespace {

using music::itemOf;

// Prepares a page as "Compute bars" does and scans it.
struct Scan {
    // The lists and the pending count live as long as the Scan, so a second add behaves like the
    // next file of a selection.
    std::vector<BarEntry> bars;
    std::vector<RestEntry> rests;
    PendingBars pending;
    BarOptions options;

    // Takes the table by value because the preparation changes it. The steps run in a fixed order,
    // sorting before disguising and marking, and the marks must be there before the scan. A failed
    // ASSERT_TRUE leaves only this method, not the calling test.
    void add(music::ItemTable t, std::int16_t file = 1) {
        music::sort_item_table(t);
        disguiseDuplicateStaves(t);
        music::MarkStaffBarlines(t);
        ASSERT_TRUE(appendFileEntries(t, file, options, pending, bars, rests));
    }
};

// The entry fields that the scan fills from the page, without the file number. The defaulted
// comparison is exact, also for hor, which works because positions are copied and not computed.
struct Row {
    int staff;
    float hor;
    int span, kind, style, inc, end;
    bool operator==(const Row&) const = default;
};

std::vector<Row> rows(const std::vector<BarEntry>& bars) {
    std::vector<Row> r;
    for (const auto& e : bars) r.push_back({e.staff, e.hor, e.span, e.kind, e.style, e.inc, e.end});
    return r;
}

// GoogleTest uses this operator to print rows when a comparison fails. It finds it by argument
// lookup, so it has to stay in the namespace of Row.
std::ostream& operator<<(std::ostream& os, const Row& r) {
    return os << "{" << r.staff << "," << r.hor << "," << r.span << "," << r.kind << "," << r.style << "," << r.inc
              << "," << r.end << "}";
}

TEST(BarTable, SystemsWithAndWithoutLeftBarlines) {
    Scan scan;
    scan.add(testkit::tableOf({
        // Upper system: staves 4 and 3, a left barline spanning both, two barlines.
        itemOf({8, 3, 0}),
        itemOf({8, 4, 0}),
        itemOf({14, 3, 0.5f, 2}),
        itemOf({14, 3, 40, 2}),
        itemOf({14, 3, 80, 2}),
        itemOf({14, 3, 0, 2, 8}),  // a bracket: no entry
        itemOf({14, 4, 40}),       // a barline of an upper staff: no entry
        // Lower system: staff 1 without a left barline; one 1.5 away from the staff.
        itemOf({8, 1, 10}),
        itemOf({14, 1, 11.5f}),
        itemOf({14, 1, 60, 1, 7}),
        itemOf({14, 1, 90, -1}),
    }));
    // The upper system has a left barline at 0.5, which itself becomes the start entry, so three
    // barlines give three rows. On staff 1 the barline at 11.5 is too far from the staff's 10 to
    // be one, so an extra start row with span 1 appears at 10 and the barline is an ordinary
    // counted entry.
    EXPECT_EQ(rows(scan.bars), (std::vector<Row>{
                                   {3, 0.5f, 2, kSystemStart, kOrdinary, 1, 0},
                                   {3, 40, 2, kCounted, kOrdinary, 1, 0},
                                   {3, 80, 2, kCounted, kOrdinary, 1, 0},
                                   {1, 10, 1, kSystemStart, kOrdinary, 1, 0},
                                   {1, 11.5f, 1, kCounted, kOrdinary, 1, 0},
                                   {1, 60, 1, kCounted, kDashed, 1, 0},
                                   {1, 90, 1, kCounted, kInvisible, 1, 0},
                               }));
    // The scan leaves number, label and gen at these initial values.
    for (const auto& e : scan.bars) {
        EXPECT_EQ(e.number, kNone);
        EXPECT_EQ(e.label, kNone);
        EXPECT_EQ(e.gen, -1);
        EXPECT_EQ(e.file, 1);
    }
}

TEST(BarTable, MultibarRestsGiveTheBarCountOfTheNextBarline) {
    Scan scan;
    scan.add(testkit::tableOf({
        itemOf({8, 1, 0}), itemOf({14, 1, 0}), itemOf({2, 1, 10, 0, -3, 0, 0, 4}), itemOf({14, 1, 20}),  // 4 bars
        itemOf({2, 1, 30, 0, -3, 0, 0, 4}), itemOf({2, 1, 35, 0, -2, 0, 0, 1}), itemOf({14, 1, 40}),  // last rest wins
        itemOf({2, 1, 50, 0, -3, 0, 0, 3}),                                                           // carried on
    }));
    // This page has no left barline, so its start entry takes the 3 bars carried over from the
    // first file, and the barline at 30 is back to 1.
    scan.add(testkit::tableOf({itemOf({8, 1, 0}), itemOf({14, 1, 30})}), 2);
    std::vector<int> incs;
    for (const auto& e : scan.bars) incs.push_back(e.inc);
    // In order: the left barline 1, the barline at 20 after the rest of 4, the one at 40 where the
    // 1 replaced the 4, then the carried 3 and the final 1 of file 2.
    EXPECT_EQ(incs, (std::vector<int>{1, 4, 1, 3, 1}));
    EXPECT_EQ(scan.bars[3].kind, kSystemStart);
    EXPECT_EQ(scan.bars[3].file, 2);
}

TEST(BarTable, RestartMarksFollowTheOptions) {
    struct Case {
        int ending, repeat, pageMark;
        std::vector<int> ends;
    };
    // Each list gives the marks of the four barlines in page order. In the fourth case the last
    // barline qualifies both as kind 3 and by its page mark, and 12 wins.
    const Case cases[] = {
        {0, 0, 0, {0, 0, 0, 0}},  {1, 0, 0, {0, 2, 0, 0}},  {0, 1, 0, {0, 0, 3, 3}},
        {0, 1, 1, {0, 0, 3, 12}}, {1, 1, 1, {0, 2, 3, 12}},
    };
    for (const Case& c : cases) {
        Scan scan;
        scan.options.afterEnding = static_cast<std::int16_t>(c.ending);
        scan.options.afterRepeat = static_cast<std::int16_t>(c.repeat);
        scan.options.afterPageMark = static_cast<std::int16_t>(c.pageMark);
        // The barlines are a plain left one, one with P5 2, one with P5 3, and one with P5 3 that
        // also has P12 1.
        scan.add(testkit::tableOf({itemOf({8, 1, 0}), itemOf({14, 1, 0}), itemOf({14, 1, 20, 1, 2}),
                                   itemOf({14, 1, 40, 1, 3}), itemOf({14, 1, 60, 1, 3, 0, 0, 0, 0, 0, 0, 1})}));
        std::vector<int> ends;
        for (const auto& e : scan.bars) ends.push_back(e.end);
        EXPECT_EQ(ends, c.ends) << c.ending << c.repeat << c.pageMark;
    }
}

TEST(BarTable, WholeRestTableTakesWholeRestsOnly) {
    Scan scan;
    scan.add(testkit::tableOf({
        itemOf({8, 2, 0}), itemOf({8, 1, 0}),
        itemOf({2, 2, 10, 0, -2, 0, 0, 1, 0, 0, 0, 0, 101}),  // taken with its cue
        itemOf({2, 1, 10, -6, -12}),                          // P4 -6: taken
        itemOf({2, 1, 20, 3, -2}),                            // P4 3: not taken
        itemOf({2, 1, 30, 0, -2, -1}),                        // P6 -1: not taken
        itemOf({2, 1, 40, 0, -1}),                            // not a multi-bar rest
    }));
    // Must stop the test on failure, because the lines below index both entries.
    ASSERT_EQ(scan.rests.size(), 2u);
    EXPECT_EQ(scan.rests[0].staff, 2);
    EXPECT_EQ(scan.rests[0].cue, 101);
    EXPECT_EQ(scan.rests[1].staff, 1);
    // Both rests stand at 10; staff 2 comes first because sorting puts the higher staff ahead.
    EXPECT_EQ(scan.rests[1].hor, 10);
}

TEST(BarTable, ATableStopsAtItsLimit) {
    // The list is full from the start, so the single start entry that the staff needs is already
    // one too many.
    std::vector<BarEntry> bars(kMaxEntries);
    std::vector<RestEntry> rests;
    PendingBars pending;
    auto page = testkit::tableOf({itemOf({8, 1, 0})});
    // Without the mark the scan would pass over the staff, add nothing and return true. One row
    // needs no sorting.
    music::MarkStaffBarlines(page);
    EXPECT_FALSE(appendFileEntries(page, 1, {}, pending, bars, rests));
    EXPECT_EQ(bars.size(), static_cast<std::size_t>(kMaxEntries));
}

// The first system of the Chopin prelude: four staves joined by barlines on
// staff 1, a bracket, a left barline and its barlines; five such systems down
// the page, the top one indented.
TEST(BarTable, RealPageGivesOneEntryPerBarlineOfEachSystem) {
    testkit::ProgramFolder folder;
    folder.write("MUS/CHOPIN.MUS", testkit::scoreFixture("chopin2801.mus"));
    BarNumbering state;
    music::ItemTable table(2000);
    AnalysisView view;
    std::vector<std::string> captions, frames;
    view.caption = [&](const std::string& s) { captions.push_back(s); };
    view.frameCaption = [&](const std::string& s) { frames.push_back(s); };
    // The path is given in lower case so that the captions also show the upper-casing. The
    // callbacks not set here stay empty.
    ASSERT_TRUE(buildBarTables({"c:\\mus\\chopin.mus"}, state, table, view));
    EXPECT_EQ(captions,
              (std::vector<std::string>{"KIV Bar number analysis - Analyzing file  1 of 1 - C:\\MUS\\CHOPIN.MUS"}));
    EXPECT_EQ(frames, (std::vector<std::string>{"Analyzing file  1 of 1"}));
    std::vector<int> perSystem;
    for (const auto& e : state.bars) {
        // Each start entry opens a new group. The first entry must be one, or back() would be
        // called on an empty vector.
        if (e.kind == kSystemStart) perSystem.push_back(0);
        ++perSystem.back();
        EXPECT_EQ(e.span, 4);
    }
    ASSERT_FALSE(state.bars.empty());
    EXPECT_EQ(state.bars.front().staff, 17);  // the top system comes first
    EXPECT_NEAR(state.bars.front().hor, 15, 0.001);
    // The groups add up to 39 entries for the page.
    EXPECT_EQ(perSystem, (std::vector<int>{7, 8, 8, 8, 8}));  // each: the left barline and its barlines
    EXPECT_EQ(state.bars.back().staff, 1);
    EXPECT_EQ(state.bars.back().hor, 200);
}

// The analysis bar shows f x 100 / n for file f of n, rounded, a half to the
// even neighbour (the loads between move it too: only the file's share is kept).
TEST(BarTable, TheAnalysisBarRoundsEachFilesShare) {
    testkit::ProgramFolder folder;
    folder.write("MUS/A.MUS", music::MusicFileBuilder().item({8, 1, 0}).item({14, 1, 20}).trailer().bytes());
    struct Case {
        int files;
        std::vector<int> shown;
    };
    // The halves go both ways: 12.5 and 62.5 fall to 12 and 62, while 37.5 and 87.5 rise to 38 and
    // 88.
    for (const Case& c : std::vector<Case>{
             {8, {12, 25, 38, 50, 62, 75, 88, 100}},  // 1, 3, 5, 7 of 8: 12.5, 37.5, 62.5, 87.5
             {3, {33, 67, 100}},                      // 2 of 3: 66.7
         }) {
        BarNumbering state;
        music::ItemTable table(2000);
        AnalysisView view;
        std::vector<int> shown;
        bool fileStarted = false;
        view.frameCaption = [&](const std::string&) { fileStarted = true; };
        // Keeps only the first progress value after a frame caption. This depends on
        // buildBarTables setting that caption before it shows the file's share; values reported by
        // the loader come later and are dropped.
        view.progress = [&](int p) {
            if (fileStarted) shown.push_back(p);
            fileStarted = false;
        };
        // The parentheses matter: they build a vector holding the same path c.files times, so one
        // small file serves as the whole selection.
        ASSERT_TRUE(buildBarTables(std::vector<std::string>(static_cast<std::size_t>(c.files), "C:\\MUS\\A.MUS"), state,
                                   table, view));
        EXPECT_EQ(shown, c.shown) << c.files;
    }
}

}  // namespace
}  // namespace kiv::bars
