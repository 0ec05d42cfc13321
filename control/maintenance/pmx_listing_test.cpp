// The listing of music files: the number forms, the item lines, the walk with
// its comments, ends and errors on crafted files, and the listings of the real
// SCORE files against SCORE's own listings of them.
#include "control/maintenance/pmx_listing.h"

#include "common/music/music_file_builder.h"
#include "common/strings.h"
#include "common/vb_numbers.h"
#include "tests/testkit/fixtures.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kiv::maintenance {
namespace {

using music::itemOf;
using music::MusicFileBuilder;
constexpr NumberForm kTab = NumberForm::Tabular;
constexpr NumberForm kCon = NumberForm::Condensed;

// The listing's lines: its text split at the CR LF that ends every line.
ListingEnd listLines(std::string_view path, std::optional<std::string> bytes, const ListingOptions& options,
                     std::vector<std::string>& lines, const ListingHooks& hooks = {}) {
    std::string text;
    ListingEnd end = listFile(path, std::move(bytes), options, text, hooks);
    // An empty text passes, since a listing that fails on its first item without comments has no
    // line at all.
    EXPECT_TRUE(text.empty() || text.ends_with("\r\n")) << text;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t eol = text.find("\r\n", at);
        // Should the last line lack its CR LF, the remainder still becomes a line, and `at` then
        // lies past the end and stops the loop.
        if (eol == std::string::npos) eol = text.size();
        lines.push_back(text.substr(at, eol - at));
        at = eol + 2;
    }
    return end;
}

TEST(PmxListing, NumberForms) {
    struct Case {
        float value;
        const char* code;
        const char* staff;
        const char* textStaff;
        const char* parameter;
        const char* condensed;
    };
    // Halves round up in the whole-number columns (0.5 gives 1, 12.5 gives 13) and 0 leaves them
    // blank. A minus sign keeps to the first column: -3.25 is "- 3", and "-  3" in the wider staff
    // column of a text. The condensed form keeps seven digits, so 1234.5625 loses its last one.
    for (const Case& c : std::vector<Case>{
             {1, " 1", " 1", "  1", " 0001.0000", "1"},
             {14, "14", "14", " 14", " 0014.0000", "14"},
             {0, " ", " ", "  ", " 0000.0000", "0"},
             {12.5f, "13", "13", " 13", " 0012.5000", "12.5"},
             {-3.25f, "- 3", "- 3", "-  3", "-0003.2500", "-3.25"},
             {1234.5625f, "1235", "1235", " 1235", " 1234.5625", "1234.562"},
             {0.5f, " 1", " 1", "  1", " 0000.5000", "0.5"},
             {12345.5f, "12346", "12346", " 12346", " 12345.5000", "12345.5"},
         }) {
        EXPECT_EQ(formatCode(c.value, kTab), c.code) << c.value;
        EXPECT_EQ(formatStaff(c.value, false, kTab), c.staff) << c.value;
        EXPECT_EQ(formatStaff(c.value, true, kTab), c.textStaff) << c.value;
        EXPECT_EQ(formatParameter(c.value, kTab), c.parameter) << c.value;
        EXPECT_EQ(formatParameter(c.value, kCon), c.condensed) << c.value;
    }
    // A damaged file's huge parameters: every digit of the whole number, no decimals.
    EXPECT_EQ(formatParameter(8388608.0f, kTab), " 8388608.0000");
    // The digits are the shortest that identify the float, filled up with zeros: 36897133 and
    // eight zeros, not the float's exact binary value.
    EXPECT_EQ(formatParameter(3.6897133e15f, kTab), " 3689713300000000.0000");
    EXPECT_EQ(formatParameter(-1.5e20f, kTab), "-150000000000000000000.0000");
    EXPECT_EQ(formatParameter(3e38f, kTab), " 300000000000000000000000000000000000000.0000");
    // Up to 1E+15 the whole part is still exact in a double: the same text as its plain printing.
    for (float f = 8388608.0f; f < 1e15f; f = std::nextafter(f * 1.0007f, 2e15f)) {
        // From 8388608 (2 to the 23rd) on a float has no fraction, so ".0000" can stand as fixed
        // text. The expected digits come from reading the float's shortest decimal form back as a
        // double. Steps of 0.07 percent cross the range in about 26,600 values.
        char shortest[64], expected[64];
        double d = 0;
        std::from_chars(shortest, std::to_chars(shortest, shortest + sizeof shortest, f).ptr, d);
        std::snprintf(expected, sizeof expected, " %04.0f.0000", d);
        ASSERT_EQ(formatParameter(f, kTab), expected) << f;
    }
    // An exponent form is cut to six decimals first.
    EXPECT_EQ(formatParameter(1e-10f, kCon), "0");
    // The cut goes downwards, not towards 0: -0.00000025 becomes -0.000001, while the positive
    // 1e-10 above becomes 0. A large value such as 1.5E+20 has no decimals to lose.
    EXPECT_EQ(formatParameter(-2.5e-7f, kCon), "-1E-06");
    EXPECT_EQ(formatParameter(1.5e20f, kCon), "1.5E+20");
}

