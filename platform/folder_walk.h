// The names in one folder for a walk over a drive: its real subfolders and its
// files, without symbolic links (a walk never follows one) and without the
// folders of other file systems mounted below it (a walk stays on its drive).
// Nothing but the folder itself is read, so a walk over a big tree costs about
// what listing it does.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::platform {

struct FolderNames {
    std::vector<std::string> folders;  // Windows (1252) spelling, sorted ignoring case
    std::vector<std::string> files;
};

// nullopt when the folder cannot be read. `device` (from folderDevice) keeps the
// walk on one file system: subfolders on another are left out.
std::optional<FolderNames> listFolderNames(std::string_view winPath, std::optional<std::uint64_t> device = {});
// The file system a folder lies on.
std::optional<std::uint64_t> folderDevice(std::string_view winPath);

}  // namespace kiv::platform
