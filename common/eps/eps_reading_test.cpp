// The fast paths of the EPS reader against the plain forms they replace: the
// lines of a text, and the percent shown as a file is read.
#include "common/eps/eps_lines.h"
#include "common/eps/eps_services.h"

#include "common/vb_numbers.h"
#include "tests/testkit/fixtures.h"

#include <gtest/gtest.h>

#include <random>

namespace kiv::eps {
namespace {

// Each line up to the first CR or LF; CR LF is one end.
std::vector<std::pair<std::string, std::string>> plainLines(std::string_view bytes) {
    std::vector<std::pair<std::string, std::string>> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(bytes.substr(start), "");
            break;
        }
        std::size_t after = end + 1;
        if (bytes[end] == '\r' && after < bytes.size() && bytes[after] == '\n') ++after;
        lines.emplace_back(bytes.substr(start, end - start), bytes.substr(end, after - end));
        start = after;
    }
    return lines;
}

void expectAsPlainSplit(std::string_view bytes) {
    auto lines = splitEpsLines(bytes);
    auto plain = plainLines(bytes);
    ASSERT_EQ(lines.size(), plain.size()) << bytes;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i].text, plain[i].first) << bytes;
        ASSERT_EQ(lines[i].end, plain[i].second) << bytes;
        // Views of the text itself (a last line without an end has an empty one).
        const char* expected = i == 0 ? bytes.data() : lines[i - 1].end.data() + lines[i - 1].end.size();
        ASSERT_EQ(lines[i].text.data(), expected);
        if (!lines[i].end.empty()) {
            ASSERT_EQ(lines[i].end.data(), lines[i].text.data() + lines[i].text.size());
        }
    }
}

TEST(EpsReading, LinesOfPrintsAndMixedTextsAsThePlainSplitGivesThem) {
    for (const char* name : {"chor005.eps", "brahms-op76n7-p1.eps", "chopin2801.eps"}) {
        std::string print = testkit::scoreFixture(name);
        expectAsPlainSplit(print);
        expectAsPlainSplit(std::string_view(print).substr(0, print.size() - 1));  // the last end cut in two
    }
    // Ends of every kind at every place around the sixteen-byte steps.
    const char* pieces[] = {"a", "bc", " ", "\r", "\n", "\r\n", "\n\r", "defghij"};
    std::mt19937 random(61);
    for (int i = 0; i < 4000; ++i) {
        std::string text;
        for (std::size_t n = random() % 40; n > 0; --n) text += pieces[random() % std::size(pieces)];
        expectAsPlainSplit(text);
    }
}

TEST(EpsReading, LinesAsThePlainSplitGivesThem) {
    for (std::string bytes : {"", "a", "\r", "\n", "\r\n", "\n\r", "\r\r\n", "a\rb\nc\r\nd", "a\r\n\r\nb\r\n",
                              "x\r\n\n\r\ry", "last\r", "  g SCORE  \r\n%%Trailer"}) {
        auto lines = splitEpsLines(bytes);
        auto plain = plainLines(bytes);
        ASSERT_EQ(lines.size(), plain.size()) << bytes;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].text, plain[i].first) << bytes;
            EXPECT_EQ(lines[i].end, plain[i].second) << bytes;
        }
        EXPECT_EQ(joinEpsLines(lines), bytes);
        // Counted sixteen bytes at a time too: the text repeated, and shifted by one.
        for (std::string text : {bytes, bytes + bytes + bytes + bytes + bytes + bytes, "." + bytes + bytes + bytes}) {
            std::size_t ends = 0, singles = 0;
            for (const auto& line : plainLines(text)) {
                ends += !line.second.empty();
                singles += line.second.size() == 1;
            }
            expectAsPlainSplit(text);
            LineEndCount count = countLineEnds(text);
            EXPECT_EQ(count.ends, ends) << text;
            EXPECT_EQ(count.singles, singles) << text;
        }
    }
}

TEST(EpsReading, ProgressShowsThePercentsOfTheFullComputation) {
    struct Case {
        std::int64_t length;
        std::size_t lineLength;
        int lines;
    } cases[] = {{100, 0, 60},        {199, 3, 50}, {1000, 8, 130}, {80410, 23, 4000},
                 {193777, 17, 12000}, {7, 1, 5},    {0, 4, 3}};
    for (const Case& c : cases) {
        FileProgress progress(c.length);
        std::int64_t bytes = 0;
        int shown = 0;
        for (int i = 0; i < c.lines; ++i) {
            bytes += static_cast<std::int64_t>(c.lineLength) + 2;
            int expected = -1;
            if (c.length > 0) {
                int percent =
                    static_cast<int>(roundHalfEven(static_cast<double>(bytes) * 100.0 / static_cast<double>(c.length)));
                if (percent > 100) percent = 100;
                if (percent > shown) expected = shown = percent;
            }
            ASSERT_EQ(progress.line(c.lineLength), expected) << c.length << " at line " << i + 1;
        }
    }
}

}  // namespace
}  // namespace kiv::eps
