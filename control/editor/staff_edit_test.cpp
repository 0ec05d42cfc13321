// The Staff (8) tab's edits as item tables in and out: the staff list
// language, the instrument id per staff and per system, the removal of staves.
#include "staff_edit.h"
#include "item_pass.h"

#include "common/music/music_file_builder.h"
#include "tests/testkit/item_tables.h"
#include "tests/testkit/items.h"

#include <gtest/gtest.h>

#include <limits>

namespace kiv::editor {
namespace {

using kiv::testkit::staffItem;

using music::itemOf;
using testkit::tableOf;
using Mode = StaffOptions::Mode;

// Goes through the whole item pass instead of calling staffEdit alone, because staves are only
// collected during the pass and deleted after it. The strings that the pass hands to its callback
// are dropped.
PassResult run(music::ItemTable& t, const StaffOptions& staffOptions, RunCounters& c) {
    PassOptions o;
    o.tab = kStaffTab;
    o.staff = staffOptions;
    return itemPass(t, o, c, [](const std::string&) {});
}

TEST(StaffList, TheListLanguage) {
    using List = std::vector<std::pair<int, float>>;
    // Pairs can be compared with ==, which StaffInstrument does not define. A refused text stays
    // nullopt, distinct from a list with pairs in it.
    auto parsed = [](const char* text) -> std::optional<List> {
        auto l = convertStaffNumberingString(text);
        if (!l) return std::nullopt;
        List out;
        for (const StaffInstrument& p : *l) out.emplace_back(p.staffInSystem, p.instrumentId);
        return out;
    };
    EXPECT_EQ(parsed("4/21,3/22,2/23,1/24"), (List{{4, 21}, {3, 22}, {2, 23}, {1, 24}}));
    // No field at all reads as 0, and the end of the text still closes a pair, so the list is not
    // empty but holds 0/0.
    EXPECT_EQ(parsed(""), (List{{0, 0}}));
    // The staff number stays in force after a comma until the next slash changes it.
    EXPECT_EQ(parsed("4/21,22"), (List{{4, 21}, {4, 22}}));
    // A second slash overwrites the staff: 4 is dropped and 5 takes its place.
    EXPECT_EQ(parsed("4/5/21"), (List{{5, 21}}));
    // The field collects both points; its value is read only up to the second one.
    EXPECT_EQ(parsed("1/1.2.3"), (List{{1, 1.2f}}));
    EXPECT_EQ(parsed(" 4 / 21 , 3 / 22 "), (List{{4, 21}, {3, 22}}));
    EXPECT_EQ(parsed("2.5/7"), (List{{2, 7}}));  // halves to even
    // Clamped to the largest 16-bit number instead of wrapping round.
    EXPECT_EQ(parsed("99999999/7"), (List{{32767, 7}}));
    // A character that is neither a slash nor a comma refuses the whole text, even after complete
    // pairs such as 4/21.
    for (const char* bad : {"4/21;3/22", "a/1", "-1/2", "1/2x"}) EXPECT_FALSE(parsed(bad)) << bad;
}

// Per system, staff 5 of four-staff systems has place (5 - 1) % 4 + 1 = 1 and so gets the same id
// as staff 1, here 24. With the list "1/2" and two staves per system only the odd staves have a
// pair; the others keep their id.
TEST(StaffEdit, InstrumentIdPerStaffAndPerSystem) {
    // clang-format off
    struct Case {
        StaffOptions options;
        std::vector<float> ids;  // of staves 1 .. 8 afterwards (all start at 99)
        int counted;
    } cases[] = {
        {{.mode = Mode::PerStaff, .staffNumber = "ALL", .instrumentId = 0}, {0, 0, 0, 0, 0, 0, 0, 0}, 8},
        {{.mode = Mode::PerStaff, .staffNumber = "3", .instrumentId = 7.5f}, {99, 99, 7.5f, 99, 99, 99, 99, 99}, 1},
        {{.mode = Mode::PerSystem, .stavesPerSystem = 4, .staffList = "4/21,3/22,2/23,1/24"},
         {24, 23, 22, 21, 24, 23, 22, 21}, 8},
        {{.mode = Mode::PerSystem, .stavesPerSystem = 2, .staffList = "1/2"}, {2, 99, 2, 99, 2, 99, 2, 99}, 4},
        {{.mode = Mode::PerSystem, .stavesPerSystem = 1, .staffList = "1/1"}, {1, 1, 1, 1, 1, 1, 1, 1}, 8},
        // A list that never went through its box, and no staves per system: nothing set.
        {{.mode = Mode::PerSystem, .stavesPerSystem = 4, .staffList = "4/21;3"}, {99, 99, 99, 99, 99, 99, 99, 99}, 0},
        {{.mode = Mode::PerSystem, .stavesPerSystem = 0, .staffList = "1/1"}, {99, 99, 99, 99, 99, 99, 99, 99}, 0},
    };
    // clang-format on
    for (const Case& k : cases) {
        // All eight staves start at 99, so a 99 afterwards shows a staff that was not touched.
        music::ItemTable t;
        for (float s = 1; s <= 8; ++s) t.append(staffItem(s).instrument(99).length(200));
        RunCounters c;
        run(t, k.options, c);
        std::vector<float> ids;
        for (const music::Item& i : t.rows()) ids.push_back(i.par[9]);
        EXPECT_EQ(ids, k.ids) << k.options.staffList << " " << k.options.staffNumber;
        EXPECT_EQ(c.editCount, k.counted);
        EXPECT_EQ(c.fileChangeCount, k.counted);
    }
    // Staff numbers of any size end the reduction at once, with the same place as a loop of subtractions.
    music::ItemTable huge =
        tableOf({staffItem(30001).length(200), staffItem(std::numeric_limits<float>::infinity()).length(200),
                 staffItem(std::numeric_limits<float>::quiet_NaN()).length(200), staffItem(-3).length(200)});
    RunCounters c;
    // The minus sign refuses the list, so even its valid pair 1/5 sets nothing.
    run(huge, {.mode = Mode::PerSystem, .stavesPerSystem = 4, .staffList = "1/5,-"}, c);
    EXPECT_EQ(c.editCount, 0) << "the list is invalid";
    // The infinite and NaN staff numbers are passed over, and -3 is not reduced, so it finds no
    // pair. 30001 gives 30000 % 4 + 1 = 1. The counters run on from the refused run, which left
    // them at 0.
    run(huge, {.mode = Mode::PerSystem, .stavesPerSystem = 4, .staffList = "1/5"}, c);
    EXPECT_EQ(huge.row(1).par[9], 5) << "30001 is the lowest staff of its system";
    EXPECT_EQ(c.editCount, 1);
}

// A removal works by staff number: one staff item with an unlisted id takes every item of that
// number with it. With "21,22" kept, the id 0 item of staff 4 also removes the other staff item of
// staff 4, whose id 22 is in the list.
TEST(StaffEdit, RemovalDeletesTheStavesNotInTheList) {
    // The pass changes codes in place, so each case needs a table of its own.
    auto fresh = [] {
        return tableOf({staffItem(1).instrument(21).length(200), itemOf({1, 1, 10, 0}),
                        staffItem(2).instrument(22).length(200), itemOf({3, 2, 5, 0}),
                        staffItem(3).instrument(23).length(200), itemOf({16, 3, 10, 0}), itemOf({1, 3, 12, 0}),
                        staffItem(4).length(200), staffItem(4).instrument(22).length(200)});
    };
    // `codes` is Par1 of the nine rows in order, 999 for a deleted one. `removed` counts the
    // deleted staff items only, not the notes and texts that go with them.
    struct Case {
        const char* kept;
        std::vector<float> codes;
        int removed;
    } cases[] = {
        {"21,22", {8, 1, 8, 3, 999, 999, 999, 999, 999}, 3},  // one of staff 4's items has id 0
        {"21,,22", {8, 1, 8, 3, 999, 999, 999, 8, 8}, 1},     // the empty id is 0
        {"21,22,23,0", {8, 1, 8, 3, 8, 16, 1, 8, 8}, 0},
        {"", {999, 999, 999, 999, 999, 999, 999, 999, 999}, 5},  // an empty text keeps id 0 only
    };
    for (const Case& k : cases) {
        auto t = fresh();
        RunCounters c;
        run(t, {.mode = Mode::Remove, .keptIds = k.kept}, c);
        std::vector<float> codes;
        for (const music::Item& i : t.rows()) codes.push_back(i.par[1]);
        EXPECT_EQ(codes, k.codes) << k.kept;
        EXPECT_EQ(c.editCount, k.removed) << k.kept;
        EXPECT_EQ(c.fileChangeCount, k.removed) << k.kept;
    }
}

}  // namespace
}  // namespace kiv::editor
