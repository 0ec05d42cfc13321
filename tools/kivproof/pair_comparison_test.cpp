/*
 * Checks the pair comparison through the report lines it produces, mostly on small one-staff files
 * built in memory. A helper compares copies of two such files and another cuts away the head and
 * the closing lines, so the tests state just the findings. Two further tests use random items from
 * fixed seeds and hold the staff order and the item equality against a plain second statement of
 * the same rules.
 */
#include "pair_comparison.h"
#include "proof_format.h"

#include "common/music/music_file_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

namespace kivproof {
namespace {

using kiv::music::itemOf;

// A file of one staff (staff item, then notes at x = 10, 20, ... with the given pitches).
ProofFile file(const std::vector<float>& pitches, int staff = 1) {
    // The staff item is number 1, so the note at index n of the pitches is item n + 2 in the
    // expected lines.
    ProofFile f;
    f.path = "C:\\MUS\\A.MUS";
    f.units = "Inches";
    f.items.push_back(itemOf({8, static_cast<float>(staff), 0, 0, 0.7f}));
    float x = 10;
    for (float pitch : pitches) {
        f.items.push_back(itemOf({1, static_cast<float>(staff), x, pitch, 10}));
        x += 10;
    }
    for (std::size_t n = 0; n < f.items.size(); ++n) f.items[n].par[21] = static_cast<float>(n + 1);
    return f;
}

std::vector<std::string> compare(const ProofFile& a, const ProofFile& b, ProofSettings settings = {}) {
    std::vector<std::string> report;
    // comparePair moves text items in place, so it gets copies and the caller's files can be used
    // again.
    ProofFile primary = a, secondary = b;
    comparePair(1, primary, secondary, 22, settings, report);
    return report;
}

// The lines after the six label lines of the pair's head.
std::vector<std::string> findings(const std::vector<std::string>& report) {
    // The head is file name, date, size, creator, measurement and items. The two lines dropped at
    // the end are the count of differences and the empty line.
    return {report.begin() + 6, report.end() - 2};
}

bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Written out here, so the tests fail if kDetailIndent changes its width.
const std::string kIndent(24, ' ');

TEST(PairComparison, WhatIsNeverComparedMakesNoDifference) {
    ProofFile a = file({1, 2, 3});
    ProofFile b = file({1, 2, 3});
    b.items[1].par[3] = 11;  // a horizontal shift keeping the order
    a.items.push_back(itemOf({4, 1, 50, 0, 0, 7}));
    b.items.push_back(itemOf({4, 1, 50, 0, 0, 9}));  // Par6 of a code-4 item
    // The starts meet after the shift: 60 + 1 and 58 + 3 both give 61. Par11 itself still differs
    // and must not count.
    a.items.push_back(itemOf({16, 1, 60, 0, 0, 0, 0, 0, 0, 0, 1}, "Dolce"));
    b.items.push_back(itemOf({16, 1, 58, 0, 0, 0, 0, 0, 0, 0, 3}, "Dolce"));  // Par11 of a text
    auto report = compare(a, b);
    EXPECT_EQ(findings(report), std::vector<std::string>{"No differences in staff  . . . 1"});
    EXPECT_EQ(report[report.size() - 2], "Differences in file  . . . . . 0");
}

TEST(PairComparison, AChangedNoteIsNamedParameterByParameter) {
    // The second pitch belongs to item 3. The items right after it are equal, so the staves are in
    // step again after one item on each side.
    auto lines = findings(compare(file({1, 2, 3, 4}), file({1, 5, 3, 4})));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "==> DIFFERENCE in staff 1. Synchronized after 1 item(s) following item 3 of Primary staff "
                         "and after 1 item(s) following item 3 of Secondary staff",
                         kIndent + "par4 Primary=2. Secondary=5.",
                         kIndent + "Primary item is Code1",
                         " ",
                     }));
}

