#include "common/eps/line_tokenizer.h"
#include "common/eps/eps_lines.h"
#include "common/eps/score_eps_check.h"

#include <gtest/gtest.h>

namespace kiv::eps {
namespace {

using Tokens = std::vector<std::string>;

TEST(LineTokenizer, SplitsLinesAsThePostScriptToolsRead) {
    struct Case {
        std::string line;
        Tokens tokens;
    } cases[] = {
        {"0 0 moveto", {"0", "0", "moveto"}},
        {"0   0  moveto", {"0", "0", "moveto"}},
        {"%%BoundingBox: 0 0 595 842", {"%%BoundingBox: 0 0 595 842"}},
        {"10 20 moveto % comment", {"10", "20", "moveto"}},
        {"(a\\)b) show", {"(a\\)b)", "show"}},
        {"(a b)", {"(a b)"}},
        {"", {""}},
        {" a", {"", "a"}},
        {"(x(y)z) s", {"(x(y)", "z)", "s"}},
        {"(abc)def", {"(abc)", "def"}},
        {"abc%def x", {"abc%def", "x"}},
        {"a\tb c", {"a\tb", "c"}},
        {"(unclosed string", {"(unclosed string"}},
        {"x (open \\)", {"x", "(open \\)"}},
        {"statusdict /setpage known { pop 1 1 1 1 1 1 } if",
         {"statusdict", "/setpage", "known", "{", "pop", "1", "1", "1", "1", "1", "1", "}", "if"}},
    };
    for (const Case& c : cases) EXPECT_EQ(stackLine(c.line), c.tokens) << c.line;
}

TEST(LineTokenizer, ReturnsLinesInsideAnEmbeddedFontWhole) {
    FontState font;
    EXPECT_EQ(stackLine("%%BeginFont: Foo", &font), Tokens{"%%BeginFont: Foo"});
    font.inFont = true;  // the scan marks the font's first line
    EXPECT_EQ(stackLine("100 200 m", &font), Tokens{"100 200 m"});
    EXPECT_EQ(stackLine("%%EndFont", &font), Tokens{"%%EndFont"});
    EXPECT_FALSE(font.inFont);
    EXPECT_EQ(stackLine("100 200 m", &font), (Tokens{"100", "200", "m"}));

    EXPECT_EQ(stackLine("% %%EndFont", &font), Tokens{"% %%EndFont"});
    EXPECT_FALSE(font.inFont);
    font.inFont = true;
    EXPECT_EQ(stackLine("/x 1 def %%EndFont trailing", &font), Tokens{"/x 1 def %%EndFont trailing"});
    EXPECT_FALSE(font.inFont);
    EXPECT_EQ(stackLine("100 200 m %%EndFont", &font), (Tokens{"100", "200", "m"}));
    EXPECT_FALSE(font.inFont);
}

TEST(EpsLines, KeepEveryLineEndAsRead) {
    std::string bytes = "%!PS\r\nSCORE\nmixed\rlast";
    auto lines = splitEpsLines(bytes);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].text, "SCORE");
    EXPECT_EQ(lines[1].end, "\n");
    EXPECT_EQ(lines[2].end, "\r");
    EXPECT_EQ(lines[3].end, "");
    EXPECT_EQ(joinEpsLines(lines), bytes);
    EXPECT_TRUE(splitEpsLines("").empty());
    EXPECT_EQ(splitEpsLines("\r\n\r\n").size(), 2u);
    EXPECT_EQ(trimBlanks("  a b  "), "a b");
    EXPECT_EQ(trimBlanks("   "), "");
}

TEST(ScoreEpsTest, FirstTwoLinesOnly) {
    EXPECT_FALSE(scoreEpsFault(1, "%!PS-Adobe-2.0 EPSF-1.2"));
    EXPECT_FALSE(scoreEpsFault(1, "%!PS"));
    EXPECT_FALSE(scoreEpsFault(2, "%%Creator: Score (tm)"));
    EXPECT_FALSE(scoreEpsFault(3, "anything"));
    EXPECT_EQ(scoreEpsFault(1, "%!ps").value_or(""),
              "Input file does not appear to be an EPS file created by Score.\r\nFirst four characters need to be "
              "'%!PS'");
    EXPECT_EQ(scoreEpsFault(2, "%%Creator: other").value_or(""),
              "Input file does not appear to be an EPS file created by Score");
}

}  // namespace
}  // namespace kiv::eps
