// Files named by Windows paths: tests, reading, atomic rewriting, listings.
// Contents are byte strings (Windows-1252 text or binary data).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::platform {

bool fileExists(std::string_view winPath);       // a regular file
bool folderExists(std::string_view winPath);     // a directory
bool isReadOnly(std::string_view winPath);       // no owner write bit
bool setReadOnly(std::string_view winPath, bool readOnly);
std::optional<std::int64_t> fileSize(std::string_view winPath);
// Modification time in whole seconds since the epoch.
std::optional<std::int64_t> modifiedTime(std::string_view winPath);
bool setModifiedTime(std::string_view winPath, std::int64_t seconds);

// The whole file; nullopt when it cannot be read.
std::optional<std::string> readFile(std::string_view winPath);

// Replaces (or creates) a file atomically: the bytes go to a temporary file in
// the same folder that is renamed over the target only once wholly written, so a
// failed write leaves the old file whole. The host name and permission bits of an
// existing target are kept. False when anything failed; the target is then untouched.
bool replaceFile(std::string_view winPath, std::string_view bytes);
// Appends to a file, creating it when missing.
bool appendFile(std::string_view winPath, std::string_view bytes);

bool removeFile(std::string_view winPath);
bool renameFile(std::string_view from, std::string_view to);  // fails when `to` exists
bool copyFile(std::string_view from, std::string_view to);    // atomic over `to`
bool makeFolder(std::string_view winPath);

struct FolderEntry {
    std::string name;  // as the host spells it
    bool isFolder = false;
    bool readOnly = false;
    std::int64_t size = 0;
    std::int64_t modified = 0;  // whole seconds
};

// The entries of a folder (without "." and ".."), sorted by name ignoring case,
// as an NTFS volume lists them. Empty when the folder cannot be read.
std::vector<FolderEntry> listFolder(std::string_view winPath);

}  // namespace kiv::platform
