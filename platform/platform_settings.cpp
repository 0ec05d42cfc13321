#include "platform/platform_settings.h"

#include "platform/text_lines.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace kiv::platform {
namespace {

std::string upper(std::string_view s) {
    std::string u(s);
    for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

std::string trim(std::string_view s) {
    auto b = s.find_first_not_of(" \t\n");
    if (b == std::string_view::npos) return {};
    auto e = s.find_last_not_of(" \t\n");
    return std::string(s.substr(b, e - b + 1));
}

}  // namespace

PlatformSettings PlatformSettings::parse(std::string_view text) {
    PlatformSettings s;
    std::string section;
    std::string normalised(text);
    for (char& c : normalised) if (c == '\n') c = '\r';  // settings files may use LF
    for (const std::string& raw : splitLines(normalised)) {
        std::string line = trim(raw);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            section = upper(trim(line.substr(1, line.size() - 2)));
            continue;
        }
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        s.sections_[section][upper(trim(line.substr(0, eq)))] = trim(line.substr(eq + 1));
    }
    return s;
}

PlatformSettings PlatformSettings::fromEnvironment() {
    const char* name = std::getenv("KIV_PLATFORM");
    if (!name || !*name) return {};
    std::ifstream in(name, std::ios::binary);
    if (!in) return {};
    return parse(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

std::optional<std::string> PlatformSettings::get(std::string_view section, std::string_view key) const {
    auto s = sections_.find(upper(section));
    if (s == sections_.end()) return std::nullopt;
    auto k = s->second.find(upper(key));
    if (k == s->second.end()) return std::nullopt;
    return k->second;
}

std::map<std::string, std::string> PlatformSettings::section(std::string_view name) const {
    auto s = sections_.find(upper(name));
    return s == sections_.end() ? std::map<std::string, std::string>{} : s->second;
}

const PlatformSettings& platformSettings() {
    static const PlatformSettings settings = PlatformSettings::fromEnvironment();
    return settings;
}

}  // namespace kiv::platform
