#include "platform/files.h"

#include "platform/cp1252.h"
#include "platform/folder_entries.h"
#include "platform/opened_file.h"
#include "platform/replacing_file.h"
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

std::optional<struct stat> statOf(const std::string& host) {
    struct stat st {};
    if (host.empty() || ::stat(host.c_str(), &st) != 0) return std::nullopt;
    return st;
}
std::optional<struct stat> statOf(const fs::path& host) { return statOf(host.native()); }

bool writable(const struct stat& st) { return (st.st_mode & S_IWUSR) != 0; }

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

// Our temporary files are hidden and named so that listings can leave them out.
constexpr std::string_view kTempPrefix = ".kiv-";
constexpr std::string_view kTempSuffix = ".tmp";

bool isTemporary(std::string_view name) { return name.starts_with(kTempPrefix) && name.ends_with(kTempSuffix); }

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

struct WriteAttributes {
    std::optional<mode_t> mode;         // else the umask's default
    std::optional<std::int64_t> mtime;  // else now
    bool durable = true;                // the bytes and the rename reach the disk before the return
};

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

// The checks of a replace, then its temporary file; false when refused or not created.
bool beginReplace(const fs::path& host, PendingReplace& pending) {
    if (host.empty()) return false;
    auto resolved = throughLinks(host);
    if (!resolved) return false;
    pending.target = *resolved;
    if (!folderTakesFiles(pending.target.parent_path())) return false;
    auto existing = statOf(pending.target);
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
                   const std::function<void()>& failed = {}) {
    int fd = std::exchange(pending.fd, -1);
    std::optional<mode_t> mode = attrs.mode ? attrs.mode : pending.existingMode;
    if (ok && mode) ok = ::fchmod(fd, *mode) == 0;
    if (ok && attrs.mtime) {
        struct timespec times[2] = {{static_cast<time_t>(*attrs.mtime), 0}, {static_cast<time_t>(*attrs.mtime), 0}};
        ok = ::futimens(fd, times) == 0;
    }
    ok = ok && (!attrs.durable || ::fsync(fd) == 0);
    ok = ::close(fd) == 0 && ok;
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

// The one atomic write: temporary file beside the target, then rename.
// `noRoom`, when given, tells whether a failure was the disk (or the allowed file size) running out.
bool atomicWrite(const fs::path& host, std::string_view bytes, const WriteAttributes& attrs, bool* noRoom = nullptr) {
    errno = 0;
    auto outOfRoom = [noRoom] {
        if (noRoom) *noRoom = errno == ENOSPC || errno == EDQUOT || errno == EFBIG;
    };
    PendingReplace pending;
    if (!beginReplace(host, pending)) {
        if (pending.fd < 0 && !pending.temp.empty()) outOfRoom();
        return false;
    }
    return finishReplace(pending, writeAll(pending.fd, bytes), attrs, outOfRoom);
}

std::string_view lastComponent(std::string_view p) {
    auto cut = p.find_last_of("\\/:");
    return cut == std::string_view::npos ? p : p.substr(cut + 1);
}

// The entries by name ignoring case, as an NTFS volume lists them: by the code
// points of the upper-cased 1252 names (a name that begins another comes
// first), names equal but for case in a fixed order all the same. Each name is
// folded once.
void sortByFoldedName(std::vector<FolderEntry>& entries) {
    std::vector<std::u32string> keys;
    keys.reserve(entries.size());
    for (const FolderEntry& e : entries) {
        std::u32string& key = keys.emplace_back();
        key.reserve(e.name.size());
        for (char c : e.name) key.push_back(cp1252CodePoint(cp1252Upper(c)));
    }
    std::vector<std::size_t> order(entries.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        int c = keys[a].compare(keys[b]);
        return c != 0 ? c < 0 : entries[a].name < entries[b].name;
    });
    std::vector<FolderEntry> sorted;
    sorted.reserve(entries.size());
    for (std::size_t i : order) sorted.push_back(std::move(entries[i]));
    entries = std::move(sorted);
}

}  // namespace

bool fileExists(std::string_view p) {
    auto st = statOf(toHostText(p));
    return st && S_ISREG(st->st_mode);
}

// The type from one look and the kernel's own read permission test, which an
// open would make: two system calls, where an open, its fstat and close are
// three, and the open the dearest of them.
ReadableAt readableAt(int folder, const char* name, struct stat& st) {
    if (::fstatat(folder, name, &st, 0) != 0) return errno == ENOENT ? ReadableAt::Missing : ReadableAt::Other;
    if (!S_ISREG(st.st_mode)) return ReadableAt::Other;
    return ::faccessat(folder, name, R_OK, AT_EACCESS) == 0 ? ReadableAt::Regular : ReadableAt::Other;
}

