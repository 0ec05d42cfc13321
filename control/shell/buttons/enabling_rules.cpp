/*
 * Decides from the files present which launcher buttons are enabled or visible, what some captions
 * say and which notices to show. designStates gives the starting point, and applyEnablingRules
 * walks the rules of one group over it, with Evaluator answering each guard and condition.
 * Evaluator reads the same states the loop is changing, so a rule can depend on the result of an
 * earlier one and table order matters. The second group should be given the states the first one
 * returned, or the first group's results are lost.
 */
#include "control/shell/buttons/enabling_rules.h"

#include "common/file_paths.h"
#include "control/shell/buttons/button_table.h"

namespace kiv::shell {
namespace {

using enum EnablingGroup;
using enum Effect;

// One alternative without terms has nothing that can fail, so it holds. kNever has no alternative
// at all, so nothing can make it hold.
const Condition kAlways = {{}};
const Condition kNever = {};

// One alternative of files that must all be there.
Condition all(std::initializer_list<std::string_view> terms) {
    // Starts with one empty alternative and fills it with the terms, so all({}) would equal
    // kAlways, not kNever.
    Condition condition(1);
    condition.front().assign(terms);
    return condition;
}

// Made in place, once: no rule is copied.
std::span<const EnablingRule> rules() {
    // Rules with @ terms must stand below the rules that set those buttons: cmdXMLxtract follows
    // both converters, and the notice follows cmdKivSystem. The first cmdLogoInput rule disables
    // the button, and the guarded ones after it may enable it again. The table copies kAlways, so
    // it must not be built from another file's static initialiser before that constant exists.
    static const EnablingRule table[] = {
        {First, "cmdKivLJ", Enabled, all({"KIVLJ.EXE"})},
        {First, "cmdKivBeam", Enabled, all({"KIVBEAM.EXE"})},
        {First, "cmdMidiScor", Enabled, all({"%MidiScorPath"})},
        {First, "cmdLascor", Enabled, all({"%LascorPath"})},
        {First, "cmdKivSeps4id", Enabled, all({"KIVSEPS4ID.EXE"})},
        {First, "cmdLogoThema", Enabled, all({"KIVTHEMA.EXE"})},
        {First, "cmdFontConv", Enabled, all({"KIVFONTC.EXE"})},

        {Second, "cmdKivSib", Enabled, all({"KIVSIB.EXE", "KIVSIB05.EXE", "KIVSIB06.EXE"})},
        {Second,
         "cmdLogoSplit",
         Enabled,
         {{"KIVSPLIT.BAT", "KIVSPLI1.EXE", "KIVSPLI2.EXE"}, {"KIVSPLI5.EXE", "KIVSPLI6.EXE"}}},
        {Second, "cmdKivSplitPreProcess", Visible, all({"KIVSPLIP.EXE"})},
        {Second, "cmsKivStack", Enabled, all({"KIVSTACK.EXE"})},
        {Second, "cmdTpose", Enabled, all({"KIVTPOSE.EXE"})},
        {Second, "cmdKivXref", Enabled, all({"KIVXREF.EXE", "KIVXREF5.EXE"})},
        {Second, "cmdKivCBLS", Enabled, all({"KIVCBLS.EXE"})},
        {Second, "cmdAnlib", Enabled, all({"KIVANLI1.EXE", "KIVANLI2.EXE"})},
        {Second, "cmdKivClean", Enabled, all({"KIVCLEAN.EXE"})},
        {Second, "cmdCombi", Enabled, all({"KIVCOMBI.EXE"})},
        {Second, "cmdKivEpsFx", Enabled, all({"KIVEPSFX.EXE"})},
        {Second, "cmdFind", Enabled, all({"KIVFIND.EXE"})},
        {Second, "cmdRip", Enabled, all({"KIVRIP.EXE"})},
        {Second, "cmdKivVert", Enabled, all({"KIVVERT.EXE"})},
        {Second, "cmdKivProof", Enabled, all({"KIVPROOF.EXE"})},
        {Second, "cmdKivSystem", Enabled, all({"KIVSYSTEM.EXE"})},
        {Second, "cmdKivFrench", Enabled, all({"KIVFRENCH.EXE"})},
        {Second, "cmdXMLtoScore", Enabled, all({"KIVXML2SCORE.EXE", "KIVXML05.EXE"})},
        {Second, "cmdScoreToXML", Enabled, all({"KIVSCORE2XML.EXE", "KIVXMS05.EXE"})},
        {Second,
         "cmdXMLxtract",
         Enabled,
         {{"KIVXMLXTRACT.EXE", "@cmdXMLtoScore"}, {"KIVXMLXTRACT.EXE", "@cmdScoreToXML"}}},
        {Second, "cmdXMLisolate", Enabled, all({"KIVXMLISOLATE.EXE"})},
        {Second,
         {},
         Notice,
         {{"@cmdScoreToXML", "!@cmdKivSystem"}, {"@cmdLogoSplit", "!@cmdKivSystem"}},
         kAlways,
         {},
         kKivSystemMissingNotice},
        {Second, "cmdEps01", Enabled, all({"KIVEPS01.EXE", "KIVEPS5.EXE"})},
        {Second, "cmdKivAd", Enabled, all({"KIVAD.EXE", "KIVAD5.EXE"})},
        {Second, "cmdAccs", Visible, kAlways},
        {Second, "cmdBars", Visible, all({"KIVEPS5.EXE"})},
        // The later program wins when both input programs are there.
        {Second, "cmdLogoInput", Enabled, kNever},
        {Second, "cmdLogoInput", Enabled, all({"KIVINPUT.TXT", "KIVC.EXE"}), all({"KIVINPUT.EXE"}), "KivInput"},
        {Second, "cmdLogoInput", Enabled, all({"KIVINPUT.TXT", "KIVCW.EXE"}), all({"KIVINPUTW.EXE"}), "KivInputW"},
        {Second, "cmdLogoIntab", Enabled, all({"KIVINTAB.EXE", "KIVINTAB.TXT", "KIVCVTAB.EXE"})},
        {Second, "cmdKivStraddle", Enabled, all({"KIVSTRAD.EXE"})},
        {Second, "cmdKivEdTab", Enabled, all({"KIVEDTAB.EXE"})},
        {Second, "cmdKivtext", Enabled, all({"KIVTEXT.EXE", "KIVTEXT5.EXE"})},
        {Second, "cmdKivTtoS", Enabled, all({"KIVTTOS.EXE"})},
        {Second, "cmdKivLedger", Enabled, all({"KIVLEDGER.EXE"})},
        {Second, "cmdCompareEPS", Enabled, all({"KIVCMPPS.EXE"})},
        {Second, "cmdXlyr", Enabled, all({"KIVXLYR.EXE"})},
        {Second, "cmdKivSystemRip", Enabled, all({"KIVSYSTEMRIP.EXE"})},
        {Second, "cmdKivPlay", Enabled, all({"KIVPLAY.EXE"})},
        {Second, "cmdKivCut", Enabled, all({"KIVCUT.EXE"})},
        {Second, "cmdKivCheckPart", Enabled, all({"KIVCHECKPART.EXE", "KIVCHECKPARTSORT.EXE"})},
    };
    return table;
}

class Evaluator {
public:
    Evaluator(const PresentFiles& files, const ButtonStates& states) : files_(files), states_(states) {}

