/*
 * Checks the move engine on small made-up selections, which pages() builds from lists of staff
 * counts. A test sends requests one after another to the same SystemMoves object and compares the
 * table, read back through shape() and ids(), with the expected split into pages. The injected
 * dialogs show nothing: they record messages and questions, take answers from a queue and count
 * redraws. pages() rebuilds the table only, so mode, firstPage and the recordings carry over
 * within a test.
 */
#include "system_moves.h"

#include <gtest/gtest.h>

#include <deque>

namespace kivsystemrip {
namespace {

// A table of pages, each a list of its systems' staves from the top system
// down; system n (from 1, in table order) has the instrument id n on every staff.
class Moves : public ::testing::Test {
protected:
    void pages(std::vector<std::vector<int>> shape) {
        table.clear();
        int id = 0;
        for (std::size_t p = 0; p < shape.size(); ++p)
            for (int staves : shape[p]) {
                std::string layout;
                ++id;
                // Each staff becomes an entry such as "00(4)," for system 4. The 00 only holds the
                // place of the staff number, which renumberStaves fills in once the whole table
                // stands.
                for (int s = 0; s < staves; ++s) layout += "00(" + std::to_string(id) + "),";
                table.push_back(
                    {"C:\\MUS\\P" + std::to_string(p + 1) + ".MUS", static_cast<int>(p) + 1, staves, layout, layout});
            }
        moves.renumberStaves();
    }
    // Systems per page.
    std::vector<int> shape() const {
        std::vector<int> n;
        for (const SystemRow& r : table) {
            // Pages count from 1, hence the index r.page - 1. A page number left out by the engine
            // would show as a 0 in the result, so comparing shapes also proves that the numbering
            // has no gaps.
            if (static_cast<int>(n.size()) < r.page) n.resize(static_cast<std::size_t>(r.page));
            ++n[static_cast<std::size_t>(r.page - 1)];
        }
        return n;
    }
    // The systems of each page by their first id, top down.
    std::vector<std::vector<int>> ids() const {
        std::vector<std::vector<int>> out;
        for (const SystemRow& r : table) {
            if (static_cast<int>(out.size()) < r.page) out.resize(static_cast<std::size_t>(r.page));
            // Skips the two staff digits and the bracket: "06(2)," leaves "2),", and stoi stops at
            // the closing bracket. The system needs at least one staff, because substr throws on
            // an empty layout.
            out[static_cast<std::size_t>(r.page - 1)].push_back(std::stoi(r.layout.substr(3)));
        }
        return out;
    }

