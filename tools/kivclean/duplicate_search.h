// The work of phases 2 to 4: the folders of the drive, the copies of the listed
// files in them, and the deletion of the copies the user confirms.
#pragma once

#include "clean_state.h"

#include <functional>
#include <string>
#include <vector>

namespace kivclean {

// Every folder below `root` ("C:\"), each after the folders below it, the root
// first. `eachFolder` gets the count so far and tells whether to go on.
struct Walk {
    std::vector<std::string> folders;
    int unreadable = 0;  // folders that could not be listed
    bool cancelled = false;
};
Walk findSubDirs(const std::string& root, const std::function<bool(std::int64_t count)>& eachFolder);

struct Found {
    std::string name;
    std::string folder;  // ends in "\"
    bool listed = false;  // the listed file itself
    friend bool operator==(const Found&, const Found&) = default;
};

// The files of `folder` alike a listed file by name, stamp and length.
void compareFolderItems(const std::string& folder, const std::vector<ListedFile>& names, std::vector<Found>& found);
// By name, the listed file first, then by folder.
void sortDeleteTable(std::vector<Found>& found);
// The control file: a line per found file and the total of the copies' lengths.
std::vector<std::string> controlLines(const std::vector<Found>& found, std::int64_t& total);

// The delete list of a listed file from the control file's lines.
std::vector<std::string> deleteList(const std::vector<std::string>& control, const ListedFile& current);

// Deletes one confirmed line: only a file that is still alike the listed one (name,
// stamp, length) and is none of the listed files. Gives the bytes freed, or the
// message that says why the line was not removed.
struct Removal {
    std::int64_t freed = 0;
    std::string failure;
};
Removal removeDuplicate(const std::string& line, const ListedFile& current, const std::vector<ListedFile>& names);

inline constexpr std::string_view kNoDuplicates = "   There are no duplicate files for the current one.";
inline constexpr std::string_view kNoMoreDuplicates = "   There are no more duplicate files for the current one.";

}  // namespace kivclean