TEST(PmxListing, ItemLines) {
    // The blank after the staff stays when no parameter follows it.
    EXPECT_EQ(numericItemLine(itemOf({1, 8}), kCon), "1 8 ");
    // Staff 0 is itself one blank in the tabular form, so with the blank on either side of it
    // three follow the 14.
    EXPECT_EQ(numericItemLine(itemOf({14, 0}), kTab), "14   ");
    EXPECT_EQ(numericItemLine(itemOf({1, 1, 10, 0, 20}), kCon), "1 1 10 0 20");
    EXPECT_EQ(numericItemLine(itemOf({1, 1, 10, 0, 20}), kTab), " 1  1  0010.0000  0000.0000  0020.0000");
    // Par12 and Par13 are set to 3 and 4 here so that the lines below prove they are not listed;
    // Par5 to Par11 are 0 and drop off the end.
    music::Item text = itemOf({16, 2, 5.5f, 7, 0, 0, 0, 0, 0, 0, 0, 3, 4});
    text.text = "_00Ab   ";
    EXPECT_EQ(textItemLines(text, kCon), (std::vector<std::string>{"t 2 5.5 7", "_00Ab   "}));
    EXPECT_EQ(textItemLines(text, kTab), (std::vector<std::string>{"t   2  0005.5000  0007.0000", "_00Ab   "}));
    // With nothing but the code changed, the prefix becomes 11 and the text loses its trailing
    // blanks, which code 16 keeps.
    text.par[1] = 11;
    EXPECT_EQ(textItemLines(text, kCon), (std::vector<std::string>{"11 2 5.5 7", "_00Ab"}));
}

std::vector<std::string> list(const std::string& bytes, ListingOptions options, ListingEnd expected) {
    std::vector<std::string> lines;
    // An expectation that does not return, so the lines still reach the caller when the end is
    // another one.
    EXPECT_EQ(listLines("C:\\MUS\\A.MUS", bytes, options, lines), expected);
    return lines;
}

TEST(PmxListing, CommentsAndEnds) {
    MusicFileBuilder b;
    b.item({1, 1, 10}).textItem({16, 1, 3, 4, 0, 0, 0, 0, 0, 0, 0, 3}, "_00Hello");
    // The trailer goes into a copy of the builder, because `b` is used again below without one.
    std::string sound = MusicFileBuilder(b).trailer(4711, 1).bytes();
    // The word count adds up from the items: a count word and 3 parameters make 4, a count word
    // and 15 make 16, and the trailer's 6 bring the sum to 26. The work file below has the same
    // items and no trailer, hence its 20.
    EXPECT_EQ(list(sound, {.form = kCon, .comments = true}, ListingEnd::Whole),
              (std::vector<std::string>{"* Input file is C:\\MUS\\A.MUS", "* WordCount is 26",
                                        "* Item 1, Number of parameters is 3", "1 1 10",
                                        "* Item 2, Number of parameters is 15", "t 1 3 4", "_00Hello",
                                        "* Trailer length 6, Version/licence= 4711 ", "* Inches/metrics=(Metric) 1"}));
    // Ending one word early: the trailer is read all the same.
    MusicFileBuilder early(b);
    early.word(0x2020).word(12).single(3).single(0).single(5);
    std::vector<std::string> lines = list(early.bytes(), {.comments = true}, ListingEnd::Whole);
    // The last line can come only from the trailer, so it is enough to show that the trailer was
    // found; units of 0 are listed as inches, where the 1 above is metric.
    EXPECT_EQ(lines.back(), "* Inches/metrics=(Inches) 0");
    // The work file: no WordCount, no trailer; it ends with its words.
    EXPECT_EQ(list(b.headerless(), {.comments = true, .workFile = true}, ListingEnd::Whole),
              (std::vector<std::string>{"* Input file is C:\\MUS\\A.MUS", "* WordCount is 20",
                                        "* Item 1, Number of parameters is 3", "1 1 10",
                                        "* Item 2, Number of parameters is 15", "t 1 3 4", "_00Hello"}));
}

