#include "setpage_lines.h"

#include <gtest/gtest.h>

namespace kiveps02 {
namespace {

TEST(SetpageLines, ElevenTokensBeginningWithTheStatement) {
    struct Case {
        const char* line;
        bool setpage;
    } cases[] = {
        {" statusdict /setpage known { 1 2 3 4 5 6 7 } ", false},           // 12 tokens
        {" statusdict /setpage known { 1 2 3 4 5 } if", true},              // 11
        {"statusdict /setpage known { 1 2 3 4 5 } if", true},               // first column
        {"  statusdict   /setpage  known { 1 2 3 4 5 } if  ", true},        // repeated blanks
        {" statusdict /setpage known { 1 2 3 4 } if", false},               // 10
        {" Statusdict /setpage known { 1 2 3 4 5 } if", false},             // case
        {"% statusdict /setpage known { 1 2 3 4 5 } if", false},            // a comment
        {" statusdict /setpage known { 1 2 3 4 5 } if % note", true},       // comment not counted
    };
    for (const Case& c : cases) EXPECT_EQ(isSetpageStatement(c.line), c.setpage) << c.line;
}

TEST(SetpageLines, DropsOnlyTheStatementsAndKeepsLineEnds) {
    auto lines = kiv::eps::splitEpsLines(
        "%!PS\r\n%%Creator: SCORE\r\n statusdict /setpage known { 1 2 3 4 5 } if\r\nkeep\n"
        "statusdict  /setpage known { 1 2 3 4 5 } if\rlast");
    EXPECT_EQ(withoutSetpageLines(lines), "%!PS\r\n%%Creator: SCORE\r\nkeep\nlast");
}

}  // namespace
}  // namespace kiveps02
