/*
 * Keeps the table of text settings and applies it in three places: testing the answer to an input
 * box, writing the settings as profile lines and reading such lines back. Boxes and profile go
 * through the same passes() and the same fallbacks, so they accept the same values. profileLines
 * and applyProfile are a pair whose keys must match exactly; the opening comment line and Version
 * are written but not read back. Reading changes the settings it is given, line by line, so
 * settings without a line keep what they had.
 */
#include "ledger_settings.h"

#include "common/eps/eps_lines.h"
#include "common/eps/eps_services.h"
#include "common/settings/key_value_reader.h"
#include "common/vb_numbers.h"

namespace kivledger {
namespace {

// These words go into the profile and must stay readable by textToBoolean, which applyProfile uses
// on them.
std::string boolText(bool b) { return b ? "True" : "False"; }

}  // namespace

// Indexed by the enum Text, so the rows must stand in its order. The design value and the fallback
// are separate: Percent starts at 110 but falls back to 100. Each failure text names its fallback,
// so the two change together.
const std::array<TextSetting, 8> kTextSettings{{
    {"txtMinStaffLine", "MinStaffLine", "10000",
     "Give the minimum length of a staff line.\r\nThe normal length of a line is 30000 pixels.", TextTest::Digits,
     "Input not numeric. Assumed 10000", "10000"},
    {"txtMaxLedgerLine", "MaxLedgerLine", "1000",
     "Give the maximum length of a ledger line.\r\n"
     "The normal length of a ledger line is from 200 to 1000 pixels.\r\n"
     "See the memo text in the Options panel for defaults.",
     TextTest::Digits, "Input not numeric. Assumed 1000", "1000"},
    {"txtMinHorzPixel", "MinHorzPixel", "20",
     "Enter minimum horizontal distance between ledger lines in pixels.\r\nReasonably visible is 20 pixels",
     TextTest::Digits, "Input not numeric. Assumed 20", "20"},
    {"txtFixedNumberPixels", "FixedNumberPixels", "300",
     "Give desired length of a ledger line.\r\n"
     "The normal length of a ledger line is from 200 to 1000 pixels.\r\n"
     "See the memo text in the Options panel for defaults.",
     TextTest::Digits, "Input not numeric. Assumed 300", "300"},
    {"txtPercent", "Percent", "110", "Enter percentage.", TextTest::Digits, "Input not numeric. Assumed 100", "100"},
    {"txtPlusMinus", "PlusMinus", "0", "Enter positive or negative number of pixels", TextTest::SignedDigits,
     "Input not numeric. Assumed 0", "0"},
    {"txtGrace", "GraceRelation", "0.6", "Enter relation (default = 0.6).", TextTest::Numeric,
     "Input not numeric. Assumed 0.6", "0.6"},
    {"txtBeginEndMark", "BeginEndMark", "@ledger",
     "Enter Begin/End mark.An example would be '@ledger'.This text item with a font prefix needs to be in the "
     "staff left and right of the ledger lines to be affected.\r\n"
     "Note that it can be any font but 99. The mark is removed in the EPS.",
     TextTest::NotBlank, "Invalid input. Assumed '@ledger'.", "@ledger"},
}};

// Fills in the texts alone; the options, switches and path get their design values from the
// initialisers in LedgerSettings.
LedgerSettings designSettings() {
    LedgerSettings s;
    for (std::size_t i = 0; i < kTextSettings.size(); ++i) s.text[i] = std::string(kTextSettings[i].design);
    return s;
}

bool passes(TextTest test, std::string_view text) {
    switch (test) {
        case TextTest::Digits: return !text.empty() && kiv::eps::IsDigits(text);
        // Emptiness is tested apart, so the result does not hang on what IsDigits says of a text
        // without characters.
        case TextTest::SignedDigits:
            // Shortens the local view, not the caller's text. One sign is taken off: "-25" leaves
            // "25" and passes, "-" leaves nothing and fails, and "--5" leaves "-5", which is not
            // all digits.
            if (text.starts_with("-")) text.remove_prefix(1);
            return !text.empty() && kiv::eps::IsDigits(text);
        case TextTest::Numeric: return kiv::isNumericText(text);
        // Blanks are ignored for the test alone; a mark such as " @x " is kept with its blanks.
        case TextTest::NotBlank: return !kiv::eps::trimBlanks(text).empty();
    }
    return false;
}

// Cancel returns the current text untested. An empty answer is not Cancel: it is tested, fails and
// brings the fallback together with the failure text.
Entered enter(const TextSetting& setting, const std::string& current, const std::optional<std::string>& answer) {
    if (!answer) return {current, std::nullopt};
    if (passes(setting.test, *answer)) return {*answer, std::nullopt};
    return {std::string(setting.fallback), setting.failure};
}

// The order is the profile's own, not the enum's: BeginEndMark stands before PlusMinus, and Grace
// comes last under the key GraceRelation.
std::vector<std::string> profileLines(const LedgerSettings& s, std::string_view version, std::string_view date,
                                      std::string_view time) {
    auto text = [&](Text t) { return std::string(kTextSettings[t].key) + "=" + s.text[t]; };
    return {"* KivLedger profile, created " + std::string(date) + " at " + std::string(time),
            "Version=" + std::string(version),
            text(MinStaffLine),
            text(MaxLedgerLine),
            text(MinHorzPixel),
            text(FixedNumberPixels),
            text(Percent),
            text(BeginEndMark),
            text(PlusMinus),
            "All=" + boolText(s.all),
            "Between=" + boolText(s.between),
            "Fixed=" + boolText(s.fixed),
            "RelativePercent=" + boolText(s.relativePercent),
            "RelativePlus=" + boolText(s.relativePlus),
            "Audit=" + std::to_string(s.audit),
            "Trace=" + std::to_string(s.trace),
            "OverwriteOriginal=" + boolText(s.overwrite),
            "OutputEPSnnnnn=" + boolText(s.outputEps),
            "PathToPCsend=" + s.pcsendPath,
            text(Grace)};
}

namespace {

// Choosing an option clears the others of its group; clearing one touches no other.
void choose(std::initializer_list<bool*> group, bool* option, bool on) {
    // The group contains the option itself, so clearing must come before setting; the other way
    // round the option would end up clear.
    if (on)
        for (bool* other : group) *other = false;
    *option = on;
}

}  // namespace

// Lines take effect in order and a later one wins: "All=True" followed by "Between=True" leaves
// Between chosen and All clear.
void applyProfile(LedgerSettings& s, const std::vector<std::string>& lines) {
    struct Option {
        std::string_view key;
        bool* field;
        std::initializer_list<bool*> group;
    };
    // Copying an initializer_list does not copy its elements, so these named lists must live as
    // long as the options that refer to them.
    const std::initializer_list<bool*> action{&s.all, &s.between};
    const std::initializer_list<bool*> length{&s.fixed, &s.relativePercent, &s.relativePlus};
    const std::initializer_list<bool*> output{&s.overwrite, &s.outputEps};
    const Option options[] = {{"All=", &s.all, action},
                              {"Between=", &s.between, action},
                              {"Fixed=", &s.fixed, length},
                              {"RelativePercent=", &s.relativePercent, length},
                              {"RelativePlus=", &s.relativePlus, length},
                              {"OverwriteOriginal=", &s.overwrite, output},
                              {"OutputEPSnnnnn=", &s.outputEps, output}};
    for (const auto& [key, value, line] : kiv::settings::parseKeyValueLines(lines, kiv::settings::kExactKeyRules)) {
        // A value that fails is replaced, not skipped: "Percent=abc" gives 100 even where the
        // setting held 120.
        for (std::size_t i = 0; i < kTextSettings.size(); ++i)
            if (key == std::string(kTextSettings[i].key) + "=")
                s.text[i] = passes(kTextSettings[i].test, value) ? value : std::string(kTextSettings[i].fallback);
        // "False" clears its own field alone, so the "Between=False" that follows "All=True" in a
        // written profile leaves All chosen. A value that does not convert leaves the whole group
        // as it was.
        for (const Option& o : options)
            if (key == o.key)
                if (auto b = kiv::textToBoolean(value)) choose(o.group, o.field, *b);
        // The numeric test comes first because Val turns text without a leading number into 0, and
        // "Trace=x" would then clear the switch. A number outside 0 to 2 leaves the switch
        // unchanged.
        for (auto [name, field] : {std::pair{"Audit=", &s.audit}, std::pair{"Trace=", &s.trace}}) {
            if (key != name || !kiv::isNumericText(value)) continue;
            // A check box holds 0 (clear), 1 (checked) or 2 (grey).
            if (auto n = kiv::vbCInt(kiv::vbVal(value)); n && *n >= 0 && *n <= 2) *field = *n;
        }
        // Taken untested, so an empty value clears the path.
        if (key == "PathToPCsend=") s.pcsendPath = value;
    }
}

}  // namespace kivledger
