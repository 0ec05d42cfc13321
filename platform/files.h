// Files named by Windows paths: tests, reading, atomic rewriting, listings.
// Contents are byte strings (Windows-1252 text or binary data).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::platform {

bool fileExists(std::string_view winPath);    // a regular file
bool fileReadable(std::string_view winPath);  // a regular file that opens for reading now
bool folderExists(std::string_view winPath);  // a directory
// Read-only is the attribute "no owner write bit". The host would let such a
// file be replaced or deleted; the writers below refuse, as Windows does.
bool isReadOnly(std::string_view winPath);
// Read-only clears every write bit; writable gives the owner's back.
bool setReadOnly(std::string_view winPath, bool readOnly);
std::optional<std::int64_t> fileSize(std::string_view winPath);
// Modification time in whole seconds since the epoch.
std::optional<std::int64_t> modifiedTime(std::string_view winPath);
bool setModifiedTime(std::string_view winPath, std::int64_t seconds);

// The file on disk that a path reaches, links followed: two paths name one file
// exactly when their identities are equal, whatever their spelling.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    auto operator<=>(const FileIdentity&) const = default;
};
std::optional<FileIdentity> fileIdentity(std::string_view winPath);  // a regular file only
// What one look at a regular file tells; nullopt for anything else.
struct FileFacts {
    FileIdentity identity;
    std::int64_t size = 0;
    std::int64_t modified = 0;  // whole seconds, as modifiedTime
};
std::optional<FileFacts> fileFacts(std::string_view winPath);
// Whether two files hold the same bytes; nullopt when either cannot be read.
std::optional<bool> sameBytes(std::string_view winPathA, std::string_view winPathB);

// The whole file; nullopt when it cannot be read.
std::optional<std::string> readFile(std::string_view winPath);
// At most the first `maxBytes` bytes of the file.
std::optional<std::string> readFileStart(std::string_view winPath, std::size_t maxBytes);
// At most `maxBytes` bytes from `offset` on (fewer at the file's end).
std::optional<std::string> readFileRange(std::string_view winPath, std::uint64_t offset, std::size_t maxBytes);
// A file opened once for several reads of its parts (one path translation and
// one open for all of them); each read gives what readFileRange would.
class FileRanges {
public:
    explicit FileRanges(std::string_view winPath);
    ~FileRanges();
    FileRanges(const FileRanges&) = delete;
    FileRanges& operator=(const FileRanges&) = delete;
    std::optional<std::string> read(std::uint64_t offset, std::size_t maxBytes) const;
    bool opened() const { return fd_ >= 0; }  // the path named a regular file that opened for reading
    // Its modification time at the open, in whole seconds as modifiedTime; nullopt when not opened.
    std::optional<std::int64_t> modifiedTime() const;

private:
    friend class ListedFolder;
    // A host name of an open folder (none: no file).
    FileRanges(int folderFd, const std::optional<std::string>& hostName);
    void open(int folderFd, const char* name);
    // What the open's look at the file saw.
    std::uint64_t size_ = 0;
    std::int64_t modified_ = 0;
    int fd_ = -1;  // a regular file open for reading, or none
};

// One file named for a read, change and rewrite of it (a settings file): its
// path is translated once, at construction, and each call gives what the call
// of the same name with the path gives (a folder on the path renamed or made
// in between aside).
// What a replace does where its name is a symbolic link.
enum class AtLink {
    WriteThrough,  // a rewrite of the user's file: the file the link names is rewritten
    Replace,       // a result under a name of the program's own: the link gives way,
                   // and the file it names keeps every byte
};

