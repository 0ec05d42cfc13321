#include "control/shell/launcher_handlers.h"

#include "control/shell/buttons/button_table.h"
#include "control/shell/buttons/shell_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace kiv::shell {
namespace {

std::vector<std::string> formNames() {
    std::vector<std::string> out;
    for (forms::Form* f : forms::app().forms()) out.push_back(f->name());
    return out;
}

TEST(LauncherHandlersTest, EachBuiltInPanelIsMadeWhenItsFormIsFirstNamedAndStandsInTheOrderOfTheTable) {
    testkit::ProgramFolder folder;
    SharedValues values;
    forms::Form logo(testkit::logoForm());
    BoardLinks board{values, logo, [] { return true; }};
    LauncherHandlers handlers(board);
    const auto& rows = LauncherHandlers::builtInForms();
    std::vector<std::string> atStart = formNames();
    std::vector<std::string> every;
    for (const auto& row : rows)
        for (const std::string& name : row) {
            EXPECT_EQ(std::count(atStart.begin(), atStart.end(), name), 0) << name << " is made at start";
            every.push_back(name);
        }
    // Made last row first: each naming makes the forms of its row, none loaded.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        std::vector<std::string> before = formNames();
        forms::Form* form = forms::app().findForm(row->front());
        ASSERT_NE(form, nullptr) << row->front();
        EXPECT_EQ(form->name(), row->front());
        EXPECT_FALSE(form->isLoaded());
        std::multiset<std::string> added;
        for (const std::string& name : formNames())
            if (std::count(before.begin(), before.end(), name) == 0) added.insert(name);
        EXPECT_EQ(added, std::multiset<std::string>(row->begin(), row->end())) << row->front();
        EXPECT_EQ(forms::app().findForm(row->back())->name(), row->back());
        EXPECT_EQ(formNames().size(), before.size() + row->size()) << "made once";
    }
    // They stand as they stood when every panel was made at start: after the
    // forms made before them, in the table's order.
    std::vector<std::string> expected = atStart;
    expected.insert(expected.end(), every.begin(), every.end());
    EXPECT_EQ(formNames(), expected);
    // Every built-in panel a launcher button shows is the first form of a row.
    for (const LauncherButton& b : launcherButtons()) {
        if (b.panel.empty()) continue;
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const auto& row) { return row.front() == b.panel; }))
            << b.panel;
    }
}

}  // namespace
}  // namespace kiv::shell
