/*
 * Turns the profile into text lines and back, compares music files with LJ's backups by date,
 * restores from those backups, and rewrites or searches lines of the names and preference files.
 * The backup functions go through backupName, so they agree on which file belongs to which backup.
 * Dates are whole seconds, and how equal seconds count differs from function to function. Failures
 * come back as return values; no message is shown here.
 */
#include "lj_files.h"

#include "common/file_paths.h"
#include "common/settings/key_value_reader.h"
#include "common/strings.h"
#include "common/vb_numbers.h"

#include <chrono>

namespace kivlj {
namespace {

// Ties a key to the member that holds its state. Writer and reader both walk the one table, so a
// new state needs only a new row in it.
struct ProfileKey {
    std::string_view key;
    int LJProfile::*state;
};
constexpr ProfileKey kStates[] = {{"DisplayResult", &LJProfile::displayResult},
                                  {"ViewCommand", &LJProfile::viewCommand},
                                  {"ViewReport", &LJProfile::viewReport}};

std::optional<std::int64_t> modified(const std::string& path) { return kiv::platform::modifiedTime(path); }

}  // namespace

std::vector<std::string> profileLines(const kiv::Stamp& stamp, std::string_view versionText, const LJProfile& profile) {
    std::vector<std::string> lines{"* KivLJ user profile - " + stamp.date + " - " + stamp.time,
                                   "Version=" + std::string(versionText),
                                   "CurrentPreference=" + profile.currentPreference};
    for (const ProfileKey& k : kStates) lines.push_back(std::string(k.key) + "=" + std::to_string(profile.*k.state));
    return lines;
}

// Keys in the writer's spelling; only "*" lines are comments.
constexpr kiv::settings::KeyValueRules kProfileRules{.skipFirst = "*", .keyCase = kiv::settings::KeyCase::Exact};

// Assigns in line order, so the last usable line of a key wins. "ViewCommand=yes" fails the number
// test and "DisplayResult=7" the range 0 to 2; both leave the earlier state in place.
void applyProfileLines(const std::vector<std::string>& lines, LJProfile& profile) {
    for (const auto& [key, value, line] : kiv::settings::parseKeyValueLines(lines, kProfileRules)) {
        if (key == "CurrentPreference") profile.currentPreference = value;
        for (const ProfileKey& k : kStates) {
            if (key != k.key || !kiv::isNumericText(value)) continue;
            auto n = kiv::vbCInt(kiv::vbVal(value));
            if (n && *n >= 0 && *n <= 2) profile.*k.state = *n;
        }
    }
}

std::optional<std::string> backupName(std::string_view path) {
    std::string folder = kiv::justPath(path);
    std::string name = kiv::withoutPath(path);
    // The first dot counts: for PAGE.1.MUS it is at 4, the rest "1.MUS" is not "LJ", and "PAGE."
    // plus "LJ" gives PAGE.LJ. The folder is split off before, so a dot in its name plays no part.
    auto dot = name.find('.');
    if (dot == std::string::npos || name.substr(dot + 1) == "LJ") return std::nullopt;
    return folder + name.substr(0, dot + 1) + "LJ";
}

bool everyFileHasAnOlderBackup(const std::vector<std::string>& files) {
    if (files.empty()) return false;
    for (const std::string& file : files) {
        auto backup = backupName(file);
        if (!backup || !kiv::FileExists(*backup)) return false;
        auto fileTime = modified(file);
        auto backupTime = modified(*backup);
        // Equal seconds fail too, since they do not show that the file was written after its
        // backup. One file failing refuses the whole list.
        if (!fileTime || !backupTime || *fileTime <= *backupTime) return false;
    }
    return true;
}

std::vector<std::string> changedSince(const std::vector<std::string>& files, std::int64_t since) {
    std::vector<std::string> changed;
    for (const std::string& file : files) {
        auto backup = backupName(file);
        auto time = modified(file);
        // The comparison includes `since` itself, because a file written in the second the run
        // began may already be LJ's work.
        if (backup && kiv::FileExists(*backup) && time && *time >= since) changed.push_back(file);
    }
    return changed;
}

// Works file by file; one failure is noted and the rest are still restored.
std::vector<std::string> restoreFromBackups(const std::vector<std::string>& files) {
    std::vector<std::string> failed;
    for (const std::string& file : files) {
        auto backup = backupName(file);
        // The backup is read whole, and its date taken, before the file is touched, so an
        // unreadable backup costs nothing.
        auto bytes = backup ? kiv::platform::readFile(*backup) : std::nullopt;
        auto time = backup ? modified(*backup) : std::nullopt;
        if (!bytes || !kiv::platform::replaceFile(file, *bytes)) {
            failed.push_back(file);
            continue;
        }
        // The date is set after the contents, since writing the file gives it a new date.
        if (time) kiv::platform::setModifiedTime(file, *time);
        // Reached only once the file has been replaced; removing the backup earlier could lose the
        // only old copy.
        kiv::platform::removeFile(*backup);
    }
    return failed;
}

std::string tilingValue(std::string_view lastTwo) { return kiv::vbPlain(kiv::vbVal(lastTwo), kiv::Precision::Double); }

std::vector<std::string> exactCaseNamesLines(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        // Lines under two characters must be passed through here, or size() - 2 below would wrap
        // around.
        if (line.size() < 2 || line.starts_with("*") || line.starts_with(" ")) {
            out.push_back(line);
            continue;
        }
        // The last two characters are taken as the tiling whatever they are: "C:\MUSIC\PAGE1.MUS
        // 3" loses " 3" and gets " 1" after the corrected path.
        out.push_back(kiv::ExactCasePath(line.substr(0, line.size() - 2)) + " 1");
    }
    return out;
}

int linesWithOrdinaryTiling(const std::vector<std::string>& lines) {
    int n = 0;
    for (const std::string& line : lines)
        if (!line.starts_with("*") && kiv::trimBlanks(line).ends_with(" 1")) ++n;
    return n;
}

bool looksLikePreference(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        if (line.find("LineUpBarAfterBar") != std::string::npos) return true;
    return false;
}

std::vector<std::string> newFiles(const std::vector<kiv::platform::FolderEntry>& entries, std::int64_t since) {
    std::vector<std::string> names;
    // Strictly later than `since`: with since 200 a file dated 200 is left out and one dated 201
    // is taken.
    for (const auto& e : entries)
        if (!e.isFolder && !e.hidden && e.modified > since) names.push_back(e.name);
    return names;
}

std::int64_t nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace kivlj