ReadableAt readableAt(int folder, const char* name) {
    struct stat st {};
    return readableAt(folder, name, st);
}

ReadableAt readableListedAt(int folder, const char* name, bool listedRegular) {
    if (!listedRegular) return readableAt(folder, name);
    if (::faccessat(folder, name, R_OK, AT_EACCESS) == 0) return ReadableAt::Regular;
    return errno == ENOENT ? ReadableAt::Missing : ReadableAt::Other;
}

bool fileReadable(std::string_view p) {
    std::string host = toHostText(p);
    return !host.empty() && readableAt(AT_FDCWD, host.c_str()) == ReadableAt::Regular;
}

bool folderExists(std::string_view p) {
    auto st = statOf(toHostText(p));
    return st && S_ISDIR(st->st_mode);
}

bool isReadOnly(std::string_view p) {
    auto st = statOf(toHostText(p));
    return st && !writable(*st);
}

bool setReadOnly(std::string_view p, bool readOnly) {
    std::string host = toHostText(p);
    auto st = statOf(host);
    if (!st) return false;
    mode_t mode = readOnly ? (st->st_mode & ~(S_IWUSR | S_IWGRP | S_IWOTH)) : (st->st_mode | S_IWUSR);
    return ::chmod(host.c_str(), mode & 07777) == 0;
}

std::optional<std::int64_t> fileSize(std::string_view p) {
    auto st = statOf(toHostText(p));
    if (!st || !S_ISREG(st->st_mode)) return std::nullopt;
    return static_cast<std::int64_t>(st->st_size);
}

std::optional<FileFacts> fileFacts(std::string_view p) {
    auto st = statOf(toHostText(p));
    if (!st || !S_ISREG(st->st_mode)) return std::nullopt;
    return FileFacts{{static_cast<std::uint64_t>(st->st_dev), static_cast<std::uint64_t>(st->st_ino)},
                     static_cast<std::int64_t>(st->st_size),
                     static_cast<std::int64_t>(st->st_mtime)};
}

std::optional<FileIdentity> fileIdentity(std::string_view p) {
    auto facts = fileFacts(p);
    if (!facts) return std::nullopt;
    return facts->identity;
}

std::optional<bool> sameBytes(std::string_view a, std::string_view b) {
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    using File = std::unique_ptr<std::FILE, Closer>;
    auto open = [](std::string_view p) {
        std::string host = toHostText(p);
        return File(host.empty() ? nullptr : std::fopen(host.c_str(), "rb"));
    };
    File fa = open(a), fb = open(b);
    if (!fa || !fb) return std::nullopt;
    constexpr std::size_t kChunk = 1 << 16;
    std::vector<char> ba(kChunk), bb(kChunk);
    for (;;) {
        std::size_t na = std::fread(ba.data(), 1, kChunk, fa.get());
        std::size_t nb = std::fread(bb.data(), 1, kChunk, fb.get());
        if (std::ferror(fa.get()) || std::ferror(fb.get())) return std::nullopt;
        if (na != nb || !std::equal(ba.begin(), ba.begin() + static_cast<std::ptrdiff_t>(na), bb.begin())) return false;
        if (na < kChunk) return true;
    }
}

std::optional<std::int64_t> modifiedTime(std::string_view p) {
    auto st = statOf(toHostText(p));
    if (!st) return std::nullopt;
    return static_cast<std::int64_t>(st->st_mtime);
}

bool setModifiedTime(std::string_view p, std::int64_t seconds) {
    std::string host = toHostText(p);
    struct timespec times[2] = {{static_cast<time_t>(seconds), 0}, {static_cast<time_t>(seconds), 0}};
    return !host.empty() && ::utimensat(AT_FDCWD, host.c_str(), times, 0) == 0;
}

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

// readFileStart of a translated path.
std::optional<std::string> readHostStart(const fs::path& host, std::size_t maxBytes) {
    struct stat st {};
    int fd = host.empty() ? -1 : openRegularAt(AT_FDCWD, host.c_str(), st);
    if (fd < 0) return std::nullopt;
    auto bytes = readOpenedBytes(fd, sizeOf(st), 0, maxBytes);
    ::close(fd);
    return bytes;
}

}  // namespace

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

bool replaceFile(std::string_view p, std::string_view bytes) { return atomicWrite(toHost(p), bytes, {}); }

bool replaceFileUnsynced(std::string_view p, std::string_view bytes) {
    return atomicWrite(toHost(p), bytes, {std::nullopt, std::nullopt, false});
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

bool replaceHostIfChanged(const fs::path& host, std::string_view bytes) {
    return replaceUnlessHeld(host, bytes, [&] {
        // Read with a limit one past the new length: a longer file differs without being read whole.
        auto old = readHostStart(host, bytes.size() + 1);
        return old && *old == bytes;
    });
}

}  // namespace