// The file bar shows words read x 100 / word count rounded, a half to the even
// neighbour. Items of 3 words and the trailer's 6.
TEST(PmxListing, TheFileBarRoundsTheShareRead) {
    struct Case {
        int items;
        std::vector<int> shown;
    };
    // The 0 at either end is the call made before and after the walk. Between them 3 of 24 words
    // is 12.5 and goes to 12, while 9 of 24 is 37.5 and goes to 38. Reading the trailer ends the
    // walk without a report, so the highest share shown is 75, or 67 for 12 of 18 words, and never
    // 100.
    for (const Case& c : std::vector<Case>{
             {6, {0, 12, 25, 38, 50, 62, 75, 0}},  // of 24 words: 3 is 12.5, 9 is 37.5, 15 is 62.5
             {4, {0, 17, 33, 50, 67, 0}},          // of 18 words: 3 is 16.7, 12 is 66.7
         }) {
        MusicFileBuilder b;
        for (int k = 0; k < c.items; ++k) b.item({14, 1});
        std::vector<int> shown;
        std::vector<std::string> lines;
        // An empty cancel hook must be accepted: the listing then runs to its end.
        EXPECT_EQ(listLines("C:\\MUS\\A.MUS", b.trailer().bytes(), {}, lines,
                            {.progress = [&](int p) { shown.push_back(p); }, .cancelled = {}}),
                  ListingEnd::Whole);
        EXPECT_EQ(shown, c.shown) << c.items;
    }
}

TEST(PmxListing, ErrorsKeepTheLinesWritten) {
    MusicFileBuilder b;
    // The sound item that opens every file below; its line is the one that has to survive the
    // error after it.
    b.item({1, 1, 10});
    struct Case {
        const char* what;
        std::string bytes;
        ListingEnd end;
        std::size_t lines;
    };
    // The damaged item is followed by a trailer in all cases but the shortened file, so the walk
    // has to stop at the item itself and not for want of words. The count word of 1e6 does not fit
    // in 16 bits and has an end of its own.
    for (const Case& c : std::vector<Case>{
             {"count word below 2", MusicFileBuilder(b).itemWithCount(1, {1}).trailer().bytes(),
              ListingEnd::StructuralError, 1},
             {"21 parameters",
              MusicFileBuilder(b)
                  .item({1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21})
                  .trailer()
                  .bytes(),
              ListingEnd::StructuralError, 1},
             {"code 0", MusicFileBuilder(b).item({0, 1}).trailer().bytes(), ListingEnd::StructuralError, 1},
             {"short text",
              MusicFileBuilder(b).itemWithCount(13, {15, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}).trailer().bytes(),
              ListingEnd::StructuralError, 1},
             {"shorter than its word count", b.bytes(40), ListingEnd::StructuralError, 1},
             {"count word beyond 16 bits", MusicFileBuilder(b).itemWithCount(1e6f, {1}).trailer().bytes(),
              ListingEnd::Unconvertible, 1},
         }) {
        // Without comments the lines counted are item lines alone; with them the header and the "*
        // Item" lines would be added.
        std::vector<std::string> lines = list(c.bytes, {.comments = false}, c.end);
        EXPECT_EQ(lines.size(), c.lines) << c.what;
        EXPECT_EQ(lines.at(0), "1 1 10") << c.what;
    }
    std::vector<std::string> none;
    // A file that could not be opened ends as a damaged one does, not as a whole listing without
    // lines.
    EXPECT_EQ(listLines("C:\\X.MUS", std::nullopt, {}, none), ListingEnd::StructuralError);
}

