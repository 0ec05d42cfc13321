/*
 * Checks the answers to the part-extraction panel's input boxes and gives back the text each field
 * is to take. The field's name selects a row of the number or size table, which holds bounds,
 * assumed value and messages, or one of the separate checks. An assumed value goes through the
 * remaining steps as well, so it has to pass them. Cue-name entries take their own route and are
 * refused outright, with nothing assumed. No state is kept between calls.
 */
#include "control/companions/split_fields.h"

#include "control/companions/split_form.h"

#include "common/strings.h"
#include "common/vb_format.h"
#include "common/vb_numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace kiv::companions {
namespace {

// Negated as the low bound of panSplitSkip, it lets a negative number such as -3 through, which is
// why that field's range message names only >99.
constexpr double kNoBound = std::numeric_limits<double>::infinity();

// clang-format off
constexpr std::array kBoxes{
    FieldBox{"panSplitInstrumentId", "Instrument Id (0 - 9999)", "KivSplit - InstrumentId", "1"},
    FieldBox{"panSplitPart", "Part (top to bottom within system)", "KivSplit - Part", "1"},
    FieldBox{"panSplitStavesInSystem", "Number of staves in system. (Zero for French scoring).", "KivSplit - StavesinSystem", "3"},
    FieldBox{"panSplitStavesInPart", "Number of parts to extract", "KivSplit - StavesinPart", "1"},
    FieldBox{"panSplitSkip", "Number of staves to skip on first page (top to bottom)", "KivSplit - Skip", "0"},
    FieldBox{"panSplitCount", "Number of staves to include on last page (top to bottom)", "KivSplit - Count", "99"},
    FieldBox{"panSplitPrefix", "Output file prefix (1-5 alpha characters)", "KivSplit - Prefix", "A"},
    FieldBox{"panSplitSequence", "Output file start sequence number (2 or 3 numeric characters)", "KivSplit - Sequence", std::nullopt},
    FieldBox{"panSplitSuffix", "Output file suffix (1-3 alpha characters or digits)", "KivSplit - Suffix", "MUS"},
    FieldBox{"panSplitPassFonts", "Fonts to suppress. Separate by commas, eg. 12,26", "KivSplit - Pass delete fonts", std::nullopt},
    FieldBox{"panSplitNoteSize", "Cue note size", "KivSplit - Cue - Note size", "0.7"},
    FieldBox{"panSplitRestSize", "Cue rest size", "KivSplit - Cue - Rest size", "0.7"},
    FieldBox{"panSplitSlur", "Cue slur thickness", "KivSplit - Cue - Slur thickness", "0.8"},
    FieldBox{"panSplitA2", "'a2' begin indicator (Code9 3xxx symbol number or character string '_ffccc')", "KivSplit - Voice separation", ""},
    FieldBox{"panSplit1", "'1.' begin indicator (Code9 3xxx symbol number or character string '_ffccc')", "KivSplit - Voice separation", ""},
    FieldBox{"panSplit2", "'2.' begin indicator (Code9 3xxx symbol number or character string '_ffccc')", "KivSplit - Voice separation", ""},
    FieldBox{"panSplitDiv", "'Div' begin indicator (Code9 3xxx symbol number or character string '_ffccc')", "KivSplit - Voice separation", ""},
    FieldBox{"panSplitUnis", "'Unis' begin indicator (Code9 3xxx symbol number or character string '_ffccc')", "KivSplit - Voice separation", ""},
};

// A number field: the value assumed for a refused answer, its bounds and the two messages
// (no not-numeric message: the assumed value is set silently).
struct NumberRule {
    std::string_view field;
    // Must be numeric and lie within low and high, or the later steps would refuse it too.
    std::string_view assumed;
    double low, high;
    std::string_view notNumeric, outOfRange;
};
constexpr std::array kNumbers{
    NumberRule{"panSplitInstrumentId", "1", 0, 9999, "Invalid input (not numeric), assumed 1.", "Invalid input (<0, >9999), assumed 1."},
    NumberRule{"panSplitPart", "1", 1, 99, "Invalid input (not numeric), assumed 1.", "Invalid input (<1, >99), assumed 1."},
    NumberRule{"panSplitStavesInSystem", "3", 0, 99, "Invalid input (not numeric), assumed 3.", "Invalid input (<0, >99), assumed 3."},
    NumberRule{"panSplitStavesInPart", "1", 1, 99, "Invalid input (not numeric), assumed 1.", "Invalid input (<1, >99), assumed 1."},
    NumberRule{"panSplitSkip", "0", -kNoBound, 99, "", "Invalid input (>99), assumed 0."},
    NumberRule{"panSplitCount", "99", 1, 99, "Invalid input (not numeric), assumed 99.", "Invalid input (<1, >99), assumed 99."},
};

// A cue size: 0 to 10, shown "##.00"; the note and rest sizes refuse a decimal comma first.
struct SizeRule {
    std::string_view field;
    // The same value as assumedText, held as a number for formatting; the two must be changed
    // together.
    double assumed;
    bool refusesComma;
    std::string_view assumedText;
};
constexpr std::array kSizes{
    SizeRule{"panSplitNoteSize", 0.7, true, "0.7"},
    SizeRule{"panSplitRestSize", 0.7, true, "0.7"},
    SizeRule{"panSplitSlur", 0.8, false, "0.8"},
};
// clang-format on

template <class Rows>
auto findRow(const Rows& rows, std::string_view field) -> const typename Rows::value_type* {
    // The first row of that name wins. The tables last as long as the program, so a pointer into
    // them stays valid.
    auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.field == field; });
    return it == rows.end() ? nullptr : &*it;
}

