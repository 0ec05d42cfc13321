// Backup generations of a music file: copies <folder><BASE>.BKU .. .BKZ taken
// before an in-place edit, where BASE is the file name up to its first ".",
// upper-cased. At most six exist; a new one takes the first free suffix.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kiv::music {

inline constexpr std::array<std::string_view, 6> kBackupSuffixes = {".BKU", ".BKV", ".BKW", ".BKX", ".BKY", ".BKZ"};

// The folder (up to and including the last "\", as given) and the upper-cased base name.
struct BackupStem {
    std::string folder;
    std::string base;
};
BackupStem backupStem(std::string_view path);

// The last four characters, upper-cased, are one of the backup suffixes.
bool hasBackupSuffix(std::string_view path);

// Why a copy failed, as far as it can be told.
enum class CopyFailure { DiskFull, Other };
std::string backupFailureText(std::string_view path, CopyFailure failure, int errorCode);

// Copies the music file to its next generation. A backup given as input, or a
// full series of six, shows its message and ends the program before anything is
// copied. A failed copy shows its message and gives false; the caller goes on.
bool TakeBackup(std::string_view path);

}  // namespace kiv::music
