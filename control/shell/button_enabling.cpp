/*
 * Decides from the files present which launcher buttons are enabled or visible. Most of it is
 * data: tables of rules that applyRules() works through from top to bottom, asking holds() about
 * each and setting the result on the panel at once. The second group's order matters, because one
 * row looks at buttons set by earlier rows, and the KivSystem notice reads the states the table
 * has left. The input button has its own function, since its caption changes too.
 */
#include "control/shell/button_enabling.h"

#include "control/shell/switchboard.h"

#include "common/file_paths.h"
#include "platform/dialogs.h"

#include <algorithm>

namespace kiv::shell {
namespace {

using Sets = EnablingRule::Sets;

// The returned function keeps a reference to the shared values, so it must not outlive them; both
// callers use it up before they return.
FilePresent presentIn(const SharedValues& values) {
    return [&values](const std::string& name) {
        if (name.empty()) return false;  // a setting left empty names no program
        return FileExists(name.find('\\') == std::string::npos ? values.inStartFolder(name) : name);
    };
}

// A rule holds when its file part and its control part both do. The lists are alternatives, and
// within one list every file counts.
bool holds(const EnablingRule& rule, forms::Form& logo, const FilePresent& present) {
    // The empty case needs its own test, because any_of over no lists is false; without it
    // cmdAccs, which has no lists, would be hidden.
    bool files = rule.anyOf.empty() ||
                 std::any_of(rule.anyOf.begin(), rule.anyOf.end(), [&](const std::vector<std::string>& all) {
                     return std::all_of(all.begin(), all.end(), present);
                 });
    // Reads the state the buttons have at this moment, so the controls named must have been set
    // before the rule is tried.
    bool controls = rule.anyEnabled.empty() ||
                    std::any_of(rule.anyEnabled.begin(), rule.anyEnabled.end(),
                                [&](const std::string& name) { return logo[name].enabled(); });
    return files && controls;
}

}  // namespace

// Starts from disabled, so the button stays so when neither program is there; its caption is then
// left alone.
void setInputButton(forms::Form& logo, const FilePresent& present) {
    forms::Control& button = logo["cmdLogoInput"];
    button.setEnabled(false);
    if (present("KIVINPUT.EXE")) {
        button.setCaption("KivInput");
        button.setEnabled(present("KIVINPUT.TXT") && present("KIVC.EXE"));
    }
    // Runs after the KivInput block and overwrites both its caption and its state. With both
    // programs, KIVINPUT.TXT and KIVC.EXE but no KIVCW.EXE, the button reads KivInputW and is
    // disabled, although KivInput alone would have been enabled.
    if (present("KIVINPUTW.EXE")) {
        button.setCaption("KivInputW");
        button.setEnabled(present("KIVINPUT.TXT") && present("KIVCW.EXE"));
    }
}

// Made anew at each call because two rows depend on the settings. The paths are copied into
// strings, so the rules do not hang on the caller's text. An empty path becomes an empty name,
// which counts as missing and leaves its button disabled.
std::vector<EnablingRule> firstGroupRules(std::string_view midiScorPath, std::string_view lascorPath) {
    return {
        {"cmdKivLJ", Sets::Enabled, {{"KIVLJ.EXE"}}},
        {"cmdKivBeam", Sets::Enabled, {{"KIVBEAM.EXE"}}},
        {"cmdMidiScor", Sets::Enabled, {{std::string(midiScorPath)}}},
        {"cmdLascor", Sets::Enabled, {{std::string(lascorPath)}}},
        {"cmdKivSeps4id", Sets::Enabled, {{"KIVSEPS4ID.EXE"}}},
        {"cmdLogoThema", Sets::Enabled, {{"KIVTHEMA.EXE"}}},
        {"cmdFontConv", Sets::Enabled, {{"KIVFONTC.EXE"}}},
    };
}

// Built once, at the first call, and shared from then on. The row of cmdXMLxtract must stay below
// those of cmdXMLtoScore and cmdScoreToXML, whose enabled state it tests. cmdLogoSplit takes
// either of two complete sets; files mixed from both do not do.
const std::vector<EnablingRule>& secondGroupRules() {
    static const std::vector<EnablingRule> rules{
        {"cmdKivSib", Sets::Enabled, {{"KIVSIB.EXE", "KIVSIB05.EXE", "KIVSIB06.EXE"}}},
        {"cmdLogoSplit", Sets::Enabled, {{"KIVSPLIT.BAT", "KIVSPLI1.EXE", "KIVSPLI2.EXE"}, {"KIVSPLI5.EXE", "KIVSPLI6.EXE"}}},
        {"cmdKivSplitPreProcess", Sets::Visible, {{"KIVSPLIP.EXE"}}},
        {"cmsKivStack", Sets::Enabled, {{"KIVSTACK.EXE"}}},
        {"cmdTpose", Sets::Enabled, {{"KIVTPOSE.EXE"}}},
        {"cmdKivXref", Sets::Enabled, {{"KIVXREF.EXE", "KIVXREF5.EXE"}}},
        {"cmdKivCBLS", Sets::Enabled, {{"KIVCBLS.EXE"}}},
        {"cmdAnlib", Sets::Enabled, {{"KIVANLI1.EXE", "KIVANLI2.EXE"}}},
        {"cmdKivClean", Sets::Enabled, {{"KIVCLEAN.EXE"}}},
        {"cmdCombi", Sets::Enabled, {{"KIVCOMBI.EXE"}}},
        {"cmdKivEpsFx", Sets::Enabled, {{"KIVEPSFX.EXE"}}},
        {"cmdFind", Sets::Enabled, {{"KIVFIND.EXE"}}},
        {"cmdRip", Sets::Enabled, {{"KIVRIP.EXE"}}},
        {"cmdKivVert", Sets::Enabled, {{"KIVVERT.EXE"}}},
        {"cmdKivProof", Sets::Enabled, {{"KIVPROOF.EXE"}}},
        {"cmdKivSystem", Sets::Enabled, {{"KIVSYSTEM.EXE"}}},
        {"cmdKivFrench", Sets::Enabled, {{"KIVFRENCH.EXE"}}},
        {"cmdXMLtoScore", Sets::Enabled, {{"KIVXML2SCORE.EXE", "KIVXML05.EXE"}}},
        {"cmdScoreToXML", Sets::Enabled, {{"KIVSCORE2XML.EXE", "KIVXMS05.EXE"}}},
        {"cmdXMLxtract", Sets::Enabled, {{"KIVXMLXTRACT.EXE"}}, {"cmdXMLtoScore", "cmdScoreToXML"}},
        {"cmdXMLisolate", Sets::Enabled, {{"KIVXMLISOLATE.EXE"}}},
        {"cmdEps01", Sets::Enabled, {{"KIVEPS01.EXE", "KIVEPS5.EXE"}}},
        {"cmdKivAd", Sets::Enabled, {{"KIVAD.EXE", "KIVAD5.EXE"}}},
        {"cmdAccs", Sets::Visible, {}},
        {"cmdBars", Sets::Visible, {{"KIVEPS5.EXE"}}},
        {"cmdLogoIntab", Sets::Enabled, {{"KIVINTAB.EXE", "KIVINTAB.TXT", "KIVCVTAB.EXE"}}},
        {"cmdKivStraddle", Sets::Enabled, {{"KIVSTRAD.EXE"}}},
        {"cmdKivEdTab", Sets::Enabled, {{"KIVEDTAB.EXE"}}},
        {"cmdKivtext", Sets::Enabled, {{"KIVTEXT.EXE", "KIVTEXT5.EXE"}}},
        {"cmdKivTtoS", Sets::Enabled, {{"KIVTTOS.EXE"}}},
        {"cmdKivLedger", Sets::Enabled, {{"KIVLEDGER.EXE"}}},
        {"cmdCompareEPS", Sets::Enabled, {{"KIVCMPPS.EXE"}}},
        {"cmdXlyr", Sets::Enabled, {{"KIVXLYR.EXE"}}},
        {"cmdKivSystemRip", Sets::Enabled, {{"KIVSYSTEMRIP.EXE"}}},
        {"cmdKivPlay", Sets::Enabled, {{"KIVPLAY.EXE"}}},
        {"cmdKivCut", Sets::Enabled, {{"KIVCUT.EXE"}}},
        {"cmdKivCheckPart", Sets::Enabled, {{"KIVCHECKPART.EXE", "KIVCHECKPARTSORT.EXE"}}},
    };
    return rules;
}

void applyRules(forms::Form& logo, const std::vector<EnablingRule>& rules, const FilePresent& present) {
    for (const EnablingRule& rule : rules) {
        // Worked out just before it is set, not for all rules beforehand: KIVXML2SCORE.EXE and
        // KIVXML05.EXE enable cmdXMLtoScore, and the later row of cmdXMLxtract already sees that.
        bool on = holds(rule, logo, present);
        if (rule.sets == Sets::Enabled) logo[rule.control].setEnabled(on);
        else logo[rule.control].setVisible(on);
    }
}

void enableFirstGroup(Switchboard& board) {
    const auto& control = board.values().control;
    applyRules(board.logo(), firstGroupRules(control.midiScorPath, control.lascorPath), presentIn(board.values()));
}

void enableSecondGroup(Switchboard& board) {
    FilePresent present = presentIn(board.values());
    forms::Form& logo = board.logo();
    applyRules(logo, secondGroupRules(), present);
    // Must follow applyRules(), whose results it reads. It only tells the user; the buttons stay
    // enabled.
    if ((logo["cmdScoreToXML"].enabled() || logo["cmdLogoSplit"].enabled()) && !logo["cmdKivSystem"].enabled())
        platform::msgBox("KivScore2XML and/or KivSplit require the presence of KivSystem. This utility is missing.",
                         platform::Icon::Information);
    setInputButton(logo, present);
}

}  // namespace kiv::shell