FieldAnswer checkNumber(const NumberRule& rule, const std::string& answer, bool byInstrumentId) {
    FieldAnswer a{answer, {}};
    // An empty message still sets the assumed value, so a cancelled panSplitSkip box turns into 0
    // without a message.
    auto refuse = [&](std::string_view message) {
        if (!message.empty()) a.messages.emplace_back(message);
        a.text = rule.assumed;
    };
    if (!isNumericText(a.text)) refuse(rule.notNumeric);
    double v = vbVal(a.text);
    // Settles the spelling of the number: 1.0 becomes 1, while 12.6 stays 12.6.
    a.text = vbPlain(v);
    if (v < rule.low || v > rule.high) refuse(rule.outOfRange);
    // The text is read again because a refusal by the range step changes the text and not v.
    if (rule.field == "panSplitStavesInSystem" && vbVal(a.text) == 0 && !byInstrumentId)
        refuse("Zero (French scoring) only allowed when extraction by Instrument Id. Assumed 3.");
    // Tests the final text: 2 clears voice separation, but 100 has been replaced by 1 at this
    // point and leaves it alone.
    if (rule.field == "panSplitStavesInPart" && vbVal(a.text) != 1) a.clearVoice = true;
    return a;
}

FieldAnswer checkSize(const SizeRule& rule, const std::string& answer) {
    FieldAnswer a{answer, {}};
    const std::string assumed(rule.assumedText);
    auto refuse = [&](std::string message) {
        a.messages.push_back(std::move(message));
        a.text = assumed;
    };
    // 0,5 becomes 0.7 here, so the checks below find nothing more to refuse and only one message
    // results.
    if (rule.refusesComma && a.text.find(',') != std::string::npos)
        refuse("Invalid input (comma not allowed, though it may be shown) - use decimal point. Assumed " + assumed +
               ".");
    if (!isNumericText(a.text)) refuse("Invalid input (not numeric), assumed " + assumed + ".");
    double v = vbVal(a.text);
    if (v < 0 || v > 10) {
        refuse("Invalid input (<0, >10), assumed " + assumed + ".");
        // The result is formatted from v and not from the text, so v has to take the assumed value
        // too; 11 then ends as .70.
        v = rule.assumed;
    }
    // The pattern gives no leading zero: 0.7 becomes .70 and 2 becomes 2.00.
    a.text = vbFormat(v, "##.00");
    return a;
}

