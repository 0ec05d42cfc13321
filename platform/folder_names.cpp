#include "platform/folder_names.h"

#include "platform/cp1252.h"
#include "platform/win_path.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <dirent.h>
#include <map>
#include <mutex>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace kiv::platform {
namespace fs = std::filesystem;

namespace {

// Folders kept at once; the least recently used one is given up beyond this.
constexpr std::size_t kMaxFolders = 256;
constexpr std::uint32_t kWatchMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ONLYDIR;

std::string folded(std::string_view windowsName) {
    std::string key(windowsName);
    for (char& c : key) c = cp1252Upper(c);
    return key;
}

std::string foldedHostName(std::string_view hostName) { return folded(windowsNameOf(hostName)); }

std::optional<std::vector<std::string>> hostNames(const fs::path& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return std::nullopt;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(dir);
    return names;
}

struct FolderId {
    dev_t device;
    ino_t inode;
    auto operator<=>(const FolderId&) const = default;
};

struct KeptFolder {
    int watch = -1;
    std::uint64_t lastUse = 0;
    std::unordered_map<std::string, std::vector<std::string>> byFoldedName;

    void add(const std::string& hostName) {
        auto& names = byFoldedName[foldedHostName(hostName)];
        if (std::find(names.begin(), names.end(), hostName) == names.end()) names.push_back(hostName);
    }
    void remove(const std::string& hostName) {
        auto it = byFoldedName.find(foldedHostName(hostName));
        if (it == byFoldedName.end()) return;
        std::erase(it->second, hostName);
        if (it->second.empty()) byFoldedName.erase(it);
    }
    std::optional<std::string> match(std::string_view windowsName) const {
        auto it = byFoldedName.find(folded(windowsName));
        if (it == byFoldedName.end()) return std::nullopt;
        return *std::min_element(it->second.begin(), it->second.end());
    }
};

class FolderNames {
public:
    std::optional<std::string> match(const fs::path& folder, std::string_view windowsName) {
        std::lock_guard lock(mutex_);
        struct stat st {};
        if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
        openInstance();
        applyChanges();
        FolderId id{st.st_dev, st.st_ino};
        auto it = folders_.find(id);
        if (it != folders_.end()) {
            ++stats_.cached;
        } else {
            auto kept = keep(folder, id);
            if (!kept) return listedMatch(folder, windowsName);
            it = *kept;
        }
        it->second.lastUse = ++useCount_;
        return it->second.match(windowsName);
    }

    FolderNameStats stats() {
        std::lock_guard lock(mutex_);
        return stats_;
    }

private:
    using Folders = std::map<FolderId, KeptFolder>;

    // One notification instance per process: a child forked from this process
    // shares the parent's, and must not take its events.
    void openInstance() {
        pid_t self = ::getpid();
        if (owner_ == self) return;
        if (fd_ >= 0) ::close(fd_);
        folders_.clear();
        byWatch_.clear();
        fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        owner_ = self;
    }

    // Every change reported since the last lookup, applied to the kept names.
    void applyChanges() {
        if (fd_ < 0) return;
        alignas(inotify_event) char buffer[65536];
        for (;;) {
            ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                apply(*event);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

    void apply(const inotify_event& event) {
        if (event.mask & IN_Q_OVERFLOW) {
            forgetAll();
            return;
        }
        auto watched = byWatch_.find(event.wd);
        if (watched == byWatch_.end()) return;
        auto folder = folders_.find(watched->second);
        if (event.mask & IN_IGNORED) {  // the folder is gone, or its file system
            folders_.erase(folder);
            byWatch_.erase(watched);
            return;
        }
        if (event.len == 0) return;
        std::string name(event.name);
        if (event.mask & (IN_CREATE | IN_MOVED_TO)) folder->second.add(name);
        if (event.mask & (IN_DELETE | IN_MOVED_FROM)) folder->second.remove(name);
    }

    void forget(Folders::iterator folder) {
        ::inotify_rm_watch(fd_, folder->second.watch);
        byWatch_.erase(folder->second.watch);
        folders_.erase(folder);
    }

    void forgetAll() {
        while (!folders_.empty()) forget(folders_.begin());
    }

    // Lists a folder under watch. The watch is set first, so a change made while
    // the folder is read is applied again afterwards (adding a name that is there
    // or removing one that is not changes nothing).
    std::optional<Folders::iterator> keep(const fs::path& folder, FolderId id) {
        if (fd_ < 0) return std::nullopt;
        if (folders_.size() >= kMaxFolders)
            forget(std::min_element(folders_.begin(), folders_.end(), [](const auto& a, const auto& b) {
                return a.second.lastUse < b.second.lastUse;
            }));
        int watch = ::inotify_add_watch(fd_, folder.c_str(), kWatchMask);
        if (watch < 0) return std::nullopt;
        struct stat st {};
        auto names = hostNames(folder);
        bool same = ::stat(folder.c_str(), &st) == 0 && FolderId{st.st_dev, st.st_ino} == id;
        if (!names || !same || byWatch_.contains(watch)) {
            if (!byWatch_.contains(watch)) ::inotify_rm_watch(fd_, watch);
            return std::nullopt;
        }
        ++stats_.listings;
        KeptFolder kept;
        kept.watch = watch;
        for (const std::string& name : *names) kept.add(name);
        byWatch_[watch] = id;
        return folders_.emplace(id, std::move(kept)).first;
    }

    // Without notifications: the folder read for this one lookup.
    std::optional<std::string> listedMatch(const fs::path& folder, std::string_view windowsName) {
        auto names = hostNames(folder);
        if (!names) return std::nullopt;
        ++stats_.listings;
        KeptFolder once;
        for (const std::string& name : *names) once.add(name);
        return once.match(windowsName);
    }

    std::mutex mutex_;
    int fd_ = -1;
    pid_t owner_ = 0;
    Folders folders_;
    std::unordered_map<int, FolderId> byWatch_;
    std::uint64_t useCount_ = 0;
    FolderNameStats stats_;
};

FolderNames& processFolderNames() {
    static FolderNames names;
    return names;
}

}  // namespace

std::optional<std::string> caseInsensitiveMatch(const fs::path& folder, std::string_view windowsName) {
    return processFolderNames().match(folder, windowsName);
}

FolderNameStats folderNameStats() { return processFolderNames().stats(); }

}  // namespace kiv::platform
