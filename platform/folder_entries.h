// The entries of a host folder, read from the kernel straight into a buffer on
// the stack: a listing costs its reads, with no allocation and no further look
// at the folder.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <string_view>

namespace kiv::platform {

namespace detail {

template <typename Take>
bool readFolderEntries(int folderFd, Take& take) {
    alignas(dirent64) char buffer[4096];
    for (;;) {
        const ssize_t got = ::getdents64(folderFd, buffer, sizeof buffer);
        if (got <= 0) return got == 0;
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
            at += entry->d_reclen;
            const std::string_view name = entry->d_name;
            if (name != "." && name != "..") take(name, entry->d_type);
        }
    }
}

}  // namespace detail

// take(name, type) for each entry of the open folder but "." and "..", from its
// first (a zero follows `name`): `type` as the listing gives it (a DT_ value; DT_UNKNOWN where the file
// system gives none). The descriptor stays the caller's. False when the folder
// cannot be read, also part way: the names taken are then not all of them.
template <typename Take>
bool eachFolderEntry(int folderFd, Take&& take) {
    if (folderFd < 0 || ::lseek(folderFd, 0, SEEK_SET) != 0) return false;
    return detail::readFolderEntries(folderFd, take);
}

// The same for the folder at a host path.
template <typename Take>
bool eachFolderEntry(const char* hostFolder, Take&& take) {
    const int fd = ::open(hostFolder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool read = detail::readFolderEntries(fd, take);
    ::close(fd);
    return read;
}

}  // namespace kiv::platform
