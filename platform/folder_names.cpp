#include "platform/folder_names.h"

#include "platform/cp1252.h"
#include "platform/folder_entries.h"
#include "platform/win_path.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <map>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kiv::platform {
namespace fs = std::filesystem;

namespace {

// This process's id without a system call for each lookup: read once, and
// again in the child of every fork.
pid_t processId() {
    static std::atomic<pid_t> id = [] {
        ::pthread_atfork(nullptr, nullptr, [] { id.store(::getpid(), std::memory_order_relaxed); });
        return ::getpid();
    }();
    return id.load(std::memory_order_relaxed);
}

// The lookups of one path on this thread (OneLookAtChanges): the notifications
// are read before the first of them only.
thread_local int pathLookups = 0;
thread_local bool changesReadForPath = false;

// The names found as spelt by the short run's lookups on this thread while a
// KeepFoundNames lives: folder and Windows name -> host name. Such an answer
// stays the lookup's own while the file is there and after it is removed; it
// could differ only if the name came back in another spelling meanwhile.
thread_local int keepingFound = 0;
thread_local std::unordered_map<std::string, std::string> foundNames;

std::string foundKey(const std::string& folder, std::string_view windowsName) {
    std::string key = folder;
    key += '\0';
    key += windowsName;
    return key;
}

// Folders kept at once; the least recently used one is given up beyond this.
constexpr std::size_t kMaxFolders = 256;
constexpr std::uint32_t kWatchMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MOVE_SELF | IN_ONLYDIR;

// A name in capitals (1252 letters).
std::string folded(std::string_view windowsName) {
    std::string key(windowsName);
    cp1252UpperInPlace(key);
    return key;
}

// An ASCII host name is its own Windows name: folded without decoding.
std::string foldedHostName(std::string_view hostName) {
    return isAscii(hostName) ? folded(hostName) : folded(windowsNameOf(hostName));
}

// Whether a host name folds to `foldedName`; an ASCII name is its own Windows name.
bool foldsTo(std::string_view hostName, std::string_view foldedName) {
    if (!isAscii(hostName)) return folded(windowsNameOf(hostName)) == foldedName;
    return std::equal(hostName.begin(), hostName.end(), foldedName.begin(), foldedName.end(),
                      [](char h, char f) { return cp1252Upper(h) == f; });
}

// Each host name of the folder given to `take` as it is read; false when the
// folder cannot be read.
template <typename Take>
bool readHostNames(const std::string& folder, Take take) {
    return eachFolderEntry(folder.c_str(), [&](std::string_view name, unsigned char) { take(name); });
}

std::optional<std::vector<std::string>> hostNames(const std::string& folder) {
    std::vector<std::string> names;
    if (!readHostNames(folder, [&](std::string_view name) { names.emplace_back(name); })) return std::nullopt;
    return names;
}

struct FolderId {
    dev_t device;
    ino_t inode;
    auto operator<=>(const FolderId&) const = default;
};

// A name inside a host folder, as the folder's path followed by the name.
std::string inside(const std::string& folder, std::string_view name) {
    std::string path = folder;
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
    return path;
}

bool present(const std::string& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0;
}

// The name in capitals when the folder holds it so: of all the spellings of an
// ASCII name that equal it ignoring case, the one in capitals is the smallest by
// bytes, so it is the answer the folder's names would give.
// `absent`: a spelling just looked for and not found, not looked for again.
std::optional<std::string> inCapitals(const std::string& folder, std::string_view windowsName,
                                      const std::string* absent = nullptr) {
    if (!isAscii(windowsName)) return std::nullopt;
    std::string upper(windowsName);
    for (char& c : upper) c = cp1252Upper(c);
    if ((!absent || upper != *absent) && present(inside(folder, upper))) return upper;
    return std::nullopt;
}

// Whether the folder holds the ASCII name in small letters.
bool inSmallLetters(const std::string& folder, std::string_view windowsName) {
    if (!isAscii(windowsName)) return false;
    std::string lower(windowsName);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower != windowsName && present(inside(folder, lower));
}

// A component looked up in a folder: the name spelt as given (its UTF-8 form,
// then its own bytes) when the folder holds it, else the one that equals it
// ignoring case, else the UTF-8 form (a name to be created).
template <typename Holds, typename Match>
std::string componentName(std::string_view windowsName, Holds holds, Match match) {
    std::string spelt = hostNameOf(windowsName);
    if (holds(spelt)) return spelt;
    if (spelt != windowsName && holds(std::string(windowsName))) return std::string(windowsName);
    return match(windowsName).value_or(spelt);
}

// A folder under watch. Its names are listed only when a lookup needs them (a
// name not found as spelt); until then each component is looked at once on the
// host and its answer kept until the folder changes.
struct KeptFolder {
    int watch = -1;
    std::uint64_t lastUse = 0;
    bool listed = false;
    std::unordered_set<std::string> names;
    std::unordered_map<std::string, std::vector<std::string>> byFoldedName;
    std::unordered_map<std::string, std::string> answers;  // before listing: component -> host name
    std::vector<std::string> paths;                        // the host paths through which it was found

