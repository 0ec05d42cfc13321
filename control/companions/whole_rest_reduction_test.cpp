/*
 * Checks the reduction stage by stage on hand-made tables, then on real files in a test program
 * folder. The in-memory tests build work records and music items in parallel with equal positions,
 * because position is what joins them. reduce() runs the stages in their required order for a
 * single file, while other tests stop after the table or the marking to look at one rule. The file
 * tests go through rewriteExtracts and look at the written bytes, the list of files left alone and
 * the progress values.
 */
#include "control/companions/whole_rest_reduction.h"

#include "common/music/music_file_builder.h"
#include "common/music/music_reader.h"
#include "common/music/variants.h"
#include "tests/testkit/item_tables.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

namespace kiv::companions {
namespace {

using music::itemOf;

const std::string kA = "C:\\PARTS\\A01.MUS", kB = "C:\\PARTS\\A02.MUS";

// Kind 2 with bars 1 and value 0, an ordinary whole-rest bar.
WorkRecord rest(float at, int staff = 1, const std::string& path = kA) {
    return {path, 2, static_cast<std::int16_t>(staff), at, 1, 0};
}
// Bars is 1 because a barline with bars 0 would be dropped from the table; value 0 makes it a
// plain one, which may stand inside a run.
WorkRecord barline(float at, const std::string& path = kA, float value = 0) { return {path, 14, 1, at, 1, value}; }

// The rests' bar counts (P8) and forms (P5) after processing, deleted items left out.
struct Result {
    std::vector<float> restBars, restForms, restPositions, barlines;
};
// Takes the items by value, so the caller's table stays as built. Only kA is processed, so records
// of another path would have no effect on the result.
Result reduce(const std::vector<WorkRecord>& records, music::ItemTable items, ReductionOptions options = {},
              int staves = 1) {
    auto table = reductionTable(records, staves);
    markRuns(table);
    addUpRuns(table);
    processExtract(items, kA, table, options);
    Result r;
    for (const auto& i : items.rows()) {
        // Deleted items carry another code, so they match neither test and drop out of the result.
        if (i.par[1] == 2)
            r.restBars.push_back(i.par[8]), r.restForms.push_back(i.par[5]), r.restPositions.push_back(i.par[3]);
        if (i.par[1] == 14) r.barlines.push_back(i.par[3]);
    }
    return r;
}

music::ItemTable page(std::initializer_list<music::Item> items) { return testkit::tableOf(items, 100); }

TEST(WholeRestReduction, ThreeWholeRestBarsBecomeOneRestOfThree) {
    // The run closes at 60, and 80 is the second barline without a rest, which ends the scan. Bars
    // move from 10 to 30 to 50, so the rest at 50 gets 3 and the barlines at 20 and 40 are
    // deleted.
    std::vector<WorkRecord> records{rest(10), barline(20), rest(30), barline(40), rest(50), barline(60), barline(80)};
    auto items = page({itemOf({2, 1, 10, 0, -2}), itemOf({14, 1, 20}), itemOf({2, 1, 30, 0, -2}), itemOf({14, 1, 40}),
                       itemOf({2, 1, 50, 0, -2}), itemOf({14, 1, 60}), itemOf({14, 1, 80})});
    ReductionOptions plain{.oneOverSingleRest = true, .longRests = false, .european = false};
    Result r = reduce(records, items, plain);
    EXPECT_EQ(r.restBars, (std::vector<float>{3}));
    EXPECT_EQ(r.barlines, (std::vector<float>{60, 80}));
    // Built afresh, since reduce() keeps its marked table to itself.
    auto table = reductionTable(records, 1);
    EXPECT_EQ(markRuns(table).runs, 1);
}

TEST(WholeRestReduction, RestFormsByTheOptions) {
    struct Case {
        ReductionOptions options;
        int bars;
        float from;
        float p8, p5, p3;
    };
    // Rests stand 10 apart and the last one survives: four bars from 130 end at 160, which moves
    // by 7 to 153, while four from 70 end at exactly 100 and don't move. Twenty from 10 end at 200
    // and give 193.
    const Case cases[] = {
        {{true, true, false}, 1, 10, 1, -2, 10},  // a single bar: 1 over it, never the long form
        {{false, true, false}, 1, 10, 0, -2, 10},
        {{true, true, false}, 4, 130, 4, -5, 153},  // the long form, moved left beyond 100
        {{true, true, true}, 4, 70, 4, -14, 100},   // European: -(4 + 10); exactly 100 stays
        {{true, false, true}, 4, 10, 4, -2, 40},    // European without the long form: nothing
        {{true, true, true}, 20, 10, 20, -5, 193},  // 20 is beyond the European forms
    };
    for (const Case& c : cases) {
        std::vector<WorkRecord> records;
        music::ItemTable items(100);
        float x = c.from;
        for (int b = 0; b < c.bars; ++b, x += 10) {
            records.push_back(rest(x));
            records.push_back(barline(x + 5));
            items.append(itemOf({2, 1, x, 0, -2}));
            items.append(itemOf({14, 1, x + 5}));
        }
        // A second barline with no rest before it, so the scan ends as it would at a bar with
        // notes.
        records.push_back(barline(x + 50));
        items.append(itemOf({14, 1, x + 50}));
        Result r = reduce(records, items, c.options);
        EXPECT_EQ(r.restBars, std::vector<float>{c.p8}) << c.bars;
        EXPECT_EQ(r.restForms, std::vector<float>{c.p5}) << c.bars;
        EXPECT_EQ(r.restPositions, std::vector<float>{c.p3}) << c.bars;
    }
}

TEST(WholeRestReduction, SignaturesTextsAndStaves) {
    // A time signature at the third bar that differs: two runs; one that repeats the one in force: one run.
    auto records = [](float value) {
        // The second time signature is on staff 2 at 41. It is moved to staff 1 and sorts between
        // the barline at 40 and the rest at 50, where it splits four rests into two pairs if it is
        // kept.
        return std::vector<WorkRecord>{
            {kA, 18, 1, 0, 4, 4}, rest(10), barline(20), rest(30),   barline(40), {kA, 18, 2, 41, 4, value}, rest(50),
            barline(60),          rest(70), barline(80), barline(90)};
    };
    auto differs = reductionTable(records(3), 1);
    EXPECT_EQ(markRuns(differs).runs, 2);
    auto same = reductionTable(records(4), 1);
    EXPECT_EQ(markRuns(same).runs, 1);

    // A text at a rest keeps the bar out of every run.
    auto texted = reductionTable({rest(10), barline(20), rest(30), {kA, 16, 1, 30, 0, 0}, barline(40), barline(50)}, 1);
    EXPECT_EQ(markRuns(texted).runs, 0);

    // Two staves: a bar whose staff-1 rest has no staff-2 rest is no rest bar.
    auto twoStaves = reductionTable({rest(10), rest(10, 2), barline(20), rest(30), barline(40), barline(50)}, 2);
    EXPECT_EQ(markRuns(twoStaves).runs, 0);
    auto both =
        reductionTable({rest(10), rest(10, 2), barline(20), rest(30), rest(30.005f, 2), barline(40), barline(50)}, 2);
    EXPECT_EQ(markRuns(both).runs, 1);

    // Identical records count once; differing only in the value they are two.
    EXPECT_EQ(reductionTable({rest(10), rest(10)}, 1).size(), 1u);
    WorkRecord other = rest(10);
    other.value = 5;
    EXPECT_EQ(reductionTable({rest(10), other}, 1).size(), 2u);
}

// A run never crosses from one extracted file into the next, so no file loses
// its last rest to the next file.
TEST(WholeRestReduction, ARunEndsWithItsFile) {
    // A single barline separates the rests at 150 and 10, so the change of path alone keeps them
    // from forming a run. Unmarked, they pass through addUpRuns with 1 bar each.
    auto table = reductionTable({rest(150), barline(200), rest(10, 1, kB), barline(20, kB), barline(30, kB)}, 1);
    EXPECT_EQ(markRuns(table).runs, 0);
    addUpRuns(table);
    for (const auto& e : table)
        if (e.record.kind == 2) {
            EXPECT_EQ(e.record.bars, 1);
        }
}

TEST(WholeRestReduction, TooManyRestsInAPartEndTheProgram) {
    kiv::testkit::RecordedBoxes boxes;
    // The two staff-2 rests are different records, so both enter the table, yet both lie near 10.
    // That makes 2 partners where a part of two staves allows 1.
    EXPECT_TRUE(kiv::testkit::endsProgram([] { reductionTable({rest(10), rest(10, 2), rest(10.001f, 2)}, 2); }));
    EXPECT_EQ(boxes.prompts(), (std::vector<std::string>{"Programming error WRR"}));
    // Staves in part 0 counts as one staff.
    EXPECT_EQ(reductionTable({rest(10), barline(20)}, 0).size(), 2u);
}

TEST(WholeRestReduction, RewritesTheExtractedFilesAndLeavesADamagedOneAlone) {
    testkit::ProgramFolder folder;
    const std::string a = "C:\\PARTS\\A01.MUS", b = "C:\\PARTS\\A02.MUS";
    // Expected result: the rest at 10 and the barline at 20 go, and the rest at 30 takes 2 bars.
    // The text item carries 9 in Par12 to show that writing keeps it.
    folder.write("PARTS/A01.MUS", music::MusicFileBuilder()
                                      .item({2, 1, 10, 0, -2})
                                      .item({14, 1, 20})
                                      .item({2, 1, 30, 0, -2})
                                      .item({14, 1, 40})
                                      .item({14, 1, 50})
                                      .textItem({16, 1, 5, 0, 0, 0, 0, 0, 0, 0, 0, 9}, "abc")
                                      .trailer()
                                      .bytes());
    // This file must not read through to its end, so its bytes are kept for comparison afterwards.
    std::string damaged = music::MusicFileBuilder().item({2, 1, 10, 0, -2}).itemWithCount(1, {14}).trailer().bytes();
    folder.write("PARTS/A02.MUS", damaged);
    auto table = reductionTable(
        {rest(10, 1, a), barline(20, a), rest(30, 1, a), barline(40, a), barline(50, a), rest(10, 1, b), barline(20, b),
         rest(30, 1, b), barline(40, b), barline(50, b), rest(10, 1, "C:\\PARTS\\GONE.MUS")},
        1);
    markRuns(table);
    addUpRuns(table);
    std::vector<int> progress;
    auto outcome =
        rewriteExtracts(table, {true, false, false}, [&](int p, const std::string&) { progress.push_back(p); });
    // Just the rest at 30 in A01 counts: the one at 10 is deleted, and A02 is skipped before
    // processing.
    EXPECT_EQ(outcome.numbered, 1);
    EXPECT_EQ(outcome.leftAlone, (std::vector<std::string>{b}));
    EXPECT_EQ(folder.read("PARTS/A02.MUS"), damaged);
    EXPECT_EQ(progress.back(), 100);
    music::MusicReader reader(music::switchboardMusic().reader);
    music::ItemTable items(100);
    music::loadMusFile(reader, a, items);
    std::vector<float> codes;
    for (const auto& i : items.rows()) codes.push_back(i.par[1]);
    EXPECT_EQ(codes, (std::vector<float>{2, 14, 14, 16}));
    // Rows count from 1, so row 4 is the text item, the last of the four codes.
    EXPECT_EQ(items.row(1).par[8], 2);
    EXPECT_EQ(items.row(4).par[12], 9);  // written as it was read
}

// The run bar shows i x 100 / count rounded, a half to the even neighbour.
TEST(WholeRestReduction, TheRunBarRoundsItsShare) {
    testkit::ProgramFolder folder;
    struct Case {
        int count;
        std::vector<int> shown;
    };
    for (const Case& c : std::vector<Case>{
             {8, {12, 25, 38, 50, 62, 75, 88, 100}},  // 1, 3, 5, 7 of 8: 12.5, 37.5, 62.5, 87.5
             {3, {33, 67, 100}},                      // 2 of 3: 66.7
         }) {
        std::vector<WorkRecord> records;
        // Different positions keep the records from being merged as duplicates, so the table has
        // exactly count entries. The file doesn't exist, yet progress is still reported for every
        // entry.
        for (int i = 0; i < c.count; ++i)
            records.push_back(rest(10.0f * static_cast<float>(i), 1, "C:\\PARTS\\GONE.MUS"));
        std::vector<int> shown;
        rewriteExtracts(reductionTable(records, 1), {}, [&](int p, const std::string&) { shown.push_back(p); });
        EXPECT_EQ(shown, c.shown) << c.count;
    }
}

}  // namespace
}  // namespace kiv::companions
