// The report's header and its summary lines, chosen after the loop from the
// tab and the options selected then.
#include "run_report.h"

#include "editor_form.h"

#include <gtest/gtest.h>

namespace kiv::editor {
namespace {

// An empty longest name still gives the column its least width of 4, so "File" stands unpadded
// over four dashes. The second line is one blank, not an empty string.
TEST(RunReport, TheHeaderPadsThePathColumn) {
    EXPECT_EQ(reportHeader("12-21-2026", "10:00:00", ""),
              (std::vector<std::string>{"KIV Edit run 12-21-2026 10:00:00", " ", "File", "----"}));
    // Index 2 is the column heading: the path has 8 characters, so "File" gets four blanks after
    // it.
    EXPECT_EQ(reportHeader("12-21-2026", "10:00:00", "C:\\A.MUS")[2], "File    ");
}

// Each counter gets a value of its own, so a summary line that reads the wrong counter shows a
// wrong number. The slur line shows 0 because none of the values set here feeds it.
TEST(RunReport, SummaryLinesFollowTheTabAndItsOptions) {
    RunCounters c;
    c.editCount = 3;
    c.textDeleteCount = 4;
    c.restOneSetCount = 5;
    c.restOneResetCount = 6;
    c.multiRestCount = 7;
    c.plateNumberCount = 8;
    c.runTotal = 9;
    // `set` names the controls switched on over the form's own defaults; an empty `lines` means
    // that the tab adds no summary line in that state.
    struct Case {
        int tab;
        std::vector<const char*> set;
        std::vector<std::string> lines;
    } cases[] = {
        {kClefTab, {}, {"Number of clefs changed . . . . . . . . . . 3"}},
        {kRestTab,
         {"chkEditRestOne"},
         {"Number of Whole rest 1's set  . . . . . . . 5", "Number of Whole rest 1's reset  . . . . . . 6"}},
        {kRestTab, {"chkToEuropeanRest"}, {"Number of multiRests converted  . . . . . . 7"}},
        {kStaffTab, {}, {"Number of instrument Ids. set . . . . . 3"}},
        {kStaffTab, {"optEditStaffIRemove"}, {"Number of staves removed. . . . . . . . 3"}},
        {kTextTab, {}, {}},
        {kTextTab, {"optEditDeleteModify"}, {"Number of Code16 fonts modified . . . . . . 3 (Font 05 to 07)"}},
        {kTextTab,
         {"optEditDeleteModify", "chkEditModifyInclude"},
         {"Number of Code16/Code10 fonts modified  . . 3 (Font 05 to 07)"}},
        {kTextTab,
         {"optEditDeleteModify", "optEditDeleteText"},
         {"Number of Code16 items deleted  . . . . . . 4 (Font 05)"}},
        {kTextTab, {"optEditSearch"}, {"Number of replaces . . . . . . 3 (Find string: a Replace string: b)"}},
        {kTextTab, {"optEditGeneratePlate"}, {"Number of plate numbers generated . . . . . 8   _00B.12"}},
        {kNumbersTab, {}, {}},
        {kNumbersTab, {"optEditFinger4"}, {"Number of fingers moved: 3"}},
        {kGeneralTab, {}, {"Number general updates. . . . . . . . . 9"}},
        {kSlurTab, {}, {"Number of slurs vert aligned  . . . . . 0"}},
        {kFontTab, {}, {}},
    };
    // A new form for each case keeps the options of one case from reaching the next.
    for (const Case& k : cases) {
        forms::Form f(editForm());
        f["tabEdit"].setTab(k.tab);
        f["txtEditFontInput"].setText("05");
        f["txtEditFontOutput"].setText("07");
        f["txtEditSearchString1"].setText("a");
        f["txtEditSearchString2"].setText("b");
        for (const char* name : k.set) f[name].setValue(1);
        // The tab's caption names the failing case, though several cases share a tab.
        EXPECT_EQ(summaryLines(f, c, "_00B.12"), k.lines) << kTabCaptions[static_cast<std::size_t>(k.tab)];
    }
}

}  // namespace
}  // namespace kiv::editor
