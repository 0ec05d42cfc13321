// The items the recovery holds: at most 2000, in the order the walks found them.
// A staff item is held with its staff number negated, so that the staff check
// tells staff definitions from the items that lie on a staff.
#pragma once

#include "common/music/item_table.h"

#include <vector>

namespace kivrecov {

using kiv::music::Item;

inline constexpr int kHighestPar = 20;  // Par1 .. Par20 are kept
using kiv::music::kStaffCode;

struct RecoveredItems {
    static constexpr int kLimit = 2000;

    std::vector<Item> rows;
    float defaultStaffSize = 0.7f;  // Par5 of the last staff item stored

    int count() const { return static_cast<int>(rows.size()); }
    // False for a 2001st item, which is not stored.
    bool store(Item item);
};

// Why a walk ended early: the table could take no more items.
enum class WalkEnd { Done, TableFull };

}  // namespace kivrecov
