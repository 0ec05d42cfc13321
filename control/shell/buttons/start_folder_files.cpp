/*
 * Tells whether a file can be read, from one listing of the start folder where the path lies in it
 * and from the disk otherwise.
 */
#include "control/shell/buttons/start_folder_files.h"

#include "common/file_paths.h"
#include "platform/files.h"

namespace kiv::shell {

StartFolderFiles::StartFolderFiles(std::string_view startFolder)
    : prefix_(withBackslash(startFolder)), doubled_(prefix_.find("\\\\") != std::string::npos), folder_(prefix_) {}

bool StartFolderFiles::operator()(const std::string& path) const {
    // As FileExists: a path holding two backslashes in a row is not there.
    if (path.find("\\\\") != std::string::npos) return false;
    // The prefix must match in exact case; C:\kiv\kivad.exe goes to the disk instead.
    if (path.starts_with(prefix_)) return folder_.readable(std::string_view(path).substr(prefix_.size()));
    return platform::fileReadable(path);
}

bool StartFolderFiles::holds(std::string_view name) const {
    // A leading backslash would double at the join with the prefix.
    if (doubled_ || name.starts_with('\\') || name.find("\\\\") != std::string_view::npos) return false;
    return folder_.readable(name);
}

}  // namespace kiv::shell
