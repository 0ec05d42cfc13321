// The names of one host folder, read once, for many looks: is a host name
// there, and which is the smallest host name of a folded Windows name. The
// names are spans of one buffer, found through two tables of positions: a
// folder of thousands of names costs no string and no hash node per name.
#pragma once

#include "platform/position_index.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::platform {

class HostNameTable {
public:
    // One entry of the folder and its folded Windows name, and whether the
    // listing gave it as a regular file; a host name added again is ignored.
    // `finish` after the last.
    void add(std::string_view hostName, std::string_view foldedName, bool regularFile = false);
    void finish();

    bool holds(std::string_view hostName) const;
    // Held, and added as a regular file.
    bool regularFile(std::string_view hostName) const;
    // The smallest host name (by its bytes) of the names that fold to
    // `foldedName`; a zero follows it in the table.
    std::optional<std::string_view> smallestOf(std::string_view foldedName) const;

private:
    struct Entry {
        std::size_t host, hostSize, folded, foldedSize;
        bool regularFile;
    };
    std::string_view hostAt(std::uint32_t at) const {
        return {bytes_.data() + entries_[at].host, entries_[at].hostSize};
    }
    std::string_view foldedAt(std::uint32_t at) const {
        return {bytes_.data() + entries_[at].folded, entries_[at].foldedSize};
    }

    std::string bytes_;  // each host name and its zero, then its folded name
    std::vector<Entry> entries_;
    PositionIndex byHost_;    // positions in entries_
    PositionIndex byFolded_;  // the position of the smallest host name of each folded name
};

}  // namespace kiv::platform
