/*
 * Changes the panel's fields through input boxes: a click on a field asks for an answer, and the
 * rule of its row decides what becomes of it. staffFields and textFields supply the rows,
 * wireInputFields attaches them to the panel. A rule may accept (new text, no message), refuse
 * (message, field unchanged) or assume (message and a replacement text). The rules touch no
 * control themselves, so showing the message and setting the text happen in one place.
 */
#include "input_fields.h"

#include "staff_edit.h"

#include "control/services/options/option_checks.h"

#include "common/strings.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"

#include <cmath>
#include <memory>

namespace kiv::editor {
namespace {

FieldAnswer accept(std::string text) { return {std::move(text), {}}; }
FieldAnswer refuse(std::string message) { return {std::nullopt, std::move(message)}; }
FieldAnswer assume(std::string text, std::string message) { return {std::move(text), std::move(message)}; }

std::string trimmedUpper(const std::string& answer) { return trimBlanks(upperCase(answer)); }

bool delimiter(char c) { return c == '"' || c == '\''; }
// Needs two characters, so that a lone quote mark does not count as its own partner.
bool delimited(const std::string& t) { return t.size() >= 2 && delimiter(t.front()) && t.back() == t.front(); }

FieldAnswer staffNumber(const std::string& answer, int range) {
    std::string a = trimmedUpper(answer);
    // Comes before the numeric test, which would otherwise turn the word away with a message.
    if (a == "ALL") return accept(a);
    if (!isNumericText(a)) return assume("ALL", "Input should be numeric. Assumed ALL.");
    // A fraction is cut off before the range check: "3.7" becomes 3, and "0.5" becomes 0 and so
    // ALL.
    double staff = std::trunc(vbVal(a));
    if (staff < 1 || staff > range) return assume("ALL", "Invalid staff number. Assumed ALL.");
    return accept(vbPlain(staff));
}

FieldAnswer instrumentId(const std::string& answer) {
    std::string a = trimmedUpper(answer);
    if (!isNumericText(a)) return assume("0", "Input should be numeric. Assumed 0.");
    // Decimals are checked before the range, so "1.2345" is answered with the message about
    // decimals and not with the one about the id.
    if (countDecimals(a) > 3) return assume("0", "Too many decimals (3 is max). Assumed 0.");
    double id = vbVal(a);
    if (id < 0 || id > 9999.999) return assume("0", "Invalid instrument id number. Assumed 0.");
    // The number is written anew, so "007" is stored as 7.
    return accept(vbPlain(id));
}

FieldAnswer stavesPerSystem(const std::string& answer, int range) {
    if (!IsDigits(answer)) return refuse("Expecting digits only...");
    double n = vbVal(answer);
    // Refuses instead of assuming a value, so the field keeps its former number. With a range of
    // 32, both "0" and "33" end here.
    if (answer.empty() || n < 1 || n > range) return refuse("Value out of staff range...");
    return accept(answer);
}

FieldAnswer keptIds(const std::string& answer) {
    // Only the characters are checked, and only outer blanks are overlooked: "1, 2" has a blank
    // inside and empties the field. An empty answer passes and empties it too.
    for (char c : trimBlanks(answer))
        if (!(c >= '0' && c <= '9') && c != '.' && c != ',')
            return assume({},
                          "Invalid character in string. Only digits, decimal points, and commas are allowed. "
                          "Assumed blank");
    return accept(answer);
}

FieldAnswer searchString(const std::string& a) {
    // The order of these checks matters. Empty answers go first because the later lines read the
    // first and last character, and a lone mark goes next because it would pass as beginning and
    // ending alike.
    if (a.empty() || a == "\"\"" || a == "''") return refuse("Empty string not allowed as search argument.");
    if (a == "\"" || a == "'") return refuse("Invalid search string (Delimiter only).");
    if (delimiter(a.front()) && a.back() != a.front()) return refuse("Different begin and end delimiters.");
    // The enclosing mark may not occur inside, but the other kind may: 'a"b' is accepted, "a"b" is
    // not. The accepted text keeps its delimiters.
    if (delimited(a) && a.substr(1, a.size() - 2).find(a.front()) != std::string::npos)
        return refuse(a.front() == '"' ? "Quote in search argument when embedded by quotes not allowed."
                                       : "Apostrophe in search argument when embedded by apostrophe not allowed.");
    return accept(a);
}

FieldAnswer replaceString(const std::string& a) {
    // Gives neither text nor message, so an empty answer or Cancel leaves the field as it is
    // without comment.
    if (a.empty()) return {};
    if (a.find_first_of("\"'") == std::string::npos) return accept(a);
    // Once a quote mark or apostrophe occurs, the whole string must be enclosed: don't is refused,
    // "don't" is accepted.
    if (!delimited(a)) return refuse("Beginning and ending delimiter are different.");
    if (a.size() <= 2)
        return refuse("String contains one or more apostrophes and/or quotes but it is not within delimiters.");
    return accept(a);
}

FieldAnswer twoDigits(const std::string& answer) {
    std::string a = trimmedUpper(answer);
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // The length is tested first, so that an empty answer never reaches front and back. The text
    // is stored as typed, which keeps the leading zero of "05".
    if (a.size() != 2 || !digit(a.front()) || !digit(a.back())) return refuse("I said two digits...");
    return accept(a);
}

FieldAnswer sizeFilter(const std::string& answer) {
    services::Checked size = services::ValidateSizeValue(answer);
    if (size.accepted) return accept(size.text);
    // A refused size still changes the field, to "1.", and the message is shown with style 0.
    return {std::string("1."), "Value not numeric or out of range. Assumed 1.", 0};
}

// A number that `inRange` accepts: the answer trimmed and upper-cased.
template <class InRange>
FieldAnswer number(const std::string& answer, InRange inRange, const char* message) {
    std::string a = trimmedUpper(answer);
    // The numeric test has to come first, since vbVal reads a word as 0 and 0 lies in the ranges
    // used below. Both failures share the one message.
    if (!isNumericText(a) || !inRange(vbVal(a))) return refuse(message);
    return accept(a);
}

}  // namespace

void wireInputFields(forms::Form& panel, std::vector<InputField> fields) {
    // The click handlers run long after this function has returned, so they share ownership of the
    // rows. Each holds its index by value and looks up its row and control when clicked.
    auto rows = std::make_shared<std::vector<InputField>>(std::move(fields));
    for (std::size_t i = 0; i < rows->size(); ++i)
        panel.on((*rows)[i].control, forms::Event::Click, [&panel, rows, i] {
            const InputField& row = (*rows)[i];
            forms::Control& field = panel[row.control];
            // Cancel is turned into an empty answer, so each rule settles what Cancel does to its
            // field: the search string refuses it with a message, the ids to keep are emptied.
            std::string answer =
                platform::inputBox(row.prompt, {}, row.proposeCurrent ? field.text() : std::string()).value_or("");
            FieldAnswer result = row.rule(answer);
            // The message is shown before the text changes, so the old text is still in the field
            // while the user reads it.
            if (!result.message.empty()) platform::msgBox(result.message, result.style);
            if (result.text) field.setText(*result.text);
        });
}

// The range is captured by value in the rules, since they are called after this function has
// ended.
std::vector<InputField> staffFields(int range) {
    std::string r = std::to_string(range);
    return {
        {"txtEditInstrIdStaff", std::string("Enter staff number (1-") + r + ") or ALL.", true,
         [range](const std::string& a) { return staffNumber(a, range); }},
        {"txtEditInstrId", "Enter instrument id (0-9999.999).", true,
         [](const std::string& a) { return instrumentId(a); }},
        {"txtEditInstrIdSystem",
         "Number of staves in system (Note that all systems MUST have the same number of staves.", true,
         [range](const std::string& a) { return stavesPerSystem(a, range); }},
        {"txtEditInstrIdMultiple",
         "Staff in system/instr id [, Staff in system/instr id] ...\r\nStaff=1-256, InstrId=0-9999.999", true,
         [](const std::string& a) {
             // The conversion serves only as a check here; the field keeps the answer as typed.
             return convertStaffNumberingString(a) ? accept(a) : refuse("Invalid input. Re-enter proper values");
         }},
        {"txtRemoveStaves", "Separate numeric instrument IDs by commas.", false,
         [](const std::string& a) { return keptIds(a); }},
    };
}

std::vector<InputField> textFields() {
    const char* horizontal = "The horizontal position is not numeric, negative, or exceeds 300.";
    // 0 is allowed and 300 is not, for centered and right-hand positions alike.
    auto onPage = [](double v) { return v >= 0 && v < 300; };
    return {
        {"txtEditSearchString1",
         "Enter string to be searched. If the string contains the quote mark put the string between apostrophes. If "
         "the string contains apostrophies write it in quotes. If the string contains leading or trailing blanks, use "
         "either.\r\nNote that the leftmost font is not part of the search.\r\nIf there are other fonts within the "
         "string, these are part of the search.",
         true, [](const std::string& a) { return searchString(a); }},
        {"txtEditSearchString2",
         "Enter replacing string. If the string contains the quote mark put the string between apostrophes. If the "
         "string contains apostrophies write it in quotes. If the string contains leading or trailing blanks, use "
         "either.\r\nNote that the leftmost font is not part of the replacement area.\r\nThis function may be used "
         "to replace 'in-string' fonts.",
         true, [](const std::string& a) { return replaceString(a); }},
        {"txtEditSearchFont", "Enter two-digit font number", true, [](const std::string& a) { return twoDigits(a); }},
        {"txtEditSearchSize", "Text size filter (Code16, Par6. Value between 0 and 10)", true,
         [](const std::string& a) { return sizeFilter(a); }},
        {"txtEditSearchMargin", "Margin (+/-) for size filter (Code16, Par6. Value from 0 to and including 10)", true,
         [](const std::string& a) { return vbVal(a) == 0 ? accept(a) : sizeFilter(a); }},
        {"txtEditGeneratePlateMid", "Enter position of centered plate numbers (usually 100 - (length of text)/2).",
         true, [horizontal, onPage](const std::string& a) { return number(a, onPage, horizontal); }},
        {"txtEditGeneratePlateRight", "Enter position of plate numbers for odd pages (usually 200 - length of text).",
         true, [horizontal, onPage](const std::string& a) { return number(a, onPage, horizontal); }},
        {"txtEditGenerateVertical", "Enter the vertical dispacement (usually negative).", true,
         [](const std::string& a) {
             // Both ends are excluded: -99.5 is accepted, -100 is refused.
             return number(
                 a, [](double v) { return v > -100 && v < 100; }, "The displacement is not numeric or exceeds +/-100.");
         }},
    };
}

}  // namespace kiv::editor
