#include "platform/profile.h"

#include "platform/ascii_text.h"
#include "platform/files.h"
#include "platform/text_lines.h"

#include <vector>

namespace kiv::platform {
namespace {

std::vector<std::string> profileLines(std::string_view bytes) {
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        auto end = bytes.find_first_of("\r\n");
        lines.emplace_back(bytes.substr(0, end));
        if (end == std::string_view::npos) break;
        bool crlf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
        bytes.remove_prefix(end + (crlf ? 2 : 1));
    }
    return lines;
}

std::optional<std::string> sectionName(const std::string& line) {
    std::string t = trimmed(line);
    if (t.size() < 2 || t.front() != '[') return std::nullopt;
    auto close = t.find(']');
    if (close == std::string::npos) return std::nullopt;
    return asciiUpper(trimmed(std::string_view(t).substr(1, close - 1)));
}

std::optional<std::string> keyOf(const std::string& line) {
    auto eq = line.find('=');
    if (eq == std::string::npos) return std::nullopt;
    return asciiUpper(trimmed(std::string_view(line).substr(0, eq)));
}

std::string valueOf(const std::string& line) {
    std::string value = trimmed(std::string_view(line).substr(line.find('=') + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return value;
}

enum class EntryPut { Unchanged, Replaced, Added };

// key=value into section of the lines: the key's first line in the first section
// of the name is replaced, else the entry follows the section's last entry, else
// the section is added at the end. Unchanged: the key's line was the entry already.
EntryPut putEntry(std::vector<std::string>& lines, std::string_view section, const ProfileEntry& e) {
    std::string wantSection = asciiUpper(trimmed(section)), wantKey = asciiUpper(trimmed(e.key));
    std::string entry = std::string(e.key) + "=" + std::string(e.value);
    std::optional<std::size_t> insertAt;
    bool inSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (auto name = sectionName(lines[i])) {
            if (inSection) break;
            inSection = *name == wantSection;
            if (inSection) insertAt = i + 1;
        } else if (inSection) {
            if (auto k = keyOf(lines[i]); k && *k == wantKey) {
                if (lines[i] == entry) return EntryPut::Unchanged;
                lines[i] = std::move(entry);
                return EntryPut::Replaced;
            }
            if (!trimmed(lines[i]).empty()) insertAt = i + 1;
        }
    }
    if (insertAt) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*insertAt), std::move(entry));
    } else {
        std::string header(1, '[');
        header += section;
        header += ']';
        lines.push_back(std::move(header));
        lines.push_back(std::move(entry));
    }
    return EntryPut::Added;
}

// Whether the folder was missing (and made, where it could be).
bool ensureWindowsFolder(std::string_view file) {
    if (asciiUpper(file) != kWinIni || folderExists("C:\\WINDOWS")) return false;
    makeFolder("C:\\WINDOWS");
    return true;
}

}  // namespace

ProfileReading::ProfileReading(std::string_view file) : bytes_(readTextFile(file)) {}

ProfileSection::ProfileSection(std::string_view section, std::string_view file)
    : ProfileSection(ProfileReading(file), section) {}

ProfileSection::ProfileSection(const ProfileReading& reading, std::string_view section) {
    if (!reading.bytes_) return;
    std::string wantSection = asciiUpper(trimmed(section));
    bool inSection = false;
    for (const std::string& line : profileLines(*reading.bytes_)) {
        if (auto name = sectionName(line)) {
            inSection = *name == wantSection;
        } else if (inSection) {
            if (auto k = keyOf(line)) entries_.emplace_back(std::move(*k), valueOf(line));
        }
    }
}

std::optional<std::string> ProfileSection::value(std::string_view key) const {
    std::string wantKey = asciiUpper(trimmed(key));
    for (const auto& [k, v] : entries_)
        if (k == wantKey) return v;
    return std::nullopt;
}

std::optional<std::string> readProfileValue(std::string_view section, std::string_view key, std::string_view file) {
    return ProfileSection(section, file).value(key);
}

std::string getProfileString(std::string_view section, std::string_view key, std::string_view fallback,
                             std::string_view file) {
    return readProfileValue(section, key, file).value_or(std::string(fallback));
}

bool writeProfileString(std::string_view section, std::string_view key, std::string_view value, std::string_view file) {
    const ProfileEntry entry{key, value};
    return writeProfileStrings(section, std::span(&entry, 1), file);
}

bool writeProfileStrings(std::string_view section, std::span<const ProfileEntry> entries, std::string_view file) {
    if (entries.empty()) return true;
    // The file's path is translated once for its test, read and rewrite.
    ResolvedFile named(file);
    std::optional<std::string> bytes;  // the file as read; nullopt: missing
    if (named.exists()) {
        bytes = named.readText();
        if (!bytes) return false;  // never replace a file we could not read (or one far too big)
    }
    std::vector<std::string> lines = bytes ? profileLines(*bytes) : std::vector<std::string>{};
    // A file not held as a write gives it (CR LF after each line) is rewritten by any write.
    bool written = bytes && joinLines(lines) != *bytes, inserted = false;
    auto breaks = [](std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; };
    for (const ProfileEntry& entry : entries) {
        EntryPut put = putEntry(lines, section, entry);
        written = written || put != EntryPut::Unchanged;
        inserted = inserted || put == EntryPut::Added;
        // A line end in the entry (or a new section's name) makes lines of the file, as
        // the next write would read it.
        if (breaks(entry.key) || breaks(entry.value) || (put == EntryPut::Added && breaks(section)))
            lines = profileLines(joinLines(lines));
    }
    // Left as it stands, with the answer (and checks) a replace would give.
    if (!written) return named.keepAsRead(*bytes);
    const std::string after = joinLines(lines);
    // The path is looked up again where its folder was missing.
    if (inserted && ensureWindowsFolder(file)) return ResolvedFile(file).replace(after);
    return named.replace(after);
}

}  // namespace kiv::platform
