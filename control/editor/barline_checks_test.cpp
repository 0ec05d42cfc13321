// The barline verification, the discovery listing and the overlap removal on
// tables of items.
#include "barline_checks.h"

#include "common/music/music_file_builder.h"
#include "tests/testkit/item_tables.h"
#include "tests/testkit/items.h"

#include <gtest/gtest.h>

#include <limits>

namespace kiv::editor {
namespace {

using kiv::testkit::barlineItem;
using kiv::testkit::staffItem;

using music::itemOf;
using testkit::tableOf;
using Lines = std::vector<std::string>;

// Takes the table by value because sorting, marking and the check itself all change it. Sorting
// and marking must come first, as VerifyBarlines reads the marks in Par20 and relies on the order
// of the rows.
Lines verify(music::ItemTable t, std::int32_t* errors = nullptr) {
    music::sort_item_table(t);
    music::MarkStaffBarlines(t);
    Lines report;
    std::int32_t count = 0;
    VerifyBarlines(t, report, count);
    // Checked on every call: the counter started at 0, so it must equal the number of error lines.
    EXPECT_EQ(count, static_cast<std::int32_t>(report.size()));
    if (errors) *errors = count;
    return report;
}

// A two-staff system whose barline at 100 was entered on each staff.
TEST(VerifyBarlines, AConfigurationThatChanges) {
    // The barline at 10 stands at the staves' own position and is taken as the system barline, so
    // the comparison starts at 50. As spans from staff 1 and staff 2, the columns are 2 and 0 at
    // 50, 1 and 1 at 100, and 2 and 0 again at 150. Both changes are reported.
    auto page =
        tableOf({staffItem(1).x(10), staffItem(2).x(10), barlineItem(1, 10).spans(2), barlineItem(1, 50).spans(2),
                 barlineItem(1, 100).spans(1), barlineItem(2, 100).spans(1), barlineItem(1, 150).spans(2)});
    EXPECT_EQ(
        verify(page),
        (Lines{"     Barline configuration error on system with bottom staff 1 Horizontal position= 50 and 100 ",
               "     Barline configuration error on system with bottom staff 1 Horizontal position= 100 and 150 "}));
}

// Each case is a small page aimed at one check, with the exact lines expected; an empty list means
// that the page must pass all of them. In the first case the rows are compared from the end, so
// the barline at 50.2 is reported before the second one at 50.
TEST(VerifyBarlines, EachCheck) {
    struct Case {
        const char* what;
        music::ItemTable page;
        // The whole list is compared, so a case also fails when another check adds a line of its
        // own.
        Lines lines;
    } cases[] = {
        {"three identical barlines",
         tableOf({staffItem(1).x(10), barlineItem(1, 50), barlineItem(1, 50.2f), barlineItem(1, 50)}),
         {"     Duplicate barline at staff 1 Horizontal position= 50.2 ",
          "     Duplicate barline at staff 1 Horizontal position= 50 "}},
        {"a barline and a bracket at one place",
         tableOf({staffItem(1).x(10), barlineItem(1, 50), barlineItem(1, 50).type(9)}),
         {}},
        {"a bottom staff with only its system barline",
         tableOf({staffItem(1).x(10), barlineItem(1, 10)}),
         {"     No barline(s) on bottom staff of system. Staff= 1 "}},
        {"above staff 32",
         tableOf({staffItem(31).x(10), staffItem(32).x(10), barlineItem(31, 50).spans(3)}),
         {"     Barline protruding staff 32. Staff= 31 Horizontal position= 50 Staves Up= 3 "}},
        {"a staff of a system without barlines",
         tableOf({staffItem(1).x(10), staffItem(2).x(10), barlineItem(1, 10).spans(2), barlineItem(1, 50).spans(1)}),
         {"     Staff which is not bottom of system has no barlines: 2 "}},
        {"two barlines on one staff",
         tableOf({staffItem(1).x(10), staffItem(2).x(10), barlineItem(1, 50).spans(2), barlineItem(2, 50).spans(1)}),
         {"     Barlines overlap at staff 2 Horizontal position= 50 "}},
        {"above the highest staff",
         tableOf({staffItem(1).x(10), barlineItem(1, 50).spans(2)}),
         {"     Barline protruding highest staff. Horizontal position= 50 "}},
        {"outside the grid",
         tableOf({staffItem(1).x(10), barlineItem(1, 50), barlineItem(1, 250)}),
         {"     Barline outside horizontal positions 0-200. Staff= 1 Horizontal position= 250 "}},
        {"a highest staff of 32", tableOf({staffItem(32).x(10), barlineItem(32, 50)}), {}},
    };
    // The page is moved into verify, which leaves the case without it; each case can run only
    // once.
    for (Case& c : cases) EXPECT_EQ(verify(std::move(c.page)), c.lines) << c.what;
}

// Feeds huge, negative and NaN values to the code that computes grid indices. The aim is that the
// run ends normally, so the wording of the lines is not compared.
TEST(VerifyBarlines, HostileValuesStayInTheGrid) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    music::Item marked = staffItem(2).x(10);  // a staff item that comes marked as a system's bottom, of no height
    marked.par[19] = nan;
    marked.par[20] = 1;
    // The last barline reaches both edges of the grid: 199.6 rounds to 200, the last column, and a
    // span of 300 from staff 1 must stop after staff 32.
    auto page = tableOf({staffItem(1).x(10), staffItem(1e9f).x(10), staffItem(-5).x(10), marked,
                         barlineItem(1, 50).spans(1e9f), barlineItem(1, nan).spans(1), barlineItem(1, 70).spans(nan),
                         barlineItem(1e9f, 50), barlineItem(1, 60).spans(-4), barlineItem(1, 199.6f).spans(300)});
    std::int32_t errors = 0;
    Lines lines = verify(page, &errors);
    // Certain to hold, since the spans of 1e9 and 300 both pass staff 32 and the NaN position lies
    // outside 0 .. 200.
    EXPECT_GT(errors, 0);
}

TEST(Discover, StavesFromTheTopWithTheirBarlines) {
    // Staff 3 comes last among the items but first in the listing, which goes by staff number. The
    // barline at 10.4 is left out because it shares the whole position 10 with staff 2, and the
    // one at 50.7 is listed as 50.
    auto page = tableOf({staffItem(1).x(10.5f), staffItem(2).instrument(5).x(10), barlineItem(2, 10.4f).spans(2),
                         barlineItem(2, 50.7f).spans(2), barlineItem(2, 120).type(8), barlineItem(1, 60),
                         staffItem(3).instrument(-2).x(10)});
    // A negative id has its sign where a positive one has a blank, hence "=-2" beside "= 5". Staff
    // 3 has no barlines but still gets its second line, made up of blanks.
    EXPECT_EQ(discoveryLines(page), (Lines{"Staff  3  Instr =-2", std::string(19, ' ') + "  ", "Staff  2  Instr = 5",
                                           std::string(19, ' ') + "   50/0(2)  120/8(1)  ", "Staff  1  ",
                                           std::string(19, ' ') + "   60/0(1)  "}));
}

// In the case "within the span" the first barline covers staves 1 to 3. The second covers 2 and 3
// and is deleted; the third covers 2 to 4, passes the top and stays.
TEST(RemoveOverlaps, OnlyALaterBarlineInsideAnEarlierOne) {
    struct Case {
        const char* what;
        music::ItemTable page;
        // Holds the code of each item in table order: 14 is a barline still in place, 999 a
        // deleted one.
        std::vector<float> deleted;  // Par1 of each item afterwards
    } cases[] = {
        {"two identical", tableOf({barlineItem(1, 50).spans(2), barlineItem(1, 50.3f).spans(2)}), {14, 999}},
        {"the smaller one first", tableOf({barlineItem(2, 50).spans(1), barlineItem(1, 50).spans(3)}), {14, 14}},
        {"another type", tableOf({barlineItem(1, 50).spans(3), barlineItem(2, 50).spans(1).type(8)}), {14, 14}},
        {"within the span",
         tableOf({barlineItem(1, 50).spans(3), barlineItem(2, 50).spans(2), barlineItem(2, 50).spans(3)}),
         {14, 999, 14}},
        {"three identical", tableOf({barlineItem(1, 50), barlineItem(1, 50), barlineItem(1, 50)}), {14, 999, 999}},
    };
    for (Case& c : cases) {
        Lines report;
        RunCounters counters;
        // Any value other than 0 would do; it shows that the function resets the counter instead
        // of adding to it.
        counters.fileChangeCount = 7;
        updateFileRemoveOverlapBarlines(c.page, report, counters);
        std::vector<float> codes;
        int removed = 0;
        for (const music::Item& i : c.page.rows()) {
            codes.push_back(i.par[1]);
            // Counted from the table itself, so the counter and the report line are checked
            // against what really happened. With three identical barlines the third is covered
            // twice but must count once.
            removed += i.par[1] == 999;
        }
        EXPECT_EQ(codes, c.deleted) << c.what;
        EXPECT_EQ(counters.fileChangeCount, removed) << c.what;
        // The line is expected in the cases without a removal too, with a count of 0.
        EXPECT_EQ(report, Lines{std::string(64, ' ') + "Overlapping barlines removed: " + std::to_string(removed)});
    }
}

}  // namespace
}  // namespace kiv::editor
