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
        {" 0 0 m", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isSetpageStatement(c.line), c.statement) << c.line;
        EXPECT_EQ(isSetpageLine(c.line), c.dropped) << c.line;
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

}  // namespace
}  // namespace kiveps02
