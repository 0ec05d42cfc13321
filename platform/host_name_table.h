// The names of one host folder, read once, for many looks: is a host name
// there, and which is the smallest host name of a folded Windows name. The
// names are kept in two vectors and found through two tables of positions:
// a folder of thousands of names costs no hash node per name.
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
    // One entry of the folder and its folded Windows name; a host name added
    // again is ignored. `finish` after the last.
    void add(std::string_view hostName, std::string foldedName);
    void finish();

    bool holds(std::string_view hostName) const;
    // The smallest host name (by its bytes) of the names that fold to `foldedName`.
    std::optional<std::string_view> smallestOf(std::string_view foldedName) const;

private:
    std::string_view hostAt(std::uint32_t at) const { return hosts_[at]; }
    std::string_view foldedAt(std::uint32_t at) const { return folded_[at]; }

    std::vector<std::string> hosts_;
    std::vector<std::string> folded_;
    PositionIndex byHost_;    // positions in hosts_
    PositionIndex byFolded_;  // the position of the smallest host name of each folded name
};

}  // namespace kiv::platform