    void add(const std::string& hostName) {
        if (!names.insert(hostName).second) return;
        byFoldedName[foldedHostName(hostName)].push_back(hostName);
    }
    void remove(const std::string& hostName) {
        if (names.erase(hostName) == 0) return;
        auto it = byFoldedName.find(foldedHostName(hostName));
        if (it == byFoldedName.end()) return;
        std::erase(it->second, hostName);
        if (it->second.empty()) byFoldedName.erase(it);
    }
    std::string component(std::string_view windowsName) const {
        return componentName(
            windowsName, [&](const std::string& n) { return names.contains(n); },
            [&](std::string_view w) { return match(w); });
    }
    // As component, with `held` false when the names show the folder holds no such name.
    std::string component(std::string_view windowsName, bool* held) const {
        std::string name = component(windowsName);
        if (held && !names.contains(name)) *held = false;
        return name;
    }
    std::optional<std::string> match(std::string_view windowsName) const {
        auto it = byFoldedName.find(folded(windowsName));
        if (it == byFoldedName.end()) return std::nullopt;
        return *std::min_element(it->second.begin(), it->second.end());
    }
};

// Lookups of a process answered on the host before watches are set.
constexpr long kQuickLookups = 160;
// Names read by the short run's single readings of folders, beyond which its
// folders are kept under watch: a few small folders cost less than a watch's
// teardown at exit, a big one read again and again does not.
constexpr std::size_t kQuickListedNames = 4096;
// Answers kept for a folder before its names are listed.
constexpr std::size_t kMaxAnswers = 8192;

class FolderNames {
public:
    std::optional<std::string> match(const std::string& folder, std::string_view windowsName) {
        std::lock_guard lock(mutex_);
        if (quickRun()) {
            // As in component: the name in capitals, else the folder read for this lookup.
            ++quickLookups_;
            ++stats_.folderStats;
            if (const KeptFolder* read = currentQuickListing(folder)) return read->match(windowsName);
            if (auto upper = inCapitals(folder, windowsName)) return upper;
            if (quickListedNames_ < kQuickListedNames) {
                std::size_t read = 0;
                auto match = quickMatch(folder, windowsName, &read);
                quickListedNames_ += read;
                return match;
            }
        }
        auto kept = keptFolder(folder);
        if (!kept) return std::nullopt;
        if (*kept == folders_.end() || !listed(*kept, folder)) return listedMatch(folder, windowsName);
        return (*kept)->second.match(windowsName);
    }

