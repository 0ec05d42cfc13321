#include "platform/folder_walk.h"

#include "platform/win_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <utility>

namespace kiv::platform {
namespace fs = std::filesystem;

namespace {

bool foldedLess(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto fold = [](unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c; };
        return fold(static_cast<unsigned char>(x)) < fold(static_cast<unsigned char>(y));
    });
}

std::optional<std::uint64_t> deviceOf(const fs::path& host) {
    struct stat st {};
    if (::lstat(host.c_str(), &st) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(st.st_dev);
}

}  // namespace

std::optional<std::uint64_t> folderDevice(std::string_view winPath) {
    fs::path host = toHost(winPath);
    if (host.empty()) return std::nullopt;
    return deviceOf(host);
}

namespace {

// The entries of a host folder a walk takes: real folders and regular files, no
// symbolic link. `each(entry, isFolder)`; false when the folder cannot be read.
template <typename Each>
bool eachEntry(const fs::path& host, Each each) {
    std::error_code ec;
    fs::directory_iterator it(host, ec);
    if (ec) return false;
    for (fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        const fs::directory_entry& entry = *it;
        std::error_code kind;
        if (entry.is_symlink(kind)) continue;
        if (entry.is_directory(kind))
            each(entry, true);
        else if (entry.is_regular_file(kind))
            each(entry, false);
    }
    return true;
}

}  // namespace

std::optional<FolderNames> listFolderNames(std::string_view winPath, std::optional<std::uint64_t> device,
                                           bool withFiles) {
    fs::path host = toHost(winPath);
    if (host.empty()) return std::nullopt;
    FolderNames names;
    bool read = eachEntry(host, [&](const fs::directory_entry& entry, bool isFolder) {
        if (isFolder) {
            if (device && deviceOf(entry.path()) != device) return;
            names.folders.push_back(windowsNameOf(entry.path().filename().string()));
        } else if (withFiles) {
            names.files.push_back(windowsNameOf(entry.path().filename().string()));
        }
    });
    if (!read) return std::nullopt;
    std::sort(names.folders.begin(), names.folders.end(), foldedLess);
    std::sort(names.files.begin(), names.files.end(), foldedLess);
    return names;
}

std::optional<FolderFiles> FolderFiles::list(std::string_view winPath) {
    fs::path host = toHost(winPath);
    if (host.empty()) return std::nullopt;
    struct Named {
        std::string windows;
        std::string host;
    };
    std::vector<Named> files;
    bool read = eachEntry(host, [&](const fs::directory_entry& entry, bool isFolder) {
        if (isFolder) return;
        std::string name = entry.path().filename().string();
        files.push_back({windowsNameOf(name), std::move(name)});
    });
    if (!read) return std::nullopt;
    // The order of listFolderNames: the same sort over the same names.
    std::sort(files.begin(), files.end(),
              [](const Named& a, const Named& b) { return foldedLess(a.windows, b.windows); });
    FolderFiles listing;
    listing.folder_ = std::string(winPath);
    listing.fd_ = ::open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    listing.names_.reserve(files.size());
    listing.hostNames_.reserve(files.size());
    for (Named& f : files) {
        bool direct = listing.fd_ >= 0 && reachesListedName(f.windows, f.host);
        listing.hostNames_.push_back(direct ? std::move(f.host) : std::string());
        listing.names_.push_back(std::move(f.windows));
    }
    return listing;
}

FolderFiles::FolderFiles(FolderFiles&& other) noexcept
    : folder_(std::move(other.folder_)),
      fd_(std::exchange(other.fd_, -1)),
      names_(std::move(other.names_)),
      hostNames_(std::move(other.hostNames_)) {}

FolderFiles::~FolderFiles() {
    if (fd_ >= 0) ::close(fd_);
}

std::optional<FileFacts> FolderFiles::facts(std::size_t file) const {
    const std::string& host = hostNames_[file];
    if (host.empty()) return fileFacts(folder_ + names_[file]);
    struct stat st {};
    if (::fstatat(fd_, host.c_str(), &st, 0) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return FileFacts{{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)},
                     static_cast<std::int64_t>(st.st_size),
                     static_cast<std::int64_t>(st.st_mtime)};
}

}  // namespace kiv::platform
