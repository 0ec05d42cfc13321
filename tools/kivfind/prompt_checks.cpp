/*
 * Turns what the user typed into an input box into the new content of its field and the messages
 * to show. The functions share no state; each takes the answer, with the regional symbols it
 * needs, and returns both parts together. Most refusals empty the field and give one message,
 * while names, counts and impossible dates fall back to a default. Digit fields are checked for
 * their characters first and their range second, and decimal fields are brought to a decimal point
 * before they are judged.
 */
#include "prompt_checks.h"

#include "date_filter.h"

#include "common/file_paths.h"
#include "common/strings.h"
#include "common/vb_numbers.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace kivfind {
namespace {

// Whether the text is a number by the regional rules: the regional decimal
// symbol is the decimal point, blanks around the number are allowed.
bool regionalNumeric(std::string_view text, char decimalSymbol) {
    std::string t(text);
    if (decimalSymbol != '.') {
        // With a decimal comma, a point must be refused before the replacement, since "1.5" would
        // afterwards look the same as a converted "1,5".
        if (t.find('.') != std::string::npos) return false;
        for (char& c : t)
            if (c == decimalSymbol) c = '.';
    }
    return kiv::isNumericText(t);
}

// A text of digits whose value lies in lo..hi (any length; leading zeros allowed).
bool digitsWithin(std::string_view digits, long lo, long hi) {
    // Leading zeros are skipped but the last digit is kept, so "000" still yields 0.
    size_t i = 0;
    while (i + 1 < digits.size() && digits[i] == '0') ++i;
    // Nine digits, at most 999999999, fit a 32-bit long; anything longer is out of range for the
    // callers. "000000000000000001" passes, because one digit is left after the zeros.
    if (digits.size() - i > 9) return false;
    long v = fieldNumber(digits.substr(i), 1, digits.size() - i);
    return v >= lo && v <= hi;
}

// The field ends up empty and one message explains why.
Checked refused(std::string message) { return {"", {std::move(message)}}; }

}  // namespace

// The qualified name is needed: without it the function would call itself.
bool IsDigits(std::string_view text) { return kiv::IsDigits(text); }

NamedAnswer namedAnswer(std::string_view answer) {
    NamedAnswer r{std::string(answer), {}, {}};
    std::string_view rest = answer;
    // The position is assigned inside the condition; when no comma is left, rest holds the text of
    // the last mask.
    for (size_t comma; (comma = rest.find(',')) != std::string_view::npos;) {
        r.masks.push_back(kiv::trimBlanks(rest.substr(0, comma)));
        rest.remove_prefix(comma + 1);
        // Reached for masks that a comma follows: "*.*,*.MUS" brings the note, a lone "*.*" does
        // not.
        if (r.masks.back() == "*.*") r.messages.push_back("Note that looking for '*.*' can take VERY long...");
    }
    r.masks.push_back(kiv::trimBlanks(rest));
    // Replaces the masks and the field but adds to the messages, so "*.*,my file" shows the note
    // first and the complaint about the blank second.
    auto all = [&r](std::string message) {
        r.messages.push_back(std::move(message));
        r.masks = {"*.*"};
        r.field = "*.*";
    };
    if (kiv::trimBlanks(answer).empty()) {
        all("Missing input. Assumed '*.*'");
        return r;
    }
    for (const std::string& mask : r.masks) {
        if (mask.find(' ') != std::string::npos) {
            all("Blank in filename not allowed. Assumed '*.*'");
            // Leaving at once is required, because the call above replaced the vector this loop
            // runs over.
            return r;
        }
    }
    return r;
}

Checked searchStringAnswer(std::string_view answer) { return {kiv::trimBlanks(answer), {}}; }

Checked fontAnswer(std::string_view answer) {
    std::string f = kiv::trimBlanks(answer);
    if (f.size() != 2) return refused("Expecting 2 characters. Input ignored");
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // Two digits, two question marks, or one of each in either order; the escaped literal is
    // simply two question marks.
    bool ok =
        (digit(f[0]) && digit(f[1])) || f == "?\?" || (f[0] == '?' && digit(f[1])) || (digit(f[0]) && f[1] == '?');
    if (!ok) return refused("Invalid font ignored");
    return {f, {}};
}

Checked numberAnswer(std::string_view answer, char decimalSymbol) {
    if (!regionalNumeric(answer, decimalSymbol)) return refused("Input not numeric");
    std::string t(answer);
    for (char& c : t)
        if (c == decimalSymbol) c = '.';
    float value = static_cast<float>(kiv::vbVal(t, kiv::ValRule::SettingsValue));
    // 1e99 is a valid double but becomes infinite as a float, so it is refused here although it
    // passed the numeric test.
    if (!std::isfinite(value)) return refused("Input not numeric");
    // Room enough for the largest float: a sign, 39 digits, the point, three decimals and the
    // terminator.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(value));
    std::string text = buf;
    // A small negative value such as -0.0001 rounds to "-0.000"; the sign is dropped.
    if (text == "-0.000") text = "0.000";
    for (char& c : text)
        if (c == '.') c = decimalSymbol;
    return {text, {}};
}