    std::optional<std::string> component(const std::string& folder, std::string_view windowsName,
                                         bool* held = nullptr) {
        std::lock_guard lock(mutex_);
        if (quickRun()) {
            // A short run sets no watches: their teardown at exit costs more than its lookups.
            std::string key = keepingFound > 0 ? foundKey(folder, windowsName) : std::string();
            if (!key.empty())
                if (auto known = foundNames.find(key); known != foundNames.end()) return known->second;
            ++quickLookups_;
            ++stats_.folderStats;
            // A folder read before and unchanged since: a name it does not hold is
            // known missing without a look at each spelling.
            if (const KeptFolder* read = currentQuickListing(folder)) return read->component(windowsName, held);
            // A name found inside the folder shows that it is a folder; only a name
            // not found needs the folder looked at.
            std::string spelt = hostNameOf(windowsName);
            if (!folder.empty() && present(inside(folder, spelt))) {
                if (!key.empty()) foundNames.emplace(std::move(key), spelt);
                return spelt;
            }
            struct stat st {};
            if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
            if (spelt != windowsName && present(inside(folder, windowsName))) return std::string(windowsName);
            // Not there as spelt. A name held in capitals is answered so; one held in
            // small letters (a folder of names spelt otherwise than asked, looked up
            // one after the other) makes the folder's names worth keeping, under
            // watch from here on; any other is answered by one reading of the folder.
            if (spelt == windowsName)
                if (auto upper = inCapitals(folder, windowsName, &spelt)) return upper;
            if (quickListedNames_ < kQuickListedNames && !inSmallLetters(folder, windowsName)) {
                std::size_t read = 0;
                auto match = quickMatch(folder, windowsName, &read);
                quickListedNames_ += read;
                return match.value_or(spelt);
            }
        }
        auto kept = keptFolder(folder);
        if (!kept) return std::nullopt;
        if (*kept == folders_.end())
            return componentName(
                windowsName, [&](const std::string& n) { return present(inside(folder, n)); },
                [&](std::string_view w) { return listedMatch(folder, w); });
        KeptFolder& f = (*kept)->second;
        if (f.listed) return f.component(windowsName, held);
        std::string key(windowsName);
        if (auto known = f.answers.find(key); known != f.answers.end()) return known->second;
        bool unlisted = true;
        std::string name = componentName(
            windowsName, [&](const std::string& n) { return present(inside(folder, n)); },
            [&](std::string_view w) -> std::optional<std::string> {
                if (!listed(*kept, folder)) return listedMatch(folder, w);
                unlisted = false;
                return f.match(w);
            });
        if (unlisted) {
            if (f.answers.size() >= kMaxAnswers) f.answers.clear();
            f.answers.emplace(std::move(key), name);
        }
        return name;
    }

    FolderNameStats stats() {
        std::lock_guard lock(mutex_);
        return stats_;
    }

private:
    using Folders = std::map<FolderId, KeptFolder>;

    // A folder under watch: end() when the folder is there but cannot be
    // watched, nullopt when it is not a folder. A host path through which a
    // folder was found once is not looked at again while no change in the
    // folders above it can have made it name another.
    std::optional<Folders::iterator> keptFolder(const std::string& folder) {
        openInstance();
        if (pathLookups == 0 || !changesReadForPath) {
            applyChanges();
            changesReadForPath = pathLookups > 0;
        }
        if (auto known = byPath_.find(folder); known != byPath_.end()) {
            if (auto it = folders_.find(known->second); it != folders_.end()) {
                ++stats_.cached;
                it->second.lastUse = ++useCount_;
                return it;
            }
            byPath_.erase(known);
        }
        struct stat st {};
        ++stats_.folderStats;
        if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
        FolderId id{st.st_dev, st.st_ino};
        auto it = folders_.find(id);
        if (it != folders_.end()) {
            ++stats_.cached;
        } else {
            auto kept = watch(folder, id);
            if (!kept) return folders_.end();
            it = *kept;
        }
        it->second.lastUse = ++useCount_;
        it->second.paths.push_back(folder);
        byPath_[folder] = id;
        return it;
    }

    // The folder's names, listed under its watch: a change made while the folder
    // is read is applied again afterwards (adding a name that is there or
    // removing one that is not changes nothing).
    bool listed(Folders::iterator kept, const std::string& folder) {
        KeptFolder& f = kept->second;
        if (f.listed) return true;
        auto names = hostNames(folder);
        if (!names) return false;
        ++stats_.listings;
        for (const std::string& name : *names) f.add(name);
        f.listed = true;
        f.answers.clear();
        return true;
    }

    // A path, and every path below it, no longer known to name its folder.
    void forgetPath(const std::string& path) {
        auto from = byPath_.lower_bound(path);
        if (from == byPath_.end() || from->first != path) return;
        std::string below = path.ends_with('/') ? path : path + '/';
        auto to = std::next(from);
        while (to != byPath_.end() && to->first.starts_with(below)) ++to;
        byPath_.erase(from, to);
    }