class ResolvedFile {
public:
    explicit ResolvedFile(std::string_view winPath, AtLink atLink = AtLink::WriteThrough);
    bool exists() const;                          // fileExists
    std::optional<std::string> read() const;      // readFile
    std::optional<std::string> readText() const;  // readTextFile (text_lines.h)
    bool replace(std::string_view bytes) const;   // replaceFile
    bool append(std::string_view bytes) const;    // appendFile
    // A replace with the bytes just read from the file, which leaves it as it is
    // (its time too) where the replace would be allowed; the result is the replace's.
    bool keepAsRead(std::string_view bytes) const;

private:
    std::filesystem::path host_;
    AtLink atLink_ = AtLink::WriteThrough;
};

// Replaces (or creates) a file atomically: the bytes go to a temporary file in
// the same folder that is renamed over the target only once wholly written, so a
// failed write leaves the old file whole. The host name and permission bits of an
// existing target are kept; a symbolic link keeps pointing at the rewritten file
// (AtLink::Replace: the link gives way to the new file).
// False when anything failed (also for a read-only target); the target is then untouched.
// The first replace of a process in a folder removes the temporary files there
// of writers that were killed before they finished.
bool replaceFile(std::string_view winPath, std::string_view bytes);
bool replaceFile(std::string_view winPath, std::string_view bytes, AtLink atLink);
// The same replace of an existing file whose old bytes are kept under `backup`
// (a name in the same folder; a file there gives way, a link there is removed,
// never the file it names). The new bytes are whole on the disk first; then the
// old file takes the backup name too, and the new one the file's name: at every
// moment one whole file stands under the file's name.
enum class KeptReplace {
    Replaced,
    NotWritten,  // the new file could not be written; the file is as it was
    NotKept,     // the file is missing, or the backup name could not be given: the file is as it was
};
KeptReplace replaceFileKeepingOld(std::string_view winPath, std::string_view bytes, std::string_view backup);
// The same replace, checks and failures, without waiting for the disk: for a
// placeholder that a durable replace overwrites later in the same run, a report made
// anew on every run, or a work file that only the run that writes it reads back.
// Each is a name of the program's own: a symbolic link there gives way (AtLink::Replace).
bool replaceFileUnsynced(std::string_view winPath, std::string_view bytes);
// Appends to a file, creating it when missing; false for a read-only file.
bool appendFile(std::string_view winPath, std::string_view bytes);

bool removeFile(std::string_view winPath);  // false for a read-only file or a folder
// Fails when `to` exists, except for a change of case of the same file. Moves
// across host file systems by copy and delete.
bool renameFile(std::string_view from, std::string_view to);
// Atomic over `to` (false when `to` is read-only); the copy takes the source's
// permission bits and modification time, as a Windows copy does, but is always
// writable: a backup or work copy of a read-only file is an ordinary file.
// A backup is a name of the program's own: AtLink::Replace.
bool copyFile(std::string_view from, std::string_view to, AtLink atLink = AtLink::WriteThrough);
// The same copy, telling a full disk (or a file beyond the allowed size) apart.
enum class CopyResult { Copied, NoRoom, Failed };
CopyResult copyFileResult(std::string_view from, std::string_view to, AtLink atLink = AtLink::WriteThrough);
bool makeFolder(std::string_view winPath);    // false when it exists already
bool removeFolder(std::string_view winPath);  // an empty folder only

struct FolderEntry {
    std::string name;  // the Windows (1252) spelling of the host name
    bool isFolder = false;
    bool readOnly = false;
    std::int64_t size = 0;
    std::int64_t modified = 0;  // whole seconds
    bool hidden = false;        // the hidden attribute: a host name beginning with "."
    bool link = false;          // a symbolic link; the fields above tell what it points to
};

// The entries of a folder (without "." and ".." and the temporary files of a
// replace in progress), sorted by name ignoring case, as an NTFS volume lists
// them. Empty when the folder cannot be read.
std::vector<FolderEntry> listFolder(std::string_view winPath);
// The same, telling a folder that cannot be read (readable false) from an empty one.
struct FolderListing {
    bool readable = false;
    std::vector<FolderEntry> entries;
};
FolderListing readFolder(std::string_view winPath);

}  // namespace kiv::platform
