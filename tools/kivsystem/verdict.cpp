/*
 * Reduces the analysis table to a two-line verdict file and counts the instrument ids in it.
 * phase5 gathers the ids of each system number into one text and compares these texts with the
 * first system's, so equal layouts are equal strings. numberOfInstruments reads the table again by
 * itself and needs no earlier phase5 call. Both skip lines that start with "*" and end in fatal
 * when the table cannot be read.
 */
#include "verdict.h"

#include "system_messages.h"

#include "common/vb_numbers.h"
#include "platform/files.h"
#include "platform/text_lines.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace kivsystem {

namespace {

struct SystemLayout {
    int system = 0;
    std::string layout;  // the ids in line order, each followed by ","
};

// A whole number of a system line; a value that is no number counts as 0.
int wholeValue(const std::string& text) {
    double v = kiv::roundHalfEven(kiv::vbVal(text, kiv::ValRule::SettingsValue));
    // The range is tested before the cast because converting a double outside the int range is
    // undefined; NaN fails both comparisons and gives 0.
    return v >= -2147483648.0 && v <= 2147483647.0 ? static_cast<int>(v) : 0;
}

}  // namespace

std::string getElt(std::string_view rec, std::string_view par) {
    // The first match wins, even inside a longer key: STAFF matches the end of NEWSTAFF=5, so a
    // caller passes ",STAFF" to reach the field itself.
    std::string key(par);
    key += '=';
    std::size_t at = rec.find(key);
    if (at == std::string_view::npos) return {};
    at += key.size();
    std::size_t end = rec.find(',', at);
    return std::string(rec.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
}

void phase5(int multifilePages, bool runFaulted) {
    auto lines = kiv::platform::readLines(kAnalysisTable);
    if (!lines) fatal("Could not open file KivSystem2.TXT for input.");
    std::vector<SystemLayout> systems;
    for (const std::string& line : *lines) {
        if (line.starts_with("*")) continue;
        int s = line.find("SYSTEM=") != std::string::npos ? wholeValue(getElt(line, "SYSTEM")) : 0;
        int id = line.find("INSTRID=") != std::string::npos ? wholeValue(getElt(line, "INSTRID")) : 0;
        auto entry = std::find_if(systems.begin(), systems.end(), [&](const SystemLayout& l) { return l.system == s; });
        if (entry == systems.end()) entry = systems.insert(systems.end(), {s, {}});
        // The comma keeps ids apart: 1 and 12 give "1,12," while 11 and 2 give "11,2,"; without it
        // both would read 112.
        entry->layout += std::to_string(id) + ",";
    }
    // Without a fault, a table with no system lines is consistent: all_of is true for no elements
    // and never evaluates front().
    bool consistent = !runFaulted && std::all_of(systems.begin(), systems.end(), [&](const SystemLayout& l) {
        return l.layout == systems.front().layout;
    });
    std::string verdict = consistent ? "CONSISTENCY=YES" : "CONSISTENCY=NO";
    verdict += kCrLf;
    verdict += multifilePages != 0 ? "MULTIFILE=YES" : "MULTIFILE=NO";
    verdict += kCrLf;
    if (!kiv::platform::replaceFile(kVerdictFile, verdict)) fatal("Failed to create file KivSystem1.TXT");
}

int numberOfInstruments() {
    auto lines = kiv::platform::readLines("KivSystem2.txt");
    if (!lines) fatal("Failed to open KivSystem2.txt for input.");
    std::vector<std::string> ids;
    for (const std::string& line : *lines) {
        std::size_t at = line.find(",INSTRID=");
        if (line.starts_with("*") || at == std::string::npos) continue;
        at += 9;
        std::size_t end = line.find(',', at);
        std::string v = line.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (std::find(ids.begin(), ids.end(), v) == ids.end()) ids.push_back(v);
    }
    return static_cast<int>(ids.size());
}

}  // namespace kivsystem