Checked symbolAnswer(std::string_view answer) {
    if (!IsDigits(answer)) return refused("Value not numeric");
    // The digit test accepts an empty answer, and it skips the range test too, so the field can be
    // cleared.
    if (!answer.empty() && !digitsWithin(answer, 0, 9998)) return refused("Value out of range");
    return {std::string(answer), {}};
}

Checked libraryAnswer(std::string_view answer) {
    if (answer.size() != 5) return refused("I said 5 characters...");
    return {kiv::upperCase(answer), {}};
}

Checked par1Answer(std::string_view answer) {
    if (!IsDigits(answer)) return refused("Par1 value must be integer");
    // An empty answer passes the digit test and is refused here, unlike in symbolAnswer.
    if (!digitsWithin(answer, 1, 18)) return refused("Par1 value must be 1 through 18");
    return {std::string(answer), {}};
}

Checked parNumberAnswer(std::string_view answer) {
    if (!IsDigits(answer)) return refused("Parameter value must be integer");
    if (!digitsWithin(answer, 2, 20)) return refused("Parameter value must be 2 through 20");
    return {std::string(answer), {}};
}

Checked parValueAnswer(std::string_view answer, char decimalSymbol) {
    if (!regionalNumeric(answer, decimalSymbol)) return refused("Parameter value must be numeric");
    // Kept as typed, whereas numberAnswer rewrites its value with three decimals.
    return {std::string(answer), {}};
}

Checked marginAnswer(std::string_view answer, char decimalSymbol) {
    if (!regionalNumeric(answer, decimalSymbol)) return refused("margin must be numeric");
    return {std::string(answer), {}};
}

std::string pastedText(std::string_view clipboard) {
    std::string out;
    for (char c : clipboard)
        if (c != '\n' && c != '\r' && c != '\t') out += c;
    return out;
}

std::string lowerDateDefault(const std::string& separator) { return "01" + separator + "01" + separator + "1900"; }

std::string upperDateDefault(const std::string& separator, bool systemDayFirst) {
    return systemDayFirst ? "31" + separator + "12" + separator + "9999" : "12" + separator + "31" + separator + "9999";
}

Checked dateAnswer(std::string_view answer, bool lower, const DateEntry& entry) {
    const std::string& sep = entry.separator;
    // Starts with the answer itself; from here on an empty field marks a failed check and leads to
    // the default at the end.
    Checked r{std::string(answer), {}};
    std::string_view a = answer;
    // The length is tested first, which keeps the indexing and the substrings after it within the
    // text.
    bool form = a.size() == 10 && sep.size() == 1 && a[2] == sep[0] && a[5] == sep[0] && IsDigits(a.substr(0, 2)) &&
                IsDigits(a.substr(3, 2)) && IsDigits(a.substr(6, 4));
    if (!form) return refused("Invalid date format (length error or non-numeric characters)");
    long first = fieldNumber(a, 1, 2), second = fieldNumber(a, 4, 2), year = fieldNumber(a, 7, 4);
    long day = entry.dayFirstEntry ? first : second, month = entry.dayFirstEntry ? second : first;
    // Tested apart from the calendar so that 15.13.1999 and 31.02.1999, entered day first, bring
    // different messages.
    if (day < 1 || day > 31 || month < 1 || month > 12) {
        r.messages.push_back("Date or Month error");
        r.field.clear();
    }
    if (!r.field.empty()) {
        using namespace std::chrono;
        year_month_day ymd{std::chrono::year{static_cast<int>(year)}, std::chrono::month{static_cast<unsigned>(month)},
                           std::chrono::day{static_cast<unsigned>(day)}};
        // Knows month lengths and leap years: 29.02.2000 passes, 29.02.1999 does not.
        if (!ymd.ok()) {
            r.messages.push_back("Date format error");
            r.field.clear();
        }
    }
    // The default follows the system's date order and not the order chosen for entry.
    if (r.field.empty()) r.field = lower ? lowerDateDefault(sep) : upperDateDefault(sep, entry.systemDayFirst);
    return r;
}

std::string swappedDayMonth(std::string_view field, const std::string& separator) {
    auto mid = [&](size_t start, size_t length) {
        // Positions count from 1. A start beyond the end gives an empty part, where substr alone
        // could throw.
        return start <= field.size() ? std::string(field.substr(start - 1, length)) : std::string();
    };
    return mid(4, 2) + separator + mid(1, 2) + separator + mid(7, 4);
}

Checked countAnswer(std::string_view answer, int most, char decimalSymbol) {
    Checked r{std::string(answer), {}};
    if (!regionalNumeric(answer, decimalSymbol)) {
        r.messages.push_back("Value not numeric");
        // The replacement goes on to the limit test below, which 1 passes while most is at least
        // 1, so there is one message.
        r.field = "1";
    }
    std::string t = r.field;
    for (char& c : t)
        if (c == decimalSymbol) c = '.';
    double v = kiv::vbVal(t, kiv::ValRule::SettingsValue);
    // Compared as a double: 2.5 lies within the limits and stays in the field as typed.
    if (v < 1 || v > most) {
        r.messages.push_back("Value beyond limits");
        r.field = "1";
    }
    return r;
}

}  // namespace kivfind
