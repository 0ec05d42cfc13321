#include "platform/files.h"

#include "platform/cp1252.h"
#include "platform/folder_entries.h"
#include "platform/host_files.h"
#include "platform/opened_file.h"
#include "platform/replacing_file.h"
#include "platform/text_lines.h"
#include "platform/win_path.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace kiv::platform {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTempPrefix = ".kiv-";
constexpr std::string_view kTempSuffix = ".tmp";

}  // namespace

bool isTemporary(std::string_view name) { return name.starts_with(kTempPrefix) && name.ends_with(kTempSuffix); }

namespace {

// The process id in a temporary file's name (".kiv-<pid>-<n>.tmp"), when it has one.
std::optional<pid_t> writerOf(std::string_view name) {
    if (!isTemporary(name)) return std::nullopt;
    name.remove_prefix(kTempPrefix.size());
    pid_t pid = 0;
    std::size_t digits = 0;
    for (; digits < name.size() && digits < 9 && name[digits] >= '0' && name[digits] <= '9'; ++digits)
        pid = pid * 10 + (name[digits] - '0');
    if (digits == 0 || digits >= name.size() || name[digits] != '-' || pid <= 0) return std::nullopt;
    return pid;
}

bool processAlive(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// A writer killed during a replace leaves its temporary file behind. The first
// write of a process into a folder removes those whose process has ended (the
// target itself was never touched: it holds the old bytes or the new).
// The listing reads the names only: a folder of many files costs no path or
// status of each.
void removeStaleTemporaries(const fs::path& folder) {
    static std::mutex sweeping;  // a replace may run beside the program's own thread
    static std::set<fs::path> swept;
    std::lock_guard lock(sweeping);
    if (!swept.insert(folder).second) return;
    if (folder.empty()) return;
    std::vector<std::string> stale;
    eachFolderEntry(folder.c_str(), [&](std::string_view name, unsigned char) {
        auto writer = writerOf(name);
        if (writer && *writer != ::getpid() && !processAlive(*writer)) stale.emplace_back(name);
    });
    for (const std::string& name : stale) {
        std::error_code ec;
        if (fs::path path = folder / name; fs::is_regular_file(path, ec)) fs::remove(path, ec);
    }
}

// A folder without its owner write bit takes no new or replaced file, for every
// user alike (the host would let root write there all the same).
bool folderTakesFiles(const fs::path& folder) {
    auto st = statOf(folder.empty() ? fs::path(".") : folder);
    return st && S_ISDIR(st->st_mode) && writable(*st);
}

// A symbolic link stands for the file it names; that file is the one rewritten.
std::optional<fs::path> throughLinks(const fs::path& host) {
    std::error_code ec;
    if (!fs::is_symlink(host, ec)) return host;
    fs::path target = fs::canonical(host, ec);
    if (ec) return std::nullopt;
    return target;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The seed of the temporary names, from the kernel's random source: one system
// call, where the C++ library's device probes the processor first (costly in a
// virtual machine). The names need only differ; creation still refuses a taken one.
std::uint64_t temporaryNameSeed() {
    std::uint64_t seed = 0;
    if (::getrandom(&seed, sizeof seed, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof seed))
        seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
               static_cast<std::uint64_t>(::getpid());
    return seed;
}

int createTemporaryBeside(const fs::path& target, fs::path& temp) {
    static std::mutex drawing;
    static std::mt19937_64 rng{temporaryNameSeed()};
    auto draw = [] {
        std::lock_guard lock(drawing);
        return rng() % 1000000000;
    };
    for (int attempt = 0; attempt < 16; ++attempt) {
        temp = target.parent_path() / (std::string(kTempPrefix) + std::to_string(::getpid()) + "-" +
                                       std::to_string(draw()) + std::string(kTempSuffix));
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The file a replace of `host` rewrites; empty when the replace is refused
// before a byte is written (read-only file or folder, no such folder, not a file).
// `exists` tells whether that file is there.
fs::path replaceTarget(const fs::path& host, bool* exists) {
    if (host.empty()) return {};
    auto resolved = throughLinks(host);
    if (!resolved || !folderTakesFiles(resolved->parent_path())) return {};
    auto existing = statOf(*resolved);
    if (existing && (!S_ISREG(existing->st_mode) || !writable(*existing))) return {};
    if (exists) *exists = existing.has_value();
    return *resolved;
}

// A replace under way: its temporary file open beside the target.
struct PendingReplace {
    fs::path target, temp;
    int fd = -1;
    std::optional<mode_t> existingMode;  // the permission bits of the file replaced
};

// A link under a name of the program's own is no file of the user's: it gives way.
std::optional<struct stat> ownNameStat(const fs::path& host) {
    struct stat st {};
    if (::lstat(host.c_str(), &st) != 0 || S_ISLNK(st.st_mode)) return std::nullopt;
    return st;
}

// The checks of a replace, then its temporary file; false when refused or not created.
bool beginReplace(const fs::path& host, PendingReplace& pending, bool linksFollowed = true) {
    if (host.empty()) return false;
    auto resolved = linksFollowed ? throughLinks(host) : std::optional<fs::path>(host);
    if (!resolved) return false;
    pending.target = *resolved;
    if (!folderTakesFiles(pending.target.parent_path())) return false;
    auto existing = linksFollowed ? statOf(pending.target) : ownNameStat(pending.target);
    if (existing && (!S_ISREG(existing->st_mode) || !writable(*existing))) return false;
    if (existing) pending.existingMode = existing->st_mode & 07777;
    removeStaleTemporaries(pending.target.parent_path());
    pending.fd = createTemporaryBeside(pending.target, pending.temp);
    return pending.fd >= 0;
}

// Ends a replace begun: when `ok` (everything written), the temporary file takes its
// attributes and is renamed over the target; otherwise, or when a step fails, it is
// removed and the target is untouched. `failed` runs while errno still tells why.
bool finishReplace(PendingReplace& pending, bool ok, const WriteAttributes& attrs,
                   const std::function<void()>& failed = {}, const std::function<bool()>& beforeRename = {}) {
    int fd = std::exchange(pending.fd, -1);
    std::optional<mode_t> mode = attrs.mode ? attrs.mode : pending.existingMode;
    if (ok && mode) ok = ::fchmod(fd, *mode) == 0;
    if (ok && attrs.mtime) {
        struct timespec times[2] = {{static_cast<time_t>(*attrs.mtime), 0}, {static_cast<time_t>(*attrs.mtime), 0}};
        ok = ::futimens(fd, times) == 0;
    }
    ok = ok && (!attrs.durable || ::fsync(fd) == 0);
    ok = ::close(fd) == 0 && ok;
    if (ok && beforeRename) ok = beforeRename();
    if (ok) ok = std::rename(pending.temp.c_str(), pending.target.c_str()) == 0;
    if (!ok) {
        if (failed) failed();
        std::error_code ec;
        fs::remove(pending.temp, ec);
        return false;
    }
    if (attrs.durable) syncFolder(pending.target.parent_path());
    return true;
}

}  // namespace

bool atomicWrite(const fs::path& host, std::string_view bytes, const WriteAttributes& attrs, bool* noRoom) {
    errno = 0;
    auto outOfRoom = [noRoom] {
        if (noRoom) *noRoom = errno == ENOSPC || errno == EDQUOT || errno == EFBIG;
    };
    PendingReplace pending;
    if (!beginReplace(host, pending, attrs.throughLinks)) {
        if (pending.fd < 0 && !pending.temp.empty()) outOfRoom();
        return false;
    }
    return finishReplace(pending, writeAll(pending.fd, bytes), attrs, outOfRoom);
}

bool replaceFile(std::string_view p, std::string_view bytes) { return replaceFile(p, bytes, AtLink::WriteThrough); }

bool replaceFile(std::string_view p, std::string_view bytes, AtLink atLink) {
    WriteAttributes attrs;
    attrs.throughLinks = atLink == AtLink::WriteThrough;
    return atomicWrite(toHost(p), bytes, attrs);
}

namespace {

// The old file takes the backup name as well; a name already there gives way
// (a link there is removed, never the file it names). A volume without hard
// links moves the old file instead.
bool secondNameOfOld(const fs::path& file, const fs::path& backup, bool& moved) {
    if (::unlink(backup.c_str()) != 0 && errno != ENOENT) return false;
    if (::link(file.c_str(), backup.c_str()) == 0) return true;
    moved = errno != ENOENT && std::rename(file.c_str(), backup.c_str()) == 0;
    return moved;
}

}  // namespace

KeptReplace replaceFileKeepingOld(std::string_view winPath, std::string_view bytes, std::string_view backupWinPath) {
    fs::path backup = toHost(backupWinPath);
    PendingReplace pending;
    if (backup.empty() || !beginReplace(toHost(winPath), pending)) return KeptReplace::NotWritten;
    if (!statOf(pending.target)) {
        finishReplace(pending, false, {});
        return KeptReplace::NotKept;
    }
    bool kept = true;
    bool moved = false;
    bool ok = finishReplace(pending, writeAll(pending.fd, bytes), {}, {}, [&] {
        kept = secondNameOfOld(pending.target, backup, moved);
        return kept;
    });
    if (ok) {
        syncFolder(backup.parent_path());
        return KeptReplace::Replaced;
    }
    if (!kept) return KeptReplace::NotKept;
    // The new file did not take the name: the old one keeps it (and its backup name).
    if (moved) std::rename(backup.c_str(), pending.target.c_str());
    return KeptReplace::NotWritten;
}

bool replaceFileUnsynced(std::string_view p, std::string_view bytes) {
    return atomicWrite(toHost(p), bytes, {std::nullopt, std::nullopt, false, false});
}

namespace {

// A replace that leaves an existing file as it is where `held` finds the bytes in
// it already; the answer and the checks are the replace's.
template <typename Held>
bool replaceUnlessHeld(const fs::path& host, std::string_view bytes, Held held) {
    bool exists = false;
    fs::path target = replaceTarget(host, &exists);
    if (target.empty() || !exists || !held()) return atomicWrite(host, bytes, {});
    removeStaleTemporaries(target.parent_path());
    return true;
}

}  // namespace

ResolvedFile::ResolvedFile(std::string_view winPath, AtLink atLink) : host_(toHost(winPath)), atLink_(atLink) {}

bool ResolvedFile::exists() const {
    auto st = statOf(host_);
    return st && S_ISREG(st->st_mode);
}

std::optional<std::string> ResolvedFile::read() const {
    return readHostStart(host_, std::numeric_limits<std::size_t>::max());
}

std::optional<std::string> ResolvedFile::readText() const {
    auto bytes = readHostStart(host_, kTextFileBound + 1);
    if (bytes && bytes->size() > kTextFileBound) return std::nullopt;
    return bytes;
}

bool ResolvedFile::replace(std::string_view bytes) const {
    WriteAttributes attrs;
    attrs.throughLinks = atLink_ == AtLink::WriteThrough;
    return atomicWrite(host_, bytes, attrs);
}

bool ResolvedFile::keepAsRead(std::string_view bytes) const {
    return replaceUnlessHeld(host_, bytes, [] { return true; });
}

namespace {

bool appendHost(const fs::path& host, std::string_view bytes) {
    if (host.empty()) return false;
    auto st = statOf(host);
    if (st && (!S_ISREG(st->st_mode) || !writable(*st))) return false;
    if (!st && !folderTakesFiles(host.parent_path())) return false;
    int fd = ::open(host.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool ok = writeAll(fd, bytes);
    return ::close(fd) == 0 && ok;
}

}  // namespace

bool ResolvedFile::append(std::string_view bytes) const { return appendHost(host_, bytes); }

bool appendFile(std::string_view p, std::string_view bytes) { return appendHost(toHost(p), bytes); }

struct ReplacingFile::Pending {
    PendingReplace replace;
    WriteAttributes attrs;
    bool ok = false;
    std::string buffer;  // written out whenever it holds a block
    static constexpr std::size_t kBlock = 1 << 16;

    void flush() {
        ok = ok && writeAll(replace.fd, buffer);
        buffer.clear();
    }
};

ReplacingFile::ReplacingFile(std::string_view winPath, Sync sync) : pending_(std::make_unique<Pending>()) {
    pending_->attrs.durable = sync == Sync::Durable;
    pending_->ok = beginReplace(toHost(winPath), pending_->replace, sync == Sync::Durable);
    if (pending_->ok) pending_->buffer.reserve(Pending::kBlock);
}

ReplacingFile::~ReplacingFile() {
    if (pending_ && pending_->replace.fd >= 0) finishReplace(pending_->replace, false, pending_->attrs);
}

void ReplacingFile::write(std::string_view bytes) {
    Pending& p = *pending_;
    if (!p.ok) return;
    if (p.buffer.size() + bytes.size() > Pending::kBlock) {
        p.flush();
        if (bytes.size() >= Pending::kBlock) {
            p.ok = p.ok && writeAll(p.replace.fd, bytes);
            return;
        }
    }
    p.buffer.append(bytes);
}

void ReplacingFile::writeLine(std::string_view line) {
    write(line);
    write("\r\n");
}

bool ReplacingFile::good() const { return pending_->ok; }

bool ReplacingFile::commit() {
    Pending& p = *pending_;
    if (p.replace.fd < 0) return false;
    p.flush();
    bool ok = p.ok;
    p.ok = false;
    return finishReplace(p.replace, ok, p.attrs);
}

}  // namespace kiv::platform
