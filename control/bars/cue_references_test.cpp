#include "control/bars/cue_references.h"
#include "common/music/music_file_builder.h"
#include "tests/testkit/item_tables.h"

#include <gtest/gtest.h>

namespace kiv::bars {
namespace {

using music::itemOf;

// A 3-staff system (staves 1 to 3, ids 101, 102 and 0) under a 1-staff system.
music::ItemTable page() {
    auto t = testkit::tableOf({
        itemOf({8, 4, 0, 0, 0, 0, 0, 0, 104}),
        itemOf({8, 3, 0}),
        itemOf({8, 2, 0, 0, 0, 0, 0, 0, 102}),
        itemOf({8, 1, 0, 0, 0, 0, 0, 0, 101}),
        itemOf({14, 1, 0, 3}),
    });
    music::MarkStaffBarlines(t);
    return t;
}

TEST(CueList, OffersTheOtherStavesOfTheSystemWithAnId) {
    std::vector<RestEntry> rests{{1, 1, 50, 0}, {2, 1, 50.005f, 102}, {1, 1, 50.005f, 102}};
    auto list = cueListFor(page(), rests, 1, {1, 50, 0});
    ASSERT_TRUE(list);
    EXPECT_EQ(list->lines, (std::vector<std::string>{"Assign cue reference to Staff 2, InstrId: 102", "Cancel"}));
    EXPECT_EQ(list->entry, 1);

    // A rest of file 2 that already points to 102: no line for 102, and a reset line.
    list = cueListFor(page(), rests, 2, {1, 50, 102});
    ASSERT_TRUE(list);
    EXPECT_EQ(list->lines, (std::vector<std::string>{"Cancel", "Reset cue reference 102"}));
    EXPECT_EQ(list->entry, 2);

    // A rest without an entry still gets the list.
    list = cueListFor(page(), rests, 1, {1, 70, 0});
    ASSERT_TRUE(list);
    EXPECT_EQ(list->entry, 0);
}

TEST(CueList, NoMarkedStaffBelowTheRest) {
    auto t = testkit::tableOf({itemOf({8, 2, 0, 0, 0, 0, 0, 0, 102})});  // not marked
    EXPECT_FALSE(cueListFor(t, {}, 1, {2, 10, 0}));
}

TEST(CueChoice, StoresTheIdOrZeroAndCountsEachChoice) {
    BarNumbering state;
    state.rests = {{1, 1, 50, 0}};
    EXPECT_FALSE(applyCueChoice(state, 1, "Cancel"));
    EXPECT_FALSE(applyCueChoice(state, 0, "Assign cue reference to Staff 2, InstrId: 102"));
    EXPECT_EQ(state.cueUpdateCount, 0);
    EXPECT_EQ(applyCueChoice(state, 1, "Assign cue reference to Staff 2, InstrId: 102.5"), 102.5f);
    EXPECT_EQ(state.rests[0].cue, 102.5f);
    EXPECT_EQ(applyCueChoice(state, 1, "Reset cue reference 102.5"), 0.0f);
    EXPECT_EQ(state.rests[0].cue, 0);
    EXPECT_EQ(state.cueUpdateCount, 2);
}

TEST(UpdateCue, WritesIntoWholeRestsMatchedExactly) {
    std::vector<RestEntry> rests{{1, 1, 50, 102}, {1, 2, 30, 101}, {2, 1, 70, 5}};
    auto t = testkit::tableOf({
        itemOf({2, 1, 50, 0, -2, 0, 0, 1, 0, 0, 0, 0, 7}),  // matched: 102
        itemOf({2, 1, 50.001f, 0, -2}),                     // not exactly at the position
        itemOf({2, 2, 30, 0, -12}),                         // matched: 101
        itemOf({2, 2, 30, 3, -2}),                          // P4 3: not a whole rest
        itemOf({2, 1, 70, 0, -2, 0, 0, 0, 0, 0, 0, 0, 9}),  // only file 2 has a rest there
    });
    updateCue(t, 1, rests);
    std::vector<float> cues;
    for (const auto& i : t.rows()) cues.push_back(i.par[13]);
    EXPECT_EQ(cues, (std::vector<float>{102, 0, 101, 0, 9}));
}

}  // namespace
}  // namespace kiv::bars
