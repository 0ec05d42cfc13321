#include "platform/text_lines.h"

#include <gtest/gtest.h>

namespace kiv::platform {
namespace {

TEST(SplitLines, CrAndCrLfEndLinesButBareLfDoesNot) {
    auto lines = splitLines("a\r\nb\rc\nd\r\n\r\ne");
    std::vector<std::string> expected{"a", "b", "c\nd", "", "e"};
    EXPECT_EQ(lines, expected);
}

TEST(JoinLines, WritesCrLf) { EXPECT_EQ(joinLines({"x", ""}), "x\r\n\r\n"); }

}  // namespace
}  // namespace kiv::platform
