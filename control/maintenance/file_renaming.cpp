/*
 * Turns what is typed into the name fields into the parts of an 8.3 file name, then plans and
 * carries out the renaming of a selection. The answer functions correct one field at a time, and
 * the parts they give make up the NameScheme that planRenames counts up from. Planning touches no
 * file and asks about names through the caller's exists; a refused plan carries its message and no
 * renames. applyRenames is the step that changes files, through the caller's rename, and is meant
 * for a plan without a refusal.
 */
#include "control/maintenance/file_renaming.h"

#include "common/strings.h"
#include "common/vb_numbers.h"

#include <algorithm>
#include <set>

namespace kiv::maintenance {
namespace {

// The dot is among them because outputName puts in the one between name and suffix. Blanks at the
// ends are trimmed before this test, so a blank found here stands inside the text.
constexpr std::string_view kForbidden = "\\/*?, .";

bool forbidden(std::string_view s) { return s.find_first_of(kForbidden) != std::string_view::npos; }

// Prefix and number share eight characters, so the default shrinks as the number grows: length 2
// gives NEWNAM, length 7 gives N.
std::string defaultPrefix(int length) { return std::string("NEWNAME").substr(0, static_cast<std::size_t>(8 - length)); }
// Keeps the last digits: length 2 gives 01. The length may not exceed 7, or the start position
// falls outside the string.
std::string defaultNumeric(int length) { return std::string("0000001").substr(static_cast<std::size_t>(7 - length)); }

// True for an empty text, so a caller that needs a digit has to test for that itself.
bool allDigits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string outputName(const NameScheme& s) { return s.prefix + s.numeric + "." + s.suffix; }

std::string prefixPrompt(int length) {
    if (length == 7) return "Enter 1 alphanumeric character for the prefix";
    return "Enter from 1 to " + std::to_string(8 - length) + " alphanumeric characters for the prefix";
}

FieldAnswer prefixAnswer(std::string_view answer, int length) {
    std::string a = upperCase(trimBlanks(answer));
    auto most = static_cast<std::size_t>(8 - length);
    if (a.empty()) return {defaultPrefix(length), "No input. Assumed default."};
    FieldAnswer r{a, {}};
    if (a.size() > most) {
        r = {a.substr(0, most), "Input [" + a + "] has too many characters. Truncated."};
        // The check below then sees the shortened text: with length 2, "abcdef*" becomes ABCDEF
        // and its star no longer matters.
        a = r.value;
    }
    if (forbidden(a)) r = {defaultPrefix(length), "Input [" + a + "] has an invalid character. Assumed default name."};
    return r;
}

FieldAnswer numericAnswer(std::string_view answer, const NameScheme& scheme) {
    std::string a = upperCase(trimBlanks(answer));
    // Padding to eight makes sure that there are enough characters to take the last ones from: "5"
    // becomes 00000005 and then 05, and an empty answer becomes 00. Of "1234" the front digits
    // drop out without a message, leaving 34.
    if (a.size() < 8) a.insert(0, 8 - a.size(), '0');
    FieldAnswer r{a.substr(a.size() - static_cast<std::size_t>(scheme.length)), {}};
    if (!allDigits(r.value)) {
        r.value = defaultNumeric(scheme.length);
        r.message = "Counted non-digit(s) in input. Assumed " + r.value;
    }
    std::string name = scheme.prefix + r.value + "." + scheme.suffix;
    // Twelve is eight, the dot and three. The value is still filled in here, so the caller has to
    // look at the discarded flag before using it.
    if (name.size() > 12)
        return {r.value, "Total size of file name [" + name + "] exceeds 12 characters. Input discarded.", true};
    return r;
}

FieldAnswer suffixAnswer(std::string_view answer, NameScheme& scheme) {
    std::string a = upperCase(trimBlanks(answer));
    FieldAnswer r{a, {}};
    if (a.size() > 3) r = {a.substr(0, 3), "Input exceeds 3 characters. Truncated."};
    if (forbidden(r.value)) r = {"MUS", "Input [" + r.value + "] has an invalid character. Assumed default name."};
    // Stored before the length test, because outputName reads the suffix from the scheme. An empty
    // suffix is accepted and leaves a name that ends in a dot.
    scheme.suffix = r.value;
    if (outputName(scheme).size() > 12) {
        r.message = "Total size of file name [" + outputName(scheme) + "] exceeds 12 characters. Assumed default name.";
        scheme.prefix = "NEWNAM";
        scheme.numeric = "01";
        scheme.suffix = r.value = "MUS";
    }
    return r;
}

FieldAnswer incrementAnswer(std::string_view answer) {
    // The answer is not trimmed, so " 2" is refused. An increment of 0 would give every file the
    // same name.
    if (answer.empty() || !allDigits(answer) || vbVal(answer) == 0) return {"1", "Invalid increment. Assumed 1."};
    return {vbPlain(vbVal(answer)), {}};
}

RenamePlan planRenames(const std::vector<std::string>& files, std::string_view folder, const NameScheme& scheme,
                       const std::function<bool(const std::string&)>& exists) {
    RenamePlan plan;
    if (static_cast<int>(scheme.numeric.size()) != scheme.length) {
        plan.refusal = "Length of numeric prefix part [" + std::to_string(scheme.numeric.size()) +
                       "] not equal to global option for this length [" + std::to_string(scheme.length) +
                       "].\r\nAdapt either, then try again.";
        return plan;
    }
    const std::size_t width = scheme.numeric.size();
    double n = vbVal(scheme.numeric);
    std::set<std::string> taken;  // the new names so far, upper-cased
    for (const std::string& file : files) {
        std::string number = vbPlain(n);
        if (number.size() < width) number.insert(0, width - number.size(), '0');
        // Tested as each name is built, so stepping past the width after the last file does no
        // harm: from 98 by 1, two files fit and the third needs 100.
        if (number.size() > width) {
            plan = {{},
                    "Overflow will occur on incremental portion of output filename.\r\nThis will occur when renaming "
                    "file " +
                        file +
                        "\r\nThe rename/renumber command is hence refused.\r\nTo alleviate this, foresee "
                        "more digits in the numeric part of the new filename."};
            return plan;
        }
        // The folder is put in front as it stands, so it has to end with its separator.
        std::string to = std::string(folder) + scheme.prefix + number + "." + scheme.suffix;
        plan.renames.push_back({file, to});
        n += static_cast<double>(scheme.increment);
    }
    for (const Rename& r : plan.renames) {
        // The selection's own present names count as taken, even those that an earlier rename
        // would free. The set catches two new names that differ in case alone or not at all.
        if (exists(r.to) || !taken.insert(upperCase(r.to)).second) {
            plan = {{},
                    "Renaming will cause a conflict because the name " + r.to +
                        " already exists.\r\nThe rename/renumber command is hence refused."};
            return plan;
        }
    }
    return plan;
}

std::optional<Rename> applyRenames(const std::vector<Rename>& renames,
                                   const std::function<bool(const std::string&, const std::string&)>& rename) {
    for (std::size_t i = 0; i < renames.size(); ++i) {
        if (rename(renames[i].from, renames[i].to)) continue;
        // Starts at the rename before the failed one and runs down to 0; when the first rename
        // fails there is nothing to undo.
        for (std::size_t k = i; k-- > 0;) rename(renames[k].to, renames[k].from);
        return renames[i];
    }
    return std::nullopt;
}

}  // namespace kiv::maintenance