TEST(PairComparison, InsertedAndDeletedItemsAreResynchronised) {
    // At item 3 the pitches are 2 and 9. The next primary pitch, 3, is not the next secondary one,
    // 2, but the one after, so the hit is 1 and 2. The places 30 and 40 of the matching notes do
    // not matter.
    auto inserted = findings(compare(file({1, 2, 3, 4}), file({1, 9, 2, 3, 4})));
    EXPECT_TRUE(has(inserted, kIndent + "inserted Code01 item 3 in Secondary at 20.")) << inserted[2];
    // Index 0 holds the line on the number of items, since the files differ in length.
    EXPECT_EQ(inserted[1],
              "==> DIFFERENCE in staff 1. Synchronized after 1 item(s) following item 3 of Primary staff "
              "and after 2 item(s) following item 3 of Secondary staff");
    // The mirror case: primary pitch 2 finds no partner in the items ahead, then pitch 3 matches
    // the next secondary item, giving a hit of 2 and 1.
    auto deleted = findings(compare(file({1, 9, 2, 3, 4}), file({1, 2, 3, 4})));
    EXPECT_TRUE(has(deleted, kIndent + "deleted Code01 item 3 from Primary at 20.")) << deleted[2];
    // Pitches 2 3 stand against 7 8, and 4 is the first to match, two items on in both files. Both
    // changed pairs must be named.
    auto twoChanged = findings(compare(file({1, 2, 3, 4, 5}), file({1, 7, 8, 4, 5})));
    EXPECT_TRUE(has(twoChanged, kIndent + "par4 Primary=2. Secondary=7."));
    EXPECT_TRUE(has(twoChanged, kIndent + "par4 Primary=3. Secondary=8."));
}

TEST(PairComparison, WhatCannotBeSynchronisedOrIsLeftOverIsReported) {
    // The last note differs and nothing follows it, so even a single change cannot be
    // synchronised.
    auto end = findings(compare(file({1, 2, 3}), file({1, 2, 7})));
    EXPECT_EQ(end, (std::vector<std::string>{
                       "==> DIFFERENCE in staff 1. Could not synchronize after item 4 of "
                       "Primary staff and after item 4 of Secondary staff",
                       kIndent + "number of unmatching items from here: 1 (Primary), 1 (Secondary)", ""}));
    auto surplus = findings(compare(file({1, 2}), file({1, 2, 3})));
    EXPECT_EQ(surplus, (std::vector<std::string>{
                           "==> DIFFERENCE in number of items",
                           "==> DIFFERENCE in staff 1. Secondary staff has item(s) beyond end of primary staff", ""}));
    // A look-ahead of 1 compares only pitch 3 with pitch 2 and gives up, although the same files
    // come back into step with the default of 7. The second value turns on the dumps and the
    // position line.
    ProofSettings strict{1, true};
    auto unsynced = findings(compare(file({1, 2, 3, 4}), file({1, 9, 2, 3, 4}), strict));
    EXPECT_TRUE(has(unsynced, kIndent + "Logical Primary:Secondary=3:3"));
    EXPECT_EQ(unsynced[1], "STAFF = 1  Primary");
}

TEST(PairComparison, AStaffInOneFileOnlyBypassesTheStaves) {
    ProofFile a = file({1, 2});
    ProofFile b = file({1, 2});
    // Staff 2 now has one staff item in both files together, not two, so not even staff 1 is
    // compared.
    b.items.push_back(itemOf({8, 2, 0, 0, 0.7f}));
    auto lines = findings(compare(a, b));
    EXPECT_EQ(lines, (std::vector<std::string>{"==> DIFFERENCE in number of items",
                                               "==> DIFFERENCE in staff structure. Further compare bypassed"}));
}

