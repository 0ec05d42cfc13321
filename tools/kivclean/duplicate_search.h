// The work of phases 2 to 4: the folders of the drive, the copies of the listed
// files in them, and the deletion of the copies the user confirms.
#pragma once

#include "clean_state.h"
#include "found_table.h"

#include "platform/position_index.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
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

// The listed files by file name (case counts), built once for the search of
// every folder. `names` must outlive it unchanged.
class ListedNames {
public:
    explicit ListedNames(const std::vector<ListedFile>& names);
    const std::vector<ListedFile>& names() const { return names_; }
    // The entries of that file name in table order; empty when none.
    std::span<const std::size_t> withName(std::string_view name) const;

private:
    struct Group {
        std::string_view name;
        std::size_t begin = 0;
        std::size_t count = 0;
    };
    std::string_view groupName(std::uint32_t group) const { return groups_[group].name; }

    const std::vector<ListedFile>& names_;
    std::vector<Group> groups_;
    std::vector<std::size_t> entries_;     // the entries, group after group
    kiv::platform::PositionIndex byName_;  // positions in groups_
};

// The files of `folder` alike a listed file by name, stamp and length, each with
// the first listed entry it fits. It is that listed file itself when it is the
// same file on disk, however the listed path spells it.
void compareFolderItems(const std::string& folder, const ListedNames& listed, FoundTable& found);
// The file the search found at that path, or nullopt when the search found none there.
std::optional<kiv::platform::FileIdentity> foundAs(const FoundTable& found, std::string_view path);
// By name, the listed file first, then by folder.
void sortDeleteTable(FoundTable& found);
// The control file's text: a line per found file and the total of the copies'
// lengths, each line ended by CR LF.
std::string controlText(const FoundTable& found, std::int64_t& total);

// The delete list of a listed file from the control file's lines.
std::vector<std::string> deleteList(const std::vector<std::string>& control, const ListedFile& current);

// Deletes one confirmed line, only when, at that moment, it is still the file the
// search found (`found`), alike the listed one by name, stamp and length, none of
// the listed files, and byte for byte the listed file, which must still be the
// file that was listed. Gives the bytes freed, or the message that says why the
// line was not removed.
struct Removal {
    std::int64_t freed = 0;
    std::string failure;
};
Removal removeDuplicate(const std::string& line, const ListedFile& current, const std::vector<ListedFile>& names,
                        std::optional<kiv::platform::FileIdentity> found);

inline constexpr std::string_view kNoDuplicates = "   There are no duplicate files for the current one.";
inline constexpr std::string_view kNoMoreDuplicates = "   There are no more duplicate files for the current one.";

}  // namespace kivclean
