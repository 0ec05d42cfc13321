// The General tab's query: the relations with their margin, the compare
// string, the operators, the change, and the report.
#include "general_edit.h"

#include "common/music/music_file_builder.h"
#include "tests/testkit/items.h"

#include <gtest/gtest.h>

#include <vector>

namespace kiv::editor {
namespace {

using kiv::testkit::textItem;

using music::itemOf;
using Lines = std::vector<std::string>;

// Builds a query with one condition in Report only mode; the other fields keep their defaults,
// among them the margin .001.
GeneralFields query(std::string p1, std::string r1, std::string v1) {
    GeneralFields f;
    f.change = false;
    f.par[1] = std::move(p1);
    f.lists.relation[1] = std::move(r1);
    f.value[1] = std::move(v1);
    return f;
}

// The items (1-based) that the query selects.
std::vector<int> selected(const GeneralFields& f, const std::vector<music::Item>& items) {
    music::ItemTable t(2000);
    for (const music::Item& i : items) t.append(i);
    Lines report;
    RunCounters c;
    // Report only mode writes one line for each selected item and changes none, so the report
    // alone tells what was selected.
    generalEdit(t, f, report, c);
    std::vector<int> out;
    // The item number starts at column 19, after a blank print zone of 14 characters and the five
    // of "Item="; stoi stops at the blank behind it.
    for (const std::string& line : report) out.push_back(std::stoi(line.substr(19)));
    return out;
}

// The four values lie just below 3, on it, just above it and clearly beyond the margin. Margin 0
// leaves = with the exact 3 only. The rows for < and <= differ at 3.0005, because only < reaches
// up to 3.001. An empty relation selects nothing.
TEST(GeneralEdit, RelationsAndTheirMargin) {
    const auto items = {itemOf({1, 1, 0, 0, 2.9995f}), itemOf({1, 1, 0, 0, 3}), itemOf({1, 1, 0, 0, 3.0005f}),
                        itemOf({1, 1, 0, 0, 3.01f})};
    struct Case {
        const char* relation;
        const char* margin;
        std::vector<int> items;
    } cases[] = {
        {"=", ".001", {1, 2, 3}},  {"=", "0", {2}},        {"<>", ".001", {4}},
        {"<", ".001", {1, 2, 3}},  {"<=", ".001", {1, 2}}, {">", ".001", {1, 2, 3, 4}},
        {">=", ".001", {2, 3, 4}}, {"", ".001", {}},
    };
    for (const Case& c : cases) {
        GeneralFields f = query("5", c.relation, "3");
        f.margin = c.margin;
        EXPECT_EQ(selected(f, items), c.items) << c.relation << " " << c.margin;
    }
}

// Blanks around the compare string are dropped and an empty one narrows nothing. Case counts for
// texts, so "_05SOLO" finds none, but not for libraries: "librb" finds symbol 12, and LIBRC finds
// symbol 20.
TEST(GeneralEdit, TheCompareString) {
    const std::vector<music::Item> items = {
        textItem(1, 10, "_05Solo").size(1).y(5), textItem(1, 10, "_05solo").size(1).y(5),
        textItem(1, 10, "Solo").size(1).y(5), itemOf({9, 1, 0, 0, 12}), itemOf({9, 1, 0, 0, 20})};
    struct Case {
        const char* value;
        const char* compare;
        std::vector<int> items;
    } cases[] = {
        {"16", "_05Solo", {1}}, {"16", "  _05Solo ", {1}}, {"16", "_05SOLO", {}}, {"16", "", {1, 2, 3}},
        {"9", "librb", {4}},    {"9", " LIBRC", {5}},      {"9", "", {4, 5}},
    };
    for (const Case& c : cases) {
        GeneralFields f = query("1", "=", c.value);
        f.compare = c.compare;
        EXPECT_EQ(selected(f, items), c.items) << c.value << " [" << c.compare << "]";
    }
    // With another relation the string is not consulted.
    GeneralFields f = query("1", ">=", "16");
    f.compare = "_05Solo";
    // All three texts are selected although only one equals the string; the two symbols drop out
    // because 9 is below 16.
    EXPECT_EQ(selected(f, items), (std::vector<int>{1, 2, 3}));
}

// The second condition is true for the item and the third false, while v1 makes the first true
// with "5" and false with "4". The last row gives true as (false OR true) AND NOT false. Rows with
// dashes in the second place show that the third condition then joins the first directly.
TEST(GeneralEdit, Operators) {
    const auto items = {itemOf({1, 1, 0, 0, 5, 7})};  // Par5 5, Par6 7
    struct Case {
        const char* v1;
        const char* op2;
        const char* op3;
        bool selected;
    } cases[] = {
        {"4", "OR", "", true},           {"5", "&not", "", false},      {"5", "AND", "", true},
        {"5", "--------", "AND", false}, {"5", "--------", "OR", true}, {"4", "OR", "&not", true},
    };
    for (const Case& c : cases) {
        GeneralFields f = query("5", "=", c.v1);
        // The operators sit at the index of the condition they introduce, so the first two places
        // stay empty.
        f.lists.logical = {"", "", c.op2, c.op3};
        f.par[2] = "6";
        f.lists.relation[2] = "=";
        f.value[2] = "7";
        f.par[3] = "6";
        f.lists.relation[3] = "=";
        f.value[3] = "1";  // false
        EXPECT_EQ(selected(f, items).size(), c.selected ? 1u : 0u) << c.v1 << " " << c.op2 << " " << c.op3;
    }
}

// The pairs 0 and 9, 260 and 269 are the two ends of a library. 269 gives 26, which moves the
// fourth letter on to S and starts the fifth again at A. The fraction of 1234.5 does not alter the
// name.
TEST(GeneralEdit, SymbolLibraries) {
    struct Case {
        float symbol;
        const char* name;
    } cases[] = {{0, "LIBRA"},   {9, "LIBRA"},   {12, "LIBRB"},   {19, "LIBRB"},
                 {260, "LIBSA"}, {269, "LIBSA"}, {1234, "LIBVT"}, {1234.5f, "LIBVT"}};
    for (const Case& c : cases) EXPECT_EQ(setSymbolLibe(c.symbol), c.name) << c.symbol;
}

// Condition 1 Par1 = 10, AND Par6 = 0.8, Change Par1 to 999: the numbers of that size go.
TEST(GeneralEdit, DeletingTheNumbersOfASize) {
    GeneralFields f = query("1", "=", "10");
    f.change = true;
    f.lists.logical[2] = "AND";
    f.par[2] = "6";
    f.lists.relation[2] = "=";
    f.value[2] = "0.8";
    f.par[4] = "1";
    f.value[4] = "999";
    music::ItemTable t(2000);
    // Items 1 and 3 match, the latter because 0.8005 lies within the margin of 0.8. Item 2 has
    // another size, and the last is a text item, which fails the first condition despite its size.
    for (const music::Item& i :
         std::vector<music::Item>{itemOf({10, 2, 30.5f, 4, 1, 0.8f}), itemOf({10, 2, 40, 4, 1, 0.7f}),
                                  itemOf({10, 1, 12, 4, 1, 0.8005f}), textItem(1, 10, "_0010").size(0.8f).y(5)})
        t.append(i);
    Lines report;
    RunCounters c;
    generalEdit(t, f, report, c);
    // The lines show Par1=999 because an item is changed before it is listed.
    EXPECT_EQ(report, (Lines{"              Item=1         Par1=999      Par2=2        Par3=30.5",
                             "              Item=3         Par1=999      Par2=1        Par3=12"}));
    EXPECT_EQ(c.fileChangeCount, 2);
    // The deleted items are only marked here, so item 2 keeps its number.
    EXPECT_EQ(t.row(2).par[1], 10);
    // The number pattern keeps its decimal point, hence "10." for a whole value, while the target
    // value 999 appears as typed.
    EXPECT_EQ(generalHeader(f),
              (Lines{"KivEdit General for CHANGE", "Margin: 0.001", "",
                     "Conditions:", "              if            Par1 = 10.", "              AND           Par6 = 0.8",
                     "              then CHANGE", "Par1 to 999", "", "First 3 params of changed item"}));
}

TEST(GeneralEdit, NewTextsAndTheReportOnlyMode) {
    GeneralFields f = query("1", "=", "16");
    f.change = true;
    f.compare = "_05Solo";
    // Not a number, so the matching item's text is replaced rather than a parameter.
    f.par[4] = "T";
    f.value[4] = "_05Tutti";
    music::ItemTable t(2000);
    for (const music::Item& i :
         std::vector<music::Item>{textItem(1, 10, "_05Solo").size(1).y(5), textItem(1, 10, "_05Soli").size(1).y(5)})
        t.append(i);
    Lines report;
    RunCounters c;
    generalEdit(t, f, report, c);
    EXPECT_EQ(t.row(1).text, "_05Tutti");
    EXPECT_EQ(t.row(2).text, "_05Soli");
    // The report carries the new text, not the one that was searched for.
    EXPECT_EQ(report, Lines{"              Item=1         Par1=16       Par2=1        Par3=10      _05Tutti"});
    // With a single condition, the line naming the change is the seventh of the description.
    EXPECT_EQ(generalHeader(f)[6], "Text _05Solo to _05Tutti");

    // Report only: the same query lists and changes nothing.
    f.change = false;
    report.clear();
    RunCounters none;
    generalEdit(t, f, report, none);
    EXPECT_EQ(none.fileChangeCount, 0);
    EXPECT_TRUE(report.empty());  // the text is _05Tutti now
    f.compare = "_05Tutti";
    EXPECT_EQ(generalHeader(f), (Lines{"KivEdit General for REPORT", "Margin: 0.001", "",
                                       "Conditions:", "              if            Par1 = 16.",
                                       "              then REPORT", "", "First 3 params of matching items"}));
    // Only the description is checked from here on. The value 9 together with Par1 to 999 turns
    // its wording from a change of text into a deletion.
    f.compare = "ORGAN";
    f.value[1] = "9";
    f.change = true;
    f.par[4] = "1";
    f.value[4] = "999";
    EXPECT_EQ(generalHeader(f)[6], "Deleting item refering to DRW file ORGAN");
}

}  // namespace
}  // namespace kiv::editor