    void forgetPaths(const KeptFolder& folder) {
        for (const std::string& path : folder.paths) forgetPath(path);
    }

    bool watching() const { return fd_ >= 0 && owner_ == processId(); }

    // The first lookups of a process that has set no watch.
    bool quickRun() const { return !watching() && quickLookups_ < kQuickLookups; }

    // One notification instance per process: a child forked from this process
    // shares the parent's, and must not take its events.
    void openInstance() {
        pid_t self = processId();
        if (owner_ == self) return;
        if (fd_ >= 0) ::close(fd_);
        folders_.clear();
        byWatch_.clear();
        byPath_.clear();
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
            forgetPaths(folder->second);
            folders_.erase(folder);
            byWatch_.erase(watched);
            return;
        }
        if (event.mask & IN_MOVE_SELF) {  // its names stay, its paths do not
            forgetPaths(folder->second);
            folder->second.paths.clear();
            return;
        }
        if (event.len == 0) return;
        std::string name(event.name);
        KeptFolder& f = folder->second;
        f.answers.clear();
        for (const std::string& path : f.paths) forgetPath((fs::path(path) / name).native());
        if (!f.listed) return;
        if (event.mask & (IN_CREATE | IN_MOVED_TO)) f.add(name);
        if (event.mask & (IN_DELETE | IN_MOVED_FROM)) f.remove(name);
    }

    void forget(Folders::iterator folder) {
        forgetPaths(folder->second);
        ::inotify_rm_watch(fd_, folder->second.watch);
        byWatch_.erase(folder->second.watch);
        folders_.erase(folder);
    }

    void forgetAll() {
        while (!folders_.empty()) forget(folders_.begin());
    }

    // A folder put under watch, its names not yet read. The watch is checked to
    // be on the folder that was looked at.
    std::optional<Folders::iterator> watch(const std::string& folder, FolderId id) {
        if (fd_ < 0) return std::nullopt;
        if (folders_.size() >= kMaxFolders)
            forget(std::min_element(folders_.begin(), folders_.end(),
                                    [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; }));
        int wd = ::inotify_add_watch(fd_, folder.c_str(), kWatchMask);
        if (wd < 0) return std::nullopt;
        struct stat st {};
        bool same = ::stat(folder.c_str(), &st) == 0 && FolderId{st.st_dev, st.st_ino} == id;
        if (!same || byWatch_.contains(wd)) {
            if (!byWatch_.contains(wd)) ::inotify_rm_watch(fd_, wd);
            return std::nullopt;
        }
        ++stats_.watches;
        KeptFolder kept;
        kept.watch = wd;
        byWatch_[wd] = id;
        return folders_.emplace(id, std::move(kept)).first;
    }

    // Without notifications: the folder read for this one lookup.
    // The names the short run read of the folder, where it has not changed since; null otherwise.
    const KeptFolder* currentQuickListing(const std::string& folder) {
        auto it = quick_.find(folder);
        if (it == quick_.end()) return nullptr;
        struct stat st {};
        if (::stat(folder.c_str(), &st) != 0 || !sameListing(it->second, st)) {
            quick_.erase(it);
            return nullptr;
        }
        return &it->second.names;
    }

    // The short run's reading of a folder, answered from the names read where the
    // folder has not changed since: one a program asks for missing names again and
    // again (a missing WINDOWS or library folder in C:) is read once.
    std::optional<std::string> quickMatch(const std::string& folder, std::string_view windowsName,
                                          std::size_t* namesRead) {
        struct stat st {};
        if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            return listedMatch(folder, windowsName, namesRead);
        if (auto it = quick_.find(folder); it != quick_.end() && sameListing(it->second, st)) {
            *namesRead = 0;
            return it->second.names.match(windowsName);
        }
        QuickListing q{st.st_dev, st.st_ino, st.st_mtim, {}};
        std::size_t read = 0;
        if (!readHostNames(folder, [&](std::string_view name) {
                ++read;
                q.names.add(std::string(name));
            }))
            return std::nullopt;
        ++stats_.listings;
        *namesRead = read;
        std::optional<std::string> match = q.names.match(windowsName);
        // File times move in coarse steps: a folder changed in the last moments
        // may change again within the same time, and is read again next time.
        constexpr time_t kSettled = 2;
        if (::time(nullptr) - st.st_mtim.tv_sec >= kSettled) quick_.insert_or_assign(folder, std::move(q));
        return match;
    }