bool replaceFileIfChanged(std::string_view p, std::string_view bytes) { return replaceHostIfChanged(toHost(p), bytes); }

ResolvedFile::ResolvedFile(std::string_view winPath) : host_(toHost(winPath)) {}

bool ResolvedFile::exists() const {
    auto st = statOf(host_);
    return st && S_ISREG(st->st_mode);
}

std::optional<std::string> ResolvedFile::read() const {
    return readHostStart(host_, std::numeric_limits<std::size_t>::max());
}

bool ResolvedFile::replace(std::string_view bytes) const { return atomicWrite(host_, bytes, {}); }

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

bool removeFile(std::string_view p) {
    std::string host = toHostText(p);
    auto st = statOf(host);
    if (!st || !S_ISREG(st->st_mode) || !writable(*st)) return false;
    return ::unlink(host.c_str()) == 0;
}

bool renameFile(std::string_view from, std::string_view to) {
    fs::path src = toHost(from), dst = toHost(to);
    if (src.empty() || dst.empty() || !statOf(src)) return false;
    std::error_code ec;
    if (statOf(dst)) {
        // Windows refuses a rename onto an existing file; a change of case alone is allowed,
        // and then the new name is spelt as given.
        if (!fs::equivalent(src, dst, ec)) return false;
        dst = dst.parent_path() / hostNameOf(lastComponent(to));
        if (dst == src) return true;
        if (statOf(dst) && !fs::equivalent(src, dst, ec)) return false;
    }
    if (std::rename(src.c_str(), dst.c_str()) == 0) return true;
    if (errno != EXDEV || fs::is_directory(src, ec)) return false;
    auto st = statOf(src);
    auto bytes = readFile(from);
    if (!st || !bytes || !atomicWrite(dst, *bytes, {st->st_mode & 07777, st->st_mtime})) return false;
    return ::unlink(src.c_str()) == 0;
}

CopyResult copyFileResult(std::string_view from, std::string_view to) {
    fs::path src = toHost(from);
    auto st = statOf(src);
    auto bytes = readFile(from);
    if (!st || !bytes) return CopyResult::Failed;
    // A backup or work copy is an ordinary writable file, whatever the source's
    // attribute: a read-only copy would block the next backup over it.
    bool noRoom = false;
    if (atomicWrite(toHost(to), *bytes, {(st->st_mode & 07777) | S_IWUSR, st->st_mtime}, &noRoom))
        return CopyResult::Copied;
    return noRoom ? CopyResult::NoRoom : CopyResult::Failed;
}

bool copyFile(std::string_view from, std::string_view to) { return copyFileResult(from, to) == CopyResult::Copied; }

bool makeFolder(std::string_view p) {
    std::string host = toHostText(p);
    return !host.empty() && ::mkdir(host.c_str(), 0777) == 0;
}

bool removeFolder(std::string_view p) {
    std::string host = toHostText(p);
    auto st = statOf(host);
    return st && S_ISDIR(st->st_mode) && ::rmdir(host.c_str()) == 0;
}

// Each name as the folder gives it, its status looked up in the open folder
// (links followed; a name whose status cannot be had is left out): no path is
// built for an entry.
FolderListing readFolder(std::string_view p) {
    FolderListing listing;
    std::vector<FolderEntry>& entries = listing.entries;
    std::string host = toHostText(p);
    if (host.empty()) return listing;
    const int at = ::open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (at < 0) return listing;
    listing.readable = eachFolderEntry(at, [&](std::string_view name, unsigned char type) {
        if (isTemporary(name)) return;
        struct stat st {};
        if (::fstatat(at, name.data(), &st, 0) != 0) return;
        bool link = type == DT_LNK;
        if (type == DT_UNKNOWN) {
            struct stat own {};
            link = ::fstatat(at, name.data(), &own, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(own.st_mode);
        }
        entries.push_back({windowsNameOf(name), S_ISDIR(st.st_mode) != 0, !writable(st),
                           S_ISREG(st.st_mode) ? static_cast<std::int64_t>(st.st_size) : 0,
                           static_cast<std::int64_t>(st.st_mtime), name[0] == '.', link});
    });
    ::close(at);
    if (!listing.readable) entries.clear();
    sortByFoldedName(entries);
    return listing;
}

std::vector<FolderEntry> listFolder(std::string_view p) { return readFolder(p).entries; }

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
    pending_->ok = beginReplace(toHost(winPath), pending_->replace);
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
