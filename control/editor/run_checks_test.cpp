// The checks of Run, tab by tab, as one table: the panel's fields set, and the
// message (or the silent end, or the run) that follows.
#include "run_checks.h"

#include "editor_form.h"

#include <gtest/gtest.h>

namespace kiv::editor {
namespace {

// One row of the table: what is changed on a newly opened panel and what checkRun must answer.
// Fields that a row doesn't name keep their opening values, which is why a clef row without texts
// can pass the instrument check.
struct Case {
    int tab;
    std::vector<std::pair<const char*, const char*>> texts;  // control (or "name(index)") and text
    std::vector<const char*> set;                            // options and boxes set to 1
    std::vector<std::string> relations;                      // relation 1, 2, 3 of the General tab
    const char* message;                                     // "": the run starts; "-": silently nothing
};

// Finds a control by the name used in the rows. "txtEditBarInstr(3)" is split at the bracket into
// the name and the index 3, where stoi stops at the closing bracket by itself; a name without a
// bracket is looked up directly.
forms::Control& control(forms::Form& f, const std::string& name) {
    auto open = name.find('(');
    if (open == std::string::npos) return f[name];
    return f(name.substr(0, open), std::stoi(name.substr(open + 1)));
}

// Runs one row on a form of its own, so no row sees the settings of another. `yes` is the answer
// given to the question about Par1, and `asked`, when given, receives the question's text.
RunCheck check(const Case& c, bool yes = true, std::string* asked = nullptr) {
    forms::Form f(editForm());
    f["tabEdit"].setTab(c.tab);
    f["optEditGeneralLocate"].setValue(0);
    for (const auto& [name, text] : c.texts) control(f, name).setText(text);
    for (const char* name : c.set) f[name].setValue(1);
    GeneralRelations r;
    // Moves the list up by one, since GeneralRelations counts its conditions from 1: the first
    // entry lands in relation[1]. A row can hold at most three.
    for (std::size_t i = 0; i < c.relations.size(); ++i) r.relation[i + 1] = c.relations[i];
    return checkRun(f, r, [&](const std::string& q) {
        if (asked) *asked = q;
        return yes;
    });
}

// Turns the result into the notation of the rows. For a refusal the pointer leads into the message
// of `r`, so it must be used while that RunCheck still exists; inside EXPECT_STREQ the temporary
// lives long enough for the comparison.
const char* outcome(const RunCheck& r) {
    switch (r.outcome) {
        case RunCheck::Outcome::Run: return "";
        case RunCheck::Outcome::Silent: return "-";
        case RunCheck::Outcome::Refused: return r.message.c_str();
    }
    // Reached just for a value outside the enum; no expected message is "?", so such a result
    // fails its row.
    return "?";
}

TEST(RunChecks, EachTabRefusesWhatItCannotRun) {
    const std::vector<std::pair<const char*, const char*>> general{{"txtp4", "5"}, {"txtv4", "2"}};
    // Since the first failing check gives the message, a row for a later one must first satisfy
    // those before it. The duplicate row of the barline tab shows this: it fills the Up values of
    // rows 2 and 3, as a missing one would be refused earlier, and sets instrument 3 to 99, the
    // value with which instrument 2 opens.
    const Case cases[] = {
        {kDashTab, {}, {}, {}, "-"},
        {kClefTab, {}, {}, {}, "No use running when no option set"},
        {kClefTab, {{"txtEditKeyInstrument", "  "}}, {"optEditClef"}, {}, "Instrument id must be set, or ALL"},
        {kClefTab, {}, {"optEditTtoC"}, {}, ""},
        {kRestTab, {}, {}, {}, "Both rest options are set or both are reset. Select one option only."},
        {kRestTab,
         {},
         {"chkEditRestOne", "chkToEuropeanRest"},
         {},
         "Both rest options are set or both are reset. Select one option only."},
        {kRestTab, {}, {"chkToEuropeanRest"}, {}, ""},
        {kStaffTab, {}, {"optEditStaffIRemove"}, {}, "No instrument IDs were specified"},
        {kStaffTab, {}, {}, {}, ""},  // "Set instrument id." is selected when the panel opens
        {kTextTab, {{"txtEditSearchString1", "\"\""}}, {"optEditSearch"}, {}, "No search string defined."},
        {kTextTab, {{"txtEditSearchString1", "''"}}, {"optEditSearch"}, {}, "No search string defined."},
        {kTextTab, {{"txtEditSearchString1", " "}}, {"optEditSearch"}, {}, ""},
        {kTextTab,
         {{"txtEditSearchString1", "a"}, {"txtEditSearchString2", "a"}},
         {"optEditSearch"},
         {},
         "No use running search/replace with equal strings."},
        {kTextTab,
         {},
         {"optEditDeleteModify", "optEditDeleteText"},
         {},
         "The input font must be defined for Code16 deletion."},
        {kTextTab,
         {{"txtEditFontInput", "05"}},
         {"optEditDeleteModify"},
         {},
         "The input and output fonts must be defined for Code16 font modification."},
        {kTextTab,
         {{"txtEditFontInput", "05"}, {"txtEditFontOutput", "05"}},
         {"optEditDeleteModify"},
         {},
         "Input and output font are equal. Run canceled."},
        {kTextTab, {}, {"optEditGeneratePlate", "optEditPlateCenter"}, {}, "Mid position must be specified."},
        {kTextTab, {}, {"optEditGeneratePlate", "optEditPlateSides"}, {}, "Right position must be specified."},
        {kNumbersTab, {}, {}, {}, "-"},
        {kNumbersTab, {}, {"optEditFinger4"}, {}, ""},
        {kBarlineTab, {{"txtEditBarInstr1", ""}}, {}, {}, "Controlling instrument must be specified."},
        {kBarlineTab, {{"txtEditBarInstr(2)", ""}}, {}, {}, "No target barline instruments specified."},
        {kBarlineTab, {{"txtEditBarUp(3)", "2"}}, {}, {}, "Up value defined for undefined instrument(s)."},
        {kBarlineTab, {{"txtEditBarInstr(3)", "7"}}, {}, {}, "No up value defined for instrument(s)."},
        {kBarlineTab,
         {{"txtEditBarUp(2)", "1"}, {"txtEditBarInstr(3)", "99"}, {"txtEditBarUp(3)", "1"}},
         {},
         {},
         "Duplicate instrument definition(s)."},
        {kBarlineTab, {{"txtEditBarUp(2)", "1"}, {"txtEditBarInstr(3)", "7"}, {"txtEditBarUp(3)", "1"}}, {}, {}, ""},
        {kOffsetTab, {}, {}, {}, "No action. Set the option to run Offset"},
        {kLineTab, {}, {}, {}, "No action. Set the option to run alignment"},
        {kSlurTab, {}, {}, {}, ""},
        {kLyricsTab, {}, {}, {}, ""},
        {kSpecialTab, {}, {}, {}, ""},
        // General: the change frame is visible when the panel opens with "Change".
        {kGeneralTab, {{"txtp4", "5"}, {"txtv4", "2"}}, {}, {"="}, ""},
        {kGeneralTab, {{"txtp4", "5"}, {"txtv4", "2"}}, {}, {}, "No relation selected in first condition"},
        {kGeneralTab,
         {{"txtp1", "19"}, {"txtp4", "5"}, {"txtv4", "2"}},
         {},
         {"="},
         "Invalid parameter in first condition: 19"},
        {kGeneralTab, {{"txtp1", "3x"}, {"txtp4", "5"}, {"txtv4", "2"}}, {}, {"="}, ""},
        {kGeneralTab,
         {{"txtv1", "x"}, {"txtp4", "5"}, {"txtv4", "2"}},
         {},
         {"="},
         "Invalid value in first condition: x"},
        {kGeneralTab, {{"txtp4", "5a"}}, {}, {"="}, "Result parameter not numeric: 5a"},
        {kGeneralTab, {{"txtp4", "25"}, {"txtv4", "2"}}, {}, {"="}, "Result parameter not numeric: 25"},
        {kGeneralTab, {{"txtp4", "5"}, {"txtv4", "z"}}, {}, {"="}, "Invalid set to value: z"},
        {kGeneralTab, {{"txtp4", "1"}, {"txtv4", "19"}}, {}, {"="}, "Invalid set to value: 19"},
        {kGeneralTab, {{"txtp4", "1"}, {"txtv4", "999"}}, {}, {"="}, ""},
        {kGeneralTab,
         {{"txtGeneralEdit", "_05x"}},
         {},
         {"="},
         "A compare string was provided but the operator is not '=16' or '=9'"},
        {kGeneralTab,
         {{"txtGeneralEdit", "x05"}, {"txtv1", "16"}},
         {},
         {"="},
         "The compare string is not preceded by a font"},
        {kGeneralTab, {{"txtGeneralEdit", "_05x"}, {"txtv1", "16"}}, {}, {"="}, ""},
        // With a compare string a parameter is still set unless texts are: it must be one the items have.
        {kGeneralTab,
         {{"txtGeneralEdit", "ORGAN"}, {"txtv1", "9"}, {"txtp4", ""}},
         {},
         {"="},
         "Result parameter not numeric: "},
        {kGeneralTab,
         {{"txtGeneralEdit", "ORGAN"}, {"txtv1", "9"}, {"txtp4", "1"}, {"txtv4", "0"}},
         {},
         {"="},
         "Invalid set to value: 0"},
        {kGeneralTab, {{"txtGeneralEdit", "ORGAN"}, {"txtv1", "9"}, {"txtp4", "1"}, {"txtv4", "999"}}, {}, {"="}, ""},
        {kGeneralTab, {{"txtp2", "2x"}, {"txtp4", "5"}, {"txtv4", "2"}}, {}, {"="}, ""},  // condition 2 not used
    };
    for (const Case& c : cases) {
        // Names the row in a failure by its tab caption and its first text, such as "txtp4=5a"
        // after the caption. Rows without texts show the caption alone.
        std::string what =
            std::string(kTabCaptions[static_cast<std::size_t>(c.tab)]) +
            (c.texts.empty() ? "" : std::string(" ") + c.texts.front().first + "=" + c.texts.front().second);
        // The question about Par1 is answered Yes here, so the rows that set it get as far as the
        // check of the new code: 19 is refused and 999 runs.
        EXPECT_STREQ(outcome(check(c)), c.message) << what;
    }
}

TEST(RunChecks, LaterConditionsOfTheGeneralTab) {
    // Varies the three fields of condition 2 while the rest of the tab stays valid. The values
    // "1.5" and " 3" count as numbers, so the last row can fail on nothing but its missing
    // relation.
    struct Later {
        const char* par;
        const char* value;
        const char* relation;
        const char* message;
    } rows[] = {
        {"4", "1.5", "<", ""},
        {"4x", "1", "<", "Invalid parameter in second condition:4x"},
        {"", "1", "<", "Invalid parameter in second condition:"},  // no Par0
        {"21", "1", "<", "Invalid parameter in second condition:21"},
        {"4", "a", "<", "Invalid value in second condition: a"},
        {"4", " 3", "", "No relation selected in second condition"},
    };
    for (const Later& l : rows) {
        forms::Form f(editForm());
        f["tabEdit"].setTab(kGeneralTab);
        // The change frame is checked before the conditions, so the result parameter and its new
        // value must pass or their message would come instead.
        f["txtp4"].setText("5");
        f["txtv4"].setText("2");
        // Puts condition 2 in use. At an index below 1 its fields would be ignored and the rows
        // that expect a message would fail.
        f["lstl2"].setListIndex(1);
        f["txtp2"].setText(l.par);
        f["txtv2"].setText(l.value);
        GeneralRelations r;
        // Condition 1 is checked before condition 2 and needs a relation of its own.
        r.relation[1].assign(1, '=');
        r.relation[2] = l.relation;
        EXPECT_STREQ(outcome(checkRun(f, r, [](const std::string&) { return true; })), l.message) << l.par;
    }
}

TEST(RunChecks, ChangingPar1AsksFirstAndReportOnlySkipsTheChangeChecks) {
    std::string asked;
    Case c{kGeneralTab, {{"txtp4", "1"}, {"txtv4", "2"}}, {}, {"="}, ""};
    // Answering No ends the check silently, although 2 is a code that an item may have.
    EXPECT_STREQ(outcome(check(c, false, &asked)), "-");
    EXPECT_EQ(asked, "Changing Par1 is quite drastic. Are you sure?");
    // The same fields with Yes run, which shows that the answer alone made the difference.
    EXPECT_STREQ(outcome(check(c, true)), "");

    forms::Form f(editForm());
    f["tabEdit"].setTab(kGeneralTab);
    f["frmEditGeneralChangeOption"].setVisible(false);  // "Report only, do not change"
    // Would bring up the question if the change checks were made, so it shows that the hidden
    // frame skips them.
    f["txtp4"].setText("1");
    GeneralRelations r;
    r.relation[1].assign(1, '=');
    bool questioned = false;
    // The assignment notes the call and answers Yes at once. A question would therefore still end
    // in a run, and the flag is what proves that none was asked.
    EXPECT_STREQ(outcome(checkRun(f, r, [&](const std::string&) { return questioned = true; })), "");
    EXPECT_FALSE(questioned);
}

}  // namespace
}  // namespace kiv::editor
