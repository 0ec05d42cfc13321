// The names of one host folder, read once, for many looks: is a host name
// there, and which is the smallest host name of a folded Windows name. The
// names are kept in two vectors and found through two tables of positions:
// a folder of thousands of names costs no hash node per name.
#pragma once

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
    // The slot of `key` in `slots`: the one that holds it, else the empty one where it goes.
    template <typename KeyOf>
    std::size_t slotOf(const std::vector<std::uint32_t>& slots, std::string_view key, KeyOf keyOf) const;

    std::vector<std::string> hosts_;
    std::vector<std::string> folded_;
    // Open addressing: 1 + a position in hosts_, 0 for an empty slot.
    std::vector<std::uint32_t> byHost_;
    std::vector<std::uint32_t> byFolded_;  // the position of the smallest host name of the folded name
    std::size_t mask_ = 0;
};

}  // namespace kiv::platform
