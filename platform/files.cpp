/*
 * Answers questions about files and folders named by Windows paths, and changes their attributes,
 * names and existence. Paths are turned into host form first, and an empty result counts as a
 * failure. Most answers rest on one stat that follows links, so a link is judged by the file it
 * names. Copies, and renames across volumes, read the whole source into memory and write it
 * through atomicWrite. No state is kept between calls, so an answer holds only for the moment it
 * was taken.
 */
#include "platform/files.h"

#include "platform/host_files.h"
#include "platform/opened_file.h"
#include "platform/win_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>

namespace kiv::platform {
namespace fs = std::filesystem;

// Every failure gives the same empty result: a dangling link or a folder that may not be searched
// looks just like a missing file.
std::optional<struct stat> statOf(const std::string& host) {
    struct stat st {};
    if (host.empty() || ::stat(host.c_str(), &st) != 0) return std::nullopt;
    return st;
}
std::optional<struct stat> statOf(const fs::path& host) { return statOf(host.native()); }

// Looks at the owner's write bit alone, not at who is asking: mode 0444 counts as read-only even
// for root.
bool writable(const struct stat& st) { return (st.st_mode & S_IWUSR) != 0; }

namespace {

// A colon ends the drive part, so both "C:\KIV\A.MUS" and "C:A.MUS" give "A.MUS". A path ending in
// a separator gives an empty name.
std::string_view lastComponent(std::string_view p) {
    auto cut = p.find_last_of("\\/:");
    return cut == std::string_view::npos ? p : p.substr(cut + 1);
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
    // AT_EACCESS tests the effective ids, as an open would; the plain call tests the real ones.
    return ::faccessat(folder, name, R_OK, AT_EACCESS) == 0 ? ReadableAt::Regular : ReadableAt::Other;
}

ReadableAt readableAt(int folder, const char* name) {
    struct stat st {};
    return readableAt(folder, name, st);
}

// A listing that already said "regular" saves the stat. Without that word the full look is needed,
// because the permission test alone would also accept a folder.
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
    // Setting clears all three write bits, clearing gives back only the owner's: 0664 becomes
    // 0444, then 0644.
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
    // Device and inode together name the file itself, so two hard links, or two spellings of one
    // path, share an identity.
    return FileFacts{{static_cast<std::uint64_t>(st->st_dev), static_cast<std::uint64_t>(st->st_ino)},
                     static_cast<std::int64_t>(st->st_size),
                     static_cast<std::int64_t>(st->st_mtime)};
}

std::optional<FileIdentity> fileIdentity(std::string_view p) {
    auto facts = fileFacts(p);
    if (!facts) return std::nullopt;
    return facts->identity;
}

// Empty when either file cannot be opened or read, which callers must keep apart from false, the
// answer for differing bytes.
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
        // Tested before the counts, because a failed read also comes back short and would pass for
        // the end of the file.
        if (std::ferror(fa.get()) || std::ferror(fb.get())) return std::nullopt;
        if (na != nb || !std::equal(ba.begin(), ba.begin() + static_cast<std::ptrdiff_t>(na), bb.begin())) return false;
        // Both counts are equal here, so a short chunk means both files ended. Two equal files of
        // exactly 65536 bytes need a second round, which reads 0 and 0.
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
    // The first entry is the access time, the second the modification time; both are set to the
    // same whole second.
    struct timespec times[2] = {{static_cast<time_t>(seconds), 0}, {static_cast<time_t>(seconds), 0}};
    return !host.empty() && ::utimensat(AT_FDCWD, host.c_str(), times, 0) == 0;
}

bool removeFile(std::string_view p) {
    std::string host = toHostText(p);
    auto st = statOf(host);
    // unlink asks only for write permission on the folder, so a read-only file has to be refused
    // here.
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
        // The same spelling again counts as done, with nothing touched.
        if (dst == src) return true;
        // On a case-sensitive host the new spelling may belong to a different file, which must not
        // be overwritten.
        if (statOf(dst) && !fs::equivalent(src, dst, ec)) return false;
    }
    if (std::rename(src.c_str(), dst.c_str()) == 0) return true;
    // Only a move between volumes can be made good by copying, and only for a file; other errors
    // are final.
    if (errno != EXDEV || fs::is_directory(src, ec)) return false;
    auto st = statOf(src);
    auto bytes = readFile(from);
    // Mode and time go along with the bytes. The source is unlinked last, so a failed write leaves
    // it in place.
    if (!st || !bytes || !atomicWrite(dst, *bytes, {st->st_mode & 07777, st->st_mtime})) return false;
    return ::unlink(src.c_str()) == 0;
}

CopyResult copyFileResult(std::string_view from, std::string_view to, AtLink atLink) {
    fs::path src = toHost(from);
    auto st = statOf(src);
    // The source is held in memory before the target is touched.
    auto bytes = readFile(from);
    if (!st || !bytes) return CopyResult::Failed;
    // A backup or work copy is an ordinary writable file, whatever the source's
    // attribute: a read-only copy would block the next backup over it.
    bool noRoom = false;
    // A source of mode 0444 gives a copy of mode 0644 with the source's modification time.
    WriteAttributes attrs{(st->st_mode & 07777) | S_IWUSR, st->st_mtime};
    attrs.throughLinks = atLink == AtLink::WriteThrough;
    if (atomicWrite(toHost(to), *bytes, attrs, &noRoom)) return CopyResult::Copied;
    return noRoom ? CopyResult::NoRoom : CopyResult::Failed;
}

bool copyFile(std::string_view from, std::string_view to, AtLink atLink) {
    return copyFileResult(from, to, atLink) == CopyResult::Copied;
}

bool makeFolder(std::string_view p) {
    std::string host = toHostText(p);
    // Makes one level only: a missing parent or a name already taken gives false.
    return !host.empty() && ::mkdir(host.c_str(), 0777) == 0;
}

bool removeFolder(std::string_view p) {
    std::string host = toHostText(p);
    auto st = statOf(host);
    // rmdir refuses a folder that still has entries, and also a link to a folder, though the stat
    // before it follows the link.
    return st && S_ISDIR(st->st_mode) && ::rmdir(host.c_str()) == 0;
}

}  // namespace kiv::platform
