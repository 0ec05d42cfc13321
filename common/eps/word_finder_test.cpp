// The word search at each width against a search byte by byte: the same word
// found, and the stretch it reports free of one-byte line ends is free of them.
#include "common/eps/word_finder.h"

#include "tests/testkit/fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::eps {
namespace {

bool loneEnd(std::string_view t, std::size_t at) {
    return (t[at] == '\n' && (at == 0 || t[at - 1] != '\r')) ||
           (t[at] == '\r' && (at + 1 == t.size() || t[at + 1] != '\n'));
}

// The word whose key byte comes first, each word looked for by its key as the finder chooses it.
std::size_t plainFind(std::string_view t, std::size_t from, std::span<const std::string_view> words) {
    constexpr std::string_view kCommon = " 0123456789-.lmsw";
    for (std::size_t at = from; at < t.size(); ++at)
        for (std::string_view w : words) {
            std::size_t key = w.find_last_not_of(kCommon);
            if (key == std::string_view::npos) key = w.size() - 1;
            if (at >= from + key && t.substr(at - key, w.size()) == w) return at - key;
        }
    return t.size();
}

void expectFound(const std::string& t, std::span<const std::string_view> words, const std::string& what) {
    // From the text's start and from line starts near the bytes read at a time.
    std::vector<std::size_t> froms{0};
    for (std::size_t at = 1; at < t.size(); ++at)
        if ((t[at - 1] == '\n' || (t[at - 1] == '\r' && t[at] != '\n')) && (at % 64 < 3 || at % 64 > 61 || at < 200))
            froms.push_back(at);
    for (std::size_t from : froms) {
        std::size_t expected = plainFind(t, from, words);
        std::size_t firstLone = from;
        while (firstLone < t.size() && !loneEnd(t, firstLone)) ++firstLone;
        for (SearchWidth width : runnableSearches()) {
            std::size_t plainTo = 0;
            std::size_t found = WordFinder(words, width).find(t, from, plainTo);
            ASSERT_EQ(found, expected) << what << " from " << from << ", width " << static_cast<int>(width);
            ASSERT_LE(plainTo, firstLone) << what << " from " << from << ", width " << static_cast<int>(width);
            // Far enough that the lines before the word are counted without a second look.
            ASSERT_GE(plainTo, std::min(firstLone, found)) << what << " from " << from;
        }
    }
}

constexpr std::string_view kStatement[] = {"statusdict"};
constexpr std::string_view kShown[] = {"show", "sf", "aw", "%"};
constexpr std::string_view kFonts[] = {"ReE", "sf", "/acc"};
const std::span<const std::string_view> kWordSets[] = {kStatement, kShown, kFonts, {}};

TEST(WordFinder, FindsWhatASearchByteByByteFinds) {
    std::vector<std::pair<std::string, std::string>> texts;
    // CR LF lines with one of them ended by a CR or an LF alone, at every place
    // around the chunks; a word on some lines.
    for (std::size_t lines : {11u, 22u, 40u})
        for (std::size_t odd = 0; odd <= lines; ++odd)
            for (std::string_view end : {"\r", "\n"})
                for (std::size_t shift = 0; shift < 7; ++shift) {
                    std::string t(shift, ' ');
                    for (std::size_t n = 0; n < lines; ++n)
                        t += (n % 7 == 3 ? " 1 sf" : " 12 l") + std::string(n == odd ? end : "\r\n");
                    texts.emplace_back(t,
                                       "one-byte end on line " + std::to_string(odd) + " of " + std::to_string(lines));
                    texts.emplace_back(t + "x", "the same and a last line");
                }
    // Candidates for the key bytes that are no words, and words across the chunks' edges.
    std::string near = "fo%a statusdic shoo s f a w\r\n";
    for (std::size_t k = 0; k < 70; ++k)
        texts.emplace_back(std::string(k, ' ') + near + near + "aw show", "near words");
    std::string print = testkit::scoreFixture("chor005.eps");
    ASSERT_FALSE(print.empty());
    texts.emplace_back(print.substr(0, 20000), "a print's start");
    texts.emplace_back(print.substr(print.size() - 20000), "a print's end");
    for (const auto& [t, what] : texts)
        for (std::span<const std::string_view> words : kWordSets) expectFound(t, words, what);
}

}  // namespace
}  // namespace kiv::eps
