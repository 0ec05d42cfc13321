/*
 * Exercises the grid steps on profiles in memory, without a dialog. The cases follow the block of
 * input voices down from 4 to 1, through added staves and through added voices, up to the points
 * where a step refuses. The text cycles and the bar-line stacking are checked by value.
 */
#include "control/companions/object_grid.h"

#include <gtest/gtest.h>

namespace kiv::companions {
namespace {

std::vector<std::string> voicesOf(const InputProfile& p, int k) {
    // Leaves out the unused slot 0.
    const auto& v = p.staves[static_cast<std::size_t>(k)].voice;
    return {v[1], v[2], v[3], v[4]};
}

TEST(ObjectGrid, ObjectStavesTakeTheNextLowerInputVoice) {
    InputProfile p;
    EXPECT_EQ(objectStaffCount(p), 1);
    // Staves 2, 3 and 4 take voices 3, 2 and 1, which uses up both limits at once.
    for (int k = 2; k <= 4; ++k) ASSERT_TRUE(addObjectStaff(p));
    EXPECT_EQ(voicesOf(p, 2), (std::vector<std::string>{"", "", "ORDINARY", ""}));
    EXPECT_EQ(voicesOf(p, 4), (std::vector<std::string>{"ORDINARY", "", "", ""}));
    EXPECT_FALSE(addObjectStaff(p));
    EXPECT_FALSE(addVoice(p).changed);
    // Values other than the defaults, so that the reset after the removal can be seen.
    p.staves[4].size = 1.5f;
    p.staves[4].clef = "BA";
    ASSERT_TRUE(removeVoice(p)) << "the only voice of staff 4 takes the staff with it";
    EXPECT_EQ(objectStaffCount(p), 3);
    EXPECT_EQ(p.staves[4].size, 0.7f);
    EXPECT_EQ(p.staves[4].clef, "TR");
}

// The defaults as a profile read back gives them: object staff 1 with input voice 4.
InputProfile readBack() {
    InputProfile p;
    // The defaults hold a voice but a count of 0; reading a file would have counted it.
    p.staves[1].voiceCount = 1;
    return p;
}

TEST(ObjectGrid, VoicesOfTheLastObjectStaff) {
    InputProfile p = readBack();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(addVoice(p).changed);
    EXPECT_EQ(voicesOf(p, 1), (std::vector<std::string>(4, "ORDINARY")));
    EXPECT_EQ(p.staves[1].voiceCount, 4);
    // Staff 1 has four voices itself, so the silent check answers before the one with the message.
    EXPECT_FALSE(addVoice(p).refusal) << "a full staff refuses silently";
    EXPECT_FALSE(addObjectStaff(p));

    InputProfile q = readBack();
    ASSERT_TRUE(addObjectStaff(q));
    ASSERT_TRUE(addVoice(q).changed);
    ASSERT_TRUE(addVoice(q).changed);
    // Staff 1 keeps voice 4 and staff 2 took 3, 2 and 1. The total is now four while staff 2 has
    // only three, the case that gives the message.
    EXPECT_EQ(voicesOf(q, 2), (std::vector<std::string>{"ORDINARY", "ORDINARY", "ORDINARY", ""}));
    VoiceStep refused = addVoice(q);
    EXPECT_FALSE(refused.changed);
    EXPECT_EQ(refused.refusal, "First remove an Object staff before adapting the number of voices");

    InputProfile one;
    // One staff with one voice is the minimum, so neither step may go below it.
    EXPECT_FALSE(removeVoice(one));
    EXPECT_FALSE(removeObjectStaff(one));
}

TEST(ObjectGrid, CyclesAndTheStackingTheStavesAllow) {
    EXPECT_EQ(nextStemDirection("ORDINARY"), "UP");
    EXPECT_EQ(nextStemDirection("DOWN"), "ORDINARY");
    EXPECT_EQ(nextStemDirection("up"), "up");
    EXPECT_EQ(nextClef("TE"), "TR");
    EXPECT_EQ(nextClef("AL"), "TE");
    struct Case {
        const char* stack;
        int staves;
        const char* settled;
    };
    const Case cases[] = {{"ALL", 1, "1"}, {"ALL", 2, "ALL"}, {"21", 3, "21"}, {"21", 2, "1"},
                          {"2", 3, "1"},   {"2", 2, "2"},     {"2", 4, "2"}};
    for (const Case& c : cases) EXPECT_EQ(settledBarLineStack(c.stack, c.staves), c.settled) << c.stack << c.staves;
}

TEST(ObjectGrid, AHandEditedGridMakesNoVoiceOutsideOneToFour) {
    InputProfile p;
    p.staves[1].voice[4].clear();
    // Voice 1 is the only one in use, so the next lower would be 0 and both steps must refuse.
    p.staves[1].voice[1] = "ORDINARY";
    p.staves[1].voiceCount = 1;
    EXPECT_FALSE(addObjectStaff(p));
    EXPECT_FALSE(addVoice(p).changed);
}

}  // namespace
}  // namespace kiv::companions
