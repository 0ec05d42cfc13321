/*
 * Checks the enabling rules against made-up sets of files, with no real disk access. withFiles
 * runs both groups in start-up order, and most tests compare its result with expected states or
 * notices. Others check that table and rules agree on button names, that the first group leaves
 * the rest alone, and that looking files up by name gives the same answers as looking them up by
 * path.
 */
#include "control/shell/buttons/enabling_rules.h"

#include "control/shell/buttons/button_table.h"

#include <gtest/gtest.h>

#include <set>

namespace kiv::shell {
namespace {

using enum EnablingGroup;

// Both groups from the design, with these files in C:\KIV (and the settings' files).
EnablingOutcome withFiles(std::set<std::string> names) {
    // inStartFolder is left unset, so the rules go through exists with full paths.
    PresentFiles files{"C:\\KIV", "C:\\MIDI\\MIDISCOR.EXE", "C:\\LASCOR\\LASCOR.EXE", [names](const std::string& path) {
                           auto cut = path.rfind('\\');
                           // A bare name counts only inside C:\KIV, and files elsewhere must be
                           // listed by their full path. That is why MIDISCOR.EXE alone does not
                           // enable cmdMidiScor in the cases below.
                           return names.contains(path) ||
                                  (path.starts_with("C:\\KIV\\") && names.contains(path.substr(cut + 1)));
                       }};
    EnablingOutcome first = applyEnablingRules(First, files, designStates());
    // Starts from the first group's states, so the result carries both groups.
    EnablingOutcome second = applyEnablingRules(Second, files, first.states);
    // Puts the first group's notices in front, which keeps the order in which they would be shown.
    second.notices.insert(second.notices.begin(), first.notices.begin(), first.notices.end());
    return second;
}

// Each case names the files present, one button and its complete state, so a wrong caption fails
// as well as a wrong flag. Several cases leave out one file of a set, or mix two alternatives, to
// show that an alternative must be complete.
TEST(EnablingRules, FilesPresentToEnabledVisibleAndCaption) {
    struct Case {
        std::set<std::string> files;
        const char* button;
        ButtonState state;
    } cases[] = {
        {{}, "cmdKivLJ", {false, true, "KivLJ"}},
        {{"KIVLJ.EXE"}, "cmdKivLJ", {true, true, "KivLJ"}},
        {{"C:\\MIDI\\MIDISCOR.EXE"}, "cmdMidiScor", {true, true, "MidiScor"}},
        {{"MIDISCOR.EXE"}, "cmdMidiScor", {false, true, "MidiScor"}},
        {{"C:\\LASCOR\\LASCOR.EXE"}, "cmdLascor", {true, true, "LASCOR"}},
        {{}, "cmdLascor", {false, true, "LASCOR"}},
        {{"KIVSPLI5.EXE", "KIVSPLI6.EXE"}, "cmdLogoSplit", {true, true, "KivSplit"}},
        {{"KIVSPLIT.BAT", "KIVSPLI1.EXE", "KIVSPLI5.EXE"}, "cmdLogoSplit", {false, true, "KivSplit"}},
        {{"KIVSPLIT.BAT", "KIVSPLI1.EXE", "KIVSPLI2.EXE"}, "cmdLogoSplit", {true, true, "KivSplit"}},
        {{}, "cmdKivSplitPreProcess", {true, false, "Pre-process"}},
        {{"KIVSPLIP.EXE"}, "cmdKivSplitPreProcess", {true, true, "Pre-process"}},
        {{"KIVXMLXTRACT.EXE"}, "cmdXMLxtract", {false, true, "KivXMLxtract"}},
        {{"KIVXMLXTRACT.EXE", "KIVXML2SCORE.EXE"}, "cmdXMLxtract", {false, true, "KivXMLxtract"}},
        {{"KIVXMLXTRACT.EXE", "KIVXML2SCORE.EXE", "KIVXML05.EXE"}, "cmdXMLxtract", {true, true, "KivXMLxtract"}},
        {{"KIVXMLXTRACT.EXE", "KIVSCORE2XML.EXE", "KIVXMS05.EXE"}, "cmdXMLxtract", {true, true, "KivXMLxtract"}},
        {{}, "cmdLogoInput", {false, true, "[KivInput(W)]"}},
        {{"KIVINPUT.EXE", "KIVINPUT.TXT", "KIVC.EXE"}, "cmdLogoInput", {true, true, "KivInput"}},
        {{"KIVINPUT.EXE", "KIVC.EXE"}, "cmdLogoInput", {false, true, "KivInput"}},
        {{"KIVINPUT.EXE", "KIVINPUTW.EXE", "KIVINPUT.TXT", "KIVC.EXE"}, "cmdLogoInput", {false, true, "KivInputW"}},
        {{"KIVINPUT.EXE", "KIVINPUTW.EXE", "KIVINPUT.TXT", "KIVCW.EXE"}, "cmdLogoInput", {true, true, "KivInputW"}},
        {{"KIVINTAB.EXE", "KIVINTAB.TXT"}, "cmdLogoIntab", {false, true, "KivIntab"}},
        {{"KIVINTAB.EXE", "KIVINTAB.TXT", "KIVCVTAB.EXE"}, "cmdLogoIntab", {true, true, "KivIntab"}},
        {{}, "cmdBars", {true, false, "Analyze Bars.tmp"}},
        {{"KIVEPS5.EXE"}, "cmdBars", {true, true, "Analyze Bars.tmp"}},
        {{}, "cmdAccs", {true, true, "KivAccs"}},
        {{"KIVEPS01.EXE"}, "cmdEps01", {false, true, "KivEps01"}},
        {{"KIVEPS01.EXE", "KIVEPS5.EXE"}, "cmdEps01", {true, true, "KivEps01"}},
        {{"KIVAD.EXE", "KIVAD5.EXE"}, "cmdKivAd", {true, true, "KivAd"}},
        {{"KIVXREF.EXE"}, "cmdKivXref", {false, true, "KivXref"}},
        {{"KIVSIB.EXE", "KIVSIB05.EXE", "KIVSIB06.EXE"}, "cmdKivSib", {true, true, "KivSib"}},
        {{"KIVCHECKPART.EXE"}, "cmdKivCheckPart", {false, true, "KivCheckPart"}},
        {{"KIVCMPPS.EXE"}, "cmdCompareEPS", {true, true, "Compare EPS"}},
        {{"KIVTEXT.EXE", "KIVTEXT5.EXE"}, "cmdKivtext", {true, true, "KivText"}},
        {{}, "cmdEdit", {true, true, "KivEdit"}},  // no rule: as designed
        {{}, "cmdExit", {true, true, "Exit"}},
    };
    for (const Case& c : cases) {
        auto out = withFiles(c.files);
        // at() throws for a misspelt button, where [] would quietly add a default state.
        EXPECT_EQ(out.states.at(c.button), c.state) << c.button << " with " << c.files.size() << " files";
    }
}

TEST(EnablingRules, EveryProgramButtonButTheBuiltInOnesHasARule) {
    // With nothing installed, every button that starts a program of its own is disabled or hidden.
    auto out = withFiles({});
    // A missing KIVSPLIP.EXE hides cmdKivSplitPreProcess but leaves its enabled flag true, so the
    // check below would fail for it.
    std::set<std::string> exempt = {"cmdKivSplitPreProcess", "cmdBars"};
    for (const LauncherButton& b : launcherButtons()) {
        bool programButton = b.action == Action::Run || b.action == Action::RunExecSetting ||
                             b.action == Action::RunRequired || b.action == Action::Anlib || b.action == Action::Sib ||
                             b.action == Action::Lascor || b.action == Action::Split;
        if (programButton && !exempt.contains(std::string(b.name))) {
            // A program button without a rule would keep the enabled state of its design and fail
            // here, which catches a new table row that was given no rule.
            EXPECT_FALSE(out.states.at(std::string(b.name)).enabled) << b.name;
        }
    }
    for (const EnablingRule& r : enablingRules())
        if (r.effect != Effect::Notice) {
            // A misspelt button in a rule would not fail when applied: the map access there would
            // create a new entry and the real button would keep its state. Notices are skipped
            // because their button is empty.
            EXPECT_NE(findButton(r.button), nullptr) << r.button;
        }
}

// The notice needs both a missing KIVSYSTEM.EXE and an enabled button that depends on it, so an
// empty folder gives none.
TEST(EnablingRules, NoticeWhenTheConvertersOrSplitLackKivSystem) {
    struct Case {
        std::set<std::string> files;
        bool notice;
    } cases[] = {
        {{}, false},
        {{"KIVSCORE2XML.EXE", "KIVXMS05.EXE"}, true},
        {{"KIVSCORE2XML.EXE", "KIVXMS05.EXE", "KIVSYSTEM.EXE"}, false},
        {{"KIVSPLI5.EXE", "KIVSPLI6.EXE"}, true},
        {{"KIVXML2SCORE.EXE", "KIVXML05.EXE"}, false},  // the other converter does not need it
    };
    for (const Case& c : cases) {
        auto out = withFiles(c.files);
        std::vector<std::string> expected;
        if (c.notice) expected.emplace_back(kKivSystemMissingNotice);
        // Comparing the whole list also shows that the notice comes once and that no other one is
        // added.
        EXPECT_EQ(out.notices, expected);
    }
}

TEST(EnablingRules, TheFirstGroupTouchesOnlyItsSevenButtons) {
    // Nothing exists, so each rule of the group that is applied has to turn its button off.
    PresentFiles none{"C:\\KIV", "", "", [](const std::string&) { return false; }};
    ButtonStates design = designStates();
    auto out = applyEnablingRules(EnablingGroup::First, none, design);
    int changed = 0;
    for (const auto& [name, state] : out.states)
        if (state != design.at(name)) ++changed;
    // One for each rule of the first group. A rule added to or moved out of that group changes
    // this number.
    EXPECT_EQ(changed, 7);
    EXPECT_FALSE(out.states.at("cmdFontConv").enabled);
    EXPECT_TRUE(out.states.at("cmdKivCut").enabled) << "a second-group button waits for its group";
}

TEST(EnablingRules, StartFolderFilesLookedForByNameAnswerAsTheirPaths) {
    // The sets cover an empty folder, the notice, @ terms, guarded captions and a setting's file
    // given by its full path.
    const std::set<std::string> sets[] = {
        {},
        {"KIVLJ.EXE", "KIVSPLI5.EXE", "KIVSPLI6.EXE", "KIVSCORE2XML.EXE", "KIVXMS05.EXE"},
        {"KIVXMLXTRACT.EXE", "KIVXML2SCORE.EXE", "KIVXML05.EXE", "KIVINPUT.EXE", "KIVINPUTW.EXE", "KIVINPUT.TXT",
         "KIVCW.EXE", "KIVEPS5.EXE", "C:\\MIDI\\MIDISCOR.EXE", "KIVSYSTEM.EXE"},
    };
    for (const auto& names : sets) {
        auto exists = [names](const std::string& path) {
            // 7 is the length of the prefix C:\KIV\, so what remains is the bare file name.
            return names.contains(path) || (path.starts_with("C:\\KIV\\") && names.contains(path.substr(7)));
        };
        PresentFiles byPath{"C:\\KIV", "C:\\MIDI\\MIDISCOR.EXE", "C:\\LASCOR\\LASCOR.EXE", exists};
        PresentFiles byName = byPath;
        // Only the settings' files by their paths: a start folder file asked for by path is not there.
        byName.exists = [names](const std::string& path) { return names.contains(path); };
        // The set compares only std::string keys, so the view has to be converted for the lookup.
        byName.inStartFolder = [names](std::string_view name) { return names.contains(std::string(name)); };
        for (EnablingGroup group : {First, Second}) {
            // Each group starts from the design here, since only the two ways of looking up are
            // compared and not the start-up sequence.
            EnablingOutcome a = applyEnablingRules(group, byPath, designStates());
            EnablingOutcome b = applyEnablingRules(group, byName, designStates());
            EXPECT_EQ(a.states, b.states) << names.size() << " files";
            EXPECT_EQ(a.notices, b.notices) << names.size() << " files";
        }
    }
}

}  // namespace
}  // namespace kiv::shell
