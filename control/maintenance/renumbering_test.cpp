// The renumbering panel's changes on crafted tables: page numbers from names
// and from the counter with their sides and house style, the questions, the
// removals, staff renumbering and part numbering.
#include "control/maintenance/renumbering.h"

#include "common/music/music_file_builder.h"

#include <gtest/gtest.h>

namespace kiv::maintenance {
namespace {

using music::itemOf;
using music::ItemTable;

// Three rows with staff items for staves 1 and 3, so the lowest and the highest staff can be told
// apart. Extra items start at row 4.
ItemTable page(std::vector<music::Item> extra = {}) {
    ItemTable t;
    t.append(itemOf({8, 1}));
    t.append(itemOf({8, 3}));
    t.append(itemOf({1, 2, 10}));
    for (const music::Item& i : extra) t.append(i);
    return t;
}

// Font first, then size. The size is compared exactly, so the items in the tests need the same
// float literal, 201.1f.
const NumberStyle kStyle{0, 201.1f};

// Records messages in the order they come, "i:" for those that inform and "q:" for questions. The
// hooks point to this object, so it has to outlive them, and they read the answer when called, so
// a test may change it between calls. Assigning an empty value also sets the answer back to OK.
struct Asked {
    std::vector<std::string> shown;
    bool answer = true;
    PageHooks hooks() {
        return {[this](const std::string& t) { shown.push_back("i:" + t); },
                [this](const std::string& t) {
                    shown.push_back("q:" + t);
                    return answer;
                }};
    }
};

TEST(Renumbering, PageNumbersFromTheNameTakeTheirSide) {
    struct Case {
        const char* path;
        int length;
        double adjustment;
        float page, par3;
    };
    // With the default choices an even number goes left to 4 and an odd one right by the house
    // style. P10 and P11 with 89 added show the two rules apart: 10 is even, so 99 stands at 4,
    // while 11 is odd, so 100 goes right to 195. P09.A.MUS checks that the name ends at its first
    // dot.
    for (const Case& c : std::vector<Case>{
             {"C:\\MUS\\PAGE07.MUS", 2, 0, 7, 197},
             {"C:\\MUS\\PAGE12.MUS", 2, 0, 12, 4},
             {"C:\\MUS\\PAGE101.MUS", 3, 0, 101, 195},
             {"C:\\MUS\\P401.MUS", 3, -400, 1, 197},
             {"C:\\MUS\\P401.MUS", 3, -399, 2, 197},  // the side follows 401
             {"C:\\MUS\\P09.A.MUS", 2, 0, 9, 197},
             {"C:\\MUS\\P10.MUS", 2, 89, 99, 4},
             {"C:\\MUS\\P11.MUS", 2, 89, 100, 195},
         }) {
        PageChoices choices;
        choices.length = c.length;
        choices.adjustment = c.adjustment;
        ItemTable t = page();
        int counter = 1;
        Asked asked;
        PageOutcome out = updatePage(t, c.path, 2, choices, kStyle, counter, asked.hooks());
        ASSERT_TRUE(out.generated) << c.path;
        // The new number is appended, so it is the last row.
        const music::Item& p = t.row(t.count());
        EXPECT_EQ(p.par[5], c.page) << c.path;
        EXPECT_EQ(p.par[3], c.par3) << c.path;
        EXPECT_EQ(p.par[2], 3) << c.path;  // top: the highest staff
        EXPECT_EQ(p.par[4], 40) << c.path;
        EXPECT_EQ(p.par[6], 201.1f);
        EXPECT_TRUE(asked.shown.empty()) << c.path;
    }
}

TEST(Renumbering, PageQuestionsAndTheCounter) {
    PageChoices choices;
    Asked asked;
    int counter = 1;
    // More digits than the length: asked for the first file only, the last digits kept.
    ItemTable t = page();
    EXPECT_TRUE(updatePage(t, "C:\\MUS\\P1234.MUS", 1, choices, kStyle, counter, asked.hooks()).generated);
    // Row 4 is the first after the three of the crafted page.
    EXPECT_EQ(t.row(4).par[5], 34);
    ASSERT_EQ(asked.shown.size(), 1u);
    EXPECT_EQ(
        asked.shown[0],
        "q:Counted more digits in filename [4] than specified by global option [2].\r\nOK assumes length of global "
        "option.");
    t = page();
    // The same name in second place is cut without a question, so the list still has one entry.
    updatePage(t, "C:\\MUS\\P1234.MUS", 2, choices, kStyle, counter, asked.hooks());
    EXPECT_EQ(asked.shown.size(), 1u);
    asked.answer = false;
    t = page();
    EXPECT_TRUE(updatePage(t, "C:\\MUS\\P1234.MUS", 1, choices, kStyle, counter, asked.hooks()).endProgram);
    // Cancel ends the call before the number is appended.
    EXPECT_EQ(t.count(), 3);
    // No digits, no staff: told, nothing added.
    asked = {};
    t = page();
    EXPECT_FALSE(updatePage(t, "C:\\MUS\\PAGE.MUS", 1, choices, kStyle, counter, asked.hooks()).generated);
    EXPECT_EQ(asked.shown.at(0),
              "i:No numeric part found at right end of filename prefix in file C:\\MUS\\PAGE.MUS\r\n"
              "No pagenumber generated.");
    // The counter rises only with a number made; two old page numbers are both removed.
    choices.source = PageSource::Counter;
    choices.top = false;
    counter = 5;
    // An item on staff 1 without a staff item does not make a staff, so no number is made and the
    // counter stays at 5.
    ItemTable none;
    none.append(itemOf({1, 1}));
    updatePage(none, "C:\\MUS\\X.MUS", 2, choices, kStyle, counter, asked.hooks());
    EXPECT_EQ(counter, 5);
    // The two old numbers at rows 4 and 5 lead to one question, asked at the second. They keep
    // their rows when marked, so the new number is row 6.
    ItemTable two = page({itemOf({10, 1, 0, 0, 3, 201.1f, 0}), itemOf({10, 1, 0, 0, 4, 201.1f, 0})});
    asked = {};
    PageOutcome out = updatePage(two, "C:\\MUS\\X.MUS", 2, choices, kStyle, counter, asked.hooks());
    EXPECT_EQ(out.removed, 2);
    EXPECT_EQ(asked.shown, (std::vector<std::string>{
                               "q:Found more than one page number in file C:\\MUS\\X.MUS\r\n(Cancel will abort KIV)"}));
    EXPECT_EQ(two.row(6).par[5], 5);
    EXPECT_EQ(two.row(6).par[2], 1);  // bottom: the lowest staff
    EXPECT_EQ(counter, 6);
    // "None": old numbers removed, nothing added.
    choices.source = PageSource::None;
    ItemTable old = page({itemOf({10, 1, 0, 0, 3, 201.1f, 0})});
    out = updatePage(old, "C:\\MUS\\X.MUS", 1, choices, kStyle, counter, asked.hooks());
    EXPECT_EQ(out.removed, 1);
    EXPECT_FALSE(out.generated);
    // The removed number is still counted, since it is marked and not taken out of the table.
    EXPECT_EQ(old.count(), 4);
}

TEST(Renumbering, BarNumbersStavesAndParts) {
    // Both items have font 1 and differ in size alone; the one with 201.1 keeps its code 10.
    ItemTable bars = page({itemOf({10, 1, 0, 0, 3, 201, 1}), itemOf({10, 1, 0, 0, 3, 201.1f, 1})});
    EXPECT_EQ(removeBarNumbers(bars, {1, 201}), 1);
    EXPECT_EQ(bars.row(4).par[1], 999);
    EXPECT_EQ(bars.row(5).par[1], 10);

    ItemTable t;
    for (float s : {2.0f, 5.0f, 7.0f}) t.append(itemOf({8, s, 0, 12}));
    t.append(itemOf({1, 5, 10}));
    // Staff 9 has no staff item, and the next item is on staff 0; both get the deleted code 999.
    t.append(itemOf({16, 9, 1}));
    t.append(itemOf({1, 0, 1}));
    renumberStaves(t);
    EXPECT_EQ(t.row(1).par[2], 1);
    EXPECT_EQ(t.row(2).par[2], 2);
    EXPECT_EQ(t.row(3).par[2], 3);
    EXPECT_EQ(t.row(3).par[4], 0);
    // The item on staff 5 follows its staff to 2.
    EXPECT_EQ(t.row(4).par[2], 2);
    EXPECT_EQ(t.row(5).par[1], 999);
    EXPECT_EQ(t.row(6).par[1], 999);

    ItemTable parts;
    for (float s : {1.0f, 2.0f, 3.0f, 4.0f}) parts.append(itemOf({8, s}));
    parts.append(itemOf({1, 1}));
    numberParts(parts);
    // The count runs from the end of the table, so the first of the four staves gets 4 and the
    // last gets 1. The item after them is no staff item; it takes no number and keeps 0.
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(parts.row(i).par[9], 5 - i);
    EXPECT_EQ(parts.row(5).par[9], 0);
}

}  // namespace
}  // namespace kiv::maintenance
