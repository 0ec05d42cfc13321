/*
 * Checks the key=value parser and its lookups against the rule rows the programs use. A
 * parameterised suite feeds lines through parseKeyValueLines and compares the resulting pairs;
 * separate tests cover keyMatches, lastValue and the report of lines without "=". keyMatches is
 * also held against a plain reference that builds the wanted key as a string, over every
 * combination of the listed rules, keys and spellings.
 */
#include "common/settings/key_value_reader.h"

#include "common/strings.h"

#include <gtest/gtest.h>

namespace kiv::settings {
namespace {

// One row of the suite: the lines go in under the rules, and the entries are the key and value
// pairs expected back. The name becomes part of the test's name, so it must be unique and made of
// letters and digits.
struct Case {
    const char* name;
    KeyValueRules rules;
    std::vector<std::string> lines;
    std::vector<std::pair<std::string, std::string>> entries;
};

class ReadingRules : public ::testing::TestWithParam<Case> {};

TEST_P(ReadingRules, FormEntries) {
    const Case& c = GetParam();
    std::vector<std::pair<std::string, std::string>> got;
    // Collected in the order returned, so entries in the wrong order fail as well as wrong text.
    for (const auto& e : parseKeyValueLines(c.lines, c.rules)) got.emplace_back(e.key, e.value);
    EXPECT_EQ(got, c.entries);
}

// Longer than the 99 characters the master profile keeps, so its row shows the cut.
const std::string k120(120, 'x');

// The same kind of line can fare differently by row: a blank-led line is skipped under the control
// rules, but under the exact rules, which skip only "*", it is kept with the blank in its key.
INSTANTIATE_TEST_SUITE_P(
    Rows, ReadingRules,
    ::testing::Values(
        Case{"ControlSkipsSectionsCommentsBlanksAndLinesWithoutEquals",
             kControlIniRules,
             {"[UserSettings]", "* note", " ScorePath=X", "", "nothing here", "libPath=C:\\LIB"},
             {{"LIBPATH", "C:\\LIB"}}},
        Case{"ControlKeepsValueWholeAndSplitsAtFirstEquals",
             kControlIniRules,
             {"ScorePath= C:\\A=B ", "scorepath=y"},
             {{"SCOREPATH", " C:\\A=B "}, {"SCOREPATH", "y"}}},
        Case{"ABlankBeforeEqualsStaysInTheKey", kProjectOptionsRules, {"StaffRange =5"}, {{"STAFFRANGE ", "5"}}},
        Case{"ProjectRulesReadSectionLikeLines", kProjectOptionsRules, {"[X]=1"}, {{"[X]", "1"}}},
        Case{"ExactKeysIncludeTheEqualsAndKeepCase",
             kExactKeyRules,
             {"[UserSettings]", " libPath=C:\\LIB", "ScorePath=C:\\S.EXE"},
             {{" libPath=", "C:\\LIB"}, {"ScorePath=", "C:\\S.EXE"}}},
        Case{"MasterProfileUpperCasesValuesAndCutsThemTo99",
             kMasterProfileRules,
             {"musdirectory=c:\\mus", "Project=" + k120},
             {{"MUSDIRECTORY", "C:\\MUS"}, {"PROJECT", std::string(99, 'X')}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The keys are given as the parser would store them: upper-cased for the control rules, case and
// "=" kept for the exact ones.
TEST(KeyMatches, ComparesAsTheRulesSay) {
    EXPECT_TRUE(keyMatches(kControlIniRules, "LIBPATH", "libPath"));
    EXPECT_TRUE(keyMatches(kExactKeyRules, "libPath=", "libPath"));
    EXPECT_FALSE(keyMatches(kExactKeyRules, "libpath=", "libPath"));
}

TEST(KeyMatches, AnswersAsTheFoldedSpellingComparedWhole) {
    // The reference: the spelling with its "=" where the key holds one, upper-cased
    // where the keys are, compared whole with the key.
    auto reference = [](const KeyValueRules& rules, std::string_view key, std::string_view spelling) {
        std::string want(spelling);
        if (rules.keyIncludesEquals) want += '=';
        if (rules.keyCase == KeyCase::Upper) want = upperCase(want);
        return key == want;
    };
    // Near misses: one character short or long, "=" absent or extra, a trailing blank. The keys
    // with \xe9 and \xc9 show whether bytes beyond ASCII are folded as the reference folds them.
    const std::string keys[] = {
        "LIBPATH",  "libPath", "LIBPATH=", "libPath=",    "libpath=",    "LIBPAT",    "LIBPATHS",
        "LIBPATH ", "",        "=",        "LIB\xe9PATH", "LIB\xc9PATH", "LIBPATH=X", "[LIBPATH]"};
    // "{" follows "z" in ASCII, so a fold whose upper bound is one too high would change it. The
    // empty spelling should match the empty key, or "=" where the key includes it.
    const std::string spellings[] = {"libPath", "LIBPATH", "libpath", "", "lib\xe9Path", "libPath=", "Lib{Path"};
    for (const KeyValueRules& rules : {kControlIniRules, kProjectOptionsRules, kExactKeyRules, kMasterProfileRules})
        for (const auto& key : keys)
            for (const auto& spelling : spellings)
                EXPECT_EQ(keyMatches(rules, key, spelling), reference(rules, key, spelling)) << key << " " << spelling;
}

TEST(LastValue, ALaterLineWins) {
    // Both spellings fold to one key, and the "x" between them yields no entry.
    auto entries = parseKeyValueLines({"BypassLibTest1=False", "x", "BYPASSLIBTEST1=TRUE"}, kControlIniRules);
    EXPECT_EQ(lastValue(entries, kControlIniRules, "BypassLibTest1"), "TRUE");
    EXPECT_EQ(lastValue(entries, kControlIniRules, "ScorePath"), std::nullopt);
}

TEST(InvalidLines, AreReportedWhenAsked) {
    std::vector<std::string> invalid;
    // "* header" has no "=" either, but it is skipped by its first character before that test and
    // so is not reported.
    parseKeyValueLines({"* header", "Project=a", "garbage"}, kProjectOptionsRules,
                       [&](const std::string& l) { invalid.push_back(l); });
    EXPECT_EQ(invalid, std::vector<std::string>{"garbage"});
}

}  // namespace
}  // namespace kiv::settings
