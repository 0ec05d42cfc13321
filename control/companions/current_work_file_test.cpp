/*
 * Checks the stepping of names at their limits, the copying of the other parameter lines and the
 * refusal of names that hold a path or control character.
 */
#include "control/companions/current_work_file.h"

#include <gtest/gtest.h>

namespace kiv::companions {
namespace {

TEST(CurrentWorkFile, StepsKeepTheWidthOfTheNumber) {
    struct Case {
        const char* line;
        bool up;
        const char* stepped;
    };
    // "a07 " ends in a blank, so it has no digits at its end and stays as it is; "X0" down wraps
    // within its single digit to "X9".
    const Case cases[] = {{"SONG09", true, "SONG10"}, {"SONG99", true, "SONG00"}, {"SONG00", false, "SONG99"},
                          {"X1", false, "X0"},        {"X0", false, "X9"},        {"a07 ", true, "a07 "},
                          {"SONG", true, "SONG"},     {"t12", false, "t11"},      {"123456789", true, "123456790"}};
    for (const Case& c : cases) EXPECT_EQ(steppedWorkFile(c.line, c.up), c.stepped) << c.line;
    EXPECT_EQ(shownWorkFile("a07 "), "A07");
}

TEST(CurrentWorkFile, AStepKeepsTheOtherLinesAndAPathIsNoName) {
    EXPECT_EQ(steppedParameterLines({"TEST12", "more"}, true), (std::vector<std::string>{"TEST13", "more"}));
    EXPECT_TRUE(plainWorkFileName("TEST12"));
    for (const char* bad : {"", "..\\X01", "C:\\X01", "A/B01", "A\r01"}) EXPECT_FALSE(plainWorkFileName(bad)) << bad;
}

}  // namespace
}  // namespace kiv::companions
