/*
 * Handles the cue reference of a whole rest from choice to file. cueListFor builds the lines to
 * choose from and finds the rest's entry, applyCueChoice stores the chosen line's value in that
 * entry, and updateCue copies the stored values into the items. The rest table carries the data
 * between these steps.
 */
#include "control/bars/cue_references.h"

#include "common/music/rounding.h"
#include "common/vb_numbers.h"
#include "control/bars/bar_preparation.h"

#include <cmath>

namespace kiv::bars {
namespace {

using music::Item;

// Searches downwards from the given staff for the nearest marked one: from staff 4 it tries 4,
// then 3. The pointer refers into the table.
const Item* bottomStaff(const music::ItemTable& table, int staff) {
    for (int s = staff; s >= 1; --s)
        for (const Item& item : table.rows())
            if (item.par[1] == music::kStaffCode && item.par[2] == static_cast<float>(s) && item.par[20] == 1)
                return &item;
    return nullptr;
}

}  // namespace

std::optional<CueList> cueListFor(const music::ItemTable& table, const std::vector<RestEntry>& rests,
                                  std::int16_t currentFile, const RestMarker& rest) {
    const Item* bottom = bottomStaff(table, music::roundTo16Clamped(rest.staff));
    if (!bottom) return std::nullopt;
    CueList list;
    float low = bottom->par[2];
    // With low 5 and P19 4 the system covers staves 5 to 8.
    float high = low + bottom->par[19] - 1;
    for (const Item& item : table.rows()) {
        const auto& p = item.par;
        if (p[1] != music::kStaffCode || p[2] < low || p[2] > high || p[9] == 0 || p[2] == rest.staff ||
            p[9] == rest.cue)
            continue;
        list.lines.push_back("Assign cue reference to Staff" + vbStr(p[2], Precision::Single) +
                             ", InstrId:" + vbStr(p[9], Precision::Single));
    }
    list.lines.push_back("Cancel");
    for (std::size_t e = 0; e < rests.size(); ++e) {
        const RestEntry& r = rests[e];
        // The marker's position may differ slightly, hence the tolerance. The stored entry number
        // counts from 1.
        if (r.file == currentFile && r.staff == rest.staff && std::fabs(r.hor - rest.hor) <= 0.01f) {
            list.entry = static_cast<int>(e + 1);
            if (r.cue != 0) list.lines.push_back("Reset cue reference" + vbStr(r.cue, Precision::Single));
            break;
        }
    }
    return list;
}

std::optional<float> applyCueChoice(BarNumbering& state, int entry, std::string_view line) {
    if (line == "Cancel" || entry < 1 || entry > static_cast<int>(state.rests.size())) return std::nullopt;
    float value = 0;
    constexpr std::string_view kId = "InstrId:";
    // A line without this text, such as the reset line, leaves the value at 0 and so clears the
    // cue.
    if (auto at = line.find(kId); at != std::string_view::npos)
        value = static_cast<float>(vbVal(line.substr(at + kId.size())));
    // Stops at the largest 16-bit value instead of overflowing.
    if (state.cueUpdateCount < INT16_MAX) ++state.cueUpdateCount;
    state.rests[static_cast<std::size_t>(entry - 1)].cue = value;
    return value;
}

void updateCue(music::ItemTable& table, std::int16_t file, const std::vector<RestEntry>& rests) {
    for (Item& item : table.rows()) {
        if (!isWholeRest(item)) continue;
        for (const RestEntry& r : rests) {
            // Exact comparison works because the entry's position was copied from the item. A rest
            // without an entry keeps its P13.
            if (r.file == file && static_cast<float>(r.staff) == item.par[2] && r.hor == item.par[3]) {
                item.par[13] = r.cue;
                break;
            }
        }
    }
}

}  // namespace kiv::bars
