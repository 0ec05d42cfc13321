/*
 * Opens the lock file, creating it if need be, and tries for the lock without waiting. The
 * descriptor stays open for the object's life, since the lock hangs on it.
 */
#include "platform/instance_lock.h"

#include "platform/files.h"
#include "platform/win_path.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>

namespace kiv::platform {
namespace {

std::string_view folderOf(std::string_view winPath) {
    auto cut = winPath.find_last_of('\\');
    return cut == std::string_view::npos ? std::string_view{} : winPath.substr(0, cut + 1);
}

}  // namespace

InstanceLock::InstanceLock(std::string_view winPath) {
    auto host = toHostText(winPath);
    if (host.empty()) return;
    // Read access suffices for flock; an existing lock file works in a folder that takes no new files.
    fd_ = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
    std::string_view folder = folderOf(winPath);
    // Only a missing file is created; a name without a folder is judged by the current one.
    if (fd_ < 0 && errno == ENOENT && !isReadOnly(folder.empty() ? currentFolder() : std::string(folder)))
        fd_ = ::open(host.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) return;
    int rc;
    do {
        rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    // Failures before this line leave the state at Unavailable.
    state_ = rc == 0 ? State::Held : errno == EWOULDBLOCK ? State::HeldByOther : State::Unavailable;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace kiv::platform
