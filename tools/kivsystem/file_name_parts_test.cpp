/*
 * Runs names through the four extractors and compares each part with the table. It then joins the
 * parts again, which shows whether the name follows the naming rule. Names that break the rule
 * stay in the table to pin down what the extractors return for them.
 */
#include "file_name_parts.h"

#include <gtest/gtest.h>

namespace kivsystem {
namespace {

TEST(FileNameParts, TheNamingRuleAsATable) {
    struct Case {
        const char* name;
        const char *part, *number, *page, *suffix;
        bool follows;
    } cases[] = {
        {"VIOLIN0003A.MUS", "VIOLIN", "0003", "A", ".MUS", true},
        {"VIOLIN0003.MUS", "VIOLIN", "0003", "", ".MUS", true},
        {"01VIOLIN0003.MUS", "01VIOLIN", "0003", "", ".MUS", true},
        {"0003B.MUS", "", "0003", "B", ".MUS", true},
        {"VIOLIN-3.MUS", "VIOLIN-", "3", "", ".MUS", true},
        {"VIOLIN0003AB.MUS", "VIOLIN", "0003", "AB", ".MUS", true},
        {"3VIOLIN.MUS", "", "3", "VIOLIN", ".MUS", true},
        {"VIOLIN2X0003.MUS", "VIOLIN", "0003", "", ".MUS", false},
        {"VIOLIN.MUS", "VIOLIN", "", "VIOLIN", ".MUS", false},
        {"X$.MUS", "X$", "", "", ".MUS", false},
        {"A1.B.MUS", "A", "1", "", ".B.MUS", true},
        {"VIOLIN0003A", "VIOLIN", "0003", "A", "", true},
        {"C:\\M\\vln3a.mus", "VLN", "3", "A", ".MUS", true},
    };
    for (const Case& c : cases) {
        std::string part = extractPartName(c.name), number = extractPartNumb(c.name);
        std::string page = extractPartPage(c.name), suffix = extractPartSuff(c.name);
        EXPECT_EQ(part, c.part) << c.name;
        EXPECT_EQ(number, c.number) << c.name;
        EXPECT_EQ(page, c.page) << c.name;
        EXPECT_EQ(suffix, c.suffix) << c.name;
        // Without a backslash rfind gives npos, and adding 1 wraps to 0, so the whole name is
        // kept.
        std::string bare = std::string(c.name).substr(std::string(c.name).rfind('\\') + 1);
        for (char& ch : bare) ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 32 : ch);
        // Both conditions matter: VIOLIN2X0003.MUS fails to rebuild because "2X" is lost, while
        // X$.MUS rebuilds but has no number.
        EXPECT_EQ(part + number + page + suffix == bare && !number.empty(), c.follows) << c.name;
    }
    EXPECT_EQ(IsGroupOfDigits("01VIOLIN0003"), 2);
    EXPECT_EQ(IsGroupOfDigits("0003B"), 1);
}

}  // namespace
}  // namespace kivsystem
