/*
 * Sorts the rows of an item table in place and marks its staves and barlines. The sort takes its
 * order from the value comparison, which ranks NaN too. The marking scans all rows for each staff
 * number it visits, so it does not need a sorted table.
 */
#include "common/music/item_table.h"

#include "common/music/rounding.h"

#include <algorithm>
#include <cmath>

namespace kiv::music {

int compareValues(float a, float b) {
    bool na = std::isnan(a), nb = std::isnan(b);
    // Two NaNs count as equal and a single NaN as the greater; a plain < would not give
    // std::stable_sort the consistent order it requires.
    if (na || nb) return na == nb ? 0 : (na ? 1 : -1);
    return a < b ? -1 : (a > b ? 1 : 0);
}

void sort_item_table(ItemTable& table, bool thenPar4) {
    // The neighbour-swap passes of the original keep equal keys in order; a stable
    // sort on the same keys gives the same rows.
    std::stable_sort(table.rows().begin(), table.rows().end(), [thenPar4](const Item& a, const Item& b) {
        int staff = compareValues(a.par[2], b.par[2]);
        // The greater staff goes first, so a NaN staff leads.
        if (staff != 0) return staff > 0;
        int position = compareValues(a.par[3], b.par[3]);
        if (position != 0 || !thenPar4) return position < 0;
        return compareValues(a.par[4], b.par[4]) < 0;
    });
}

void MarkStaffBarlines(ItemTable& table, int topStaff) {
    auto& rows = table.rows();
    int s = 1;
    while (s <= topStaff) {
        bool found = false;
        int span = 0;
        for (Item& staff : rows) {
            if (staff.par[1] == kStaffCode && staff.par[2] == static_cast<float>(s)) {
                found = true;
                staff.par[20] = 1;
                span = 0;
                for (Item& bar : rows) {
                    if (bar.par[1] != kBarlineCode || bar.par[2] != static_cast<float>(s)) continue;
                    if (bar.par[5] > 7)
                        bar.par[20] = -1;
                    else if (std::fabs(staff.par[3] - bar.par[3]) <= 1)
                        bar.par[20] = 1;
                    if (bar.par[4] > static_cast<float>(span)) span = roundTo16Clamped(bar.par[4]);
                }
                if (span == 0) span = 1;
                staff.par[19] = static_cast<float>(span);
            } else if (staff.par[1] == kNumberCode && staff.par[5] == 0) {
                staff.par[5] = 1;
            }
        }
        // The two steps add the span in all: from staff 1 with a span of 3, s becomes 4 and staves
        // 2 and 3 are passed over.
        if (found) s += span - 1;
        s += 1;
    }
}

}  // namespace kiv::music
