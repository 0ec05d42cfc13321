// The comparison of one file pair, staff by staff and item by item, never by
// horizontal position: where items were changed, inserted or deleted the two
// staves are brought back into step and the comparison goes on. Every finding
// is a line of the report.
#pragma once

#include "common/music/item_table.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kivproof {

using kiv::music::Item;

// One file of a pair as read: Par1 .. Par20, and Par21 the item's number in the file.
struct ProofFile {
    std::string path;
    std::vector<Item> items;
    std::uint32_t creator = 0;
    std::string units;  // "Inches" or "Metric"
    std::string stamp;  // the date and time of last change as the report shows it
    std::int64_t modified = 0;
    std::int64_t size = 0;
    bool whole = true;  // false: a structural error stopped the read, and its box named the file
};

struct ProofSettings {
    int syncValue = 7;       // how many items ahead a resynchronisation looks
    bool staffDump = false;  // staff dumps and position lines in the report
};

// Two items are equal in every parameter but the staff, the horizontal position
// and the item number, and in their text; the primary item decides whether
// Par6 and Par11 count.
bool IsItemEqual(const Item& primary, const Item& secondary);

// Compares pair `number` and appends its block to `report`; gives its number of differences.
// `width` is the column of the secondary values. The files' text items are left
// at the place where their texts start.
int comparePair(int number, ProofFile& primary, ProofFile& secondary, std::size_t width, const ProofSettings& settings,
                std::vector<std::string>& report);

}  // namespace kivproof
