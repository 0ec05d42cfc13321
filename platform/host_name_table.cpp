#include "platform/host_name_table.h"

#include <functional>

namespace kiv::platform {

void HostNameTable::add(std::string_view hostName, std::string foldedName) {
    hosts_.emplace_back(hostName);
    folded_.push_back(std::move(foldedName));
}

template <typename KeyOf>
std::size_t HostNameTable::slotOf(const std::vector<std::uint32_t>& slots, std::string_view key, KeyOf keyOf) const {
    std::size_t slot = std::hash<std::string_view>{}(key)&mask_;
    while (slots[slot] != 0 && keyOf(slots[slot] - 1) != key) slot = (slot + 1) & mask_;
    return slot;
}

void HostNameTable::finish() {
    // At most half the slots are taken, so a look ends after a few.
    std::size_t size = 16;
    while (size < 2 * hosts_.size()) size *= 2;
    mask_ = size - 1;
    byHost_.assign(size, 0);
    byFolded_.assign(size, 0);
    auto host = [this](std::uint32_t at) -> std::string_view { return hosts_[at]; };
    auto folded = [this](std::uint32_t at) -> std::string_view { return folded_[at]; };
    for (std::uint32_t at = 0; at < hosts_.size(); ++at) {
        std::size_t slot = slotOf(byHost_, hosts_[at], host);
        if (byHost_[slot] != 0) continue;
        byHost_[slot] = at + 1;
        std::size_t kept = slotOf(byFolded_, folded_[at], folded);
        if (byFolded_[kept] == 0 || hosts_[at] < hosts_[byFolded_[kept] - 1]) byFolded_[kept] = at + 1;
    }
}

bool HostNameTable::holds(std::string_view hostName) const {
    if (byHost_.empty()) return false;
    return byHost_[slotOf(byHost_, hostName, [this](std::uint32_t at) -> std::string_view { return hosts_[at]; })] != 0;
}

std::optional<std::string_view> HostNameTable::smallestOf(std::string_view foldedName) const {
    if (byFolded_.empty()) return std::nullopt;
    std::uint32_t at =
        byFolded_[slotOf(byFolded_, foldedName, [this](std::uint32_t i) -> std::string_view { return folded_[i]; })];
    if (at == 0) return std::nullopt;
    return std::string_view(hosts_[at - 1]);
}

}  // namespace kiv::platform
