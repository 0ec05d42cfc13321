#include "control/shell/buttons/start_folder_files.h"

#include "common/file_paths.h"
#include "platform/files.h"

namespace kiv::shell {

StartFolderFiles::StartFolderFiles(std::string_view startFolder)
    : prefix_(withBackslash(startFolder)), folder_(prefix_) {}

bool StartFolderFiles::operator()(const std::string& path) const {
    // As FileExists: a path holding two backslashes in a row is not there.
    if (path.find("\\\\") != std::string::npos) return false;
    if (path.starts_with(prefix_)) return folder_.readable(std::string_view(path).substr(prefix_.size()));
    return platform::fileReadable(path);
}

}  // namespace kiv::shell
