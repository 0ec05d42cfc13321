// The release's module table: one row per file that may lie in the program
// folder, the version the release has of it, and what is installed.
#pragma once

#include "platform/listed_folder.h"
#include "platform/regional.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kivversion {

struct ModuleRow {
    std::string name;
    std::string category;  // "V": version resource, "O": last-write time
    std::string currentVersion;
    bool installed = false;
    std::string installedVersion;
};

using ModuleTable = std::vector<ModuleRow>;

// The 60-character row text: name (30), category (10), version (20).
std::string moduleRowText(std::string_view name, std::string_view category, std::string_view version);
// Appends the row a row text describes.
void push(ModuleTable& table, std::string_view rowText);
// The release's rows in the order they are added.
void formatDataBase(ModuleTable& table);

// Shown per file whose version information cannot be read.
using VersionMessage = std::function<void(const std::string& message)>;

struct IntlSettings;
// Fills installed and installed version of every row from the files of the current folder.
void scanInstallation(ModuleTable& table, const IntlSettings& intl, const VersionMessage& message);
// A reading of the current folder: its path, with its trailing "\\" (empty
// when there is none), and its names.
struct FolderReading {
    std::string path;
    std::optional<kiv::platform::ListedFolder> names;
    void read();  // (again) as the folder is now
};
// The same scan, starting from `folder` when it holds names (a reading just
// taken, for looks at the folder before the scan); it is read again after a
// message, as the scan's own reading is. `format`: WIN.INI's regional patterns as
// read just before (no write since); read by the scan where missing and after a message.
void scanInstallation(ModuleTable& table, const IntlSettings& intl, const VersionMessage& message,
                      FolderReading& folder, std::optional<kiv::platform::RegionalFormat> format = std::nullopt);
// Ascending by upper-cased name, a stable neighbour-swap sort.
void sortFilenames(ModuleTable& table);

}  // namespace kivversion
