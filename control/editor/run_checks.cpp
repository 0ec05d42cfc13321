/*
 * Decides from the panel's fields whether a run may start. checkRun calls the function of the
 * selected tab, which gives nothing when the fields pass and otherwise the first refusal it meets,
 * so the order of the tests settles which message the user sees. The General and Offset tabs are
 * recognised by their caption after the switch, and a tab without checks simply runs. Silent is
 * the outcome for ending without a message, such as a No to the question about Par1.
 */
#include "run_checks.h"

#include "editor_form.h"

#include "common/strings.h"
#include "common/vb_numbers.h"

#include <cmath>
#include <optional>

namespace kiv::editor {
namespace {

using Outcome = RunCheck::Outcome;

RunCheck refuse(std::string message) { return {Outcome::Refused, std::move(message)}; }

// Gives true for an empty text too, so a caller that needs a number must also test the value, as
// parameterNumber does.
bool isDigits(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}
bool numeric(std::string_view text) { return isNumericText(text); }
// Takes the number at the start of the text and ignores the rest, "3x" giving 3. Where the whole
// text has to be a number, isDigits or numeric is asked as well.
double valueOf(std::string_view text) { return vbVal(text); }
bool emptyTrimmed(std::string_view text) { return trimBlanks(text).empty(); }

// Short access to the form for the tab functions. It keeps a reference, so the form must outlive
// it, and an option or box counts as set at the value 1 alone.
class Panel {
public:
    explicit Panel(forms::Form& f) : f_(f) {}
    bool set(std::string_view option) { return f_[option].value() == 1; }
    std::string text(std::string_view c) { return f_[c].text(); }
    std::string text(std::string_view c, int i) { return f_(c, i).text(); }
    int listIndex(std::string_view c) { return f_[c].listIndex(); }

private:
    forms::Form& f_;
};

std::optional<RunCheck> clefTab(Panel& p) {
    if (!p.set("optEditCtoT") && !p.set("optEditTtoC") && !p.set("optEditClef") && !p.set("optEditBasCleff8va"))
        return refuse("No use running when no option set");
    if (emptyTrimmed(p.text("txtEditKeyInstrument"))) return refuse("Instrument id must be set, or ALL");
    return std::nullopt;
}

std::optional<RunCheck> restTab(Panel& p) {
    // Equal values mean both on or both off, so one comparison covers the two wrong states.
    if (p.set("chkEditRestOne") == p.set("chkToEuropeanRest"))
        return refuse("Both rest options are set or both are reset. Select one option only.");
    return std::nullopt;
}

std::optional<RunCheck> staffTab(Panel& p) {
    if (!p.set("optEditStaffInstrId") && p.text("txtRemoveStaves").empty())
        return refuse("No instrument IDs were specified");
    return std::nullopt;
}

std::optional<RunCheck> textTab(Panel& p) {
    if (p.set("optEditSearch")) {
        std::string search = p.text("txtEditSearchString1");
        // A pair of quotes with nothing between them counts as no search string. The text isn't
        // trimmed, so a single blank can be searched for.
        if (search.empty() || search == "\"\"" || search == "''") return refuse("No search string defined.");
        if (search == p.text("txtEditSearchString2"))
            return refuse("No use running search/replace with equal strings.");
    }
    if (p.set("optEditDeleteModify")) {
        std::string in = p.text("txtEditFontInput"), out = p.text("txtEditFontOutput");
        // Deletion needs the input font alone; the output font matters just for modification.
        if (p.set("optEditDeleteText") && in.empty())
            return refuse("The input font must be defined for Code16 deletion.");
        if (p.set("optEditModifyText")) {
            if (in.empty() || out.empty())
                return refuse("The input and output fonts must be defined for Code16 font modification.");
            if (in == out) return refuse("Input and output font are equal. Run canceled.");
        }
    }
    if (p.set("optEditGeneratePlate")) {
        // Asks for the field of the chosen position and ignores the other one.
        if (p.set("optEditPlateCenter") && p.text("txtEditGeneratePlateMid").empty())
            return refuse("Mid position must be specified.");
        if (p.set("optEditPlateSides") && p.text("txtEditGeneratePlateRight").empty())
            return refuse("Right position must be specified.");
    }
    return std::nullopt;
}

std::optional<RunCheck> numbersTab(Panel& p) {
    if (!p.set("optEditFinger4") && !p.set("optEditFingerDispl")) return RunCheck{Outcome::Silent, {}};
    return std::nullopt;
}

std::optional<RunCheck> barlineTab(Panel& p) {
    if (p.text("txtEditBarInstr1").empty()) return refuse("Controlling instrument must be specified.");
    bool anyInstrument = false, upWithout = false, instrumentWithout = false;
    // Goes through all six rows before any message, so the kind of mistake decides and not the
    // row: with row 2 lacking its Up value and row 5 having one without an instrument, the message
    // is about row 5's kind.
    for (int k = 2; k <= 7; ++k) {
        bool instrument = !p.text("txtEditBarInstr", k).empty();
        bool up = !p.text("txtEditBarUp", k).empty();
        anyInstrument = anyInstrument || instrument;
        upWithout = upWithout || (up && !instrument);
        instrumentWithout = instrumentWithout || (instrument && !up);
    }
    if (!anyInstrument) return refuse("No target barline instruments specified.");
    if (upWithout) return refuse("Up value defined for undefined instrument(s).");
    if (instrumentWithout) return refuse("No up value defined for instrument(s).");
    for (int k = 2; k <= 7; ++k)
        for (int j = k + 1; j <= 7; ++j) {
            std::string a = p.text("txtEditBarInstr", k);
            // Unused rows are left out, or two empty ones would count as duplicates. Row 1, the
            // controlling instrument, isn't compared.
            if (!a.empty() && a == p.text("txtEditBarInstr", j)) return refuse("Duplicate instrument definition(s).");
        }
    return std::nullopt;
}

// A parameter number the item table has: Par1 .. Par20.
bool parameterNumber(std::string_view text) {
    double v = valueOf(text);
    // Both tests are needed: "5a" has the value 5 but isn't all digits, while an empty text passes
    // isDigits but has the value 0.
    return isDigits(text) && v >= 1 && v <= 20;
}

// A code an item may be given: 1 .. 18 as a whole number, or 999 (deleted).
bool itemCode(double v) { return v == std::floor(v) && ((v >= 1 && v <= 18) || v == 999); }

std::optional<RunCheck> laterCondition(Panel& p, const GeneralRelations& r, int k, const char* ordinal) {
    std::string n = std::to_string(k);
    // Below 1 the condition isn't in use, and whatever its fields hold is ignored.
    if (p.listIndex("lstl" + n) < 1) return std::nullopt;
    std::string par = p.text("txtp" + n), value = p.text("txtv" + n);
    if (!parameterNumber(par)) return refuse(std::string("Invalid parameter in ") + ordinal + " condition:" + par);
    if (!numeric(value)) return refuse(std::string("Invalid value in ") + ordinal + " condition: " + value);
    if (r.relation[k].empty()) return refuse(std::string("No relation selected in ") + ordinal + " condition");
    return std::nullopt;
}

std::optional<RunCheck> generalTab(Panel& p, forms::Form& f, const GeneralRelations& r,
                                   const std::function<bool(const std::string&)>& confirm) {
    std::string compare = p.text("txtGeneralEdit");
    std::string p1 = p.text("txtp1"), v1 = p.text("txtv1"), p4 = p.text("txtp4"), v4 = p.text("txtv4");
    // With the frame hidden nothing is to be changed, so the result parameter, the new value and
    // the question about Par1 are all passed over.
    if (f["frmEditGeneralChangeOption"].visible()) {
        if (!emptyTrimmed(compare) && r.relation[1] == "=" && valueOf(v1) != 16 && valueOf(v1) != 9)
            return refuse("A compare string was provided but the operator is not '=16' or '=9'");
        if (r.relation[1] == "=" && valueOf(v1) == 16 && !emptyTrimmed(compare) &&
            (compare[0] != '_' || !isDigits(compare.substr(1, 2))))
            return refuse("The compare string is not preceded by a font");
        // True when no compare string is given. Then a parameter is what gets set, so both its
        // number and its new value are checked below.
        bool result = emptyTrimmed(compare);
        // Texts are replaced when condition 1 asks for 16 and the result parameter is no number.
        bool newText = valueOf(v1) == 16 && !isDigits(p4);
        // Only Par1 .. Par20 can be set.
        if ((result || !newText) && !parameterNumber(p4)) return refuse("Result parameter not numeric: " + p4);
        // Comes after the check of the parameter number but before that of the new value, so a Yes
        // can still be followed by a refusal: Par1 set to 19 asks first and is then refused.
        if (valueOf(p4) == 1 && !confirm("Changing Par1 is quite drastic. Are you sure?"))
            return RunCheck{Outcome::Silent, {}};
        // A new code must be one the format holds.
        if ((result && !numeric(v4)) || (!newText && valueOf(p4) == 1 && !itemCode(valueOf(v4))))
            return refuse("Invalid set to value: " + v4);
    }
    double k1 = valueOf(p1);
    // Looser in form than the later conditions, as the number at the start is enough ("3x" passes
    // as 3), but the range ends at 18 here and at 20 there.
    if (k1 < 1 || k1 > 18) return refuse("Invalid parameter in first condition: " + p1);
    if (!numeric(v1)) return refuse("Invalid value in first condition: " + v1);
    if (r.relation[1].empty()) return refuse("No relation selected in first condition");
    if (auto c = laterCondition(p, r, 2, "second")) return c;
    return laterCondition(p, r, 3, "third");
}

}  // namespace

RunCheck checkRun(forms::Form& panel, const GeneralRelations& relations,
                  const std::function<bool(const std::string&)>& confirm) {
    Panel p(panel);
    forms::Control& tabs = panel["tabEdit"];
    int tab = tabs.tab();
    std::string caption = tabs.tabCaption(tab);
    std::optional<RunCheck> refused;
    switch (tab) {
        case kDashTab: return {Outcome::Silent, {}};
        case kClefTab: refused = clefTab(p); break;
        case kRestTab: refused = restTab(p); break;
        case kStaffTab: refused = staffTab(p); break;
        case kTextTab: refused = textTab(p); break;
        case kNumbersTab: refused = numbersTab(p); break;
        case kBarlineTab: refused = barlineTab(p); break;
        case kLineTab:
            if (!p.set("optLineRVB")) refused = refuse("No action. Set the option to run alignment");
            break;
        default: break;
    }
    // Skipped when the switch has refused already, so the earlier message stands.
    if (!refused && caption == "General") refused = generalTab(p, panel, relations, confirm);
    if (!refused && caption == "Offset" && !p.set("chkAutOff"))
        refused = refuse("No action. Set the option to run Offset");
    // Without a refusal the default RunCheck is given, whose outcome is Run.
    return refused.value_or(RunCheck{});
}

}  // namespace kiv::editor