// A listing keeps the texts of the values it has met. Over a file that repeats
// values, many of them sharing a kept place, and that is many times longer than
// the buffer a listing is built in, every line is the line its item makes
// alone, in both forms.
TEST(PmxListing, KeptNumberTextsAreTheTextsMadeAlone) {
    // A fixed seed, and a generator whose sequence the C++ standard fixes, give the same file on
    // every run.
    std::mt19937 random(61);
    // Values at the edges of the number forms. 0 and -0.0 compare equal though their bits differ,
    // so a -0.0 at the end of an item is dropped like a 0; infinity and NaN must come out the same
    // kept or made alone.
    std::vector<float> pool = {0,
                               -0.0f,
                               1,
                               2.5f,
                               -3.25f,
                               1e-10f,
                               -2.5e-7f,
                               1.5e20f,
                               1234.5625f,
                               0.1666667f,
                               9999999.5f,
                               12345.5f,
                               -0.00012345f,
                               std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::quiet_NaN()};
    // Random bit patterns reach all kinds of floats, tiny, huge and NaN. The pool has 3015 values
    // and the items below draw about 12,000 times, so a value returns some four times on average.
    for (int i = 0; i < 3000; ++i) pool.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(random())));
    MusicFileBuilder b;
    std::string expected[2];
    const NumberForm forms[] = {kCon, kTab};
    auto any = [&] { return pool[random() % pool.size()]; };
    for (int i = 0; i < 2000; ++i) {
        music::Item item;
        if (i % 50 == 0) {
            // One text longer than the listing's buffer.
            item = itemOf({16, any(), any(), any(), 0, 0, 0, 0, any(), 0, any()},
                          i == 1000 ? "_00" + std::string(6001, 'x') : "_00Hi   ");
            // The values are drawn once, into the item; the file and both expected texts are then
            // made from it, so they cannot differ in what was drawn. The range takes Par1 to
            // Par11. Item 1000 has a text of 6004 characters, beyond the buffer's 4096.
            b.textItem(std::vector<float>(item.par.begin() + 1, item.par.begin() + 12), item.text);
            for (int f = 0; f < 2; ++f)
                for (const std::string& line : textItemLines(item, forms[f])) expected[f] += line + "\r\n";
            continue;
        }
        // From 2 to 12 parameters, so code and staff are there in every item.
        const int n = 2 + static_cast<int>(random() % 11);
        // Codes 1 to 10 are accepted by the walk and are none of the text codes 11, 15 and 16, so
        // the item is listed on one numeric line.
        item.par[1] = static_cast<float>(1 + random() % 10);
        for (int k = 2; k <= n; ++k) item.par[static_cast<std::size_t>(k)] = any();
        // The item as it stands in the file: the count word, then that many parameters.
        b.single(static_cast<float>(n));
        for (int k = 1; k <= n; ++k) b.single(item.par[static_cast<std::size_t>(k)]);
        for (int f = 0; f < 2; ++f) expected[f] += numericItemLine(item, forms[f]) + "\r\n";
    }
    const std::string bytes = b.trailer().bytes();
    for (int f = 0; f < 2; ++f) {
        std::string text;
        // Called directly and not through listLines, so that the text is compared byte for byte,
        // line ends included. `bytes` is const, and each form's listing consumes a copy of it.
        ASSERT_EQ(listFile("C:\\MUS\\A.MUS", bytes, {.form = forms[f]}, text), ListingEnd::Whole);
        EXPECT_EQ(text, expected[f]) << f;
    }
}

