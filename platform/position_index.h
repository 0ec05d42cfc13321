// An index of texts by their positions in the caller's own table (open
// addressing): each slot holds 1 + a position, 0 where empty. A table of
// thousands of names costs no hash node per name.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace kiv::platform {

class PositionIndex {
public:
    // Empty, with room for `keys` texts: at most half the slots are taken, so a
    // look ends after a few.
    void reset(std::size_t keys) {
        std::size_t size = 16;
        while (size < 2 * keys) size *= 2;
        mask_ = size - 1;
        slots_.assign(size, 0);
    }

    // The slot of `key`, where `keyOf(position)` gives the text at a position:
    // the one that holds it, else the empty one where it goes. 0 or 1 + a position.
    template <typename KeyOf>
    std::uint32_t& slot(std::string_view key, KeyOf keyOf) {
        return slots_[slotAt(key, keyOf)];
    }
    // The position of `key`, or none.
    template <typename KeyOf>
    std::optional<std::uint32_t> find(std::string_view key, KeyOf keyOf) const {
        if (slots_.empty()) return std::nullopt;
        std::uint32_t held = slots_[slotAt(key, keyOf)];
        if (held == 0) return std::nullopt;
        return held - 1;
    }

private:
    template <typename KeyOf>
    std::size_t slotAt(std::string_view key, KeyOf keyOf) const {
        std::size_t at = std::hash<std::string_view>{}(key)&mask_;
        while (slots_[at] != 0 && std::string_view(keyOf(slots_[at] - 1)) != key) at = (at + 1) & mask_;
        return at;
    }

    std::vector<std::uint32_t> slots_;
    std::size_t mask_ = 0;
};

}  // namespace kiv::platform
