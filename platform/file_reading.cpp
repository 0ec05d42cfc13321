#include "platform/files.h"

#include "platform/host_files.h"
#include "platform/opened_file.h"
#include "platform/win_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <limits>

namespace kiv::platform {
namespace fs = std::filesystem;

std::optional<std::string> readFileStart(std::string_view p, std::size_t maxBytes) {
    return readFileRange(p, 0, maxBytes);
}

namespace {

// readOpenedFile of a regular file whose size was `size` at its last look.
std::optional<std::string> readOpenedBytes(int fd, std::uint64_t size, std::uint64_t offset, std::size_t maxBytes) {
    std::string data;
    // The bytes go straight into one allocation for the file as it stands,
    // asked for one byte past its size: a shorter read there is its end, with
    // no second call; a file that grows meanwhile still reads whole.
    offset = std::min(offset, size);
    auto expected = static_cast<std::size_t>(std::min<std::uint64_t>(size - offset, maxBytes));
    data.reserve(std::min(expected, maxBytes - 1) + 1);
    ssize_t n = 0;
    while (data.size() < maxBytes) {
        std::size_t held = data.size();
        std::size_t ask = std::min(held < expected ? expected - held + 1 : std::size_t{65536}, maxBytes - held);
        data.resize(held + ask);
        n = ::pread(fd, data.data() + held, ask, static_cast<off_t>(offset + held));
        data.resize(held + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        if (static_cast<std::size_t>(n) < ask && data.size() >= expected) break;
    }
    if (n < 0) return std::nullopt;
    return data;
}

std::uint64_t sizeOf(const struct stat& st) { return static_cast<std::uint64_t>(std::max<off_t>(st.st_size, 0)); }

}  // namespace

std::optional<std::string> readOpenedFile(int fd, const struct stat& st, std::uint64_t offset, std::size_t maxBytes) {
    if (!S_ISREG(st.st_mode)) return std::nullopt;
    return readOpenedBytes(fd, sizeOf(st), offset, maxBytes);
}

std::optional<std::string> readFileRange(std::string_view p, std::uint64_t offset, std::size_t maxBytes) {
    return FileRanges(p).read(offset, maxBytes);
}

namespace {

// A regular file of a folder (AT_FDCWD: a host path) opened for reading, and
// its fstat at the open; -1 for anything else.
int openRegularAt(int folder, const char* name, struct stat& st) {
    int fd = ::openat(folder, name, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        fd = -1;
    }
    return fd;
}

}  // namespace

std::optional<std::string> readHostStart(const fs::path& host, std::size_t maxBytes) {
    struct stat st {};
    int fd = host.empty() ? -1 : openRegularAt(AT_FDCWD, host.c_str(), st);
    if (fd < 0) return std::nullopt;
    auto bytes = readOpenedBytes(fd, sizeOf(st), 0, maxBytes);
    ::close(fd);
    return bytes;
}

std::optional<std::string> readHostFile(const char* hostPath) {
    return readHostStart(hostPath, std::numeric_limits<std::size_t>::max());
}

FileRanges::FileRanges(std::string_view p) {
    std::string host = toHostText(p);
    if (!host.empty()) open(AT_FDCWD, host.c_str());
}

FileRanges::FileRanges(int folderFd, const std::optional<std::string>& hostName) {
    if (hostName) open(folderFd, hostName->c_str());
}

void FileRanges::open(int folderFd, const char* name) {
    struct stat st {};
    fd_ = openRegularAt(folderFd, name, st);
    if (fd_ < 0) return;
    size_ = sizeOf(st);
    modified_ = static_cast<std::int64_t>(st.st_mtime);
}

std::optional<std::int64_t> FileRanges::modifiedTime() const {
    if (fd_ < 0) return std::nullopt;
    return modified_;
}

FileRanges::~FileRanges() {
    if (fd_ >= 0) ::close(fd_);
}

std::optional<std::string> FileRanges::read(std::uint64_t offset, std::size_t maxBytes) const {
    if (fd_ < 0) return std::nullopt;
    // The size taken at the open serves every read: a file that has grown since
    // reads on to its end all the same, one cut short ends at its end. Only a
    // read from beyond that size looks again, to start where the file now ends
    // if that is before the offset.
    std::uint64_t size = size_;
    if (offset > size) {
        struct stat st {};
        if (::fstat(fd_, &st) != 0) return std::nullopt;
        size = sizeOf(st);
    }
    return readOpenedBytes(fd_, size, offset, maxBytes);
}

std::optional<std::string> readFile(std::string_view p) {
    return readFileStart(p, std::numeric_limits<std::size_t>::max());
}

}  // namespace kiv::platform