TEST(PmxListing, ListingPath) {
    // The name ends at its first point, not its last: "A.1.MUS" is cut to "A".
    EXPECT_EQ(listingPath("C:\\MUS\\A.1.MUS"), "C:\\MUS\\A.PMX");
    EXPECT_EQ(listingPath("C:\\MUS.D\\SCORE"), "C:\\MUS.D\\SCORE.PMX");
    EXPECT_EQ(listingPath("C:\\SCORE\\FILES.TMP"), "C:\\SCORE\\FILES.PMX");
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

double tolerance(const std::string& printed) {
    auto point = printed.find('.');
    int decimals = point == std::string::npos ? 0 : static_cast<int>(printed.size() - point - 1);
    // Half a unit of the last printed decimal, and a little for float error: "12.50" allows
    // 0.0051, and "12" allows 0.5001.
    return 0.5 * std::pow(10.0, -decimals) + 1e-4;
}

// Our condensed listing against SCORE's listing of the same file: the same
// items in the same order, the same numbers within SCORE's printed decimals,
// the same texts.
void compareWithScore(const std::string& name) {
    std::vector<std::string> ours;
    // A failed assertion leaves this function alone, so the test goes on to the next file.
    ASSERT_EQ(listLines(name, testkit::scoreFixture(name + ".mus"), {.form = kCon}, ours), ListingEnd::Whole);
    // SCORE's listings end their lines in CR LF or, one of them, in LF.
    std::vector<std::string> theirs;
    std::istringstream in(testkit::scoreFixture(name + ".pmx"));
    for (std::string line; std::getline(in, line);)
        theirs.push_back(line.ends_with('\r') ? line.substr(0, line.size() - 1) : line);
    while (!theirs.empty() && theirs.back().empty()) theirs.pop_back();
    // Has to stop here on a difference, because the loop indexes both listings by the same line
    // number.
    ASSERT_EQ(ours.size(), theirs.size()) << name;
    for (std::size_t i = 0; i < ours.size(); ++i) {
        std::vector<std::string> a = words(ours[i]), b = words(theirs[i]);
        bool text = !b.empty() && b[0] == "t";
        if (text) {
            ASSERT_EQ(a.at(0), "t") << name << " line " << i;
        } else {
            ASSERT_FALSE(a.empty()) << name << " line " << i;
        }
        // SCORE lists Par12 and Par13 of some texts too; the listing stops at Par11.
        std::size_t n = std::max(a.size(), b.size());
        // Word 0 is the "t" and word k is Par k+1, so 11 words reach just to Par11.
        if (text) n = std::min<std::size_t>(n, 11);
        for (std::size_t k = text ? 1 : 0; k < n; ++k) {
            // A word one side lacks counts as 0, because zeros at the end of an item may be left
            // out. Where SCORE printed none, ours must be 0 to within 1e-9.
            double x = k < a.size() ? vbVal(a[k]) : 0;
            double y = k < b.size() ? vbVal(b[k]) : 0;
            double margin = k < b.size() ? tolerance(b[k]) : 1e-9;
            EXPECT_NEAR(x, y, margin) << name << " line " << i + 1 << " word " << k << ": " << ours[i] << " | "
                                      << theirs[i];
        }
        if (text) {
            // Steps on to the line with the text itself, which must not be compared as numbers;
            // the loop then goes on after it. Trailing blanks are left out of the comparison.
            ++i;
            EXPECT_EQ(trimRight(ours[i]), trimRight(theirs[i])) << name << " line " << i + 1;
        }
    }
}

TEST(PmxListing, RealFilesMatchScoresListings) {
    for (const char* name : {"chor005", "brahms-op76n7-p1", "chopin2801"}) compareWithScore(name);
}

TEST(PmxListing, RealFileTabularColumnsLineUp) {
    std::vector<std::string> lines;
    ASSERT_EQ(listLines("chor005", testkit::scoreFixture("chor005.mus"), {.form = kTab, .comments = true}, lines),
              ListingEnd::Whole);
    EXPECT_EQ(lines.at(2), "* Item 1, Number of parameters is 6");
    EXPECT_EQ(lines.at(3), " 8  1  0000.0000  0000.0000  0000.7500  0200.0000");
    for (const std::string& l : lines) {
        if (l.starts_with("*") || l.starts_with("_")) continue;
        ASSERT_GE(l.size(), 5u) << l;
        // Code and staff fill five columns in either kind of line: " 8", a blank and " 1", or "t "
        // and a staff three wide. Column 5 is the blank after them.
        EXPECT_EQ(l[5], ' ') << l;
        // A parameter takes ten columns, a sign, four digits, the point and four decimals, and a
        // blank follows: hence steps of 11 and the point at place 5.
        for (std::size_t at = 6; at < l.size(); at += 11) EXPECT_EQ(l.substr(at, 10).find('.'), 5u) << l;
    }
}

}  // namespace
}  // namespace kiv::maintenance
