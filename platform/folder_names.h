// The names of host folders, for the case-insensitive lookup of win_path.h: a
// lookup in a folder of 10,000 files costs about what it costs in a folder of 10.
//
// A folder is kept from the first lookup in it, keyed by the folder itself
// (device and inode), under the kernel's change notifications: every create,
// delete and rename in it, by this process or any other, is applied before the
// next lookup. A name found as it is spelt costs one look on the host, kept until
// the folder changes; the first name that is not is the moment the folder's
// names are listed, once, and kept true by the notifications. Where
// notifications cannot be had (no instance left, no watch left, a lost event
// queue), each lookup looks on the host, which is slow but exact.
#pragma once

#include "platform/host_name_table.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kiv::platform {

// The host name in `folder` whose Windows name equals `windowsName` ignoring
// case (1252 letters); the smallest by bytes when several do. Nullopt when none
// does or the folder cannot be read.
std::optional<std::string> caseInsensitiveMatch(const std::filesystem::path& folder, std::string_view windowsName);

// One component of a path inside a host folder, as win_path.h resolves it: the
// name spelt as given (its UTF-8 form, then its own bytes) when the folder holds
// it, else the folder's name that equals it ignoring case, else the UTF-8 form.
// Nullopt when `folder` is not a folder. A folder found once through a path is
// not looked at again while no change above it can have made the path name
// another, so a path costs no system call beyond reading the notifications.
// The first few dozen lookups of a process look on the host instead and set no
// watches, unless a name is found in another spelling (a name not there at all
// is answered by reading its folder once): a short run stays as cheap as its
// lookups.
std::optional<std::string> componentIn(const std::filesystem::path& folder, std::string_view windowsName);
// The same with the folder given as its host path's text (a path being built).
std::optional<std::string> componentIn(const std::string& folder, std::string_view windowsName);
// The same; `held` false when the folder's names, read and unchanged since, show
// that it holds no such name (so nothing below it is there to look for).
std::optional<std::string> componentIn(const std::string& folder, std::string_view windowsName, bool& held);

// While one lives, the lookups of this thread read the change notifications
// before the first of them only, not before each: for the components of one
// path, looked up one after the other. A change made before it was made is seen.
class OneLookAtChanges {
public:
    OneLookAtChanges();
    ~OneLookAtChanges();
    OneLookAtChanges(const OneLookAtChanges&) = delete;
    OneLookAtChanges& operator=(const OneLookAtChanges&) = delete;
};

// While one lives, the short run's lookups on this thread answer a name found
// once in a folder as it is spelt from memory instead of the host (and do not
// count towards the run): for a stretch of a program's work (its start, a scan
// of its own folder) that looks at the same files again and again. Other names
// are looked for again each time, so a file made meanwhile is seen.
class KeepFoundNames {
public:
    KeepFoundNames();
    ~KeepFoundNames();
    KeepFoundNames(const KeepFoundNames&) = delete;
    KeepFoundNames& operator=(const KeepFoundNames&) = delete;
};

// The names of one host folder read once, each component answered as the
// lookup of it in that folder (componentIn) answers while the folder holds
// these names: for a table of names looked for in one folder one after the
// other, with one reading of the folder instead of one a name not there.
class ReadNames {
public:
    // The names of an open folder (the descriptor stays the caller's); nullopt
    // when it cannot be read.
    static std::optional<ReadNames> of(int folderFd);
    // The host name the component reaches; nullopt when the folder holds none.
    std::optional<std::string> held(std::string_view windowsName) const;
    // Whether the reading gave this host name as a regular file (not a link).
    bool listedRegular(std::string_view hostName) const;

private:
    ReadNames() = default;
    HostNameTable names_;  // each host name with its folded Windows name
};

// How the lookups of this process are served (tests and benchmarks).
struct FolderNameStats {
    long listings = 0;     // folders read in full
    long cached = 0;       // lookups answered from kept names
    long folderStats = 0;  // folders looked at on the host in lookups
    long watches = 0;      // folders put under watch
};
FolderNameStats folderNameStats();

}  // namespace kiv::platform