    bool holds(const Condition& condition) const {
        for (const auto& alternative : condition) {
            bool all = true;
            // Once one term has failed, the && skips the remaining ones, so no further files are
            // looked up for this alternative.
            for (std::string_view term : alternative) all = all && term_(term);
            if (all) return true;
        }
        return false;
    }

private:
    bool term_(std::string_view term) const {
        // The negation is stripped first and the rest evaluated as a full term, so !@cmdKivSystem
        // works, while @! would search for a button whose name starts with an exclamation mark.
        if (term.starts_with('!')) return !term_(term.substr(1));
        if (term.starts_with('@')) {
            auto it = states_.find(term.substr(1));
            // An unknown button counts as not enabled, so its negated term holds.
            return it != states_.end() && it->second.enabled;
        }
        if (term == "%MidiScorPath") return files_.exists(files_.midiScorPath);
        if (term == "%LascorPath") return files_.exists(files_.lascorPath);
        // Setting paths were handled above because they are full paths. Without a lookup by name,
        // or with an empty start folder, the full path is tested instead.
        if (files_.inStartFolder && !files_.startFolder.empty()) return files_.inStartFolder(term);
        return files_.exists(inFolder(files_.startFolder, term));
    }

    const PresentFiles& files_;
    // Has to be a reference: a copy would freeze the states before the first rule and @ terms
    // would miss every later change.
    const ButtonStates& states_;
};

}  // namespace

std::span<const EnablingRule> enablingRules() { return rules(); }

ButtonStates designStates() {
    ButtonStates states;
    for (const LauncherButton& b : launcherButtons())
        states[std::string(b.name)] = {true, true, std::string(b.caption)};
    return states;
}

// Takes the states by value, so the caller's map stays as it was unless it is moved in.
EnablingOutcome applyEnablingRules(EnablingGroup group, const PresentFiles& files, ButtonStates states) {
    EnablingOutcome out;
    Evaluator evaluate(files, states);
    for (const EnablingRule& rule : rules()) {
        // A failed guard leaves the button untouched, whereas a failed condition further down
        // switches it off.
        if (rule.group != group || !evaluate.holds(rule.guard)) continue;
        // Handled before the map access below, which would otherwise add an entry under the
        // notice's empty button name.
        if (rule.effect == Notice) {
            if (evaluate.holds(rule.condition)) out.notices.emplace_back(rule.notice);
            continue;
        }
        ButtonState& state = states[std::string(rule.button)];
        // The caption depends on the guard alone: with KIVINPUT.EXE but no KIVINPUT.TXT the button
        // reads KivInput and is still disabled.
        if (!rule.caption.empty()) state.caption = std::string(rule.caption);
        bool on = evaluate.holds(rule.condition);
        (rule.effect == Enabled ? state.enabled : state.visible) = on;
    }
    out.states = std::move(states);
    return out;
}

}  // namespace kiv::shell