TEST(PairComparison, TheHeadOfAPairNamesBothFiles) {
    ProofFile a = file({1});
    ProofFile b = file({1});
    b.path = "C:\\MUS2\\A.MUS";
    // The stamps are only printed. The absence of a date/time difference comes from modified,
    // which is 0 in both files.
    a.stamp = b.stamp = "12-21-2026 10:00:00";
    a.size = 50;
    b.size = 54;
    b.creator = 7;
    auto report = compare(a, b);
    EXPECT_EQ(std::vector<std::string>(report.begin(), report.begin() + 9),
              (std::vector<std::string>{
                  "File name 1  . . . . . . . . . C:\\MUS\\A.MUS          C:\\MUS2\\A.MUS",
                  "Date/Time  . . . . . . . . . . 12-21-2026 10:00:00   12-21-2026 10:00:00",
                  "Size . . . . . . . . . . . . . 50                    54",
                  "Creator  . . . . . . . . . . . 0                     7",
                  "Measurement  . . . . . . . . . Inches                Inches",
                  "Items  . . . . . . . . . . . . 2                     2",
                  "==> DIFFERENCE in file size",
                  "==> DIFFERENCE in creator",
                  "No differences in staff  . . . 1",
              }));
    EXPECT_EQ(report.back(), "");
    // Size and creator make two; differing paths are shown but not counted.
    EXPECT_EQ(report[report.size() - 2], "Differences in file  . . . . . 2");
}

// Items spread over staves in any order, with places shared, damaged values and
// Par2 values that name no staff: each staff's dump lists its items ordered by
// position and Par4, items of one place in file order, as filtering and sorting
// each staff on its own gives them.
TEST(PairComparison, EachStaffIsDumpedInPositionOrder) {
    const float nan = std::nanf("");
    // 2.5, 0, 256 and NaN name no staff, so notes carrying them must be missing from every dump.
    const float staves[] = {1, 2, 3, 2.5f, 0, 256, nan, 3};
    const float places[] = {10, 20, 20, 30, nan, 5, -0.0f, 0, -1};
    const float par4s[] = {1, 1, 2, nan, 0, -0.0f};
    // The seed fixes the generator, so a failure can be repeated from the number in its message.
    // Odd seeds leave the items fully shuffled, even ones go on to sort them into runs.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 random(seed);
        ProofFile a = file({}, 1);
        // With the one from file(), each of staves 1 to 3 has a staff item in both files. Without
        // these two no staff item would announce staves 2 and 3, and they would never be dumped.
        a.items.push_back(itemOf({8, 2, 0, 0, 0.7f}));
        a.items.push_back(itemOf({8, 3, 0, 0, 0.7f}));
        for (int n = 0; n < 300; ++n)
            a.items.push_back(itemOf({1, staves[random() % 8], places[random() % 9], par4s[random() % 6], 10}));
        std::shuffle(a.items.begin(), a.items.end(), random);
        // Ranks NaN after every number and all NaN alike, as the comparison does. A plain `<`
        // would not be a valid order for stable_sort.
        auto before = [](float x, float y) { return !std::isnan(x) && (std::isnan(y) || x < y); };
        if (seed % 2 == 0) {
            // Near place order, as files mostly are: a few ascending runs of places.
            auto cut = a.items.begin() + static_cast<std::ptrdiff_t>(random() % a.items.size());
            for (auto [from, to] : {std::pair{a.items.begin(), cut}, std::pair{cut, a.items.end()}})
                std::stable_sort(from, to, [&](const Item& x, const Item& y) { return before(x.par[3], y.par[3]); });
        }
        // Numbered after the shuffle, so Par21 is the place in the file and tells apart items that
        // share position and Par4.
        for (std::size_t n = 0; n < a.items.size(); ++n) a.items[n].par[21] = static_cast<float>(n + 1);
        ProofFile b = a;
        for (Item& i : b.items) i.par[5] += 1;  // every staff differs: every staff is dumped
        ProofSettings settings;
        settings.staffDump = true;
        std::vector<std::string> report = compare(a, b, settings);

        for (int w = 1; w <= 3; ++w) {
            std::vector<Item> want;
            for (const Item& i : a.items)
                if (i.par[2] == static_cast<float>(w)) want.push_back(i);
            // The reference order: one staff filtered out and sorted on its own, with ties left in
            // file order by the stable sort.
            std::stable_sort(want.begin(), want.end(), [&](const Item& x, const Item& y) {
                if (before(x.par[3], y.par[3])) return true;
                if (before(y.par[3], x.par[3])) return false;
                return before(x.par[4], y.par[4]);
            });
            auto at = std::find(report.begin(), report.end(), "STAFF = " + std::to_string(w) + "  Primary");
            ASSERT_NE(at, report.end()) << w;
            at += 2;  // the heading
            for (const Item& i : want) {
                ASSERT_NE(at, report.end());
                // A row starts with a four-character count and a slash, so the item number stands
                // at offset 5.
                EXPECT_EQ(at->substr(5, 4), fmtI4(i.par[21])) << "seed " << seed << " staff " << w;
                ++at;
            }
            // The staff's dump must end here; a further row would mean an item that does not
            // belong to it.
            EXPECT_TRUE(at == report.end() || at->starts_with("STAFF = ")) << *at;
        }
    }
}

}  // namespace
}  // namespace kivproof