    std::optional<std::string> listedMatch(const std::string& folder, std::string_view windowsName,
                                           std::size_t* namesRead = nullptr) {
        // As KeptFolder::match: the smallest of the names equal to it ignoring case,
        // taken as the folder is read.
        std::string wanted = folded(windowsName);
        std::optional<std::string> smallest;
        std::size_t read = 0;
        bool opened = readHostNames(folder, [&](std::string_view name) {
            ++read;
            if ((!smallest || name < *smallest) && foldsTo(name, wanted)) smallest = std::string(name);
        });
        if (!opened) return std::nullopt;
        ++stats_.listings;
        if (namesRead) *namesRead = read;
        return smallest;
    }

    std::mutex mutex_;
    int fd_ = -1;
    pid_t owner_ = 0;
    Folders folders_;
    std::unordered_map<int, FolderId> byWatch_;
    std::map<std::string, FolderId> byPath_;
    std::uint64_t useCount_ = 0;
    long quickLookups_ = 0;
    std::size_t quickListedNames_ = 0;
    struct QuickListing {
        dev_t device;
        ino_t inode;
        struct timespec changed;
        KeptFolder names;
    };
    std::map<std::string, QuickListing> quick_;  // the short run's folders read, by host path
    static bool sameListing(const QuickListing& q, const struct stat& st) {
        return S_ISDIR(st.st_mode) && q.device == st.st_dev && q.inode == st.st_ino &&
               q.changed.tv_sec == st.st_mtim.tv_sec && q.changed.tv_nsec == st.st_mtim.tv_nsec;
    }
    FolderNameStats stats_;
};

FolderNames& processFolderNames() {
    static FolderNames names;
    return names;
}

}  // namespace

std::optional<std::string> caseInsensitiveMatch(const fs::path& folder, std::string_view windowsName) {
    return processFolderNames().match(folder.native(), windowsName);
}

std::optional<std::string> componentIn(const fs::path& folder, std::string_view windowsName) {
    return processFolderNames().component(folder.native(), windowsName);
}

std::optional<std::string> componentIn(const std::string& folder, std::string_view windowsName) {
    return processFolderNames().component(folder, windowsName);
}

std::optional<std::string> componentIn(const std::string& folder, std::string_view windowsName, bool& held) {
    held = true;
    return processFolderNames().component(folder, windowsName, &held);
}

OneLookAtChanges::OneLookAtChanges() {
    if (pathLookups++ == 0) changesReadForPath = false;
}

OneLookAtChanges::~OneLookAtChanges() { --pathLookups; }

KeepFoundNames::KeepFoundNames() { ++keepingFound; }

KeepFoundNames::~KeepFoundNames() {
    if (--keepingFound == 0) foundNames.clear();
}

std::optional<ReadNames> ReadNames::of(int folderFd) {
    ReadNames read;
    if (!eachFolderEntry(folderFd, [&](std::string_view name, unsigned char type) {
            read.names_.add(name, foldedHostName(name), type == DT_REG);
        }))
        return std::nullopt;
    read.names_.finish();
    return read;
}

std::optional<std::string> ReadNames::held(std::string_view windowsName) const {
    std::string name = componentName(
        windowsName, [&](const std::string& n) { return names_.holds(n); },
        [&](std::string_view w) -> std::optional<std::string> {
            auto smallest = names_.smallestOf(folded(w));
            if (!smallest) return std::nullopt;
            return std::string(*smallest);
        });
    if (!names_.holds(name)) return std::nullopt;
    return name;
}

bool ReadNames::listedRegular(std::string_view hostName) const { return names_.regularFile(hostName); }

FolderNameStats folderNameStats() { return processFolderNames().stats(); }

}  // namespace kiv::platform