    std::vector<SystemRow> table;
    std::vector<std::string> told;
    std::deque<bool> answers;  // Yes when empty
    std::vector<std::string> asked;
    int redraws = 0;
    // The engine holds a reference to table, so the tests see its changes directly and pages() has
    // to refill this same vector.
    SystemMoves moves{table,
                      {[this](const std::string& m) { told.push_back(m); },
                       [this](const std::string& q) {
                           asked.push_back(q);
                           if (answers.empty()) return true;
                           bool a = answers.front();
                           answers.pop_front();
                           return a;
                       },
                       [this] { ++redraws; }}};
};

TEST_F(Moves, PairMovesBottomSystemsToTheRightAndTopSystemsBack) {
    pages({{1, 1, 1}, {1, 1, 1, 1}});
    // Page 1 keeps 1 of its 3 systems, so systems 2 and 3 go on top of the four on page 2.
    moves.updateSituation(1, 1, 1);
    EXPECT_EQ(ids(), (std::vector<std::vector<int>>{{1}, {2, 3, 4, 5, 6, 7}}));
    EXPECT_EQ(table[6].layout, "01(7),") << "the bottom system starts at staff 1";
    // System 2 is now the top one of six one-staff systems, with five staves below it.
    EXPECT_EQ(table[1].layout, "06(2),");
    EXPECT_EQ(redraws, 1);

    // Going from 1 to 3 takes the top 2 systems of page 2 back; asking for 7 then takes the
    // remaining 4.
    moves.updateSituation(3, 1, 1);
    EXPECT_EQ(ids(), (std::vector<std::vector<int>>{{1, 2, 3}, {4, 5, 6, 7}}));
    moves.updateSituation(7, 1, 1);
    EXPECT_EQ(ids(), (std::vector<std::vector<int>>{{1, 2, 3, 4, 5, 6, 7}})) << "the emptied page is gone";
    EXPECT_TRUE(told.empty());
}

// Each case breaks one limit: 3 more systems wanted from a page of 2; a page with no right
// neighbour; 31 + 2 = 33 staves on the left page; 30 + 3 = 33 staves on the right page.
TEST_F(Moves, PairRefusesWhatThePagesCannotGive) {
    struct Case {
        std::vector<std::vector<int>> pages;
        int w, page, column;
        std::string message;
    } cases[] = {
        {.pages = {{1, 1}, {1, 1}},
         .w = 5,
         .page = 1,
         .column = 1,
         .message =
             "Current page pair is 1/2\r\nThe right page only has 2 systems. \r\nYou try to move 3 systems forward.\r\n"
             "No change made."},
        {.pages = {{1, 1}, {1, 1}},
         .w = 3,
         .page = 2,
         .column = 2,
         .message = "This page 2 is not the left one of a pair.\r\nNo systems can be moved from the right.\r\nNo "
                    "change made."},
        {.pages = {{16, 15}, {2, 1}},
         .w = 3,
         .page = 1,
         .column = 1,
         .message = "Current page pair is 1/2\r\nThe left page has 31 staves.\r\nThe 1 system(s) to be moved forward "
                    "has/have 2 "
                    "stave(s).\r\nThis will exceed 32 staves.\r\nNo change made."},
        {.pages = {{2, 3}, {30}},
         .w = 1,
         .page = 1,
         .column = 1,
         .message =
             "Current page pair is 1/2\r\nThe right page has 30 staves.\r\nThe 1 system(s) to be moved to the right "
             "has/have 3 stave(s).\r\nThis will exceed 32 staves.\r\nNo change made."}};
    for (const Case& c : cases) {
        pages(c.pages);
        std::vector<SystemRow> before = table;
        // The cases share one fixture, so messages and redraws are cleared by hand. A refusal has
        // to leave exactly one message, the old pages and no redraw.
        told.clear();
        redraws = 0;
        moves.updateSituation(c.w, c.page, c.column);
        EXPECT_EQ(told, std::vector<std::string>{c.message});
        EXPECT_EQ(table.size(), before.size());
        for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i].page, before[i].page);
        EXPECT_EQ(redraws, 0);
    }
}

