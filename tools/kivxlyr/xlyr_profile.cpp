/*
 * Converts the panel's saved choices to key=value lines and back, and reads the refrain filter's
 * text into numbers. Reading works on top of the profile passed in: a field is replaced when its
 * key turns up with a value of the right kind, so a missing or unusable line leaves the earlier
 * choice standing. Callers supply and receive lines of text and do the file handling themselves.
 */
#include "xlyr_profile.h"

#include "common/file_paths.h"
#include "common/settings/key_value_reader.h"
#include "common/strings.h"
#include "common/vb_numbers.h"

#include <cstdint>

namespace kivxlyr {
namespace {

const char* truth(bool b) { return b ? "True" : "False"; }

// Serves the settings stored as 0, 1 or 2. Text such as "3" or "abc" gives nullopt, which makes
// readProfileLines keep the old value.
std::optional<int> checkValue(const std::string& v) {
    if (!kiv::isNumericText(v)) return std::nullopt;
    auto n = kiv::vbCInt(kiv::vbVal(v));
    if (!n || *n < 0 || *n > 2) return std::nullopt;
    return *n;
}

// The words must match in exactly this case. A number counts as true unless it is zero, so "-1" is
// true and "0" is false.
std::optional<bool> optionValue(const std::string& v) {
    if (v == "True") return true;
    if (v == "False") return false;
    if (kiv::isNumericText(v)) return kiv::vbVal(v) != 0;
    return std::nullopt;
}

}  // namespace

std::vector<std::string> profileLines(const XlyrProfile& p, const std::string& versionText,
                                      const std::string& dateTime) {
    // One bool feeds both sort lines as opposites, so a written file has exactly one of them True.
    return {"* KivXlyr user profile - " + dateTime,
            "Version=" + versionText,
            "TimesExecuted=" + std::to_string(p.timesExecuted),
            "* ------------------------------------------------------------ input control",
            "maxSyllable=" + p.maxSyllable,
            "SpaceAnalyze=" + std::to_string(p.spaceAnalyze),
            "* ------------------------------------------------------------ output control",
            "CopyNoLyrics=" + std::to_string(p.copyNoLyrics),
            "CopyFolder=" + p.copyFolder,
            "Overwrite=" + std::to_string(p.overwrite),
            std::string("SortBySystem=") + truth(p.sortBySystem),
            std::string("SortByRefrain=") + truth(!p.sortBySystem),
            "CommentedReport=" + std::to_string(p.commentedReport),
            "IncludeRefrains=" + p.includeRefrains,
            "* ------------------------------------------------------------ end"};
}

std::vector<std::string> initialProfileLines(const std::string& dateTime) {
    return {"* KivXlyr user profile - " + dateTime,
            "* ------------------------------------------------------------ end"};
}

void readProfileLines(const std::vector<std::string>& lines, XlyrProfile& p) {
    constexpr kiv::settings::KeyValueRules kRules{.skipFirst = "*", .keyCase = kiv::settings::KeyCase::Exact};
    for (const auto& [key, value, line] : kiv::settings::parseKeyValueLines(lines, kRules)) {
        if (key == "TimesExecuted") {
            // Val yields 0 for a word, so without the isNumericText test a value of "abc" would
            // reset the count.
            if (auto n = kiv::vbCLng(kiv::vbVal(value)); n && kiv::isNumericText(value)) p.timesExecuted = *n;
        } else if (key == "maxSyllable") {
            p.maxSyllable = value;
        } else if (key == "SpaceAnalyze" || key == "CopyNoLyrics" || key == "Overwrite" || key == "CommentedReport") {
            auto v = checkValue(value);
            if (!v) continue;
            int& field = key == "SpaceAnalyze"   ? p.spaceAnalyze
                         : key == "CopyNoLyrics" ? p.copyNoLyrics
                         : key == "Overwrite"    ? p.overwrite
                                                 : p.commentedReport;
            field = *v;
        } else if (key == "CopyFolder") {
            p.copyFolder = value;
        } else if (key == "SortBySystem" || key == "SortByRefrain") {
            auto v = optionValue(value);
            // Setting one option clears the other; a false leaves the choice as it is.
            if (v && *v) p.sortBySystem = key == "SortBySystem";
        } else if (key == "IncludeRefrains") {
            p.includeRefrains = value;
        }
    }
    // Runs even when no line was usable: the two initial lines leave the default 0, which becomes
    // 1.
    ++p.timesExecuted;
}

// "ALL" and an empty text give the same result, ok with an empty list.
RefrainCheck checkRefrains(const std::string& text) {
    RefrainCheck r;
    if (text == "ALL") return r;
    std::int16_t number = 0;
    // The added comma closes the last number, so "1, 3,12" yields 1, 3 and 12. Zero means no
    // number is pending, so "1,,2" yields 1 and 2.
    for (char c : text + ",") {
        if (c == ',') {
            if (number != 0) r.refrains.push_back(number);
            number = 0;
        } else if (c >= '0' && c <= '9') {
            number = static_cast<std::int16_t>(number * 10 + (c - '0'));
        } else if (c != ' ') {
            // Numbers already closed by a comma stay in the result: "4,5x" returns ok false with 4
            // in the list.
            r.ok = false;
            return r;
        }
    }
    return r;
}

}  // namespace kivxlyr
