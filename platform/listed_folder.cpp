/*
 * Reads a folder once at construction and answers from that reading, keeping the folder open so
 * that files are reached relative to it. Names the reading cannot answer go through the full path.
 */
#include "platform/listed_folder.h"

#include "platform/files.h"
#include "platform/opened_file.h"
#include "platform/win_path.h"

#include <fcntl.h>
#include <unistd.h>

namespace kiv::platform {

ListedFolder::ListedFolder(std::string_view winFolder) : folder_(winFolder) {
    // Names are appended straight to this text below, so it must end in a separator.
    if (folder_.empty() || folder_.back() != '\\') folder_ += '\\';
    auto host = toHostText(folder_);
    if (host.empty()) return;
    fd_ = ::open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    names_ = ReadNames::of(fd_);
}

ListedFolder::~ListedFolder() {
    if (fd_ >= 0) ::close(fd_);
}

bool ListedFolder::listed(std::string_view windowsName) const {
    // A name Windows takes whole is the path's last component, looked up in
    // the folder as the reading answers it.
    return names_ && reachesListedName(windowsName, hostNameOf(windowsName));
}

bool ListedFolder::readable(std::string_view windowsName) const {
    if (!listed(windowsName)) return fileReadable(folder_ + std::string(windowsName));
    auto held = names_->held(windowsName);
    // The reading gives the host's spelling; a name it lacks is answered without trying the file.
    return held && readableListedAt(fd_, held->c_str(), names_->listedRegular(*held)) == ReadableAt::Regular;
}

FileRanges ListedFolder::ranges(std::string_view windowsName) const {
    if (!listed(windowsName)) return FileRanges(folder_ + std::string(windowsName));
    return FileRanges(fd_, names_->held(windowsName));
}

}  // namespace kiv::platform
