#include "line_comparison.h"

#include <gtest/gtest.h>

namespace kivcmpps {
namespace {

using Lines = std::vector<std::string>;

std::vector<std::string_view> views(const Lines& lines) { return {lines.begin(), lines.end()}; }

Lines tail(int differences) {
    return {" ", " ", "Compared files A and B", "Number of differences: " + std::to_string(differences)};
}

TEST(LineComparison, ReportsEveryLineThatDiffers) {
    struct Case {
        Lines a, b, report;
    } cases[] = {
        {{"x", "y"}, {"x", "y"}, {}},
        {{"same", "Case", "blank "},
         {"same", "case", "blank"},
         {"Different line. Line number = 2", "File1 has: Case", "File2 has: case", "Different line. Line number = 3",
          "File1 has: blank ", "File2 has: blank"}},
        {{"a", "b", "", "c"},
         {"a"},
         {"Different line. Line number = 2", "File1 has: b", "File2 has no such line",
          "Different line. Line number = 3", "File1 has: ", "File2 has no such line", "Different line. Line number = 4",
          "File1 has: c", "File2 has no such line"}},
        {{"a"}, {"a", "extra"}, {"Different line. Line number = 2", "File1 has no such line", "File2 has: extra"}},
    };
    for (const Case& c : cases) {
        Comparison result = compareLines(views(c.a), views(c.b), "A", "B");
        int differences = static_cast<int>(c.report.size() / 3);
        Lines expected = c.report;
        for (const std::string& line : tail(differences)) expected.push_back(line);
        EXPECT_EQ(result.report, expected);
        EXPECT_EQ(result.differences, differences);
    }
}

}  // namespace
}  // namespace kivcmpps
