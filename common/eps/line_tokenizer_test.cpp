/*
 * Checks the tokenizer against a slow reference walk and against hand-written cases, then checks
 * line splitting and the SCORE test. expectAsPlain sends each line through the reference, both
 * forms of tokenize and stackLine, and compares tokens, counts and the font state left behind.
 * Lines from real prints and from a seeded generator feed that comparison. The tables of expected
 * tokens pin the rules themselves, which a mistake shared by both walks would otherwise hide.
 */
#include "common/eps/line_tokenizer.h"
#include "common/eps/eps_lines.h"
#include "common/eps/score_eps_check.h"
#include "tests/testkit/fixtures.h"

#include <gtest/gtest.h>

#include <random>

namespace kiv::eps {
namespace {

using Tokens = std::vector<std::string>;

// The tokenizer as first written, index by index with a blank read past the
// line's end: the reference for the faster walk.
Tokens plainTokens(std::string_view line, FontState* font) {
    // Only a line that is returned whole is searched for "%%EndFont", so a mark at the tail of a
    // line that gets split leaves the font state as it was.
    Tokens tokens;
    if ((!line.empty() && line.front() == '%') || (font && font->inFont)) {
        if (font && line.find("%%EndFont") != std::string_view::npos) font->inFont = false;
        return {std::string(line)};
    }
    // One imagined blank follows the line, so a word ends at a blank without a bounds test. For an
    // empty line `end` is 1: the loop runs once, stops at once on that blank and gives one empty
    // token.
    const std::size_t size = line.size(), end = size + 1;
    auto at_ = [&](std::size_t i) { return i < size ? line[i] : ' '; };
    std::size_t at = 0;
    while (at < end) {
        std::size_t from = at;
        // Strings do not nest: a "(" inside one is an ordinary byte. The pair "\)" is passed as
        // two bytes, so "(a\)b) show" closes at its second ")".
        if (at_(at) == '(') {
            while (at < end && at_(at) != ')') at += (at_(at) == '\\' && at + 1 < end && at_(at + 1) == ')') ? 2 : 1;
            if (at >= end) {
                // `at` has gone past the imagined blank here, so the piece is cut without a length
                // and stops at the line's real end.
                tokens.emplace_back(line.substr(from));
                return tokens;
            }
            ++at;
        } else {
            while (at_(at) != ' ') ++at;
        }
        // The piece can be empty: in " a" the walk stops where it began, and "" comes before "a".
        tokens.emplace_back(line.substr(from, at - from));
        while (at < end && at_(at) == ' ') ++at;
        // Tested only where a next token would begin: "abc%def" stays one word, while "(a)%b" ends
        // after the string.
        if (at < end && at_(at) == '%') break;
    }
    return tokens;
}

// Both forms of tokenize against the reference, the font state carried from line to line as the ledger scan does.
void expectAsPlain(const std::vector<std::string>& lines) {
    // Each walk changes its own font state. With a shared one, the first walk to meet "%%EndFont"
    // would change how the next one reads the same line.
    FontState plainFont, listFont, countFont;
    std::vector<std::string_view> list;
    LineTokens counted;
    for (const std::string& line : lines) {
        // The mark is set before the line is read, so a line holding "%%BeginFont:" is itself
        // returned whole, even if it does not begin with "%".
        for (FontState* f : {&plainFont, &listFont, &countFont})
            if (line.find("%%BeginFont:") != std::string::npos) f->inFont = true;
        Tokens plain = plainTokens(line, &plainFont);
        tokenize(line, list, &listFont);
        tokenize(line, counted, &countFont);
        ASSERT_EQ(Tokens(list.begin(), list.end()), plain) << line;
        ASSERT_EQ(counted.size(), plain.size()) << line;
        // Past the first kKept tokens the counted form stores nothing, so there only the count can
        // be compared.
        for (std::size_t i = 0; i < std::min(plain.size(), LineTokens::kKept); ++i)
            ASSERT_EQ(counted[i], plain[i]) << line;
        ASSERT_EQ(listFont.inFont, plainFont.inFont) << line;
        ASSERT_EQ(countFont.inFont, plainFont.inFont) << line;
        // Without a font state a line inside a font is split like any other, so the font lines
        // test the walk too.
        EXPECT_EQ(stackLine(line), plainTokens(line, nullptr)) << line;
    }
}

// The font state runs on through one list of lines and starts afresh for the next print and for
// the generated lines.
TEST(LineTokenizer, EveryLineOfThePrintsAndOfGeneratedLinesAsThePlainWalk) {
    for (const char* name : {"chor005.eps", "brahms-op76n7-p1.eps", "chopin2801.eps"}) {
        std::string print = testkit::scoreFixture(name);
        std::vector<std::string> lines;
        for (const EpsLine& line : splitEpsLines(print)) lines.emplace_back(trimBlanks(line.text));
        expectAsPlain(lines);
    }
    // Lines of the bytes a test can turn on, of every length up to 24: blanks,
    // strings, escapes, comments, font marks, more tokens than are kept.
    const std::string pieces[] = {" ",
                                  "  ",
                                  "(",
                                  ")",
                                  "\\",
                                  "\\)",
                                  "%",
                                  "a",
                                  "12",
                                  "-3",
                                  "m",
                                  "%%EndFont",
                                  "%%BeginFont: F",
                                  "\t",
                                  "1 2 3 4 5 6 7 8 9"};
    // The fixed seed gives the same lines on every run, so a failure can be repeated.
    std::mt19937 random(61);
    // Edges the generator may miss: nothing at all, a lone blank or parenthesis, strings left open
    // by an escape, and ten tokens where eight are kept.
    std::vector<std::string> lines = {"", " ", "(", ")", "()", "(\\)", "a (", "a (\\", "1 2 3 4 5 6 7 8 9 10"};
    for (int i = 0; i < 20000; ++i) {
        std::string line;
        // Zero to eight pieces are joined, so lines run from empty to well over 32 bytes and reach
        // both the short-line path and the byte walk.
        for (std::size_t n = random() % 9; n > 0; --n) line += pieces[random() % std::size(pieces)];
        lines.push_back(line);
    }
    expectAsPlain(lines);
}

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
    // The expected tokens are written out by hand, so these cases hold independently of
    // plainTokens. In "(x(y)z) s" the string closes at the first ")" and "z)" begins a new token
    // with no blank between.
    for (const Case& c : cases) EXPECT_EQ(stackLine(c.line), c.tokens) << c.line;
}

TEST(LineTokenizer, ReturnsLinesInsideAnEmbeddedFontWhole) {
    FontState font;
    // The line is whole because it begins with "%"; the tokenizer does not set inFont, hence the
    // assignment that follows.
    EXPECT_EQ(stackLine("%%BeginFont: Foo", &font), Tokens{"%%BeginFont: Foo"});
    font.inFont = true;  // the scan marks the font's first line
    EXPECT_EQ(stackLine("100 200 m", &font), Tokens{"100 200 m"});
    EXPECT_EQ(stackLine("%%EndFont", &font), Tokens{"%%EndFont"});
    EXPECT_FALSE(font.inFont);
    EXPECT_EQ(stackLine("100 200 m", &font), (Tokens{"100", "200", "m"}));

    // The font is already closed here: clearing the state again changes nothing.
    EXPECT_EQ(stackLine("% %%EndFont", &font), Tokens{"% %%EndFont"});
    EXPECT_FALSE(font.inFont);
    font.inFont = true;
    EXPECT_EQ(stackLine("/x 1 def %%EndFont trailing", &font), Tokens{"/x 1 def %%EndFont trailing"});
    EXPECT_FALSE(font.inFont);
    // Outside a font this line is split and ends at the "%", so its "%%EndFont" is neither
    // returned nor acted on.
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
    // No bytes give no lines, and a final line end opens no further empty line: two CR LF pairs
    // are two lines.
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
    // value_or turns a pass into an empty text, so an unexpected pass fails the comparison instead
    // of reading an empty optional.
    EXPECT_EQ(scoreEpsFault(1, "%!ps").value_or(""),
              "Input file does not appear to be an EPS file created by Score.\r\nFirst four characters need to be "
              "'%!PS'");
    EXPECT_EQ(scoreEpsFault(2, "%%Creator: other").value_or(""),
              "Input file does not appear to be an EPS file created by Score");
}

}  // namespace
}  // namespace kiv::eps
