// The barline generation from a controlling instrument, as tables of items in
// and items, report lines and change counts out, and its input boxes.
#include "barline_update.h"

#include "common/music/music_file_builder.h"
#include "tests/testkit/item_tables.h"
#include "tests/testkit/items.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kiv::editor {
namespace {

using kiv::testkit::barlineItem;
using kiv::testkit::staffItem;

using music::itemOf;
using testkit::tableOf;

// The live barlines as (staff, position, span, type), sorted.
std::vector<std::vector<float>> barlines(const music::ItemTable& t) {
    std::vector<std::vector<float>> out;
    for (const music::Item& i : t.rows())
        if (i.par[1] == 14) out.push_back({i.par[2], i.par[3], i.par[4], i.par[5]});
    std::sort(out.begin(), out.end());
    return out;
}

BarlineOptions duo() {
    BarlineOptions o;
    o.control = "2";
    o.instrument[2] = "2";
    o.up[2] = "2";
    return o;
}

struct Outcome {
    music::ItemTable t;
    std::vector<std::string> report;
    RunCounters counters;
    bool whole;
};
Outcome run(music::ItemTable t, const BarlineOptions& o) {
    Outcome r{std::move(t), {}, {}, true};
    r.whole = updateBarlines(r.t, o, r.report, r.counters);
    return r;
}

// Three two-staff systems, instruments 2, 1, 2, 1, 2, 1 from the bottom, with
// Duo: the lower staff of each system controls, the upper one loses its barlines.
TEST(BarlineUpdate, ThreeTwoStaffSystems) {
    auto page =
        tableOf({staffItem(1).instrument(2).x(10), staffItem(2).instrument(1).x(10), staffItem(3).instrument(2).x(10),
                 staffItem(4).instrument(1).x(10), staffItem(5).instrument(2).x(10), staffItem(6).instrument(1).x(10),
                 barlineItem(1, 10).spans(1), barlineItem(1, 50), barlineItem(1, 100).spans(1), barlineItem(2, 50),
                 barlineItem(2, 100), barlineItem(3, 50).spans(2), barlineItem(4, 50), barlineItem(5, 10),
                 barlineItem(5, 80), barlineItem(6, 80).spans(1).type(8)});
    Outcome r = run(page, duo());
    EXPECT_TRUE(r.whole);
    EXPECT_TRUE(r.report.empty());
    EXPECT_EQ(
        barlines(r.t),
        (std::vector<std::vector<float>>{
            {1, 10, 2, 0}, {1, 50, 2, 0}, {1, 100, 2, 0}, {3, 10, 2, 0}, {3, 50, 2, 0}, {5, 10, 2, 0}, {5, 80, 2, 0}}));
    // Deleted: 5 band barlines and the 2 old system barlines; re-spanned: 6; added: 3.
    EXPECT_EQ(r.counters.fileChangeCount, 4 + 2 + 6 + 3);
}

TEST(BarlineUpdate, TargetsTakeCopiesWithTheirOwnSpan) {
    BarlineOptions o;
    o.control = "1";
    o.instrument[2] = "1";
    o.up[2] = "1";
    o.instrument[3] = "7";
    o.up[3] = "2";
    o.instrument[4] = "8";  // on no staff of the page
    o.up[4] = "1";
    o.systemBarlines = false;
    // Staff 1 controls the band 2..3: staff 2 has instrument 7, staff 3 nothing named.
    auto page = tableOf({staffItem(1).instrument(1).x(10), staffItem(2).instrument(7).x(10),
                         staffItem(3).instrument(5).x(10), barlineItem(1, 40).spans(3),
                         barlineItem(1, 60).spans(1).type(9), barlineItem(1, 80).spans(3), barlineItem(3, 40)});
    Outcome r = run(page, o);
    EXPECT_EQ(barlines(r.t), (std::vector<std::vector<float>>{
                                 {1, 40, 1, 0}, {1, 60, 1, 9}, {1, 80, 1, 0}, {2, 40, 2, 0}, {2, 80, 2, 0}}));
    EXPECT_EQ(r.report, std::vector<std::string>{" Instrument 8 not found on this page"});
    // With the accolades replicated the type-9 barline is re-spanned and copied too.
    o.accolades = true;
    r = run(page, o);
    EXPECT_EQ(barlines(r.t)[1], (std::vector<float>{1, 60, 1, 9}));
    EXPECT_EQ(barlines(r.t)[4], (std::vector<float>{2, 60, 2, 9}));
}

TEST(BarlineUpdate, FilesLeftAloneWithTheirReportLine) {
    BarlineOptions missing = duo();
    missing.control = "99";
    struct Case {
        music::ItemTable page;
        BarlineOptions options;
        const char* line;
    } cases[] = {
        {tableOf({barlineItem(1, 40)}), duo(), "No staves in this file"},
        {tableOf({staffItem(1).instrument(1).x(10), barlineItem(1, 40)}), missing,
         "Control instrument 99 not in this file"},
        // The controlling staff above comes first in the file; the lowest staff decides.
        {tableOf({staffItem(2).instrument(2).x(10), staffItem(1).instrument(1).x(10), barlineItem(1, 40),
                  barlineItem(2, 40)}),
         duo(), "Lowest staff is not the controlling instrument staff"},
    };
    for (Case& c : cases) {
        const auto before = c.page.rows();
        Outcome r = run(c.page, c.options);
        EXPECT_EQ(r.report, std::vector<std::string>{c.line});
        EXPECT_EQ(r.t.rows(), before) << c.line;
        EXPECT_EQ(r.counters.fileChangeCount, 0) << c.line;
    }
}

TEST(BarlineUpdate, SystemBarlinesSpanTheirBands) {
    // Controlling staves 1, 4 and 6 of seven; staff 1 has two old system barlines.
    auto page = tableOf(
        {staffItem(1).instrument(2).x(10), staffItem(2).instrument(3).x(10), staffItem(3).instrument(3).x(10),
         staffItem(4).instrument(2).x(10), staffItem(5).instrument(3).x(10), staffItem(6).instrument(2).x(10),
         staffItem(7).instrument(3).x(10), barlineItem(1, 10), barlineItem(1, 10.05f), barlineItem(1, 10).type(8)});
    Outcome r = run(page, duo());
    EXPECT_EQ(r.report, std::vector<std::string>{
                            "Removed more than one system barline prior to generating a new one on staff 1"});
    EXPECT_EQ(barlines(r.t),
              (std::vector<std::vector<float>>{{1, 10, 0, 8}, {1, 10, 3, 0}, {4, 10, 2, 0}, {6, 10, 2, 0}}));
}

TEST(BarlineUpdate, NoRoomLeavesTheFileAsItWas) {
    // Five items: the two system barlines to add need a limit of seven.
    auto page = [](int limit) {
        return tableOf({staffItem(1).instrument(2).x(10), staffItem(2).instrument(1).x(10),
                        staffItem(3).instrument(2).x(10), staffItem(4).instrument(1).x(10), barlineItem(1, 50)},
                       limit);
    };
    Outcome full = run(page(6), duo());
    EXPECT_FALSE(full.whole);
    EXPECT_EQ(full.t.rows(), page(6).rows());
    EXPECT_EQ(full.counters.fileChangeCount, 0);
    EXPECT_EQ(full.report, std::vector<std::string>{"  Not changed: the new barlines do not fit the item table."});
    Outcome room = run(page(7), duo());
    EXPECT_TRUE(room.whole);
    EXPECT_EQ(room.t.count(), 7);
}

TEST(BarlineUpdate, InputBoxes) {
    struct Case {
        bool span;
        const char* answer;
        const char* text;
        const char* message;
    } cases[] = {
        {false, "40000", "9999", "Value not in range. Assumed 9999."},
        {false, "-3", "9999", "Value not in range. Assumed 9999."},
        {false, "abc", "", nullptr},
        {false, "", "", nullptr},  // Cancel
        {false, "0", "", nullptr},
        {false, "2.5", "2", nullptr},
        {false, " 3.5 ", "4", nullptr},
        {false, "12x", "12", nullptr},
        {true, "33", "1", "Value not in range. Assumed 1."},
        {true, "32", "32", nullptr},
        {true, "", "", nullptr},
    };
    for (const Case& c : cases) {
        FieldAnswer a = c.span ? validUp(c.answer) : validInstrument(c.answer);
        EXPECT_EQ(a.text, c.text) << c.answer;
        EXPECT_EQ(a.message.value_or(""), c.message ? c.message : "") << c.answer;
    }
}

}  // namespace
}  // namespace kiv::editor
