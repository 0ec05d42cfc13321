/*
 * Tests the reading and paging of help files on short texts given as bytes. The line tests call
 * the conversion directly; the others load a whole text through a helper that also records what
 * was told of offending bytes, and the page tests then compare rows, buttons and caption.
 */
#include "help_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kivschlp {
namespace {

struct Loaded {
    bool ok = false;
    HelpText text;
    std::vector<std::string> offending;  // "value|line"
};

Loaded load(const std::string& bytes) {
    Loaded l;
    // Collected in the order of the calls, so a test can check both how many bytes were told of
    // and which came first.
    l.ok = loadHelpText(bytes, l.text, [&](char, int value, const std::string& line) {
        l.offending.push_back(std::to_string(value) + "|" + line);
    });
    return l;
}

TEST(HelpFile, DrawingCharactersAreShownAsPlainOnes) {
    struct Case {
        std::string line, shown;
    } cases[] = {
        {"\xDA\xC4\xC4\xBF", "+--+"},
        {"\xB3 x \xBA", "| x |"},
        {"\xC9\xCD\xCB\xCA\xCF\xBC", "+=.''+"},
        {"a\tb", "a b"},
        {"9\x9B", "9\xA2"},  // the cent sign
        {"\x9F(x)", "f(x)"},
        {"\xF2 stays", "\xF2 stays"},
    };
    for (const Case& c : cases) {
        // The conversion works in place, so a copy is used and the failure message can still show
        // the original.
        std::string line = c.line;
        EXPECT_TRUE(convertHelpLine(line, {})) << c.line;
        EXPECT_EQ(line, c.shown);
    }
}

TEST(HelpFile, OffendingBytesAreToldOneByOneAndRefuseTheFile) {
    // The tabs pass the check, and the line is told of before its conversion, so they still appear
    // as tabs in both reports. The third line is not reached.
    Loaded l = load("good line\r\n\t\x80\tx\x7F\r\nnever read\r\n");
    EXPECT_FALSE(l.ok);
    EXPECT_EQ(l.offending, (std::vector<std::string>{"128|\t\x80\tx\x7F", "127|\t\x80\tx\x7F"}));
    EXPECT_EQ(l.text.lines, (std::vector<std::string>{"good line"}));
}

TEST(HelpFile, ALineOver101CharactersRefusesTheFileWithoutAWord) {
    EXPECT_TRUE(load(std::string(101, 'x') + "\r\n").ok);
    // The line also holds a refused byte, which shows that the length is judged first and ends the
    // matter.
    Loaded l = load(std::string(102, 'x') + "\x80\r\n");
    EXPECT_FALSE(l.ok);
    EXPECT_TRUE(l.offending.empty());
}

struct PageCase {
    std::string file;
    int page;
    std::vector<std::string> rows;
    bool home, up, down, end;
    std::string endCaption;
};

TEST(HelpFile, PagesAndTheirButtons) {
    std::string long30;
    for (int i = 1; i <= 30; ++i) long30 += "l" + std::to_string(i) + "\r\n";
    std::vector<std::string> first24;
    for (int i = 1; i <= 24; ++i) first24.push_back("l" + std::to_string(i));
    // Pages count from 0 but the caption counts from 1: two separators make three pages, hence
    // "End (3)" on the middle one.
    PageCase cases[] = {
        {long30, 0, first24, false, false, false, false, "End"},     // one page, 24 rows at most
        {"", 0, {}, false, false, false, false, "End"},              // an empty file
        {"*\r\na\r\n", 0, {}, false, false, true, true, "End (2)"},  // a leading separator: page 0 empty
        {"*\r\na\r\n", 1, {"a"}, true, true, false, false, "End"},
        {"a\r\n*\r\nb\r\nc\r\n", 1, {"b", "c"}, true, true, false, false, "End"},
        {"a\r\n*\r\nb\r\n*\r\nc\r\n", 1, {"b"}, true, true, true, true, "End (3)"},
        {"a\r\n*\r\n", 1, {}, true, true, false, false, "End"},  // a trailing separator: an empty last page
    };
    for (const PageCase& c : cases) {
        Loaded l = load(c.file);
        ASSERT_TRUE(l.ok);
        PageView v = showPage(l.text, c.page);
        EXPECT_EQ(v.rows, c.rows) << c.file << " page " << c.page;
        EXPECT_EQ((std::vector<bool>{v.home, v.pageUp, v.pageDown, v.end}),
                  (std::vector<bool>{c.home, c.up, c.down, c.end}))
            << c.file << " page " << c.page;
        EXPECT_EQ(v.endCaption, c.endCaption);
    }
}

}  // namespace
}  // namespace kivschlp