FieldAnswer fromChecked(Checked c) {
    FieldAnswer a{std::move(c.value), {}};
    if (c.message) a.messages.push_back(*c.message);
    return a;
}

}  // namespace

// An offered empty string, as for panSplitA2, differs from none, as for panSplitSequence: only the
// second falls back on the field's current text.
const FieldBox* fieldBox(std::string_view field) { return findRow(kBoxes, field); }

std::vector<std::string_view> boxedFields() {
    std::vector<std::string_view> fields;
    for (const FieldBox& b : kBoxes) fields.push_back(b.field);
    return fields;
}

FieldAnswer checkField(std::string_view field, const std::string& answer, bool byInstrumentId,
                       const CodeLineLookup& lookup) {
    if (const NumberRule* n = findRow(kNumbers, field)) return checkNumber(*n, answer, byInstrumentId);
    if (const SizeRule* s = findRow(kSizes, field)) return checkSize(*s, answer);
    if (field == "panSplitPrefix") return fromChecked(checkPrefix(answer));
    if (field == "panSplitSequence") return fromChecked(checkSequence(answer));
    if (field == "panSplitSuffix") return fromChecked(checkSuffix(answer));
    if (field == "panSplitPassFonts") {
        // An empty answer passes, since all_of is true for no characters, so a cancelled box
        // empties the field without a message.
        if (std::all_of(answer.begin(), answer.end(), [](char c) { return (c >= '0' && c <= '9') || c == ','; }))
            return {answer, {}};
        return {{}, {"Invalid input (only digits and commas allowed), assumed omitted."}};
    }
    if (std::find(kBeginFields.begin(), kBeginFields.end(), field) != kBeginFields.end()) {
        // A lookup that is not set counts as finding no line, and the answer is then refused.
        std::string line = lookup ? lookup(answer) : std::string();
        if (line.empty()) return {{}, {"Invalid input. Assumed omitted."}};
        return {answer, {}, false, line};
    }
    // A field that no check above knows keeps its answer unchanged.
    return {answer, {}};
}

CueEntry checkCueEntry(const std::string& answer, const std::vector<std::string>& list) {
    if (answer.find(',') == std::string::npos) return {std::nullopt, "Comma missing, cannot accept this entry."};
    // The comma found above ends the search at the latest, so 0,Horn leaves ,Horn, whose number is
    // empty and is refused as missing. 007,Horn%in%F leaves 7,Horn%in%F and is accepted in that
    // form.
    std::string text = answer.substr(std::min(answer.find_first_not_of('0'), answer.size()));
    std::string number = text.substr(0, text.find(','));
    if (number.empty()) return {std::nullopt, "Numeric part missing, cannot accept this entry."};
    if (!isNumericText(number)) return {std::nullopt, "Numeric part has non-digit, cannot accept this entry."};
    double id = roundHalfEven(vbVal(number));
    if (id < 1 || id > 9999) return {std::nullopt, "Numeric part out of bounds, cannot accept this entry."};
    // The comma belongs to the key so that 1 does not match an entry such as 12,Oboe.
    std::string key = vbPlain(id) + ",";
    for (const std::string& entry : list)
        if (entry.starts_with(key))
            return {std::nullopt, "Instrument number already assigned. Cannot accept this entry"};
    // With nothing after the comma the name is empty, and an entry such as 5, is accepted as it
    // stands.
    std::string name = key.size() < text.size() ? text.substr(key.size()) : std::string();
    if (name.find_first_of("= ,") != std::string::npos)
        return {std::nullopt,
                "Instrument name not accepted because it contains an invalid character. Use % for space."};
    return {key + name, {}};
}

}  // namespace kiv::companions
