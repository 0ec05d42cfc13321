#include "platform/host_name_table.h"

namespace kiv::platform {

void HostNameTable::add(std::string_view hostName, std::string foldedName) {
    hosts_.emplace_back(hostName);
    folded_.push_back(std::move(foldedName));
}

void HostNameTable::finish() {
    byHost_.reset(hosts_.size());
    byFolded_.reset(hosts_.size());
    auto host = [this](std::uint32_t at) { return hostAt(at); };
    auto folded = [this](std::uint32_t at) { return foldedAt(at); };
    for (std::uint32_t at = 0; at < hosts_.size(); ++at) {
        std::uint32_t& byHost = byHost_.slot(hosts_[at], host);
        if (byHost != 0) continue;
        byHost = at + 1;
        std::uint32_t& kept = byFolded_.slot(folded_[at], folded);
        if (kept == 0 || hosts_[at] < hosts_[kept - 1]) kept = at + 1;
    }
}

bool HostNameTable::holds(std::string_view hostName) const {
    return byHost_.find(hostName, [this](std::uint32_t at) { return hostAt(at); }).has_value();
}

std::optional<std::string_view> HostNameTable::smallestOf(std::string_view foldedName) const {
    auto at = byFolded_.find(foldedName, [this](std::uint32_t i) { return foldedAt(i); });
    if (!at) return std::nullopt;
    return std::string_view(hosts_[*at]);
}

}  // namespace kiv::platform
