#include "control/shell/version_gate.h"

#include <gtest/gtest.h>

namespace kiv::shell {
namespace {

TEST(VersionGate, TheBuildOfTheFirstLastVersionLine) {
    struct Case {
        std::vector<std::string> lines;
        double build;
    } cases[] = {
        {{"[KivVariables]", "LastVersionExecuted=v7.0.0.178", "LastVersionExecuted=v7.0.0.100"}, 178},
        {{"LastVersionExecuted=v7.0.0.121"}, 121},
        {{"LastVersionExecuted=v7.0.0.122"}, 122},
        {{"LastVersionExecuted=v7,0.5,130"}, 130},  // after the last comma, points or not
        {{"LastVersionExecuted=v1.2,3.4"}, 3.4},
        {{"LastVersionExecuted=178"}, 0},  // neither point nor comma: the whole line reads as 0
        {{"LastVersionExecuted=v7.0.0."}, 0},
        {{"LastVersionExecuted=v7.0.0.12x"}, 12},
        {{"lastversionexecuted=v7.0.0.178"}, 0},  // the key's case is exact
        {{" LastVersionExecuted=v7.0.0.178"}, 0},
        {{"TimesExecuted=3"}, 0},
        {{}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lastVersionBuild(c.lines), c.build) << (c.lines.empty() ? "" : c.lines.back());
}

}  // namespace
}  // namespace kiv::shell
