#include "platform/profile.h"

#include "platform/files.h"
#include "platform/text_lines.h"

#include <cctype>
#include <optional>
#include <vector>

namespace kiv::platform {
namespace {

std::string upper(std::string_view s) {
    std::string u(s);
    for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

std::string trim(std::string_view s) {
    auto b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    auto e = s.find_last_not_of(" \t");
    return std::string(s.substr(b, e - b + 1));
}

std::optional<std::string> sectionName(const std::string& line) {
    std::string t = trim(line);
    if (t.size() < 2 || t.front() != '[') return std::nullopt;
    auto close = t.find(']');
    if (close == std::string::npos) return std::nullopt;
    return upper(trim(t.substr(1, close - 1)));
}

std::optional<std::string> keyOf(const std::string& line) {
    auto eq = line.find('=');
    if (eq == std::string::npos) return std::nullopt;
    return upper(trim(line.substr(0, eq)));
}

}  // namespace

std::string getProfileString(std::string_view section, std::string_view key, std::string_view fallback,
                             std::string_view file) {
    auto lines = readLines(file);
    if (!lines) return std::string(fallback);
    std::string wantSection = upper(section), wantKey = upper(key);
    bool inSection = false;
    for (const std::string& line : *lines) {
        if (auto name = sectionName(line)) {
            inSection = *name == wantSection;
            continue;
        }
        if (!inSection) continue;
        if (auto k = keyOf(line); k && *k == wantKey) {
            std::string value = trim(line.substr(line.find('=') + 1));
            // A value in quotes is given without them, as the profile call does.
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            return value;
        }
    }
    return std::string(fallback);
}

bool writeProfileString(std::string_view section, std::string_view key, std::string_view value,
                        std::string_view file) {
    std::vector<std::string> lines = readLines(file).value_or(std::vector<std::string>{});
    std::string wantSection = upper(section), wantKey = upper(key);
    std::string entry = std::string(key) + "=" + std::string(value);
    std::optional<std::size_t> sectionEnd;
    bool inSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (auto name = sectionName(lines[i])) {
            if (inSection) break;
            inSection = *name == wantSection;
            if (inSection) sectionEnd = i + 1;
            continue;
        }
        if (!inSection) continue;
        if (auto k = keyOf(lines[i]); k && *k == wantKey) {
            lines[i] = entry;
            return writeLines(file, lines);
        }
        if (!trim(lines[i]).empty()) sectionEnd = i + 1;
    }
    if (sectionEnd) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*sectionEnd), entry);
    } else {
        lines.push_back("[" + std::string(section) + "]");
        lines.push_back(entry);
    }
    return writeLines(file, lines);
}

}  // namespace kiv::platform
