/*
 * Checks the computed layout against exact coordinates and counts, using generated tables of
 * one-staff systems wherever the layout text itself does not matter. The cases cover which pages
 * are visible and which paging buttons show, the locked last page of group mode, the stacking of
 * boxes with their common frame bottom, and the texts and staff counts of systems with several
 * staves.
 */
#include "system_display.h"

#include <gtest/gtest.h>

namespace kivsystemrip {
namespace {

// Pages of one-staff systems, n systems a page.
std::vector<SystemRow> onePerStaff(std::vector<int> systemsPerPage) {
    // Each page is filled from its highest staff down, matching the top-first order of a sorted
    // table: a page of 2 gives "02(1)," and then "01(1),".
    std::vector<SystemRow> table;
    for (std::size_t p = 0; p < systemsPerPage.size(); ++p)
        for (int s = systemsPerPage[p]; s >= 1; --s)
            table.push_back({"C:\\MUS\\P.MUS", static_cast<int>(p) + 1, 1, "0" + std::to_string(s) + "(1),", ""});
    return table;
}

TEST(SystemDisplay, ShowsSixPagesFromTheFirstWithThePagingButtons) {
    auto table = onePerStaff(std::vector<int>(20, 2));
    SystemDisplay d = layoutDisplay(table, 1, Mode::Pair);
    ASSERT_EQ(d.columns.size(), 6u);
    EXPECT_EQ(d.columns[0].page, 1);
    EXPECT_EQ(d.columns[5].page, 6);
    EXPECT_EQ(d.columns[5].base, 5 * 1440);
    EXPECT_FALSE(d.leftButtons);
    EXPECT_TRUE(d.rightButtons);
    EXPECT_EQ(d.outputPages, 20);
    EXPECT_EQ(outputName(d.outputPages, "MUS"), "AUTO0020.MUS");
    EXPECT_EQ(outputName(12345, "MUS"), "AUTO12345.MUS");
    EXPECT_EQ(d.boxes.size(), 12u);
    EXPECT_EQ(d.lines.size(), 30u);
    EXPECT_EQ(d.frameColor, kBlue);

    // Pages 15 to 20 fill the six columns exactly, so nothing is left to the right. The 14 hidden
    // pages hold 28 systems, and the first box is therefore number 29: systems are numbered
    // through the whole table.
    d = layoutDisplay(table, 15, Mode::Pair);
    EXPECT_TRUE(d.leftButtons);
    EXPECT_FALSE(d.rightButtons);
    EXPECT_EQ(d.columns.front().page, 15);
    EXPECT_EQ(d.boxes.front().system, 29);
    EXPECT_EQ(d.boxes.front().caption, "System 29");

    // A first page beyond the end shows no columns, yet the way back to the left remains.
    d = layoutDisplay(table, 22, Mode::Pair);
    EXPECT_TRUE(d.columns.empty());
    EXPECT_TRUE(d.leftButtons);
    EXPECT_FALSE(d.rightButtons);
}

TEST(SystemDisplay, InGroupModeTheLastPageIsLocked) {
    auto table = onePerStaff({2, 1, 3});
    SystemDisplay group = layoutDisplay(table, 1, Mode::Group);
    ASSERT_EQ(group.columns.size(), 3u);
    EXPECT_FALSE(group.columns[1].locked);
    EXPECT_TRUE(group.columns[2].locked);
    EXPECT_EQ(group.frameColor, kRed);
    EXPECT_FALSE(group.rightButtons);
    SystemDisplay pair = layoutDisplay(table, 1, Mode::Pair);
    EXPECT_FALSE(pair.columns[2].locked);
    EXPECT_EQ(pair.columns[2].systems, 3);
    EXPECT_EQ(pair.columns[2].staves, 3);
}

TEST(SystemDisplay, BoxesStackFromTheRuleAndTheFramesShareOneBottom) {
    auto table = onePerStaff({32});
    SystemDisplay d = layoutDisplay(table, 1, Mode::Pair);
    ASSERT_EQ(d.boxes.size(), 32u);
    EXPECT_EQ(d.boxes[0].top, kRule + 1000);
    EXPECT_EQ(d.boxes[0].left, 840);
    EXPECT_EQ(d.boxes[31].top, kRule + 1000 + 31 * 255);
    EXPECT_EQ(d.bottom, kRule + 1000 + 32 * 255 + 120);
    EXPECT_EQ(d.panelHeight, d.bottom + 600);

    // The page of 9 systems is the taller one and sets the bottom for both frames.
    d = layoutDisplay(onePerStaff({4, 9}), 1, Mode::Pair);
    EXPECT_EQ(d.bottom, kRule + 1000 + 9 * 255 + 120);
    ASSERT_EQ(d.lines.size(), 10u);
    // The frame of the first column; 3080 is kRule + 200.
    const FrameLine expected[] = {{698, 3080, 960, 3080},
                                  {1800, 3080, 2040, 3080},
                                  {720, d.bottom, 2040, d.bottom},
                                  {720, 3080, 720, d.bottom},
                                  {2040, 3080, 2040, d.bottom}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(d.lines[static_cast<std::size_t>(i)].x1, expected[i].x1);
        EXPECT_EQ(d.lines[static_cast<std::size_t>(i)].y2, expected[i].y2);
        EXPECT_EQ(d.lines[static_cast<std::size_t>(i) + 5].x2, expected[i].x2 + 1440);
        EXPECT_EQ(d.lines[static_cast<std::size_t>(i) + 5].y1, expected[i].y1) << "the same bottom for both";
    }
    EXPECT_EQ(d.boxes[4].left, 840 + 1440);
    EXPECT_EQ(d.boxes[4].top, kRule + 1000);
}

TEST(SystemDisplay, ABoxTellsItsLayoutAndStaves) {
    // The second row claims stavesUp 2 but its layout names one staff. The column's 3 staves show
    // that the layout texts are counted, not stavesUp.
    std::vector<SystemRow> table{{"C:\\MUS\\P.MUS", 1, 2, "03(5),04(6.5),", ""},
                                 {"C:\\MUS\\P.MUS", 1, 2, "01(2),", ""}};
    SystemDisplay d = layoutDisplay(table, 1, Mode::Pair);
    EXPECT_EQ(d.boxes[0].toolTip, "  03(5),04(6.5),   stavesUp=2  ");
    EXPECT_EQ(d.columns[0].systems, 2);
    EXPECT_EQ(d.columns[0].staves, 3);
    EXPECT_TRUE(layoutDisplay({}, 1, Mode::Pair).columns.empty());
    EXPECT_EQ(layoutDisplay({}, 1, Mode::Pair).panelHeight, 0);
}

}  // namespace
}  // namespace kivsystemrip
