/*
 * Adds items to the table until it is full, negating Par2 of staff items on entry.
 */
#include "recovered_items.h"

namespace kivrecov {

bool RecoveredItems::store(Item item) {
    if (count() >= kLimit) return false;
    if (item.par[1] == kStaffCode) {
        item.par[2] = -item.par[2];
        defaultStaffSize = item.par[5];
    }
    rows.push_back(std::move(item));
    return true;
}

}  // namespace kivrecov
