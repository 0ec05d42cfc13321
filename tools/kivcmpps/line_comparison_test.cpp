#include "line_comparison.h"

#include "common/eps/eps_lines.h"
#include "tests/testkit/fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kivcmpps {
namespace {

using Lines = std::vector<std::string>;

std::string crlfLines(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// The closing lines of a report. The names A and B are fixed here, so the tests must pass the same
// two to compareTexts.
Lines tail(int differences) {
    return {" ", " ", "Compared files A and B", "Number of differences: " + std::to_string(differences)};
}

TEST(LineComparison, ReportsEveryLineThatDiffers) {
    // The report field holds just the lines about differences; the loop adds the tail. Letter case
    // and trailing blanks count as differences, and so does an empty line with no partner.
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
        Comparison result = compareTexts(crlfLines(c.a), crlfLines(c.b), "A", "B");
        // Each difference takes three report lines, so the count follows from the table: 9 lines
        // mean 3 differences.
        int differences = static_cast<int>(c.report.size() / 3);
        Lines expected = c.report;
        for (const std::string& line : tail(differences)) expected.push_back(line);
        EXPECT_EQ(result.report, expected);
        EXPECT_EQ(result.differences, differences);
    }
}

// Every line of both texts compared, one by one.
Comparison everyLine(std::string_view bytes1, std::string_view bytes2) {
    auto lines1 = kiv::eps::splitEpsLines(bytes1);
    auto lines2 = kiv::eps::splitEpsLines(bytes2);
    Comparison c;
    // Runs to the end of the longer text, so lines that only one side has are reported as well.
    for (std::size_t i = 0; i < std::max(lines1.size(), lines2.size()); ++i) {
        bool in1 = i < lines1.size(), in2 = i < lines2.size();
        if (in1 && in2 && lines1[i].text == lines2[i].text) continue;
        ++c.differences;
        c.report.push_back("Different line. Line number = " + std::to_string(i + 1));
        c.report.push_back(in1 ? "File1 has: " + std::string(lines1[i].text) : "File1 has no such line");
        c.report.push_back(in2 ? "File2 has: " + std::string(lines2[i].text) : "File2 has no such line");
    }
    for (const std::string& line : tail(c.differences)) c.report.push_back(line);
    return c;
}

TEST(LineComparison, EqualLinesAtTheStartAreCountedAsTheLineByLineComparisonCountsThem) {
    const std::string print = kiv::testkit::scoreFixture("chopin2801.eps");
    // An empty fixture would make print.size() - 3 below wrap round, so the test stops here.
    ASSERT_FALSE(print.empty());
    // The first byte after a line end in the second half. In "a\r\nbc\r\nd\r\n" the search starts
    // at 5, finds the CR there and gives 7, the "d". Cutting at middle keeps whole lines; cutting
    // at middle - 1 drops the LF.
    const std::size_t middle = print.find("\r\n", print.size() / 2) + 2;
    struct Case {
        std::string a, b;
    } cases[] = {
        {"", ""},
        {"", "a"},
        {"a\r\nb", "a\r\nc"},
        {"a\rb", "a\r\nb"},    // the first difference is a line end: no line differs
        {"a\r\r", "a\r\n\r"},  // a CR alone in one, with its LF in the other
        {"x\r\ny\rz", "x\r\ny\r\nz"},
        {"a\nb\n", "a\nb\nc"},
        {"one\r\ntwo\r\n", "one\r\ntwo\r\n\r\n"},
        {"first", "First"},
        {print, print},
        {print, print.substr(0, print.size() - 3) + "X\r\n"},
        {print, print.substr(0, middle) + "12 34 l\r\n" + print.substr(middle)},
        {print, print.substr(0, middle) + "\n" + print.substr(middle)},
        {print, print.substr(0, middle - 1) + print.substr(middle)},  // a CR without its LF mid-file
        {print, print.substr(0, middle)},
    };
    for (const Case& c : cases) {
        Comparison expected = everyLine(c.a, c.b);
        Comparison result = compareTexts(c.a, c.b, "A", "B");
        EXPECT_EQ(result.report, expected.report) << c.a.substr(0, 20) << " / " << c.b.substr(0, 20);
        EXPECT_EQ(result.differences, expected.differences);
        // The shortcut scans the first text for line starts, so each pair is also run the other
        // way round.
        Comparison swapped = compareTexts(c.b, c.a, "A", "B");
        EXPECT_EQ(swapped.report, everyLine(c.b, c.a).report);
    }
}

}  // namespace
}  // namespace kivcmpps
