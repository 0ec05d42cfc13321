// What the drive, folder and file list controls list, over platform/files.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::forms {

// "c:", "z:", ...: the drives of the drive map.
std::vector<std::string> driveEntries();

// An existing folder as a folder list shows it: absolute, each folder spelt as
// it is stored, no trailing "\" except at a drive root ("C:\"). "D:" alone is
// that drive's current folder. nullopt when there is no such folder.
std::optional<std::string> folderAsListed(std::string_view winPath);

// The folders from the drive root down to `folder` (a folder as listed).
std::vector<std::string> folderChain(const std::string& folder);
// The folders inside `folder`, full paths, in listing order.
std::vector<std::string> subfolders(const std::string& folder);
// The names of the files in `folder` that match one of the patterns ("*.MUS;*.PAG").
std::vector<std::string> matchingFiles(const std::string& folder, std::string_view patterns);

// Wildcards "*" and "?", ignoring case.
bool matchesPattern(std::string_view name, std::string_view pattern);

}  // namespace kiv::forms
