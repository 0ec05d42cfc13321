// The names of host folders, listed once and kept, for the case-insensitive
// lookup of win_path.h: a lookup in a folder of 10,000 files costs about what it
// costs in a folder of 10.
//
// A folder's names are kept from the first lookup that needs them, keyed by the
// folder itself (device and inode), and kept true by the kernel's change
// notifications: every create, delete and rename in the folder, by this process
// or any other, is applied before the next lookup. Where notifications cannot be
// had (no instance left, no watch left, a lost event queue), the folder is listed
// again for each lookup, which is slow but exact.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kiv::platform {

// The host name in `folder` whose Windows name equals `windowsName` ignoring
// case (1252 letters); the smallest by bytes when several do. Nullopt when none
// does or the folder cannot be read.
std::optional<std::string> caseInsensitiveMatch(const std::filesystem::path& folder, std::string_view windowsName);

// How the lookups of this process are served (tests and benchmarks).
struct FolderNameStats {
    long listings = 0;  // folders read in full
    long cached = 0;    // lookups answered from kept names
};
FolderNameStats folderNameStats();

}  // namespace kiv::platform
