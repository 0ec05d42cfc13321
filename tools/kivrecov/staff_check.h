// Putting the recovered items in order and making sure that every staff that
// carries items is defined: a lone item on an undefined staff is taken for
// damage and removed; an undefined staff with more items gets a staff item.
#pragma once

#include "recovered_items.h"
#include "recovery_log.h"
#include "recovery_ui.h"

#include <array>

namespace kivrecov {

inline constexpr int kMostStaves = 32;

struct StaffCounts {
    std::array<int, kMostStaves + 1> definitions{};  // staff items (held with a negative staff)
    std::array<int, kMostStaves + 1> others{};       // the items that lie on the staff
};

// Counts per staff; an item whose staff lies outside 0 to 32 is not counted and is logged.
StaffCounts countStaffItems(const RecoveredItems& items, RecoveryLog& log);

// Checks staves 1 to `highestStaff`. False when a generated staff item found the table full.
bool checkStaves(RecoveredItems& items, int highestStaff, RecoveryLog& log, const RecoveryUi& ui);

// Ascending by staff, then horizontal position, then Par4; equal items keep their order.
void sortItems(RecoveredItems& items);

}  // namespace kivrecov
