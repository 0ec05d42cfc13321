#include "setpage_lines.h"

#include <gtest/gtest.h>

namespace kiveps02 {
namespace {

TEST(SetpageLines, CountedStatementsAndDroppedLines) {
    struct Case {
        const char* line;
        bool statement;  // counted: the file is rewritten
        bool dropped;    // leaves a rewritten file
    } cases[] = {
        {" statusdict /setpage known { 1 2 3 4 5 6 } if", false, true},       // 12 tokens
        {" statusdict /setpage known { 1 2 3 4 5 6 7 } ", false, false},      // no "if": not the whole statement
        {" statusdict /setpage known { 1 2 3 4 5 } if", true, true},          // 11
        {"statusdict /setpage known { 1 2 3 4 5 } if", true, true},           // first column
        {"  statusdict   /setpage  known { 1 2 3 4 5 } if  ", true, true},    // repeated blanks
        {" statusdict /setpage known { 1 2 3 4 } if", false, true},           // 10
        {"statusdict /setpage known { 1 2 3 4 } if", false, true},            // 10, first column
        {" Statusdict /setpage known { 1 2 3 4 5 } if", false, false},        // case
        {"% statusdict /setpage known { 1 2 3 4 5 } if", false, false},       // a comment holding the words
        {" 10 10 m (a statusdict /setpage known b) show", false, false},      // the words shown
        {" (statusdict /setpage known { 1 } if) show", false, false},         // the statement shown
        {" 0 0 m statusdict /setpage known { 1 2 3 4 5 } if", false, false},  // after drawing code
        {" statusdict /setpage known { 1 2 3 4 5 } if % note", true, true},   // comment not counted
        // Counted shapes that are not the whole statement: counted, so they leave the file too.
        {" statusdict /setpage known { 612 792 0 setpage } if pop", true, true},  // a trailing pop
        {"statusdict  /setpage known { 1 2 3 } if pop", false, false},            // 10 tokens, not whole
        {" statusdict /setpage known { 1 2 3\t4 5 6 } if", true, true},           // a tab inside a token
        {" statusdict /setpage known { 1 2 3 4 5 }% if", true, true},             // "}%" before its if
        {" statusdict /setpage known { 1 2 3 4 }% x if", true, true},
        {" 0 0 m", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isSetpageStatement(c.line), c.statement) << c.line;
        EXPECT_EQ(isSetpageLine(c.line), c.dropped) << c.line;
        EXPECT_TRUE(!isSetpageStatement(c.line) || isSetpageLine(c.line)) << "counted but kept: " << c.line;
    }
}

TEST(SetpageLines, DropsTheLinesAndKeepsEveryOtherLineEnd) {
    std::string bytes =
        "%!PS\r\n%%Creator: SCORE\r\n statusdict /setpage known { 1 2 3 4 5 } if\r\nkeep\n"
        "statusdict  /setpage known { 1 2 3 4 5 } if\r statusdict /setpage known { 1 2 3 4 } if\nlast";
    WithoutSetpage w = withoutSetpageLines(kiv::eps::splitEpsLines(bytes));
    EXPECT_EQ(w.bytes, "%!PS\r\n%%Creator: SCORE\r\nkeep\nlast");
    EXPECT_EQ(w.dropped, 3);
}

TEST(SetpageLines, BinaryAndDataSectionsAreCopiedAsRead) {
    const std::string section =
        "%%BeginBinary: 40\r\n statusdict /setpage known { 1 2 3 4 5 } if\r\n%%EndBinary\r\n"
        "%%BeginData: 20 Binary Bytes\r\nstatusdict /setpage known { 1 } if\r\n%%EndData\r\n";
    std::string bytes =
        "%!PS\r\n%%Creator: SCORE\r\n" + section + " statusdict /setpage known { 1 2 3 4 5 } if\r\nlast";
    WithoutSetpage w = withoutSetpageLines(kiv::eps::splitEpsLines(bytes));
    EXPECT_EQ(w.bytes, "%!PS\r\n%%Creator: SCORE\r\n" + section + "last");
    EXPECT_EQ(w.dropped, 1);
}

}  // namespace
}  // namespace kiveps02
