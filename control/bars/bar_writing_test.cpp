/*
 * Checks the items written for bar numbers and the replacement of old ones in a table. The
 * BarNumberItem tests call the item builder directly and compare parameters exactly. The UpdateBar
 * tests run the whole replacement on small tables and look at the row codes, the counters kept in
 * the state, and the end of the program when a table is full.
 */
#include "control/bars/bar_writing.h"

#include "common/music/music_file_builder.h"
#include "tests/testkit/item_tables.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

namespace kiv::bars {
namespace {

using music::itemOf;

const music::NumberStyles kStyles{"1.2", "27", "1.5", "26"};  // size, font of bar and page numbers

TEST(BarNumberItem, CentringTable) {
    // The cases cover the special values and their neighbours: 11 beside 12, and 111 beside 110,
    // which gets the general value for three digits.
    const std::pair<int, float> cases[] = {{1, -0.95f},  {7, -1.15f},  {11, -2.1f},  {12, -2.4f}, {101, -3.5f},
                                           {111, -3.5f}, {100, -3.7f}, {110, -3.7f}, {999, -3.7f}};
    BarOptions options;
    options.center = 1;
    // A displacement that must not show up in P15, since centring replaces it.
    options.horzDispl = 4;
    for (auto [n, displacement] : cases) {
        BarEntry e{.staff = 1, .hor = 50, .number = static_cast<std::int16_t>(n), .kind = kCounted};
        EXPECT_EQ(barNumberItem(e, options, kStyles).par[15], displacement) << n;
    }
}

TEST(BarNumberItem, ParametersOfTheWrittenNumber) {
    struct Case {
        const char* what;
        BarOptions options;
        BarEntry entry;
        std::vector<float> pars;  // P1 .. P15
    };
    BarOptions plain;
    plain.horzDispl = 1.5f;
    plain.vertDispl = 0;
    BarOptions piano = plain;
    piano.vertDispl = kBetweenPianoStaves;
    piano.contour = 2;
    piano.contourThickness = 0.3f;
    // Both options are on, so the two cases using this show which one wins: the start entry gets
    // 0.1 and displacement 0, the counted entry keeps 40 and is centred with -2.4 for number 12.
    BarOptions pt1 = plain;
    pt1.systemPt1 = 1;
    pt1.center = 1;
    pt1.vertDispl = 3;
    const BarEntry counted{.staff = 5, .hor = 40, .span = 4, .number = 12, .kind = kCounted};
    const BarEntry start{.staff = 5, .hor = 0, .span = 4, .number = 9, .kind = kSystemStart};
    const Case cases[] = {
        {"over the highest staff", plain, counted, {10, 8, 40, 0, 12, 1.2f, 27, 0, 0, 0, 0, 0, 0, 0, 1.5f}},
        {"between piano staves, boxed", piano, counted, {10, 8, 40, -5, 12, 1.2f, 27, 2, 0, 0.3f, 0, 0, 0, 0, 1.5f}},
        {"system start 0.1 in", pt1, start, {10, 8, 0.1f, 3, 9, 1.2f, 27, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"0.1 only at a system start", pt1, counted, {10, 8, 40, 3, 12, 1.2f, 27, 0, 0, 0, 0, 0, 0, 0, -2.4f}},
    };
    for (const Case& c : cases) {
        music::Item it = barNumberItem(c.entry, c.options, kStyles);
        // Index 0 of par is not a parameter, so P1 to P15 are the elements 1 to 15.
        std::vector<float> pars(it.par.begin() + 1, it.par.begin() + 16);
        EXPECT_EQ(pars, c.pars) << c.what;
        EXPECT_TRUE(it.text.empty());
        for (int k = 16; k <= music::kMaxPar; ++k) EXPECT_EQ(it.par[static_cast<std::size_t>(k)], 0);
    }
}

TEST(UpdateBar, RemovesOldNumbersAndAppendsTheGeneratedOnes) {
    BarNumbering state;
    state.styles = kStyles;
    // clang-format off
    state.numbersRemoved = 5;  // the renumbering panel's removals count on
    // Only the second entry passes every condition; each of the others fails exactly one of them.
    state.bars = {
        {.file = 1, .staff = 1, .hor = 0, .number = 1, .kind = kSystemStart, .gen = 1},   // number 1: not by default
        {.file = 1, .staff = 1, .hor = 20, .number = 2, .kind = kCounted, .gen = 1},
        {.file = 1, .staff = 1, .hor = 40, .number = 3, .kind = kCounted, .gen = 0},      // not generated
        {.file = 1, .staff = 1, .hor = 50, .number = kNone, .kind = kUncounted, .gen = 1},  // no number
        {.file = 2, .staff = 1, .hor = 10, .number = 4, .kind = kCounted, .gen = 1},      // another file
    };
    // clang-format on
    auto t = testkit::tableOf({
        itemOf({10, 3, 9, 0, 17, 1.2f, 27}),  // an old bar number: removed
        itemOf({10, 1, 9, 0, 2, 1.2f, 26}),   // another font: kept
        itemOf({10, 1, 9, 0, 2, 1.5f, 27}),   // another size: kept
        itemOf({8, 1, 0}),
    });
    updateBar(t, 1, state);
    std::vector<float> codes, values;
    for (const auto& i : t.rows()) {
        codes.push_back(i.par[1]);
        values.push_back(i.par[5]);
    }
    // The removed item keeps its row with code 999, and the new number follows as a fifth row.
    EXPECT_EQ(codes, (std::vector<float>{999, 10, 10, 8, 10}));
    EXPECT_EQ(values.back(), 2);
    // The 5 set above plus the one removal here: the counter is added to, not restarted.
    EXPECT_EQ(state.numbersRemoved, 6);
    EXPECT_EQ(state.numbersCreated, 1);
    // The second run deletes the number 2 written by the first and appends 1 and 2, so the table
    // grows from 5 rows to 7.
    state.options.numberGen1 = 1;
    updateBar(t, 1, state);
    EXPECT_EQ(t.count(), 7);
    EXPECT_EQ(t.row(6).par[5], 1);
    EXPECT_EQ(t.row(7).par[5], 2);
    EXPECT_EQ(t.row(5).par[1], 999);  // a number written before counts as old
}

TEST(UpdateBar, AFullTableEndsTheProgram) {
    kiv::testkit::RecordedBoxes boxes;
    BarNumbering state;
    state.bars = {{.file = 1, .staff = 1, .hor = 20, .number = 2, .kind = kCounted, .gen = 1}};
    // Room for one row, which the staff takes, so the first append of a number fails.
    music::ItemTable t(1);
    t.append(itemOf({8, 1}));
    EXPECT_TRUE(kiv::testkit::endsProgram([&] { updateBar(t, 1, state); }));
    EXPECT_EQ(boxes.prompts(), (std::vector<std::string>{"MUS file too big for operation. Hit OK to terminate."}));
}

}  // namespace
}  // namespace kiv::bars
