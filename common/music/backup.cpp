/*
 * Copies a music file to the first free backup name beside it and turns each failure into a
 * message. TakeBackup leads the way: it turns down a file that is itself a backup, has backupStem
 * split the path, tries the suffixes in order and then copies. Misuse and a full series go to
 * showAndEnd, while a failed copy is worded by backupFailureText and reported as false.
 */
#include "common/music/backup.h"

#include "common/music/music_messages.h"
#include "common/strings.h"
#include "platform/files.h"

namespace kiv::music {
namespace {

// The error numbers the programs report for a failed copy: "File not found" for
// a music file that is not there, else "Path/File access error".
constexpr int kFileNotFound = 53;
constexpr int kFileAccessError = 75;

}  // namespace

BackupStem backupStem(std::string_view path) {
    std::size_t slash = path.rfind('\\');
    std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    std::string_view name = path.substr(nameStart);
    // Only the name is searched for a point, so "C:\MY.DIR\a.pag" gives "C:\MY.DIR\" and "A".
    // Without a point, find gives npos and substr keeps the whole name.
    return {std::string(path.substr(0, nameStart)), upperCase(name.substr(0, name.find('.')))};
}

bool hasBackupSuffix(std::string_view path) {
    // Without this check size() - 4 would wrap around for a shorter path and substr would throw.
    if (path.size() < 4) return false;
    std::string tail = upperCase(path.substr(path.size() - 4));
    for (std::string_view suffix : kBackupSuffixes)
        if (tail == suffix) return true;
    return false;
}

std::string backupFailureText(std::string_view path, CopyFailure failure, int errorCode) {
    std::string text = "Failed to take backup copy of file " + std::string(path);
    // errorCode plays no part in this form.
    if (failure == CopyFailure::DiskFull) return text + ". Drive full.";
    return text + " Error code = " + std::to_string(errorCode);
}

bool TakeBackup(std::string_view path) {
    std::string file(path);
    if (hasBackupSuffix(file))
        platform::showAndEnd({"Invalid suffix in filename [" + file +
                                  "].\r\n"
                                  "Backup files may not be used as input when editing with the backup feature.",
                              kCritical});
    BackupStem stem = backupStem(file);
    std::string target;
    // The first gap wins, so suffix order need not be age order: with .BKV and .BKW present and
    // .BKU deleted, the newest copy becomes .BKU.
    for (std::string_view suffix : kBackupSuffixes) {
        std::string candidate = stem.folder + stem.base + std::string(suffix);
        if (!platform::fileExists(candidate)) {
            target = candidate;
            break;
        }
    }
    // The copy below relies on showAndEnd not returning, as target is still empty here.
    if (target.empty())
        platform::showAndEnd(
            {"The maximum number of backups exists. Use Explore to remove old generations.", kCritical});
    switch (platform::copyFileResult(file, target, platform::AtLink::Replace)) {
        case platform::CopyResult::Copied: return true;
        case platform::CopyResult::NoRoom:
            platform::show({backupFailureText(file, CopyFailure::DiskFull, 0), kInformation});
            return false;
        case platform::CopyResult::Failed: break;
    }
    // The copy result does not tell the cause, so it is inferred afterwards from whether the
    // source exists.
    int error = platform::fileExists(file) ? kFileAccessError : kFileNotFound;
    platform::show({backupFailureText(file, CopyFailure::Other, error), kInformation});
    return false;
}

}  // namespace kiv::music
