/*
 * Turns an INI text into a map of sections and answers look-ups in it. Section names and keys are
 * upper-cased both when stored and when asked for, which is what makes the look-ups ignore case.
 * One object per process is filled from the environment on first use and can be replaced later.
 */
#include "platform/platform_settings.h"

#include "platform/ascii_text.h"
#include "platform/opened_file.h"

#include <cstdio>
#include <cstdlib>

namespace kiv::platform {
namespace {

std::string valueOf(std::string_view raw) {
    std::string v = trimmed(raw);
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
    return v;
}

PlatformSettings& processSettings() {
    static PlatformSettings settings = PlatformSettings::fromEnvironment();
    return settings;
}

}  // namespace

PlatformSettings PlatformSettings::parse(std::string_view text) {
    PlatformSettings s;
    std::string section;
    while (!text.empty()) {
        // Either character ends a line, so CR LF leaves an empty line between the two, which is
        // skipped below.
        auto end = text.find_first_of("\r\n");
        std::string line = trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            section = asciiUpper(trimmed(std::string_view(line).substr(1, line.size() - 2)));
            continue;
        }
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        // Only the first = splits the line, so a value may hold more of them. A repeated key keeps
        // its last value, and keys ahead of any section line go under the empty section name.
        s.sections_[section][asciiUpper(trimmed(std::string_view(line).substr(0, eq)))] =
            valueOf(std::string_view(line).substr(eq + 1));
    }
    return s;
}

PlatformSettings PlatformSettings::fromEnvironment() {
    const char* name = std::getenv("KIV_PLATFORM");
    // A variable set to nothing counts as unset and is not reported.
    if (!name || !*name) return {};
    auto text = readHostFile(name);
    if (!text) {
        std::fprintf(stderr, "KIV_PLATFORM names a file that cannot be read: %s\n", name);
        return {};
    }
    return parse(*text);
}

std::optional<std::string> PlatformSettings::get(std::string_view section, std::string_view key) const {
    auto s = sections_.find(asciiUpper(section));
    if (s == sections_.end()) return std::nullopt;
    auto k = s->second.find(asciiUpper(key));
    if (k == s->second.end()) return std::nullopt;
    return k->second;
}

std::map<std::string, std::string> PlatformSettings::section(std::string_view name) const {
    auto s = sections_.find(asciiUpper(name));
    return s == sections_.end() ? std::map<std::string, std::string>{} : s->second;
}

const PlatformSettings& platformSettings() { return processSettings(); }
// Assigns into the same object, so references given out by platformSettings see the new values.
void setPlatformSettings(PlatformSettings settings) { processSettings() = std::move(settings); }

}  // namespace kiv::platform
