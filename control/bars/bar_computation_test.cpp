/*
 * Checks the numbering on hand-made barline tables and on one real page. The helper entry() makes
 * the table rows, and numbers() and gens() draw out the two computed columns, so that a whole
 * table can be compared at once. Kinds are written as plain values: 2 is a system start, 0 a
 * counted and 1 an uncounted barline. The tests also cover the stop between multi-bar rests, the
 * end of the program beyond 999 and the click on a number box.
 */
#include "control/bars/bar_computation.h"

#include "control/bars/bar_table.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

namespace kiv::bars {
namespace {

// An entry of file 1, staff 1, at a position that grows along the table.
BarEntry entry(std::int16_t kind, std::int16_t inc = 1, std::int16_t end = 0, std::int16_t style = kOrdinary) {
    // The position is static and goes on growing through all tests, so only the order of positions
    // can be relied on. Entries in a braced list are made from left to right, which makes the last
    // one of a system also the rightmost.
    static float hor = 0;
    hor += 10;
    return {.file = 1, .staff = 1, .hor = hor, .kind = kind, .style = style, .inc = inc, .end = end};
}

std::vector<int> numbers(const std::vector<BarEntry>& bars) {
    std::vector<int> n;
    for (const auto& e : bars) n.push_back(e.number);
    return n;
}
std::vector<int> gens(const std::vector<BarEntry>& bars) {
    std::vector<int> g;
    for (const auto& e : bars) g.push_back(e.gen);
    return g;
}

const std::vector<std::string> kNames{"C:\\MUS\\A.MUS"};

TEST(ComputeBarNumbers, CountsAcrossSystems) {
    // `what` names the case in a failure message, as all cases share one loop.
    struct Case {
        const char* what;
        std::vector<BarEntry> bars;
        BarOptions options;
        std::vector<int> numbers, gens;
    };
    // The defaults serve as FIRST with start 1; the other options change just what their case
    // needs.
    BarOptions first;
    BarOptions pickup;
    pickup.start = 0;
    BarOptions each;
    each.option = kEach;
    BarOptions every5;
    every5.option = kEvery;
    every5.every = 5;
    every5.start = 4;
    // Copies the EVERY option of every5, so the start of 4 has to be set back to 1.
    BarOptions every1 = every5;
    every1.every = 1;
    every1.start = 1;
    // Some sums: the 4-bar rest goes from 1 to 1 + 4 = 5. In EVERY 5 the count runs 4, 5, 6, then
    // 6 + 4 = 10, so 5 and 10 are marked. The restart sets its entry to 1 and the next to 2. An
    // uncounted entry holds -1 and is marked by EACH, and by EVERY 1 too, since -1 leaves no
    // remainder when divided by 1.
    const Case cases[] = {{.what = "one system, FIRST",
                           .bars = {entry(2), entry(0), entry(0), entry(0)},
                           .options = first,
                           .numbers = {1, 2, 3, 4},
                           .gens = {1, 0, 0, 0}},
                          {.what = "EACH: the last barline never",
                           .bars = {entry(2), entry(0), entry(0), entry(0)},
                           .options = each,
                           .numbers = {1, 2, 3, 4},
                           .gens = {1, 1, 1, 0}},
                          {.what = "pickup",
                           .bars = {entry(2), entry(0), entry(0)},
                           .options = pickup,
                           .numbers = {0, 1, 2},
                           .gens = {0, 0, 0}},
                          {.what = "4-bar rest",
                           .bars = {entry(2), entry(0, 4), entry(0)},
                           .options = each,
                           .numbers = {1, 5, 6},
                           .gens = {1, 1, 0}},
                          {.what = "uncounted inside a bar",
                           .bars = {entry(2), entry(1), entry(0), entry(0)},
                           .options = each,
                           .numbers = {1, -1, 2, 3},
                           .gens = {1, 1, 1, 0}},
                          {.what = "restart",
                           .bars = {entry(2), entry(0), entry(0, 1, 2), entry(0), entry(0)},
                           .options = each,
                           .numbers = {1, 2, 1, 2, 3},
                           .gens = {1, 1, 1, 1, 0}},
                          {.what = "EVERY 5",
                           .bars = {entry(2), entry(0), entry(0), entry(0, 4), entry(0), entry(0)},
                           .options = every5,
                           .numbers = {4, 5, 6, 10, 11, 12},
                           .gens = {0, 1, 0, 1, 0, 0}},
                          {.what = "EVERY 1 with no number",
                           .bars = {entry(2), entry(1), entry(0)},
                           .options = every1,
                           .numbers = {1, -1, 2},
                           .gens = {1, 1, 0}},
                          {.what = "a bar 0 is never generated",
                           .bars = {entry(2), entry(0, 1, 0), entry(0)},
                           .options =
                               [] {
                                   BarOptions o;
                                   o.option = kEach;
                                   // With start 0 the system start would be marked by EACH, were
                                   // it not for the rule on number 0.
                                   o.start = 0;
                                   return o;
                               }(),
                           .numbers = {0, 1, 2},
                           .gens = {0, 1, 0}}};
    for (const Case& c : cases) {
        // The computation changes kinds, numbers and marks in place, and the cases are const, so
        // each run gets a copy.
        auto bars = c.bars;
        EXPECT_EQ(ComputeBarNumbers(bars, c.options, kNames), ComputeOutcome::Done) << c.what;
        EXPECT_EQ(numbers(bars), c.numbers) << c.what;
        EXPECT_EQ(gens(bars), c.gens) << c.what;
    }
}

TEST(ComputeBarNumbers, SystemStartsContinueThePreviousSystem) {
    // Two systems of two files: the second system starts where the first ended;
    // after an uncounted last barline it has no number.
    std::vector<BarEntry> bars{entry(2), entry(0), entry(0), entry(2), entry(0), entry(1), entry(2), entry(0)};
    // Entries 3 to 5 move to staff 2 and entries 6 and 7 to file 2. That gives three groups of
    // file and staff, and each loses the mark of its own last entry.
    bars[3].staff = bars[4].staff = bars[5].staff = 2;
    bars[6].file = bars[7].file = 2;
    ASSERT_EQ(ComputeBarNumbers(bars, {}, kNames), ComputeOutcome::Done);
    // Entry 3 repeats the 3 of entry 2. Entry 5 is uncounted and entry 6 repeats its -1, but the
    // count stayed at 4, so entry 7 is 5.
    EXPECT_EQ(numbers(bars), (std::vector<int>{1, 2, 3, 3, 4, -1, -1, 5}));
    // The system start at entry 6 keeps its mark although it has no number: FIRST looks at the
    // kind alone.
    EXPECT_EQ(gens(bars), (std::vector<int>{1, 0, 0, 1, 0, 0, 1, 0}));
}

TEST(ComputeBarNumbers, UncountedStylesAndClicksBack) {
    BarOptions options;
    options.option = kEach;
    std::vector<BarEntry> bars{entry(2, 1, 0, kInvisible), entry(0), entry(0, 1, 0, kDashed), entry(0)};
    ASSERT_EQ(ComputeBarNumbers(bars, options, kNames), ComputeOutcome::Done);
    EXPECT_EQ(bars[0].kind, kUncounted);  // an invisible left barline: no system start
    EXPECT_EQ(numbers(bars), (std::vector<int>{-1, 2, -1, 3}));
    // The first run cleared the dashed style of this entry, so the next run finds no reason to
    // uncount it again.
    ASSERT_TRUE(toggleCounting(bars, 2));
    ASSERT_EQ(ComputeBarNumbers(bars, options, kNames), ComputeOutcome::Done);
    EXPECT_EQ(numbers(bars), (std::vector<int>{-1, 2, 3, 4}));  // the click survives the next run
    // With countDashed set the style is left alone, and the dashed barline counts like an ordinary
    // one.
    options.countDashed = 1;
    bars = {entry(2), entry(0, 1, 0, kDashed), entry(0)};
    ASSERT_EQ(ComputeBarNumbers(bars, options, kNames), ComputeOutcome::Done);
    EXPECT_EQ(numbers(bars), (std::vector<int>{1, 2, 3}));
}

TEST(ComputeBarNumbers, UncountedBarlineBetweenMultirestsStops) {
    kiv::testkit::RecordedBoxes boxes;
    // Entry 1 is uncounted with inc 3 and the next entry has inc 2, so it stands between two
    // multi-bar rests.
    std::vector<BarEntry> bars{entry(2), entry(1, 3), entry(0, 2), entry(0)};
    // A fixed position, because the one from entry() depends on how many entries were made before
    // and the message prints it.
    bars[1].hor = 12.5f;
    // 7 is a mark the computation never gives, so finding it afterwards shows that the marking
    // passes were not reached.
    for (auto& e : bars) e.gen = 7;
    EXPECT_EQ(ComputeBarNumbers(bars, {}, kNames), ComputeOutcome::Stopped);
    EXPECT_EQ(boxes.prompts(),
              (std::vector<std::string>{"Uncounted barline between multirest bars not allowed at staff 1 horizontal "
                                        "position 12.5\r\n\r\nChange it to countable, then recompute bars."}));
    EXPECT_EQ(bars[1].number, 1);  // keeps the start value
    EXPECT_EQ(bars[3].gen, 7);     // the later passes did not run
    // The click is refused by the same condition, even though it would turn this barline into a
    // counted one.
    EXPECT_FALSE(toggleCounting(bars, 1));
    EXPECT_EQ(bars[1].kind, kUncounted);
    EXPECT_EQ(boxes.prompts().back(), "Barline between two multibar rests cannot be uncounted...");
}

TEST(ComputeBarNumbers, BeyondNineHundredNinetyNineEndsTheProgram) {
    kiv::testkit::RecordedBoxes boxes;
    BarOptions options;
    // 997, 998 and 999 still fit; the fourth entry of the second table would be 1000.
    options.start = 997;
    std::vector<BarEntry> ok{entry(2), entry(0), entry(0)};
    EXPECT_EQ(ComputeBarNumbers(ok, options, kNames), ComputeOutcome::Done);
    EXPECT_EQ(ok.back().number, 999);
    std::vector<BarEntry> over{entry(2), entry(0), entry(0), entry(0)};
    EXPECT_TRUE(kiv::testkit::endsProgram([&] { ComputeBarNumbers(over, options, kNames); }));
    // One box in all: the table that ends at 999 showed no message.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].prompt, "Bar number will be beyond 999 (SCORE restriction) in file C:\\MUS\\A.MUS");
    EXPECT_EQ(boxes.boxes[0].style, 16);
}

TEST(ToggleCounting, SwitchesOnlyCountableBarlines) {
    // One entry for each situation: a system start, a counted and an uncounted barline, and a
    // restart. The first and last keep their kinds, the middle two swap. Every inc is 1, so none
    // is refused.
    std::vector<BarEntry> bars{entry(2), entry(0), entry(1), entry(0, 1, 3)};
    for (std::size_t i = 0; i < bars.size(); ++i) EXPECT_TRUE(toggleCounting(bars, i));
    std::vector<int> kinds;
    for (const auto& e : bars) kinds.push_back(e.kind);
    EXPECT_EQ(kinds, (std::vector<int>{2, 1, 0, 0}));
}

// The Chopin prelude op. 28 no. 1 has 34 bars on five systems: 6, then 7 each.
// SCORE's own numbers in the file (size 0, font 1) stand at the starts of
// systems 2 to 5: 7, 14, 21 and 28.
TEST(ComputeBarNumbers, RealPageNumbersItsSystems) {
    testkit::ProgramFolder folder;
    folder.write("MUS/CHOPIN.MUS", testkit::scoreFixture("chopin2801.mus"));
    BarNumbering state;
    music::ItemTable table(2000);
    ASSERT_TRUE(buildBarTables({"C:\\MUS\\CHOPIN.MUS"}, state, table));
    ASSERT_EQ(ComputeBarNumbers(state.bars, state.options, {"C:\\MUS\\CHOPIN.MUS"}), ComputeOutcome::Done);
    std::vector<int> starts;
    for (const auto& e : state.bars)
        if (e.gen == 1) starts.push_back(e.number);
    EXPECT_EQ(starts, (std::vector<int>{1, 7, 14, 21, 28}));
    EXPECT_EQ(state.bars.back().number, 35);  // the final barline ends bar 34
    state.styles = {"0", "1", "9", "9"};      // the loader keeps numbers of this style
    // Loaded again because the style decides, while the file is read, whether its own numbers stay
    // in the item table.
    ASSERT_TRUE(buildBarTables({"C:\\MUS\\CHOPIN.MUS"}, state, table));
    std::vector<int> inFile;
    for (const auto& i : table.rows())
        if (i.par[1] == 10) inFile.push_back(static_cast<int>(i.par[5]));
    // These agree with the computed starts except for the 1, which the file does not carry.
    EXPECT_EQ(inFile, (std::vector<int>{7, 14, 21, 28}));  // top system first
}

}  // namespace
}  // namespace kiv::bars
