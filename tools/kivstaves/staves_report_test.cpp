/*
 * Checks the staves report from small tables built in memory, without reading a music file. A
 * table of cases compares the fields of analyseStaves one by one; separate tests cover the highest
 * staff number, the two size limits, the exact report lines and the splitting of the command text.
 * The expected values also fix the text format of numbers, lists and descriptors, so a change in
 * formatting fails here as well as a change in the analysis.
 */
#include "staves_report.h"

#include "common/music/music_file_builder.h"
#include "tests/testkit/item_tables.h"

#include <gtest/gtest.h>

#include <limits>

namespace kivstaves {
namespace {

using kiv::music::itemOf;
using kiv::music::ItemTable;

// A table of items given by their parameters.
ItemTable tableOf(std::initializer_list<std::initializer_list<float>> items) {
    // The first number of each inner list becomes par[1], the item code, and the second par[2],
    // the staff. {14, 1, 0, 3} is therefore a barline on staff 1 with par[4] = 3, a span of three
    // staves.
    std::vector<kiv::music::Item> list;
    for (auto pars : items) list.push_back(itemOf(pars));
    return kiv::testkit::tableOf(list);
}

// The fields stand in the order used by the designated initialisers below; C++ requires that
// order, so moving a field means moving it in every case.
struct Case {
    const char* name;
    ItemTable items;
    std::vector<std::string> systems;
    std::string format, staves, igg, holes, duplicates;
    int highest, error;
};

TEST(StavesReport, TheValuesOfTheEdgeCases) {
    // Some results follow from less obvious steps. In ASpanBeyondTheStaves the descriptor comes
    // from the barline alone, giving "1-5" with three staves. In AFractionalStaffNumber 1.5 equals
    // neither 1 nor 2, so both are holes, while the highest staff rounds to 2 and the system ends
    // at 1.5 + 2 - 1 = 2.5. In ASpanOfTwoThousandMillion single precision loses the staff number
    // beside 2e9, so the descriptor ends in "2E+09" while STAVES, made from an integer, has all
    // its digits. StaffNumbersBelowOne still forms two systems although the error is 5.
    Case cases[] = {
        {.name = "TwoRegularSystems",
         .items = tableOf({{8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 5}, {8, 6}, {14, 1, 0, 3}, {14, 4, 0, 3}}),
         .systems = {"1-3", "4-6"},
         .format = "REGULAR",
         .staves = "3",
         .igg = "",
         .holes = "",
         .duplicates = "",
         .highest = 6,
         .error = 0},
        {.name = "Irregular",
         .items = tableOf({{8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 5}, {14, 1, 0, 2}, {14, 3, 0, 3}}),
         .systems = {"1-2", "3-5"},
         .format = "IRREGULAR",
         .staves = "2,3",
         .igg = "",
         .holes = "",
         .duplicates = "",
         .highest = 5,
         .error = 0},
        {.name = "OneSystem",
         .items = tableOf({{8, 3}, {8, 1}, {8, 2}, {14, 1, 0, 3}}),
         .systems = {"1-3"},
         .format = "REGULAR",
         .staves = "3",
         .igg = "",
         .holes = "",
         .duplicates = "",
         .highest = 3,
         .error = 0},
        {.name = "StavesWithoutSpanningBarlines",
         .items = tableOf({{8, 1}, {8, 2}, {14, 1, 0, 1}, {14, 2, 0, 0.5f}}),
         .systems = {"1", "2"},
         .format = "REGULAR",
         .staves = "1",
         .igg = "",
         .holes = "",
         .duplicates = "",
         .highest = 2,
         .error = 0},
        {.name = "ASpanBeyondTheStaves",
         .items = tableOf({{8, 1}, {8, 2}, {8, 3}, {14, 1, 0, 5}}),
         .systems = {"1-5"},
         .format = "REGULAR",
         .staves = "5",
         .igg = "",
         .holes = "",
         .duplicates = "",
         .highest = 3,
         .error = 0},
        {.name = "Holes",
         .items = tableOf({{8, 1}, {8, 2}, {8, 4}}),
         .systems = {"1", "2", "4"},
         .format = "REGULAR",
         .staves = "1",
         .igg = "",
         .holes = "3",
         .duplicates = "",
         .highest = 4,
         .error = 0},
        {.name = "Duplicates",
         .items = tableOf({{8, 2}, {8, 3}, {8, 2}, {8, 2}}),
         .systems = {"2", "2", "2", "3"},
         .format = "REGULAR",
         .staves = "1",
         .igg = "",
         .holes = "1",
         .duplicates = "2,2",
         .highest = 3,
         .error = 0},
        {.name = "IggInStaffOrder",
         .items = tableOf(
             {{8, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1}, {8, 1}, {8, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1}}),
         .systems = {"1", "2", "7"},
         .format = "REGULAR",
         .staves = "1",
         .igg = "2,7",
         .holes = "3,4,5,6",
         .duplicates = "",
         .highest = 7,
         .error = 0},
        {.name = "ABarlineOnNoStaffIsIgnored",
         .items = tableOf({{8, 1}, {8, 2}, {14, 9, 0, 3}}),
         .systems = {"1", "2"},
         .format = "REGULAR",
         .staves = "1",
         .igg = "",
         .holes = "",
         .duplicates = "",
         .highest = 2,
         .error = 0},
        {.name = "NoStaves",
         .items = tableOf({{14, 1, 0, 3}, {1, 1, 10}}),
         .systems = {},
         .format = "REGULAR",
         .staves = "",
         .igg = "",
         .holes = "",
         .duplicates = "",
         .highest = 0,
         .error = 5},
        {.name = "AStaffNumberBeyondTheTable",
         .items = tableOf({{8, 1}, {8, 1e9f}}),
         .systems = {},
         .format = "REGULAR",
         .staves = "",
         .igg = "",
         .holes = "",
         .duplicates = "",
         .highest = 0,
         .error = 4},
        {.name = "AStaffNumberThatRoundsBeyond",
         .items = tableOf({{8, 255.5f}}),
         .systems = {},
         .format = "REGULAR",
         .staves = "",
         .igg = "",
         .holes = "",
         .duplicates = "",
         .highest = 0,
         .error = 4},
        {.name = "AStaffNumberNotANumber",
         .items = tableOf({{8, 1}, {8, std::numeric_limits<float>::quiet_NaN()}}),
         .systems = {},
         .format = "REGULAR",
         .staves = "",
         .igg = "",
         .holes = "",
         .duplicates = "",
         .highest = 0,
         .error = 4},
        {.name = "ASpanOfTwoThousandMillion",
         .items = tableOf({{8, 1}, {8, 2}, {14, 1, 0, 2e9f}}),
         .systems = {"1-2E+09"},
         .format = "REGULAR",
         .staves = "2000000000",
         .igg = "",
         .holes = "",
         .duplicates = "",
         .highest = 2,
         .error = 0},
        {.name = "StaffNumbersBelowOne",
         .items = tableOf({{8, 0}, {8, -2}}),
         .systems = {"-2", "0"},
         .format = "REGULAR",
         .staves = "1",
         .igg = "",
         .holes = "",
         .duplicates = "",
         .highest = 0,
         .error = 5},
        {.name = "AFractionalStaffNumber",
         .items = tableOf({{8, 1.5f}, {14, 1.5f, 0, 2}}),
         .systems = {"1.5-2.5"},
         .format = "REGULAR",
         .staves = "2",
         .igg = "",
         .holes = "1,2",
         .duplicates = "",
         .highest = 2,
         .error = 0}};
    // The case name is added to each check because all cases share one loop and a failure would
    // otherwise not tell which one it was. EXPECT lets the remaining fields and cases run after a
    // failure.
    for (const Case& c : cases) {
        StavesValues v = analyseStaves(c.items);
        EXPECT_EQ(v.systems, c.systems) << c.name;
        EXPECT_EQ(v.format, c.format) << c.name;
        EXPECT_EQ(v.staves, c.staves) << c.name;
        EXPECT_EQ(v.igg, c.igg) << c.name;
        EXPECT_EQ(v.holes, c.holes) << c.name;
        EXPECT_EQ(v.duplicates, c.duplicates) << c.name;
        EXPECT_EQ(v.highestStaff, c.highest) << c.name;
        EXPECT_EQ(v.error, c.error) << c.name;
    }
}

TEST(StavesReport, TheHighestStaffNumberIsTheStaffTablesReach) {
    // 254.5 is accepted because it lies below the limit of 255. It fills no hole, since a hole is
    // closed only by a staff with exactly that number.
    StavesValues v = analyseStaves(tableOf({{8, 255}, {8, 254.5f}, {8, 1}}));
    EXPECT_EQ(v.error, kNoError);
    EXPECT_EQ(v.highestStaff, 255);
    EXPECT_EQ(v.holes.substr(0, 6), "2,3,4,");
    // The last eight characters are enough to show that the list runs up to 254 and stops before
    // 255, which has a staff.
    EXPECT_EQ(v.holes.substr(v.holes.size() - 8), ",253,254") << "254.5 holds no staff 254";
}

TEST(StavesReport, TablesThatOverflowKeepCountingAndSetTheirCode) {
    ItemTable staves(2000);
    // 258 staves are two more than are kept. The numbers repeat 1 to 4, so none is too high and
    // only the count can set an error.
    for (int i = 0; i < 258; ++i) staves.append(itemOf({8, static_cast<float>(1 + i % 4)}));
    StavesValues v = analyseStaves(staves);
    EXPECT_EQ(v.staffItems, 258);
    EXPECT_EQ(v.error, kTooManyStaves);

    ItemTable barlines(2000);
    barlines.append(itemOf({8, 1}));
    // 1001 barlines on the one existing staff go one past the limit. Their positions in par[3]
    // repeat from 0 to 199, so the sort has work to do and meets equal rows.
    for (int i = 0; i < 1001; ++i) barlines.append(itemOf({14, 1, static_cast<float>(i % 200)}));
    // There is no staff 9, so these barlines are left out before counting.
    for (int i = 0; i < 5; ++i) barlines.append(itemOf({14, 9}));
    EXPECT_EQ(analyseStaves(barlines).error, kTooManyBarlines);
    // Row 1 is the staff appended first. With its number at 0 no staff raises highestStaff, and
    // the result becomes kNoStaves.
    barlines.row(1).par[2] = 0;
    EXPECT_EQ(analyseStaves(barlines).error, kNoStaves) << "5 replaces 3";
}

TEST(StavesReport, TheLinesOfTwoSystems) {
    StavesValues v =
        analyseStaves(tableOf({{8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 5}, {8, 6}, {14, 1, 0, 3}, {14, 4, 0, 3}}));
    // The whole list is compared, so the order and number of lines are fixed too. The two spaces
    // before each "system" are part of the format: one ends the head or the separator, the other
    // begins the entry.
    EXPECT_EQ(
        reportLines("* head", "C:\\MUSIC\\P1.MUS", v),
        (std::vector<std::string>{
            "* head", "* Number of staves: 6", "* Top to bottom:  system 1 = staff 4-6,  system 2 = staff 1-3",
            "* Bottom to top:  system 1 = staff 1-3,  system 2 = staff 4-6", "* ", "PATH=C:\\MUSIC\\P1.MUS",
            "SYSTEMS=2", "FORMAT=REGULAR", "STAVES=3", "IGG=", "HOLES=", "DUPLICATESTAVES=", "HISTAFF=6", "ERROR=0"}));
    // Start values, as for a missing file, hold no systems; both lines must still be there, ending
    // after the head.
    auto empty = reportLines("* head", "A", StavesValues{});
    EXPECT_EQ(empty[2], "* Top to bottom: ");
    EXPECT_EQ(empty[3], "* Bottom to top: ");
}

TEST(StavesReport, TheCommandTextIsUpperCasedAndSplitAtTheFirstComma) {
    // The third case shows that later commas stay in the report name, the fourth that spaces are
    // not trimmed. The default name is the one result that is not upper-cased.
    struct {
        const char* text;
        const char* music;
        const char* report;
    } cases[] = {{"c:\\music\\p1.mus", "C:\\MUSIC\\P1.MUS", "KivStaves.txt"},
                 {"a.mus,out.txt", "A.MUS", "OUT.TXT"},
                 {"a.mus,b,c", "A.MUS", "B,C"},
                 {" a b.mus", " A B.MUS", "KivStaves.txt"}};
    for (const auto& c : cases) {
        StavesCommand command = parseStavesCommand(c.text);
        EXPECT_EQ(command.musicFile, c.music) << c.text;
        EXPECT_EQ(command.reportFile, c.report) << c.text;
    }
}

}  // namespace
}  // namespace kivstaves
