/*
 * Checks the rule tables against the real panel definition, with a set of names in place of the
 * disk. Each check gets a newly made panel on which both groups and the input button have been
 * applied in that order, so no state passes from one case to the next. The Switchboard functions,
 * and with them the KivSystem notice, are not called here.
 */
#include "control/shell/button_enabling.h"

#include "control/shell/logo_panel.h"

#include "platform/forms/headless.h"
#include "platform/program_start.h"

#include <gtest/gtest.h>

#include <set>

namespace kiv::shell {
namespace {

// Applies both groups to a fresh panel with these files present.
template <class Check>
void withPanel(const std::set<std::string>& files, Check check) {
    // A writable array, because argv holds pointers to non-const char; the list ends with a null
    // pointer as it does for main.
    char name[] = "KIV.EXE";
    char* argv[] = {name, nullptr};
    platform::startProgram(1, argv);
    forms::runInProcess("", [&] {
        forms::Form logo(logoPanelDefinition());
        // Compares whole names, so a full path must stand in the set exactly as the rule gives it.
        FilePresent present = [&](const std::string& f) { return files.count(f) > 0; };
        applyRules(logo, firstGroupRules("C:\\MIDI\\MIDISCOR.EXE", ""), present);
        applyRules(logo, secondGroupRules(), present);
        setInputButton(logo, present);
        check(logo);
    });
}

// Catches a misspelt control name in either table, including those a rule only looks at.
TEST(ButtonEnabling, EveryRuleNamesAControlOfThePanel) {
    withPanel({}, [](forms::Form& logo) {
        for (const auto& group : {firstGroupRules("", ""), secondGroupRules()})
            for (const EnablingRule& rule : group) {
                EXPECT_NE(logo.find(rule.control), nullptr) << rule.control;
                for (const std::string& other : rule.anyEnabled) EXPECT_NE(logo.find(other), nullptr) << other;
            }
    });
}

// The missing files disable or hide their buttons, but cmdAccs stays visible since its rule asks
// for none. The input button keeps the caption of the panel definition, and the buttons in the
// last list, which no rule names, stay enabled.
TEST(ButtonEnabling, NothingInstalled) {
    withPanel({}, [](forms::Form& logo) {
        for (const char* b : {"cmdKivLJ", "cmdMidiScor", "cmdLascor", "cmdKivSib", "cmdLogoSplit", "cmdXMLxtract",
                              "cmdLogoInput", "cmdKivCheckPart", "cmdAnlib"})
            EXPECT_FALSE(logo[b].enabled()) << b;
        EXPECT_FALSE(logo["cmdKivSplitPreProcess"].visible());
        EXPECT_FALSE(logo["cmdBars"].visible());
        EXPECT_TRUE(logo["cmdAccs"].visible());
        EXPECT_EQ(logo["cmdLogoInput"].caption(), "[KivInput(W)]");
        for (const char* b : {"cmdEdit", "cmdValid", "cmdPmx", "cmdRenum", "cmdResiz", "cmdProjectOptions",
                              "cmdViewProjectOptions", "cmdExit", "cmdMinimize", "cmdTopLeft", "cmdTopRite"})
            EXPECT_TRUE(logo[b].enabled()) << b;
    });
}

// A set that is incomplete does not count, even with a file of the other set beside it.
// cmdXMLxtract needs its own program and one converter button enabled: KIVXML2SCORE.EXE without
// KIVXML05.EXE leaves cmdXMLtoScore disabled, and so the extractor too.
TEST(ButtonEnabling, AlternativesAndCombinations) {
    struct Case {
        std::set<std::string> files;
        const char* button;
        bool enabled;
    } cases[] = {
        {{"KIVSPLI5.EXE", "KIVSPLI6.EXE"}, "cmdLogoSplit", true},
        {{"KIVSPLIT.BAT", "KIVSPLI1.EXE", "KIVSPLI5.EXE"}, "cmdLogoSplit", false},
        {{"KIVSPLIT.BAT", "KIVSPLI1.EXE", "KIVSPLI2.EXE"}, "cmdLogoSplit", true},
        {{"KIVXMLXTRACT.EXE"}, "cmdXMLxtract", false},
        {{"KIVXMLXTRACT.EXE", "KIVXML2SCORE.EXE"}, "cmdXMLxtract", false},
        {{"KIVXMLXTRACT.EXE", "KIVXML2SCORE.EXE", "KIVXML05.EXE"}, "cmdXMLxtract", true},
        {{"KIVXMLXTRACT.EXE", "KIVSCORE2XML.EXE", "KIVXMS05.EXE"}, "cmdXMLxtract", true},
        {{"KIVANLI1.EXE"}, "cmdAnlib", false},
        {{"KIVANLI1.EXE", "KIVANLI2.EXE"}, "cmdAnlib", true},
        {{"C:\\MIDI\\MIDISCOR.EXE"}, "cmdMidiScor", true},
        {{"KIVLJ.EXE"}, "cmdKivLJ", true},
    };
    for (const Case& c : cases)
        withPanel(c.files, [&](forms::Form& logo) { EXPECT_EQ(logo[c.button].enabled(), c.enabled) << c.button; });
    // These two rules set visibility, so the table above, which reads the enabled state, could not
    // show them.
    withPanel({"KIVSPLIP.EXE", "KIVEPS5.EXE"}, [](forms::Form& logo) {
        EXPECT_TRUE(logo["cmdKivSplitPreProcess"].visible());
        EXPECT_TRUE(logo["cmdBars"].visible());
    });
}

// In the third case KivInput has all it needs, yet KIVINPUTW.EXE takes the button over and lacks
// KIVCW.EXE, so it ends disabled. In the last, the helper files without either program change
// nothing.
TEST(ButtonEnabling, TheInputButtonFollowsTheLaterProgram) {
    struct Case {
        std::set<std::string> files;
        const char* caption;
        bool enabled;
    } cases[] = {
        {{"KIVINPUT.EXE", "KIVINPUT.TXT", "KIVC.EXE"}, "KivInput", true},
        {{"KIVINPUT.EXE", "KIVC.EXE"}, "KivInput", false},
        {{"KIVINPUT.EXE", "KIVINPUTW.EXE", "KIVINPUT.TXT", "KIVC.EXE"}, "KivInputW", false},
        {{"KIVINPUT.EXE", "KIVINPUTW.EXE", "KIVINPUT.TXT", "KIVCW.EXE"}, "KivInputW", true},
        {{"KIVINPUT.TXT", "KIVCW.EXE"}, "[KivInput(W)]", false},
    };
    for (const Case& c : cases)
        withPanel(c.files, [&](forms::Form& logo) {
            EXPECT_EQ(logo["cmdLogoInput"].caption(), c.caption);
            EXPECT_EQ(logo["cmdLogoInput"].enabled(), c.enabled) << c.caption;
        });
}

}  // namespace
}  // namespace kiv::shell
