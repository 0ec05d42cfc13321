// The walk that passes lines in bulk against the line-by-line walk it replaces:
// the same lines looked at, the same percents after the same lines.
#include "common/eps/word_line_walk.h"

#include "tests/testkit/fixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kiv::eps {
namespace {

struct Stop {
    std::size_t offset;  // of the line's text in the bytes
    std::string_view text, end;
    bool look;
    std::size_t first;
    int percent;
    bool operator==(const Stop&) const = default;
};

// Every line read and fed to FileProgress; kept when it is looked at or shows a percent.
std::vector<Stop> everyLine(std::string_view bytes, std::span<const std::string_view> words, std::size_t firstLines) {
    std::vector<Stop> stops;
    FileProgress progress(static_cast<std::int64_t>(bytes.size()));
    EpsLineReader reader(bytes);
    std::size_t number = 0;
    for (EpsLine line; reader.next(line);) {
        ++number;
        bool look = number <= firstLines;
        for (std::string_view w : words) look = look || line.text.find(w) != std::string_view::npos;
        int percent = progress.line(line.text.size());
        if (look || percent >= 0)
            stops.push_back({static_cast<std::size_t>(line.text.data() - bytes.data()), line.text, line.end, look,
                             number <= firstLines ? number : 0, percent});
    }
    return stops;
}

std::vector<Stop> walked(std::string_view bytes, std::span<const std::string_view> words, std::size_t firstLines,
                         SearchWidth width) {
    std::vector<Stop> stops;
    WordLineWalk walk(bytes, words, firstLines, width);
    for (LineStop s; walk.next(s);)
        stops.push_back({static_cast<std::size_t>(s.line.text.data() - bytes.data()), s.line.text, s.line.end, s.look,
                         s.first, s.percent});
    return stops;
}

// The text with each CR LF written as `end`.
std::string withEnds(const std::string& text, std::string_view end) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += end;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A text of short lines from a fixed sequence: blanks, digits, the words'
// letters and every kind of line end, empty lines among them.
std::string mixedText(std::uint32_t seed, std::size_t size) {
    constexpr std::string_view kPieces[] = {" ",    "12",         "-7",  " l",   "\r\n", "\n", "\r", "s",
                                            "f",    "show",       "%",   "sf",   "a",    "w",  "aw", "\r\n\r\n",
                                            "\n\r", "statusdict", "ReE", "/acc", "o",    "h",  "  m"};
    std::string text;
    while (text.size() < size) {
        seed = seed * 1664525u + 1013904223u;
        text += kPieces[(seed >> 8) % std::size(kPieces)];
    }
    return text;
}

constexpr std::string_view kStatement[] = {"statusdict"};
constexpr std::string_view kShown[] = {"show", "sf", "aw", "%"};
constexpr std::string_view kFonts[] = {"ReE", "sf", "/acc"};
const std::span<const std::string_view> kWordSets[] = {kStatement, kShown, kFonts, {}};

// The same stops whatever the width of the search.
void expectSameStops(const std::string& bytes, const std::string& what) {
    for (std::span<const std::string_view> words : kWordSets)
        for (std::size_t firstLines : {0, 2}) {
            auto expected = everyLine(bytes, words, firstLines);
            for (SearchWidth width : runnableSearches())
                ASSERT_EQ(walked(bytes, words, firstLines, width), expected)
                    << what << ", " << words.size() << " words, " << firstLines << " first lines, width "
                    << static_cast<int>(width);
        }
}

TEST(WordLineWalk, StopsWhereTheLineByLineWalkLooksOrShows) {
    for (std::string name : {"chor005.eps", "brahms-op76n7-p1.eps", "chopin2801.eps"}) {
        std::string print = testkit::scoreFixture(name);
        ASSERT_FALSE(print.empty()) << name;
        // A setpage statement and shown texts placed in the print, and every form of line end.
        std::string marked = print;
        marked.insert(marked.size() / 3, "\r\n statusdict /setpage known { a b c d e f g } if\r\n");
        marked.insert(marked.size() / 2, "100 200 m save (x) show\r\n");
        for (std::string_view end : {"\r\n", "\n", "\r"}) {
            std::string bytes = withEnds(marked, end);
            expectSameStops(bytes, name);
            expectSameStops(bytes.substr(0, bytes.size() - 1), name + " without its last end");
            expectSameStops(bytes + "last line", name + " with a last line without an end");
        }
    }
}

TEST(WordLineWalk, StopsOnShortAndMixedTexts) {
    for (const std::string& bytes :
         std::vector<std::string>{"", "a", "\r", "\n", "\r\n", "\n\r", "\r\r\n", "%", "show", "\r\n\r\nsf",
                                  "x\r\n\n\r\ry", "statusdict\r", "  g SCORE  \r\n%%Trailer", std::string(300, '\n'),
                                  std::string(300, '\r') + "aw", std::string(5000, ' ') + "\nsf"})
        expectSameStops(bytes, "'" + bytes + "'");
    // A word, then a one-byte end at each offset around the bytes read at a time.
    for (std::size_t k = 0; k < 140; ++k)
        for (std::string_view end : {"\r", "\n"}) {
            std::string line = "sf" + std::string(k, 'x') + std::string(end);
            expectSameStops(line + "12 l\r\n12 l\r\n" + line + "show" + std::string(end), "word and end " + line);
            expectSameStops(std::string(k, 'x') + "%" + std::string(end) + "1 l\r\n", "end at " + line);
        }
    for (std::uint32_t seed = 1; seed <= 40; ++seed)
        for (std::size_t size : {50u, 700u, 9000u})
            expectSameStops(mixedText(seed, size), "seed " + std::to_string(seed) + ", " + std::to_string(size));
}

}  // namespace
}  // namespace kiv::eps
