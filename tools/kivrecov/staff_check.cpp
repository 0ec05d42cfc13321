/*
 * Counts the items per staff, then walks the staves, removing a lone item or adding a staff item
 * where none defines the staff, and sorts the rows. The sign of par[2] tells the two kinds apart:
 * negative for a staff item, otherwise an item lying on the staff. The counts are taken once
 * before the walk, so its changes do not alter them, and sorting is a separate call.
 */
#include "staff_check.h"

#include "common/vb_numbers.h"

#include <algorithm>
#include <cmath>

namespace kivrecov {
namespace {

// A damaged value that is not a number sorts after every number.
bool lessThan(float a, float b) {
    // Plain < is false both ways for NaN, which would make it equal to every number and break the
    // ordering stable_sort needs. Here two NaNs are equal and a number comes before a NaN.
    if (std::isnan(a)) return false;
    if (std::isnan(b)) return true;
    return a < b;
}

bool inOrder(const Item& a, const Item& b) {
    for (int n : {2, 3, 4}) {
        float x = a.par[static_cast<std::size_t>(n)];
        float y = b.par[static_cast<std::size_t>(n)];
        if (lessThan(x, y)) return true;
        if (lessThan(y, x)) return false;
    }
    return false;
}

// The staff goes in positive; the test finds it negative in the table after store, the form that
// counts as a definition.
Item generatedStaff(int staff, float size) {
    Item item;
    item.par[1] = kStaffCode;
    item.par[2] = static_cast<float>(staff);
    item.par[5] = size;
    item.par[6] = 200;
    return item;
}

}  // namespace

StaffCounts countStaffItems(const RecoveredItems& items, RecoveryLog& log) {
    StaffCounts counts;
    int number = 0;
    for (const Item& item : items.rows) {
        ++number;
        float p2 = item.par[2];
        double staff = kiv::roundHalfEven(std::fabs(p2));
        // The negated test also catches NaN, for which staff > kMostStaves would be false and the
        // cast to an index undefined.
        if (!(staff <= kMostStaves)) {
            log.line("Item " + std::to_string(number) + " lies on staff " + kiv::vbPlainSingle(p2) +
                     ", outside 0 to 32. Not counted.");
            continue;
        }
        auto s = static_cast<std::size_t>(staff);
        if (p2 < 0)
            ++counts.definitions[s];
        else
            ++counts.others[s];
    }
    return counts;
}

bool checkStaves(RecoveredItems& items, int highestStaff, RecoveryLog& log, const RecoveryUi& ui) {
    ui.status("Checking if all items refer to a staff");
    StaffCounts counts = countStaffItems(items, log);
    // A removed item keeps its row and just gets the deleted code, so the number shown is tracked
    // here.
    int shown = items.count();  // what the items label says
    for (int s = 1; s <= highestStaff; ++s) {
        int defined = counts.definitions[static_cast<std::size_t>(s)];
        int others = counts.others[static_cast<std::size_t>(s)];
        std::string staff = std::to_string(s);
        if (defined == 0 && others == 1) {
            log.line("Undefined staff " + staff + " has 1 items.");
            for (Item& item : items.rows)
                if (item.par[2] == static_cast<float>(s)) item.par[1] = kiv::music::kDeletedCode;
            ui.itemsLabel(std::to_string(--shown));
            log.line("Removed suspect single item in staff " + staff);
        } else if (defined == 0 && others > 1) {
            log.line("Undefined staff " + staff + " has " + std::to_string(others) + " items.");
            if (!items.store(generatedStaff(s, items.defaultStaffSize))) return false;
            ui.itemsLabel(std::to_string(++shown));
            log.line("Generated staff " + staff + " with size " + kiv::vbPlainSingle(items.defaultStaffSize));
        } else if (defined > 0 && others == 0) {
            log.line("Staff " + staff + " has NO items.");
        } else if (defined > 0) {
            log.line("Staff " + staff + " has " + std::to_string(others) + " items.");
        }
        ui.progress(kiv::percentCut(s, highestStaff));
    }
    return true;
}

void sortItems(RecoveredItems& items) { std::stable_sort(items.rows.begin(), items.rows.end(), inOrder); }

}  // namespace kivrecov