namespace kivproof {
namespace {

// Sets IsItemEqual against a slow check of each parameter in turn, so its word-for-word shortcut
// and its split list of parameters must give the same answer.
TEST(PairComparison, ItemsAreEqualExactlyWhenEveryCountedParameterAndTheTextAre) {
    // The parameters that count, item by item: all of Par1 .. Par20 but Par2 and
    // Par3, Par6 only where the primary's code gives it a meaning, Par11 but for texts.
    auto counts = [](const Item& p, int k) {
        if (k == 2 || k == 3) return false;
        float code = p.par[1];
        if (k == 11) return code != 16;
        if (k != 6) return true;
        if (code == 4 || code == 5 || code == 6) return false;
        if (code != 7) return true;
        for (float kind : {8.0f, -8.0f, 15.0f, 88.0f, 20.0f, 21.0f, 22.0f})
            if (p.par[7] == kind) return true;
        return false;
    };
    std::mt19937 random(61);
    auto pick = [&](std::initializer_list<float> values) {
        return *(values.begin() + std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(random));
    };
    for (int n = 0; n < 20000; ++n) {
        Item a;
        // Code 7 is listed twice, as is 15 among the values below, to reach the rule that Par7
        // decides on Par6 more often.
        a.par[1] = pick({1, 4, 5, 6, 7, 7, 8, 11, 16});
        // Half the items hold no value that is not a number, so that most pairs are alike word for word.
        bool numbers = n % 2 == 0;
        for (int k = 2; k <= 21; ++k)
            a.par[static_cast<std::size_t>(k)] =
                numbers ? pick({0, 1, -8, 8, 15, 15, -0.0f}) : pick({0, 1, -8, 8, 15, 15, -0.0f, std::nanf("")});
        a.text = pick({0, 1}) == 0 ? "" : "x";
        Item b = a;
        // Up to two changes. They may hit parameters that do not count, or write back an equal
        // value, so equal pairs turn up among the changed ones too.
        for (int changes = std::uniform_int_distribution<int>(0, 2)(random); changes > 0; --changes) {
            auto k = std::uniform_int_distribution<std::size_t>(1, 21)(random);
            b.par[k] = pick({0, 2, -0.0f, std::nanf("")});
        }
        if (pick({0, 0, 0, 1}) == 1) b.text += "y";
        // `!=` is true for a NaN against itself, so an unchanged copy with a NaN in a counted
        // parameter is expected to be unequal.
        bool expected = a.text == b.text;
        for (int k = 1; k <= 20; ++k)
            if (counts(a, k) && a.par[static_cast<std::size_t>(k)] != b.par[static_cast<std::size_t>(k)])
                expected = false;
        ASSERT_EQ(IsItemEqual(a, b), expected) << n;
    }
}

}  // namespace
}  // namespace kivproof
