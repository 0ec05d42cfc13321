/*
 * Checks the backward count on small hand-built tables first, then on files in a test folder and
 * on a real page. The helpers build items and tableOf marks them, because the counting depends on
 * P19 and P20. Row indexes passed to the functions follow the order in which the items were added.
 * The expected offers can be worked out by hand: the written number less the bars before it.
 */
#include "control/bars/first_bar_number.h"

#include "common/music/music_file_builder.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/item_tables.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

namespace kiv::bars {
namespace {

using music::itemOf;

// The first two are the size and font that number() writes; findExistingBarNumber does not read
// the others.
const music::NumberStyles kStyles{"1.2", "27", "1.5", "26"};

music::Item number(float staff, float hor, float value) { return itemOf({10, staff, hor, 0, value, 1.2f, 27}); }

music::ItemTable marked(music::ItemTable t) {
    music::MarkStaffBarlines(t);
    return t;
}

// Staff 1 with barlines at 20, 40 and 60, and a left barline when asked.
std::vector<music::Item> oneSystem(float staff, bool leftBarline) {
    std::vector<music::Item> items{itemOf({8, staff, 0})};
    if (leftBarline) items.push_back(itemOf({14, staff, 0}));
    for (float x : {20.0f, 40.0f, 60.0f}) items.push_back(itemOf({14, staff, x}));
    return items;
}

music::ItemTable tableOf(const std::vector<music::Item>& items) { return marked(testkit::tableOf(items)); }

TEST(FirstBarThisPage, CountsTheBarsBeforeTheNumber) {
    struct Case {
        const char* what;
        std::vector<music::Item> items;
        std::optional<std::int16_t> offer;
    };
    // Barlines at 0, 20 and 40 lie before the number at 60: 23 - 3 = 20.
    auto withLeft = oneSystem(1, true);
    withLeft.push_back(number(1, 60, 23));
    // Only the barlines at 20 and 40 are left, so 23 - 2 = 21.
    auto withoutLeft = oneSystem(1, false);
    withoutLeft.push_back(number(1, 60, 23));
    // The rest at 10 stands left of the barline at 20 and adds the opening bar: 23 - 3 = 20.
    auto restBefore = withoutLeft;
    restBefore.push_back(itemOf({2, 1, 10, 0, -2, 0, 0, 1}));
    // P8 of 4 adds 3 to the three barlines: 23 - 6 = 17.
    auto multirest = withLeft;
    multirest.push_back(itemOf({2, 1, 30, 0, -3, 0, 0, 4}));
    auto secondSystem = oneSystem(1, true);  // the lower system, number at its start
    secondSystem.push_back(number(1, 0, 23));
    // Eight barlines on staff 2, and none before the number at position 0: 23 - 0 - 8 = 15.
    for (float x = 10; x <= 80; x += 10) secondSystem.push_back(itemOf({14, 2, x}));
    // barsOfSystemsAbove looks for staff items; without this one it would pass over staff 2 and
    // its barlines.
    secondSystem.push_back(itemOf({8, 2, 0}));
    // The last item is the number, replaced here by a 1 with no bar before it, so the result
    // equals the start passed below.
    auto atStart = withLeft;
    atStart.back() = number(1, 0, 1);
    const Case cases[] = {
        {"left barline, b1, b2 before b3", withLeft, 20},
        {"no left barline", withoutLeft, 21},
        {"a rest before b1 counts the bar before it", restBefore, 20},
        {"a 4-bar rest adds 3", multirest, 17},
        {"the system above has 8 barlines", secondSystem, 15},
        {"the start value itself is not offered", atStart, std::nullopt},
    };
    for (const Case& c : cases) {
        auto t = tableOf(c.items);
        auto k = findExistingBarNumber(t, kStyles);
        ASSERT_TRUE(k) << c.what;
        StartOffer o = FindFirstBarThisPage(t, *k, 1);
        // Holds also where no value is expected: the button is then hidden, not left alone.
        EXPECT_TRUE(o.touched) << c.what;
        EXPECT_EQ(o.value, c.offer) << c.what;
    }
}

TEST(FirstBarThisPage, ANumberAwayFromBarlines) {
    kiv::testkit::RecordedBoxes dialogs;
    // One staff item there: silent. None: a remark. Two: the program ends.
    auto one = tableOf({itemOf({8, 1, 100}), number(1, 102, 7)});
    EXPECT_EQ(FindFirstBarThisPage(one, 1, 1).value, 7);
    EXPECT_TRUE(dialogs.boxes.empty());
    // The number names staff 2, which has no staff item, so the remark appears; the value is still
    // worked out.
    auto none = tableOf({itemOf({8, 1, 0}), number(2, 100, 7)});
    EXPECT_EQ(FindFirstBarThisPage(none, 1, 1).value, 7);
    EXPECT_EQ(dialogs.prompts(), (std::vector<std::string>{"Could not link bar number 7 to a barline or a staff.\r\n"
                                                           "Assumed it connected to staff 2"}));
    // Both staff items lie within 5 of position 102, at distances 2 and 1.
    auto two = tableOf({itemOf({8, 1, 100}), itemOf({8, 1, 101}), number(1, 102, 7)});
    EXPECT_TRUE(kiv::testkit::endsProgram([&] { FindFirstBarThisPage(two, 2, 1); }));
    EXPECT_EQ(dialogs.boxes.back().prompt,
              "Found more than one staff connected to bar number 7\r\nKIV cannot handle this situation.");
    EXPECT_EQ(dialogs.boxes.back().style, 16);
}

TEST(FirstBarNextPage, ANumberAtTheTopOfFileTwo) {
    // The barline through 2 staves joins them into one system with lowest staff 1, so its highest
    // staff is 1 + 2 - 1 = 2, where the number stands.
    auto second = tableOf({itemOf({8, 2, 0}), itemOf({8, 1, 0}), itemOf({14, 1, 0, 2}), number(2, 0, 30)});
    std::vector<music::Item> firstItems{itemOf({8, 1, 0})};
    for (float x = 10; x <= 60; x += 10) firstItems.push_back(itemOf({14, 1, x}));
    auto first = tableOf(firstItems);
    StartOffer o = FindFirstBarNextPage(second, 3, first, 1);
    EXPECT_TRUE(o.touched);
    // Six barlines on staff 1 of file 1: 30 - 6 = 24.
    EXPECT_EQ(o.value, 24);
    // Two systems in file 1: nothing is touched.
    firstItems.push_back(itemOf({8, 2, 0}));
    EXPECT_FALSE(FindFirstBarNextPage(second, 3, tableOf(firstItems), 1).touched);
    // A number not on the highest staff of the top system.
    auto lower = tableOf({itemOf({8, 2, 0}), itemOf({8, 1, 0}), itemOf({14, 1, 0, 2}), number(1, 0, 30)});
    EXPECT_FALSE(FindFirstBarNextPage(lower, 3, first, 1).touched);
}

TEST(FirstBarNumber, SearchesTheFirstTwoFiles) {
    testkit::ProgramFolder folder;
    music::MusicFileBuilder one, two, three;
    one.item({8, 1, 0});
    for (float x : {10.0f, 20.0f, 30.0f, 40.0f, 50.0f, 60.0f}) one.item({14, 1, x, 1});
    two.item({8, 1, 0}).item({14, 1, 0, 1}).item({10, 1, 0, 0, 30, 1.2f, 27});
    // This 2 is smaller than the 30 in B, but a third file is not searched.
    three.item({8, 1, 0}).item({10, 1, 0, 0, 2, 1.2f, 27});
    folder.write("MUS/A.MUS", one.trailer().bytes());
    folder.write("MUS/B.MUS", two.trailer().bytes());
    folder.write("MUS/C.MUS", three.trailer().bytes());
    BarNumbering state;
    state.styles = kStyles;
    music::ItemTable table(2000);
    std::vector<std::string> captions;
    AnalysisView view;
    view.caption = [&](const std::string& c) { captions.push_back(c); };
    // A has no number, so the one in B is used: 30 less the six barlines of A gives 24.
    StartOffer o = FindFirstBarNumber({"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS", "C:\\MUS\\C.MUS"}, state, table, view);
    EXPECT_EQ(o.value, 24);
    EXPECT_EQ(captions,
              (std::vector<std::string>{
                  "KIV Bar number analysis - Analyzing file 1 to establish the first bar number: C:\\MUS\\A.MUS",
                  "KIV Bar number analysis - Analyzing file 2 to establish the first bar number: C:\\MUS\\B.MUS",
              }));
    // The only number is now in the third file, so the default result comes back.
    EXPECT_FALSE(FindFirstBarNumber({"C:\\MUS\\A.MUS", "C:\\MUS\\A.MUS", "C:\\MUS\\C.MUS"}, state, table).touched);
    // A number whose value is 0 counts as 1.
    folder.write("MUS/D.MUS", music::MusicFileBuilder()
                                  .item({8, 1, 0})
                                  .item({14, 1, 0, 1})
                                  .item({14, 1, 20, 1})
                                  .item({10, 1, 20, 0, 0, 1.2f, 27})
                                  .trailer()
                                  .bytes());
    state.options.start = 5;
    // One barline, at 0, lies before the number: 1 - 1 = 0. Zero is offered, since offer refuses
    // negative values only from -1 down.
    EXPECT_EQ(FindFirstBarNumber({"C:\\MUS\\D.MUS"}, state, table).value, 0);
}

// SCORE's numbers in the Chopin prelude (7 at the start of the second system,
// whose first system holds six bars) say the selection starts at bar 1.
TEST(FirstBarNumber, RealPageStartsAtBarOne) {
    testkit::ProgramFolder folder;
    folder.write("MUS/CHOPIN.MUS", testkit::scoreFixture("chopin2801.mus"));
    BarNumbering state;
    state.styles = {"0", "1", "9", "9"};
    // A start of 1 would equal the expected result, and offer would then give no value.
    state.options.start = 5;
    music::ItemTable table(2000);
    StartOffer o = FindFirstBarNumber({"C:\\MUS\\CHOPIN.MUS"}, state, table);
    EXPECT_TRUE(o.touched);
    EXPECT_EQ(o.value, 1);
}

TEST(FirstBarNumber, AdoptingAValueEmptiesTheBarTableOnly) {
    BarNumbering state;
    state.bars.resize(3);
    state.rests = {{1, 1, 10, 101}};
    adoptStartValue(state, 20);
    EXPECT_EQ(state.options.start, 20);
    EXPECT_TRUE(state.bars.empty());
    // The entry carries a cue choice, which a renumbering must not lose.
    EXPECT_EQ(state.rests.size(), 1u);
}

TEST(FirstBarNumber, Labels) {
    BarOptions o;
    EXPECT_EQ(startAtCaption(20), "Set renumbering to start at 20");
    EXPECT_EQ(startsAtText(0), "Numbering starts at 0");
    EXPECT_EQ(numberOptionText(o), "Number option: FIRST");
    o.option = kEach;
    EXPECT_EQ(numberOptionText(o), "Number option: EACH");
    o.option = kEvery;
    o.every = 5;
    EXPECT_EQ(numberOptionText(o), "Number option: EVERY 5");
}

}  // namespace
}  // namespace kiv::bars
