/*
 * Turns the lines of a settings file into key and value entries under a row of rules, and looks
 * keys up in them. readKeyValueFile loads the lines and hands them to parseKeyValueLines;
 * lastValue searches the entries through keyMatches. Parsing and lookup must be given the same
 * rules, because the keys are stored already folded and with or without their "=".
 */
#include "common/settings/key_value_reader.h"

#include "platform/ascii_text.h"
#include "platform/dialogs.h"
#include "platform/program_end.h"
#include "platform/text_lines.h"

namespace kiv::settings {

std::vector<KeyValueLine> parseKeyValueLines(const std::vector<std::string>& lines, const KeyValueRules& rules,
                                             const std::function<void(const std::string&)>& invalidLine) {
    std::vector<KeyValueLine> entries;
    entries.reserve(lines.size());
    for (const std::string& line : lines) {
        // Emptiness is settled first because front() needs a character. An empty line that is not
        // skipped goes on to the "=" test and counts as invalid.
        if (line.empty()) {
            if (rules.skipEmpty) continue;
        } else if (rules.skipFirst.find(line.front()) != std::string_view::npos) {
            continue;
        }
        auto eq = line.find('=');
        if (eq == std::string::npos) {
            if (invalidLine) invalidLine(line);
            continue;
        }
        KeyValueLine entry;
        entry.key.assign(line, 0, rules.keyIncludesEquals ? eq + 1 : eq);
        if (rules.keyCase == KeyCase::Upper) platform::asciiUpperInPlace(entry.key);
        // With "PlateNumber=" the start equals the line's length, which assign allows: the value
        // is empty.
        entry.value.assign(line, eq + 1, rules.valueMaxLength);
        if (rules.upperCaseValue) platform::asciiUpperInPlace(entry.value);
        entry.line = line;
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool keyMatches(const KeyValueRules& rules, std::string_view key, std::string_view spelling) {
    // The spelling, "=" added where the key holds it, folded as the keys were, compared
    // in place: the control files are read key by key at every start.
    std::string_view tail = rules.keyIncludesEquals ? "=" : "";
    // Equal lengths keep the loop below inside the key: "libPath=" has 8 characters, 7 for the
    // spelling and 1 for the tail.
    if (key.size() != spelling.size() + tail.size() || !key.ends_with(tail)) return false;
    bool fold = rules.keyCase == KeyCase::Upper;
    // Only the spelling is folded; under Upper a key that still holds lower-case letters does not
    // match.
    for (std::size_t i = 0; i < spelling.size(); ++i)
        if (key[i] != (fold ? platform::asciiUpperOf(spelling[i]) : spelling[i])) return false;
    return true;
}

std::optional<std::string> lastValue(const std::vector<KeyValueLine>& entries, const KeyValueRules& rules,
                                     std::string_view spelling) {
    // Stays nullopt when no key matches, which differs from a key present with an empty value.
    std::optional<std::string> value;
    for (const KeyValueLine& e : entries)
        if (keyMatches(rules, e.key, spelling)) value = e.value;
    return value;
}

std::optional<std::vector<KeyValueLine>> readKeyValueFile(std::string_view path, const KeyValueRules& rules,
                                                          const platform::Message& failure) {
    auto lines = platform::readLines(path);
    if (!lines) {
        platform::show(failure, {{"path", std::string(path)}});
        return std::nullopt;
    }
    // No invalidLine is passed, so lines without "=" are dropped silently.
    return parseKeyValueLines(*lines, rules);
}

}  // namespace kiv::settings