TEST_F(Moves, PairOnTheLastPageOffersANewPage) {
    pages({{1}, {2, 1, 1}});
    // Only one No is queued. The second call finds the queue empty and so gets Yes.
    answers = {false};
    moves.updateSituation(1, 2, 2);
    EXPECT_EQ(asked, std::vector<std::string>{"This page 2 is the rightmost of a file selection.\r\n"
                                              "Number of staves to be moved to a new page: 2.\r\n"
                                              "Do you want to add a page?"});
    EXPECT_EQ(shape(), (std::vector<int>{1, 3})) << "No changes nothing";
    moves.updateSituation(1, 2, 2);
    EXPECT_EQ(ids(), (std::vector<std::vector<int>>{{1}, {2}, {3, 4}}));
    // On the old page this system had staves 3 and 4, above two one-staff systems; alone on its
    // page it starts at 1.
    EXPECT_EQ(table[1].layout, "01(2),02(2),");
    EXPECT_EQ(moves.firstPage, 1);

    // With page 2 in column 1, page 7 stands in column 6, the last one. The new page 8 gets a
    // column only when firstPage goes up to 3.
    moves.firstPage = 2;
    pages({{1}, {1}, {1}, {1}, {1}, {1}, {1, 1}});
    moves.updateSituation(1, 7, 6);
    EXPECT_EQ(shape(), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(moves.firstPage, 3) << "the new page is shown";
}

// Pages 1 to 6 fill the six columns, so page 7, which would receive the system, is out of view.
TEST_F(Moves, PairNeedsTheRightPageOnThePanel) {
    pages({{1}, {1}, {1}, {1}, {1}, {1, 1}, {1}});
    moves.updateSituation(1, 6, 6);
    EXPECT_EQ(told,
              std::vector<std::string>{"When working in pair, you cannot change the rightmost page. Advance first."});
    EXPECT_EQ(shape(), (std::vector<int>{1, 1, 1, 1, 1, 2, 1}));
    EXPECT_EQ(redraws, 1) << "the panel is still redrawn";
}

TEST_F(Moves, GroupRipplesThroughTheLaterPages) {
    moves.mode = Mode::Group;
    pages({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}});
    // System 3 drops to page 2, which keeps its count of 3 by passing system 6 on to page 3; the
    // last page absorbs the surplus.
    moves.updateSituation(2, 1, 1);
    EXPECT_EQ(ids(), (std::vector<std::vector<int>>{{1, 2}, {3, 4, 5}, {6, 7, 8, 9}}));

    pages({{1, 1, 1}, {1, 1, 1}, {1}});
    // Page 1 takes system 4, and page 2 refills itself with system 7, the only one on page 3.
    moves.updateSituation(4, 1, 1);
    EXPECT_EQ(ids(), (std::vector<std::vector<int>>{{1, 2, 3, 4}, {5, 6, 7}})) << "the last page is gone";

    pages({{1, 1}, {1}});
    moves.updateSituation(5, 1, 1);
    EXPECT_EQ(told, std::vector<std::string>{"Page 1 cannot get 5 systems: it and the pages after it hold 3 "
                                             "systems.\r\nNo change made."});
    EXPECT_EQ(shape(), (std::vector<int>{2, 1}));

    told.clear();
    // 16 + 16 + 1 gives 33 staves. Group mode reports the overfull page after the move, where pair
    // mode refuses beforehand.
    pages({{16, 16}, {1}, {1}});
    moves.updateSituation(3, 1, 1);
    EXPECT_EQ(told, std::vector<std::string>{"Page 1 has more than 32 staves (33)."}) << "the move stays";
    EXPECT_EQ(shape(), (std::vector<int>{3, 1}));
}

TEST_F(Moves, StavesRunUpFromTheBottomSystemOfEveryPage) {
    pages({{3, 2}, {1}});
    EXPECT_EQ(table[0].layout, "03(1),04(1),05(1),");
    EXPECT_EQ(table[1].layout, "01(2),02(2),");
    EXPECT_EQ(table[2].layout, "01(3),");
    EXPECT_EQ(stavesOf(table[0].layout), 3);
    EXPECT_EQ(layoutStaves(table[0].layout), (std::vector<int>{3, 4, 5}));
}

