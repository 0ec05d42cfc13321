/*
 * Checks the text that passes between KivLJ and the programs around it, with plain strings and no
 * files. Report lines go into StavesKeys, the layout functions turn those keys into the value
 * after "/sx", and the call functions build whole batch lines, compared here character by
 * character. The last two tests cover the searches in LJ.INI and in LJ's report.
 */
#include "lj_calls.h"

#include <gtest/gtest.h>

namespace kivlj {
namespace {

// Starts from empty keys, so a key missing from the lines comes out as an empty string.
StavesKeys keysOf(const std::vector<std::string>& lines) {
    StavesKeys keys;
    readStavesKeys(lines, keys);
    return keys;
}

TEST(LJCalls, TheKeysOfAStavesReport) {
    StavesKeys keys = keysOf({"* KivStaves - version v1", "* PATH=C:\\COMMENT.MUS", "PATH=C:\\MUS\\A.MUS", "SYSTEMS=2",
                              "FORMAT=REGULAR", "STAVES=4", "IGG=", "HOLES=", "DUPLICATESTAVES=", "HISTAFF=8",
                              "ERROR=0", "error=3", "NOEQUALS"});
    EXPECT_EQ(keys.path, "C:\\MUS\\A.MUS");
    EXPECT_EQ(keys.error, "0") << "keys in exact case";
    EXPECT_EQ(pageLayout(keys), "4x2");
    EXPECT_FALSE(singleRegularSystem(keys));
    // Reads a second report over the first without clearing, so STAVES stays "4" while SYSTEMS and
    // HISTAFF change.
    readStavesKeys({"SYSTEMS=1", "HISTAFF=12"}, keys);
    EXPECT_EQ(keys.staves, "4") << "a key the report lacks keeps its value";
    EXPECT_TRUE(singleRegularSystem(keys));
    EXPECT_EQ(selectionLayout(keys), "1x12");
}

TEST(LJCalls, WhichLinesAreEntries) {
    // The value begins after the first "=", so "C:\A=B" stays whole. A leading blank or lower case
    // makes another key, and of two PATH lines the later wins, even when empty.
    struct Case {
        std::vector<std::string> lines;
        std::string path;
    } cases[] = {
        {{"", "PATH=C:\\A=B"}, "C:\\A=B"},
        {{"PATH=C:\\A", " PATH=C:\\B", "path=C:\\C", "PATH"}, "C:\\A"},
        {{"PATH=C:\\A", "PATH="}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(keysOf(c.lines).path, c.path) << c.lines.back();
}

TEST(LJCalls, LayoutValuesOfPages) {
    struct {
        StavesKeys keys;
        const char* layout;
    } cases[] = {{{.systems = "3", .format = "REGULAR", .staves = "2"}, "2x3"},
                 {{.systems = "2", .format = "IRREGULAR", .staves = "2,3"}, "2x1 3x1"},
                 {{.systems = "3", .format = "IRREGULAR", .staves = "4,4,3"}, "4x1 4x1 3x1"}};
    for (const auto& c : cases) EXPECT_EQ(pageLayout(c.keys), c.layout) << c.keys.staves;
}

TEST(LJCalls, TheBatchLinesQuoteOnlyThePathsThatNeedIt) {
    EXPECT_EQ(selectionCall("C:\\SCORE\\LIB\\MY.PRF", "C:\\KIV", "1x12"),
              "LJ /lj /p C:\\SCORE\\LIB\\MY.PRF /i C:\\KIV\\names.kiv /sx 1x12 >C:\\KIV\\KIVLJreport.txt");
    // Only the report path holds a blank, so only it is quoted; the blank inside the layout "2x1
    // 3x1" stays bare.
    EXPECT_EQ(pageCall("C:\\Mus\\Page1.mus", "C:\\LIB\\MY.PRF", "C:\\My KIV", "2x1 3x1"),
              "LJ C:\\Mus\\Page1.mus /lj /p C:\\LIB\\MY.PRF /sx 2x1 3x1 >\"C:\\My KIV\\KIVLJreport.txt\"");
    EXPECT_EQ(selectionCall("C:\\A&B\\MY.PRF", "C:\\KIV", "1x2"),
              "LJ /lj /p \"C:\\A&B\\MY.PRF\" /i C:\\KIV\\names.kiv /sx 1x2 >C:\\KIV\\KIVLJreport.txt");
    // Quotes cannot carry these characters, so the whole call is refused.
    for (const char* bad : {"C:\\100%\\MY.PRF", "C:\\A\"B\\MY.PRF", "C:\\A\nB\\MY.PRF"}) {
        EXPECT_FALSE(selectionCall(bad, "C:\\KIV", "1x2")) << bad;
        EXPECT_FALSE(pageCall(bad, "C:\\MY.PRF", "C:\\KIV", "1x2")) << bad;
    }
}

TEST(LJCalls, OptionsOfLJIniThatKivLJSetsItselfInAnyCase) {
    EXPECT_FALSE(ownOption({"[lj]"}));
    // The option must stand as a word of its own: a letter directly before or after it makes it
    // another text.
    EXPECT_FALSE(ownOption({"/SXX", "/BAKE=1", "X/SX"}));
    EXPECT_EQ(ownOption({"[lj]", "lj /bak"}), "/BAK");
    EXPECT_EQ(ownOption({"/sx 1x4"}), "/SX");
}

TEST(LJCalls, AnErrorIsALineWithErrorAndAColon) {
    EXPECT_TRUE(errorInReport({"LJ 2.1", "Error: staff 3 missing"}));
    EXPECT_TRUE(errorInReport({"page 1 ERROR: bad"}));
    EXPECT_FALSE(errorInReport({"ERRORS", "0 errors"}));
    EXPECT_FALSE(errorInReport({}));
}

}  // namespace
}  // namespace kivlj
