/*
 * Packs names into one buffer and indexes them by position in a second step. Lookups find what
 * finish() has entered, so the names are added first.
 */
#include "platform/host_name_table.h"

namespace kiv::platform {

void HostNameTable::add(std::string_view hostName, std::string_view foldedName, bool regularFile) {
    // Offsets, not pointers, because the buffer can move as it grows. "ab" added at 10 has its
    // folded name at 13.
    Entry e{bytes_.size(), hostName.size(), bytes_.size() + hostName.size() + 1, foldedName.size(), regularFile};
    bytes_ += hostName;
    bytes_ += '\0';
    bytes_ += foldedName;
    entries_.push_back(e);
}

void HostNameTable::finish() {
    byHost_.reset(entries_.size());
    byFolded_.reset(entries_.size());
    auto host = [this](std::uint32_t at) { return hostAt(at); };
    auto folded = [this](std::uint32_t at) { return foldedAt(at); };
    for (std::uint32_t at = 0; at < entries_.size(); ++at) {
        std::uint32_t& byHost = byHost_.slot(hostAt(at), host);
        // Slots hold the position plus one, as zero marks a free slot. A repeated host name stops
        // here, so its first entry's regularFile counts.
        if (byHost != 0) continue;
        byHost = at + 1;
        std::uint32_t& kept = byFolded_.slot(foldedAt(at), folded);
        if (kept == 0 || hostAt(at) < hostAt(kept - 1)) kept = at + 1;
    }
}

bool HostNameTable::holds(std::string_view hostName) const {
    return byHost_.find(hostName, [this](std::uint32_t at) { return hostAt(at); }).has_value();
}

bool HostNameTable::regularFile(std::string_view hostName) const {
    auto at = byHost_.find(hostName, [this](std::uint32_t i) { return hostAt(i); });
    return at && entries_[*at].regularFile;
}

std::optional<std::string_view> HostNameTable::smallestOf(std::string_view foldedName) const {
    auto at = byFolded_.find(foldedName, [this](std::uint32_t i) { return foldedAt(i); });
    if (!at) return std::nullopt;
    return hostAt(*at);
}

}  // namespace kiv::platform
