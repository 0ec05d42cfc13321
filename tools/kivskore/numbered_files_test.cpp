/*
 * Checks the numbering rules on plain strings, with no files on disk. Tables of names cover the
 * two ways of finding the number, and the tried helper records the names that stepToExisting asks
 * about, so the tests can compare the order and the end of a search as well as its outcome.
 */
#include "numbered_files.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace kivskore {
namespace {

TEST(NumberedFiles, TheNumericPartIsTheLastRunOfDigitsBeforeTheLastPoint) {
    struct Case {
        std::string name;
        std::optional<std::string> digits;
    };
    // PART12B shows that letters between the digits and the dot are skipped, and P1.V2 that the
    // last dot decides. The last three have digits only in a place that does not count: a name
    // without a dot, or a folder.
    for (const Case& c : std::vector<Case>{{"C:\\MUS\\FILE09.MUS", "09"},
                                           {"C:\\MUS\\PART12B.MUS", "12"},
                                           {"C:\\MUS\\P1.V2.MUS", "2"},
                                           {"C:\\MUS\\A7.MUS", "7"},
                                           {"C:\\MUS\\NODOT7", std::nullopt},
                                           {"C:\\MUS12\\SONG.MUS", std::nullopt},
                                           {"C:\\MU.S1\\SONG", std::nullopt}}) {
        auto part = numericPart(c.name);
        ASSERT_EQ(part.has_value(), c.digits.has_value()) << c.name;
        if (part) {
            EXPECT_EQ(c.name.substr(part->start, part->width), *c.digits) << c.name;
        }
    }
}

// The names tried, in order, until one exists or the series ends.
std::vector<std::string> tried(const std::string& name, int step, StepResult& result,
                               const std::set<std::string>& existing = {}) {
    std::vector<std::string> names;
    // The lambda logs each name before answering, so a name that is found is also the last one in
    // the list. The empty waiting function leaves the search without a cancel.
    result = stepToExisting(name, step,
                            [&](const std::string& n) {
                                names.push_back(n);
                                return existing.contains(n);
                            },
                            {});
    return names;
}

TEST(NumberedFiles, StepsGoToTheNearestExistingNumberWithinTheWidth) {
    StepResult r;
    auto up = tried("C:\\FILE09.MUS", +1, r);
    EXPECT_EQ(up.front(), "C:\\FILE10.MUS");
    // With nothing existing, the search runs through the two-digit numbers and stops before 100.
    EXPECT_EQ(up.back(), "C:\\FILE99.MUS");
    EXPECT_EQ(r.outcome, StepOutcome::NoneAbove);
    auto down = tried("C:\\FILE09.MUS", -1, r);
    // 00 is still tried, since 0 is a valid number; only -1 ends the way down.
    EXPECT_EQ(down, (std::vector<std::string>{"C:\\FILE08.MUS", "C:\\FILE07.MUS", "C:\\FILE06.MUS", "C:\\FILE05.MUS",
                                              "C:\\FILE04.MUS", "C:\\FILE03.MUS", "C:\\FILE02.MUS", "C:\\FILE01.MUS",
                                              "C:\\FILE00.MUS"}));
    EXPECT_EQ(r.outcome, StepOutcome::NoneBelow);
    // One digit leaves room for 8 and 9 only.
    EXPECT_EQ(tried("C:\\A7.MUS", +1, r), (std::vector<std::string>{"C:\\A8.MUS", "C:\\A9.MUS"}));
    tried("C:\\P1.V2.MUS", +1, r, {"C:\\P1.V5.MUS"});
    EXPECT_EQ(r.outcome, StepOutcome::Found);
    EXPECT_EQ(r.name, "C:\\P1.V5.MUS");
    // A part wider than seven digits keeps its width.
    tried("C:\\S000000001.MUS", +1, r, {"C:\\S000000002.MUS"});
    EXPECT_EQ(r.name, "C:\\S000000002.MUS");
    // Without a numeric part the search ends before the existence test is called.
    EXPECT_EQ(tried("C:\\SONG.MUS", +1, r).size(), 0u);
    EXPECT_EQ(r.outcome, StepOutcome::NoNumericPart);
}

TEST(NumberedFiles, AStepSearchStopsWhenTheUserCancels) {
    int misses = 0;
    // A11, A12 and A13 are missed, and the third miss cancels.
    StepResult r = stepToExisting(
        "C:\\A10.MUS", +1, [](const std::string&) { return false; }, [&] { return ++misses == 3; });
    EXPECT_EQ(r.outcome, StepOutcome::Cancelled);
    EXPECT_EQ(misses, 3);
}

TEST(NumberedFiles, PushCountsDownTheDigitsBeforeTheFirstPoint) {
    struct Case {
        std::string name;
        bool hasNumber;
        std::optional<std::string> candidate;
    };
    // P1.V2 counts down the 1 here, where a step would change the 2. P0 keeps hasNumber true
    // without a candidate, which lets a caller tell the bottom of a series from a name with no
    // number.
    for (const Case& c : std::vector<Case>{{"C:\\MUS\\P10.MUS", true, "C:\\MUS\\P09.MUS"},
                                           {"C:\\MUS\\SONG2.MUS", true, "C:\\MUS\\SONG1.MUS"},
                                           {"C:\\MUS\\P01.MUS", true, "C:\\MUS\\P00.MUS"},
                                           {"C:\\MUS\\P1.V2.MUS", true, "C:\\MUS\\P0.V2.MUS"},
                                           {"C:\\MUS\\P0.MUS", true, std::nullopt},
                                           {"C:\\MUS\\SONG.MUS", false, std::nullopt},
                                           {"C:\\MUS\\SONG", false, std::nullopt}}) {
        PushCandidate p = pushCandidate(c.name);
        EXPECT_EQ(p.hasNumber, c.hasNumber) << c.name;
        EXPECT_EQ(p.name, c.candidate) << c.name;
    }
}

}  // namespace
}  // namespace kivskore
