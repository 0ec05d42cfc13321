// Windows-form paths and their one conversion to host paths.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kiv::platform {

// The current folder in Windows form ("C:\KIV"); the program folder at start.
std::string currentFolder();
// Makes a folder current; false when it does not exist.
bool setCurrentFolder(std::string_view winPath);

// A Windows path made absolute against the current folder ("A.MUS", "\X", "C:\X").
// The text is not otherwise normalised.
std::string absoluteWindowsPath(std::string_view winPath);

// The host path a Windows path names. Each component is looked up ignoring
// case, an exact match first; components that do not exist keep their spelling,
// so a new file is created as it was named and a rewritten one keeps its host name.
// A path on an unmapped drive gives an empty host path.
std::filesystem::path toHost(std::string_view winPath);

// The Windows form of a host path, through the drive map.
std::string toWindows(const std::filesystem::path& host);

}  // namespace kiv::platform
