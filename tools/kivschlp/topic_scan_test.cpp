/*
 * Checks scanTopics and otherCaption on made-up folders, without touching a disk. The helper scan
 * uses one list of files both as the folder's listing and as the answer to whether a path can be
 * read, so the passes of scanTopics see the same folder.
 */
#include "topic_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace kivschlp {
namespace {

// A folder where the names match without regard to case, as the drive's do.
TopicRows scan(const std::vector<std::string>& files) {
    auto readable = [&](const std::string& path) {
        // The cases hold bare names, so the folder that scanTopics puts in front has to come off
        // before comparing.
        std::string name = path.substr(path.rfind('\\') + 1);
        return std::any_of(files.begin(), files.end(), [&](const std::string& f) {
            return std::equal(f.begin(), f.end(), name.begin(), name.end(),
                              [](char a, char b) { return std::toupper(a) == std::toupper(b); });
        });
    };
    return scanTopics("C:\\SCORE\\HLP\\", readable, files);
}

TEST(TopicScan, TheRowsOfAFolder) {
    // `count` covers the three rows together, while `longest` measures the captions of `others`
    // alone: Glossary makes it 8.
    struct Case {
        std::vector<std::string> files;
        std::vector<std::string> letters, numbers, others;
        int count;
        size_t longest;
    } cases[] = {
        {{"CODE05.HLP", "COD05-4.HLP"}, {}, {"05", "05"}, {}, 2, 0},
        {{"A.HLP", "GLOSSARY.HLP", "NOTES.HLP"}, {"A"}, {}, {"Glossary", "Notes"}, 3, 8},
        {{"a.hlp"}, {"A"}, {}, {"a"}, 2, 1},  // found by the letter pass, listed as itself too
        {{"B-4.HLP", "A.HLP", "CODE99.HLP", "CODE00.HLP"}, {"A", "B"}, {"00", "99"}, {}, 4, 0},
        {{"ABCDEFGHI.HLP", "README.TXT", "BEAMS.hlp"}, {}, {}, {"Beams"}, 1, 5},
        {{}, {}, {}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        TopicRows rows = scan(c.files);
        EXPECT_EQ(rows.letters, c.letters);
        EXPECT_EQ(rows.numbers, c.numbers);
        EXPECT_EQ(rows.others, c.others);
        EXPECT_EQ(rows.fileCount, c.count);
        EXPECT_EQ(rows.longestOther, c.longest);
    }
}

// With two dots the first one ends the caption, and without a dot the whole name is used.
TEST(TopicScan, OtherCaptionsKeepTheFirstCharacterAndLowerTheRest) {
    EXPECT_EQ(otherCaption("BEAMS.HLP"), "Beams");
    EXPECT_EQ(otherCaption("x.y.HLP"), "x");
    EXPECT_EQ(otherCaption("NOEXT"), "Noext");
}

}  // namespace
}  // namespace kivschlp
