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

namespace {

// A name of the folder opened for reading, as a path is: a regular file, else -1.
int openRegularAt(int folder, const std::string& hostName) {
    int fd = ::openat(folder, hostName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat st {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        fd = -1;
    }
    return fd;
}

}  // namespace

bool ListedFolder::listed(std::string_view windowsName) const {
    // A name Windows takes whole is the path's last component, looked up in
    // the folder as the reading answers it.
    return names_ && reachesListedName(windowsName, hostNameOf(windowsName));
}

bool ListedFolder::readable(std::string_view windowsName) const {
    if (!listed(windowsName)) return fileReadable(folder_ + std::string(windowsName));
    auto host = names_->held(windowsName);
    int fd = host ? openRegularAt(fd_, *host) : -1;
    if (fd >= 0) ::close(fd);
    return fd >= 0;
}

FileRanges ListedFolder::ranges(std::string_view windowsName) const {
    if (!listed(windowsName)) return FileRanges(folder_ + std::string(windowsName));
    auto host = names_->held(windowsName);
    return FileRanges(FileRanges::Opened{host ? openRegularAt(fd_, *host) : -1});
}

}  // namespace kiv::platform
