#include "platform/text_lines.h"

#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

namespace kiv::platform {
namespace {

TEST(SplitLines, CrAndCrLfEndLinesButBareLfDoesNot) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\r\nb\rc\nd\r\n\r\ne", {"a", "b", "c\nd", "", "e"}},
        {"", {}},
        {"\r\n", {""}},
        {"last", {"last"}},
        {"x\r\r\n", {"x", ""}},
        {"a\n\nb\n", {"a\n\nb\n"}},
    };
    for (const auto& c : cases) EXPECT_EQ(splitLines(c.bytes), c.lines) << c.bytes;
}

TEST(JoinLines, WritesCrLf) {
    EXPECT_EQ(joinLines({"x", ""}), "x\r\n\r\n");
    EXPECT_EQ(joinLines({}), "");
}

TEST(TextFiles, WriteReadAndAppendLines) {
    testkit::ProgramFolder folder;
    EXPECT_FALSE(readLines("C:\\KIV\\MISSING.TXT"));
    ASSERT_TRUE(writeLines("C:\\KIV\\A.TXT", {"one", "two"}));
    ASSERT_TRUE(appendLine("A.TXT", "three"));
    EXPECT_EQ(folder.read("KIV/A.TXT"), "one\r\ntwo\r\nthree\r\n");
    EXPECT_EQ(readLines("A.TXT"), (std::vector<std::string>{"one", "two", "three"}));
}

}  // namespace
}  // namespace kiv::platform
