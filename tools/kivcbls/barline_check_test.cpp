/*
 * Checks the merge and the barline checks on small hand-built tables against literal report lines
 * and failure texts. Items builds a table by chained calls, and findings merges a copy of it, runs
 * the checks and expects no failure. The first test goes through the findings one by one, the
 * second looks at the rows after a merge, and the third calls processOneFile directly to see where
 * a failure stops the checks and what was reported before it.
 */
#include "barline_check.h"

#include "common/music/music_file_builder.h"

#include <gtest/gtest.h>

namespace kivcbls {
namespace {

using kiv::music::Item;
using kiv::music::itemOf;
using kiv::music::ItemTable;

// Builds tables of staves and barlines.
struct Items {
    // Appends an item and returns the builder itself, so rows are numbered from 1 in the order of
    // the calls. The tests rely on this when they name a row or expect a value of p.
    Items& staff(float n, float left = 0, float right = 200, float par7 = 0) {
        t.append(itemOf({8, n, left, 0, 0, right, par7}));
        return *this;
    }
    Items& barline(float n, float at, float span = 1, float par5 = 0, float par7 = 0) {
        t.append(itemOf({14, n, at, span, par5, 0, par7}));
        return *this;
    }
    // Staves 1 to n from 0 to 200, each system-wide barline at 0 and 200 spanning n.
    Items& system(int n) {
        for (int s = 1; s <= n; ++s) staff(static_cast<float>(s));
        barline(1, 0, static_cast<float>(n));
        return barline(1, 200, static_cast<float>(n));
    }
    ItemTable t{2000};
};

// Takes the builder by value, so the merge changes only this copy. The failure text is read only
// if the expectation fails, when there is one to read.
std::vector<std::string> findings(Items items) {
    handleDoubleBarLine(items.t);
    FileCheck c = processOneFile("A.MUS", items.t);
    EXPECT_FALSE(c.failure) << *c.failure;
    return c.findings;
}

TEST(BarlineCheck, EachFindingWithItsTextAndValues) {
    // The numbered cases give one finding each, or the same one for several items; the named ones
    // expect none. In case 7 the right end of 0 is read as 200, so 200.4 is within the half unit
    // allowed and only 200.6 is reported.
    struct Case {
        const char* name;
        Items items;
        std::vector<std::string> findings;
    } cases[] = {
        {"Clean", Items().system(3).barline(1, 100, 3), {}},
        {"ACoveredStaffWithABarlineOfItsOwnIsASystemOfItsOwn",
         Items().staff(1).staff(2).staff(3).barline(1, 0, 2).barline(3, 0),
         {}},
        {"1",
         Items().system(1).staff(0).staff(33),
         {"A.MUS, Invalid Code8 staff number. Staff=0", "A.MUS, Invalid Code8 staff number. Staff=33"}},
        {"2", Items().staff(2, 50).staff(2).barline(2, 0), {"A.MUS, Duplicate staff number 2"}},
        {"3",
         Items().staff(1, -25).staff(2, 0, 225.5f),
         {"A.MUS, Code8 Par3 or Par6 outside Score limits. Staff=1",
          "A.MUS, Code8 Par3 or Par6 outside Score limits. Staff=2"}},
        {"4",
         Items().system(1).barline(0, 10).barline(32.6f, 10),
         {"A.MUS, Invalid Code14 staff number. Staff=0", "A.MUS, Invalid Code14 staff number. Staff=33"}},
        {"5",
         Items().system(1).barline(2, 10).staff(3, 0, 200, -1).barline(3, 0),
         {"A.MUS, Code14 item for which there is no staff. Staff=2",
          "A.MUS, Code14 item for which there is no staff. Staff=3"}},
        {"6",
         Items().staff(1, -30, 230).barline(1, -24.6f).barline(1, 225.6f),
         {"A.MUS, Code8 Par3 or Par6 outside Score limits. Staff=1", "A.MUS, Code14 Par3 outside Score limits. Staff=1",
          "A.MUS, Code14 Par3 outside Score limits. Staff=1"}},
        {"7",
         Items().staff(1, 0, 0).barline(1, 0).barline(1, 200.4f).barline(1, 200.6f),
         {"A.MUS, Barline outside limits of staff. Staff=1 (0.0000/200.0000), Barline Par3=200.6000"}},
        {"8",
         Items().system(2).barline(1, 0, 2, 9).barline(1, 5, 2, 9),
         {"A.MUS, Heavy bracket Code14 bottom overlap. Staff=1, Par3=5.0000"}},
        {"9",
         Items().system(1).barline(1, 50).barline(1, 50.2f),
         {"A.MUS, Code14 bottom overlap. Staff=1, Par3=50.2000"}},
        {"10",
         Items().staff(31).staff(32).barline(31, 0, 3, 9).barline(31, 0).barline(32, 0),
         {"A.MUS, Staves up value of heavy bracket beyond highest staff."}},
        {"11",
         Items().system(3).barline(1, 0, 2, 9).barline(2, 0, 2, 9).barline(3, 0, 1, 9),
         {"A.MUS, Overlapping heavy bracket. Staff=2"}},
        {"12",
         Items().system(2).barline(2, 50),
         {"A.MUS, Inequality of vertical barlines within a system. Bottom staff=1, Problem staff=2, Par3=50, "
          "(fraction ignored)"}},
        {"HeavyBracketsOfOneStaffCoverNothing", Items().system(2).barline(1, 0, 0, 9).barline(2, 0, 1, 9), {}},
        {"BarlinesOfOtherKindsAreNotChecked", Items().system(1).barline(1, 50, 1, 8).barline(1, 60, 1, 10), {}},
    };
    for (Case& c : cases) {
        // The kept items only, as the reader keeps them.
        Items kept;
        // processOneFile does not filter by these values itself. In case 5 the staff with Par7 =
        // -1 is dropped here, which leaves its barline without a staff; Par5 values 8 and 10 are
        // dropped as well.
        for (const Item& i : c.items.t.rows())
            if ((i.code() == 8 && i.par[7] != -1) || (i.code() == 14 && (i.par[5] < 8 || i.par[5] == 9)))
                kept.t.append(i);
        EXPECT_EQ(findings(kept), c.findings) << c.name;
    }
}

TEST(BarlineCheck, DoubleBarlinesMergeOnlyWhenOneHasPar7Zero) {
    // system(1) makes row 1 the staff and rows 2 and 3 its barlines at 0 and 200, so the two added
    // at 100 are rows 4 and 5.
    Items merged = Items().system(1);
    merged.barline(1, 100, 1, 0, 0).barline(1, 100, 1, 0, 1);
    handleDoubleBarLine(merged.t);
    EXPECT_EQ(merged.t.row(4).par[5], 1);
    EXPECT_EQ(merged.t.row(5).code(), kiv::music::kDeletedCode);
    EXPECT_TRUE(processOneFile("A.MUS", merged.t).findings.empty());

    // With Par7 = 0 on both, neither is deleted, and the second finds its slot already marked.
    Items both = Items().system(1);
    both.barline(1, 100, 1, 0, 0).barline(1, 100, 1, 0, 0);
    EXPECT_EQ(findings(both), (std::vector<std::string>{"A.MUS, Code14 bottom overlap. Staff=1, Par3=100.0000"}));
}

// p is a row number while the table is read and a staff number afterwards. The span of 3 on staff
// 31 therefore gives p=31, and q=25 is the slot of position 0.
TEST(BarlineCheck, ValuesTheChecksCannotTakeEndThemWithTheCounters) {
    struct Case {
        const char* name;
        Items items;
        std::string failure;
        std::size_t findingsBefore;
    } cases[] = {
        {"StaffNumberOverflow", Items().staff(1).staff(0).staff(40000), "Programming error. p=3, q=0", 1},
        {"StavesUpAbove255", Items().staff(1).barline(1, 0, 256, 9), "Programming error. p=2, q=1", 0},
        {"HeavyBracketWalkPast33", Items().staff(31).barline(31, 0, 5, 9), "Programming error. p=31, q=31", 1},
        {"SpanPast32", Items().staff(31).barline(31, 0, 3), "Programming error. p=31, q=25", 0},
    };
    for (Case& c : cases) {
        FileCheck check = processOneFile("A.MUS", c.items.t);
        ASSERT_TRUE(check.failure) << c.name;
        // Compares only the text before the line break, which holds the counters; the description
        // after it is left open.
        EXPECT_EQ(check.failure->substr(0, check.failure->find('\r')), c.failure) << c.name;
        EXPECT_NE(check.failure->find("\r\n"), std::string::npos) << c.name;
        EXPECT_EQ(check.findings.size(), c.findingsBefore) << c.name;
    }
}

}  // namespace
}  // namespace kivcbls
