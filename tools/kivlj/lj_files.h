// The files KivLJ keeps beside LJ: its profile KIVLJ.PRO, the backups LJ
// leaves of the files it rewrites (PAGE1.MUS -> PAGE1.LJ), the names file
// rewritten with exact-case paths, and LJ's preference files.
#pragma once

#include "common/date_time_text.h"
#include "platform/files.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kivlj {

inline constexpr std::string_view kProfileFile = "KIVLJ.PRO";

// What the profile keeps between uses of the program.
struct LJProfile {
    std::string currentPreference;
    int displayResult = 0;  // check box states: 0 unchecked, 1 checked, 2 grayed
    int viewCommand = 0;
    int viewReport = 0;
};
std::vector<std::string> profileLines(const kiv::Stamp& stamp, std::string_view versionText, const LJProfile& profile);
// Applies the lines' keys (exact case); a value that cannot be applied is ignored.
void applyProfileLines(const std::vector<std::string>& lines, LJProfile& profile);

// LJ's backup of a music file: its folder, its name up to and including the
// first ".", then "LJ". Nullopt for a name without "." and for a backup itself.
std::optional<std::string> backupName(std::string_view path);
// Every file has a backup older than itself (whole seconds); false for none.
bool everyFileHasAnOlderBackup(const std::vector<std::string>& files);
// The files with a backup that were changed at or after `since` (seconds).
std::vector<std::string> changedSince(const std::vector<std::string>& files, std::int64_t since);
// Each file takes its backup's contents and date, and the backup goes. A file
// whose backup is missing or cannot be read is left as it is. Gives the files
// not restored.
std::vector<std::string> restoreFromBackups(const std::vector<std::string>& files);

// The tiling value of a names line's last two characters, as a number ("1" for " 1").
std::string tilingValue(std::string_view lastTwo);
// The names file's lines with every path in its stored spelling and the
// ordinary tiling " 1"; comment lines stay as they are.
std::vector<std::string> exactCaseNamesLines(const std::vector<std::string>& lines);
// The lines of the names file that are not comments and end, trimmed, in " 1".
int linesWithOrdinaryTiling(const std::vector<std::string>& lines);

// A preference file holds a line with "LineUpBarAfterBar".
bool looksLikePreference(const std::vector<std::string>& lines);
// The files of a listing changed after `since` (seconds); folders and hidden entries do not count.
std::vector<std::string> newFiles(const std::vector<kiv::platform::FolderEntry>& entries, std::int64_t since);

// The host clock in whole seconds, as file dates are kept.
std::int64_t nowSeconds();

}  // namespace kivlj
