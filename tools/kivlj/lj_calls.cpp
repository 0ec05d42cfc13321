/*
 * Builds the command lines that start LJ and reads the texts around them. Lines of keys become a
 * StavesKeys, from which a layout text is made; selectionCall and pageCall put that layout into a
 * command whose output goes to the report file. Paths pass through batchArgument, and if one
 * cannot be written on a batch line the whole call is nullopt. The last two functions search lines
 * for options and for an error message.
 */
#include "lj_calls.h"

#include "common/file_paths.h"
#include "common/settings/key_value_reader.h"
#include "common/strings.h"
#include "common/vb_numbers.h"

namespace kivlj {

// Keys without a line keep their earlier value, so start with fresh keys for each set of lines.
// Names must match in letter case, and a repeated key takes its last value.
void readStavesKeys(const std::vector<std::string>& lines, StavesKeys& keys) {
    struct Key {
        std::string_view name;
        std::string StavesKeys::*value;
    };
    static constexpr Key kKeys[] = {{"PATH", &StavesKeys::path},       {"SYSTEMS", &StavesKeys::systems},
                                    {"FORMAT", &StavesKeys::format},   {"STAVES", &StavesKeys::staves},
                                    {"HOLES", &StavesKeys::holes},     {"DUPLICATESTAVES", &StavesKeys::duplicates},
                                    {"HISTAFF", &StavesKeys::highest}, {"ERROR", &StavesKeys::error}};
    constexpr kiv::settings::KeyValueRules kRules{.skipFirst = "*", .keyCase = kiv::settings::KeyCase::Exact};
    for (const auto& [key, value, line] : kiv::settings::parseKeyValueLines(lines, kRules))
        for (const Key& k : kKeys)
            if (k.name == key) keys.*k.value = value;
}

// Compared as text, so "01" does not count as one system; a comma in staves means a list of
// counts.
bool singleRegularSystem(const StavesKeys& keys) {
    return keys.systems == "1" && keys.staves.find(',') == std::string::npos && keys.format == "REGULAR";
}

std::string selectionLayout(const StavesKeys& keys) { return "1x" + keys.highest; }

// A regular page with staves "4" and systems "3" gives "4x3". Otherwise each count in the list
// stands for one system: "3,5,4" gives "3x1 5x1 4x1", once the last blank is trimmed.
std::string pageLayout(const StavesKeys& keys) {
    if (keys.format == "REGULAR") return keys.staves + "x" + keys.systems;
    std::string value;
    for (const std::string& count : kiv::splitOn(keys.staves, ',')) value += count + "x1 ";
    return kiv::trimBlanks(value);
}

// Quotes cannot help with a quote, a percent sign (expanded even between quotes) or a control
// character, so these refuse the path. The loop runs on after finding a character that needs
// quotes, since a later one may still refuse.
std::optional<std::string> batchArgument(std::string_view path) {
    bool quote = false;
    for (char c : path) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters without this cast.
        auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '%' || u < 0x20 || u == 0x7F) return std::nullopt;
        if (std::string_view(" &|<>^(),;=!").find(c) != std::string_view::npos) quote = true;
    }
    if (!quote) return std::string(path);
    return "\"" + std::string(path) + "\"";
}

namespace {

std::optional<std::string> reportTarget(std::string_view startFolder) {
    return batchArgument(kiv::inFolder(startFolder, kLJReport));
}

}  // namespace

std::optional<std::string> selectionCall(std::string_view preference, std::string_view startFolder,
                                         std::string_view layout) {
    auto pref = batchArgument(preference);
    auto names = batchArgument(std::string(startFolder) + "\\names.kiv");
    auto report = reportTarget(startFolder);
    if (!pref || !names || !report) return std::nullopt;
    return "LJ /lj /p " + *pref + " /i " + *names + " /sx " + std::string(layout) + " >" + *report;
}

std::optional<std::string> pageCall(std::string_view page, std::string_view preference, std::string_view startFolder,
                                    std::string_view layout) {
    auto file = batchArgument(page);
    auto pref = batchArgument(preference);
    auto report = reportTarget(startFolder);
    if (!file || !pref || !report) return std::nullopt;
    // The layout goes in without quotes, so "3x1 5x1" reaches LJ as two arguments.
    return "LJ " + *file + " /lj /p " + *pref + " /sx " + std::string(layout) + " >" + *report;
}

std::optional<std::string> ownOption(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        // The added blanks let an option match as a whole word at either end of the line: "/sx
        // 4x3" is found, "/sxy" is not. The earliest line with a match decides; within one line
        // /SX goes before /BAK.
        std::string padded = " " + kiv::upperCase(line) + " ";
        if (padded.find(" /SX ") != std::string::npos) return "/SX";
        if (padded.find(" /BAK ") != std::string::npos) return "/BAK";
    }
    return std::nullopt;
}

// The colon is part of the search: "Error: 5" counts, "no errors" does not.
bool errorInReport(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        if (kiv::upperCase(line).find("ERROR:") != std::string::npos) return true;
    return false;
}

}  // namespace kivlj
