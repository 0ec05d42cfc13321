// The Staff (8) tab: the instrument id (Par9) of staff items set per staff
// number or by the staff's place in its system, and the removal of every staff
// whose instrument id is not in a list, with all the items of that staff.
#pragma once

#include "edits.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::editor {

// One pair of a staff list "4/21,3/22": a staff in its system (1 = the lowest) and an instrument id.
struct StaffInstrument {
    std::int16_t staffInSystem = 0;
    float instrumentId = 0;
};
// convertStaffNumberingString: nullopt for a text the list syntax refuses.
std::optional<std::vector<StaffInstrument>> convertStaffNumberingString(std::string_view text);

struct StaffOptions {
    enum class Mode { PerStaff, PerSystem, Remove } mode = Mode::PerStaff;
    std::string staffNumber = "ALL";  // per staff: "ALL" or a staff number
    float instrumentId = 0;
    int stavesPerSystem = 4;
    std::string staffList = "4/21,3/22,2/23,1/24";  // per system
    std::string keptIds = {};                       // remove: the ids kept, by commas
};
StaffOptions staffOptions(forms::Form& panel);

// The edit of one staff item; a staff to remove goes into `removals` (its staff number).
void staffEdit(music::Item& staff, const StaffOptions& options, RunCounters& counters, std::vector<double>& removals);
// After the pass: every item of a collected staff number deleted, each staff item counted.
void removeStaves(music::ItemTable& table, const std::vector<double>& removals, RunCounters& counters);

}  // namespace kiv::editor
