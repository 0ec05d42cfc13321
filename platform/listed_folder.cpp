#include "platform/listed_folder.h"

#include "platform/files.h"
#include "platform/win_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kiv::platform {

ListedFolder::ListedFolder(std::string_view winFolder) : folder_(winFolder) {
    if (folder_.empty() || folder_.back() != '\\') folder_ += '\\';
    auto host = toHost(folder_);
    if (host.empty()) return;
    fd_ = ::open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    names_ = ReadNames::of(fd_);
}

ListedFolder::~ListedFolder() {
    if (fd_ >= 0) ::close(fd_);
}

bool ListedFolder::readable(std::string_view windowsName) const {
    // A name Windows takes whole is the path's last component, looked up in
    // the folder as the reading answers it.
    if (!names_ || !reachesListedName(windowsName, hostNameOf(windowsName)))
        return fileReadable(folder_ + std::string(windowsName));
    auto host = names_->held(windowsName);
    if (!host) return false;
    int fd = ::openat(fd_, host->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return regular;
}

}  // namespace kiv::platform
