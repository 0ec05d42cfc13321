/*
 * Builds small item tables in memory, runs the matchers on them and compares the counts with
 * totals worked out by hand. Cases sit in rows of criterion, options and expected count; the text
 * rows each get a table of their own, while the other tests share one table among their checks.
 * Items are described by parameter number, and parameter 1 decides which matcher looks at them: 16
 * for texts, 10 for numbers, 9 and 11 for symbols. An item added to a shared table can therefore
 * change several expected counts.
 */
#include "content_matchers.h"

#include "tests/testkit/item_tables.h"

#include <gtest/gtest.h>

namespace kivfind {
namespace {

using kiv::music::Item;
using kiv::testkit::tableOf;

// Parameters are set by their own number, so {1, 16} puts 16 into par[1]; the numbers must be
// valid indexes of par.
Item item(std::initializer_list<std::pair<int, float>> pars, std::string text = {}) {
    Item i;
    for (auto [n, v] : pars) i.par[static_cast<size_t>(n)] = v;
    i.text = std::move(text);
    return i;
}
Item text(std::string t) { return item({{1, 16}, {12, static_cast<float>(t.size())}}, std::move(t)); }
TEST(TextMatchers, OccurrencesWholeWordsCaseAndScript) {
    kiv::score_files::FontNameTable fonts{};
    // Font 7 alone is a TimeScore font here, so a text beginning with _07 belongs to the search
    // with latin off, and one beginning with _05 or without a prefix to the Latin search.
    fonts[7] = "TimeScore";
    TextOptions plain{.latin = true, .fonts = &fonts};
    TextOptions whole = plain;
    whole.wholeWord = true;
    TextOptions exact = plain;
    exact.caseSensitive = true;
    TextOptions cyrillic = plain;
    cyrillic.latin = false;
    // The two counts differ by rule: for "aa" in "aaa" matchingString gives 1, while
    // wildcardString counts the overlapping places too and gives 2. In these rows wildcardString
    // also ignores the whole-word option, hence 3 for "abab ab", and only there does '?' stand for
    // another character.
    struct Case {
        const char* text;
        const char* search;
        const TextOptions* options;
        int matching, wildcard;
    } cases[] = {
        {"aaa", "aa", &plain, 1, 2},
        {"ABC", "abc", &plain, 1, 1},
        {"ABC", "abc", &exact, 0, 0},
        {"_05Allegro", "Allegro", &whole, 1, 1},
        {"__0512 bars", "12", &whole, 1, 1},
        {"Allegro_05", "Allegro", &whole, 1, 1},
        {"xab ab", "ab", &whole, 1, 2},  // the first occurrence is passed over, the second counts
        {"abab ab", "ab", &whole, 1, 3},
        {"xaaa", "aa", &whole, 0, 2},
        {"_07Sonata", "Sonata", &plain, 0, 0},  // a TimeScore text is no Latin text
        {"_07Sonata", "Sonata", &cyrillic, 1, 1},
        {"Sonata", "Sonata", &cyrillic, 0, 0},
        {"A1C AXC", "A?C", &plain, 0, 2},
    };
    for (const Case& c : cases) {
        ItemTable t = tableOf({text(c.text)});
        EXPECT_EQ(matchingString(t, c.search, *c.options), c.matching) << c.text << " / " << c.search;
        EXPECT_EQ(wildcardString(t, c.search, *c.options), c.wildcard) << c.text << " / " << c.search;
    }
    // Only code-16 items are searched, and a text cut to its Par12 length.
    ItemTable others = tableOf({item({{1, 11}}, "ABC"), item({{1, 15}}, "ABC")});
    EXPECT_EQ(matchingString(others, "ABC", plain), 0);
    // Hits add up over the items, and without a font table both texts are Latin.
    EXPECT_EQ(matchingString(tableOf({text("A"), text("A")}), "A", TextOptions{}), 2);
}

TEST(FontMatcher, PrefixesNumberItemsAndTheOutlineChoice) {
    ItemTable t = tableOf({text("_21Allegro __29Lento _12x"), item({{1, 10}, {7, 1105}}), item({{1, 10}, {7, 999}}),
                           item({{1, 10}, {7, 1021}})});
    struct Case {
        const char* font;
        Choice outline, code10;
        int count;
    } cases[] = {
        {"2?", Choice::Include, Choice::Exclude, 2}, {"2?", Choice::Only, Choice::Exclude, 1},
        {"2?", Choice::Exclude, Choice::Exclude, 1}, {"2?", Choice::Include, Choice::Include, 3},
        {"2?", Choice::Include, Choice::Only, 1},    {"05", Choice::Only, Choice::Only, 1},
        {"05", Choice::Exclude, Choice::Only, 0},    {"?1", Choice::Include, Choice::Include, 2},
        {"??", Choice::Include, Choice::Include, 5}, {"12", Choice::Include, Choice::Exclude, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(matchingFont(t, c.font, {c.outline, c.code10}), c.count) << c.font;
    // The two digits after the underscores are the font and go with them, which leaves 12 as text;
    // an underscore before a single digit loses only itself.
    EXPECT_EQ(removeFont("__0512 bars_1"), "12 bars1");
    // Each full prefix becomes four digits in the form of parameter 7: _05 gives 1005, __12 gives
    // 1112, and _9 is too short to add anything.
    EXPECT_EQ(removeText("a_05b__12c_9"), "10051112");
    // The font is compared as two digits, so 7 is matched as 07.
    EXPECT_TRUE(equalFont(7, "0?"));
    EXPECT_FALSE(equalFont(17, "0?"));
}

TEST(NumberMatcher, RangesEnclosuresAndPageOrBarNumbers) {
    ProjectNumbers project{.pageFont = 0, .barFont = 1, .pageSize = 201.1f, .barSize = 201};
    // Parameter 5 is the number and parameter 8 its enclosure: 0 none, 1 circle, 2 box. The fourth
    // item has the project's page size and font, the fifth its bar size and font, and the last has
    // code 9, which is not counted.
    ItemTable t = tableOf({item({{1, 10}, {5, 5}, {8, 0}}), item({{1, 10}, {5, 5}, {8, 1}}),
                           item({{1, 10}, {5, 6}, {8, 2}}), item({{1, 10}, {5, 5}, {6, 201.1f}, {7, 0}}),
                           item({{1, 10}, {5, 5}, {6, 201}, {7, 1}}), item({{1, 9}, {5, 5}})});
    // With the upper field empty only the lower value counts, so the boxed 6 appears from the
    // second row on. Only also drops the plain numbers: Only for circles with Exclude for boxes
    // leaves the one circled 5.
    struct Case {
        const char* lower;
        const char* upper;
        bool barPage;
        Choice circle, box;
        bool page, bar;
        int count;
    } cases[] = {
        {"5", "", false, Choice::None, Choice::Include, true, true, 3},  // plain (3 of them) not boxed 6
        {"5", "6", false, Choice::None, Choice::Include, true, true, 4},
        {"5", "6", false, Choice::Include, Choice::Include, true, true, 5},
        {"5", "6", false, Choice::Only, Choice::Exclude, true, true, 1},
        {"5", "6", false, Choice::Exclude, Choice::Only, true, true, 1},
        {"5", "", true, Choice::None, Choice::None, true, true, 2},
        {"5", "", true, Choice::None, Choice::None, false, true, 1},
        {"5", "", true, Choice::None, Choice::None, true, false, 1},
        {"abc", "", false, Choice::None, Choice::Include, true, true, 0},
    };
    for (const Case& c : cases) {
        NumberOptions o{c.lower, c.upper, c.barPage, c.circle, c.box, c.page, c.bar, project};
        EXPECT_EQ(countNumber(t, o), c.count) << c.lower << "-" << c.upper;
    }
}

TEST(OtherMatchers, SymbolLibraryAndPar1) {
    ItemTable t = tableOf({item({{1, 9}, {5, 12}}), item({{1, 11}, {5, 12}}, "LIBRA"), item({{1, 11}, {5, 3}}, "libra"),
                           item({{1, 3}, {3, 100}}), item({{1, 3}, {3, 100.001f}}), item({{1, 4}, {3, 100}})});
    // The two flags choose between codes 9 and 11; symbol 12 occurs once under each, so both flags
    // together give 2.
    EXPECT_EQ(countSymbol(t, "12", true, false), 1);
    EXPECT_EQ(countSymbol(t, "12", true, true), 2);
    EXPECT_EQ(countSymbol(t, "12", false, true), 1);
    // The comparison is case-sensitive, or "libra" would make this 2.
    EXPECT_EQ(countLibrary(t, "LIBRA"), 1);
    EXPECT_EQ(countPar1(t, {"3", "3", "100", "0"}), 1);
    // The margin lets 100.001 count as 100, since it is off by .001 and .01 is allowed; with
    // margin 0 only the exact value passes.
    EXPECT_EQ(countPar1(t, {"3", "3", "100", ".01"}), 2);
    EXPECT_EQ(countPar1(t, {"4", "3", "100", "0"}), 1);
    EXPECT_EQ(countPar1(t, {"3", "2", "100", "0"}), 0);
}

}  // namespace
}  // namespace kivfind