// The limits apply to the number as typed: 32.5 is refused although half to even would make it 32.
// Inside the limits 2.5 goes down to 2 and 3.5 up to 4.
TEST_F(Moves, AnswersAreWholeNumbersOfSystemsFrom1To32) {
    pages({{1}});
    struct Case {
        std::optional<std::string> answer;
        std::optional<int> w;
        const char* message;
    } cases[] = {
        {std::nullopt, std::nullopt, "Input not numeric. No change made."},
        {"", std::nullopt, "Input not numeric. No change made."},
        {"two", std::nullopt, "Input not numeric. No change made."},
        {"0.5", std::nullopt, "Incorrect value. No change made."},
        {"32.5", std::nullopt, "Incorrect value. No change made."},
        {"2.5", 2, nullptr},
        {"3.5", 4, nullptr},
        {"32", 32, nullptr},
    };
    for (const Case& c : cases) {
        told.clear();
        EXPECT_EQ(moves.systemsAnswer(c.answer), c.w);
        EXPECT_EQ(told, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    }
}

TEST_F(Moves, AllPagesDividesTheTableUnlessAPageWouldOverflow) {
    pages({{1, 1, 1, 1}, {1, 1, 1}});
    EXPECT_EQ(moves.allPages("3"), 3);
    EXPECT_EQ(shape(), (std::vector<int>{3, 3, 1}));
    // System 3 had staff 2 while system 4 lay below it; as the bottom system of its page it gets
    // staff 1.
    EXPECT_EQ(table[2].layout, "01(3),");
    EXPECT_EQ(moves.allPages("7"), 7);
    EXPECT_EQ(shape(), (std::vector<int>{7}));

    pages({{20, 20}, {20, 20}, {1}});
    // The answer Yes only continues the check to the next page; the request is refused all the
    // same once a page would overflow.
    EXPECT_EQ(moves.allPages("2"), std::nullopt);
    EXPECT_EQ(asked,
              (std::vector<std::string>{
                  "Potential output page 1 will exceed 32 staves (40).\r\nNo change made.\r\n\r\nContinue checking?",
                  "Potential output page 2 will exceed 32 staves (40).\r\nNo change made.\r\n\r\nContinue checking?"}));
    asked.clear();
    answers = {false};
    EXPECT_EQ(moves.allPages("2"), std::nullopt);
    EXPECT_EQ(asked.size(), 1u) << "No stops the check";
    EXPECT_EQ(shape(), (std::vector<int>{2, 2, 1}));
}

TEST_F(Moves, PlusMinusAndTypedNumbersAskForOnePage) {
    pages({{1, 1}, {1, 1}});
    moves.oneMore(2);
    EXPECT_EQ(shape(), (std::vector<int>{2, 2})) << "+ on the last page does nothing";
    moves.oneMore(1);
    EXPECT_EQ(shape(), (std::vector<int>{3, 1}));
    moves.oneFewer(2);
    EXPECT_TRUE(asked.empty()) << "- on a page of one system does nothing";
    EXPECT_FALSE(moves.pageSystems(1, "3")) << "the number it has already";
    EXPECT_TRUE(moves.pageSystems(1, "1"));
    EXPECT_EQ(shape(), (std::vector<int>{1, 3}));
    // Page 2 now holds three systems, so the request gets past the one-system limit and reaches
    // the question.
    moves.oneFewer(2);
    EXPECT_EQ(asked.size(), 1u) << "- on the last page in pair mode: the add-a-page question";
}

TEST_F(Moves, AClickMovesATopSystemLeftAndABottomSystemRight) {
    pages({{1, 1, 1}, {1, 1, 1}});
    moves.systemClick(1);
    EXPECT_EQ(shape(), (std::vector<int>{3, 3})) << "the top system of page 1 stays";
    moves.systemClick(2);
    EXPECT_EQ(shape(), (std::vector<int>{3, 3})) << "a middle system is no top or bottom system";
    moves.systemClick(4);
    EXPECT_EQ(ids(), (std::vector<std::vector<int>>{{1, 2, 3, 4}, {5, 6}}));
    // The same system is now the bottom one of page 1, so a second click undoes the first.
    moves.systemClick(4);
    EXPECT_EQ(ids(), (std::vector<std::vector<int>>{{1, 2, 3}, {4, 5, 6}}));

    // Page 5 in column 1 and page 10 in column 6: the panel scrolls before the move.
    pages(std::vector<std::vector<int>>(11, {1, 1}));
    moves.firstPage = 5;
    // With two systems a page, system 9 follows the 8 systems of pages 1 to 4. Page 4 has no
    // column yet, so firstPage goes down by one.
    moves.systemClick(9);  // the top system of page 5
    EXPECT_EQ(moves.firstPage, 4);
    EXPECT_EQ(shape()[3], 3);
    moves.firstPage = 5;
    // Moves change the page of a system but not its number, so system 20 is still the bottom one
    // of page 10.
    moves.systemClick(20);  // the bottom system of page 10
    EXPECT_EQ(moves.firstPage, 6);
    EXPECT_EQ(shape()[9], 1);
    EXPECT_EQ(shape()[10], 3);

    moves.mode = Mode::Group;
    pages({{1}, {1, 1}});
    moves.systemClick(3);
    EXPECT_EQ(shape(), (std::vector<int>{1, 2})) << "in group mode the last page keeps its bottom system";
}

}  // namespace
}  // namespace kivsystemrip
