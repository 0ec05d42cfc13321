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

// A Windows path made absolute against the current folder ("A.MUS", "\X", "C:X",
// "C:\X"). The text is not otherwise normalised.
std::string absoluteWindowsPath(std::string_view winPath);

// The host path a Windows path names. Each component is looked up ignoring
// case (1252 letters), an exact match first; components that do not exist keep
// their spelling, so a new file is created as it was named and a rewritten one
// keeps its host name. Trailing dots and blanks of a component are dropped, as
// Windows drops them. Empty for: an empty text, a network path ("\\server\..."),
// an unmapped drive, a component holding a character Windows refuses in names
// (< > : " | ? * or a control character).
std::filesystem::path toHost(std::string_view winPath);
// The same host path as text, for a system call: no path object is made of it.
std::string toHostText(std::string_view winPath);

// The Windows form of a host path, through the drive map. Outside every mapped
// drive the host path is named on Z: (which the default map gives to "/").
std::string toWindows(const std::filesystem::path& host);

// File names between the two sides: Windows names are 1252 bytes, host names
// UTF-8. A host name that is not UTF-8 or holds a character 1252 lacks keeps its
// bytes as its Windows name (and is still found under that name).
std::string hostNameOf(std::string_view windowsName);
std::string windowsNameOf(std::string_view hostName);
// Whether a path ending in `windowsName`, the Windows spelling of the host name
// `hostName` just listed in the path's folder, reaches that host name as it is
// spelt: a name Windows takes whole (no trailing dot or blank, no refused
// character) whose host spelling is `hostName` itself.
bool reachesListedName(std::string_view windowsName, std::string_view hostName);

}  // namespace kiv::platform
