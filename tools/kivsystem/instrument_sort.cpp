#include "instrument_sort.h"

#include "system_messages.h"

#include "common/music/rounding.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kivsystem {
namespace music = kiv::music;

namespace {

struct StaffEntry {
    float id;
    int staff;
};

// An entry with the staff it stands on: the instrument id of that staff and
// the staff's number before the sort.
struct Keyed {
    float id;
    int staff;
    music::Item item;
};

}  // namespace

void sortOnInstrument(music::ItemTable& table) {
    std::vector<StaffEntry> staves;
    for (const music::Item& item : table.rows())
        if (item.par[1] == music::kStaffCode) staves.push_back({item.par[9], music::roundTo16Clamped(item.par[2])});
    std::vector<Keyed> keyed;
    keyed.reserve(table.rows().size());
    for (const music::Item& item : table.rows()) {
        int staff = music::roundTo16Clamped(item.par[2]);
        auto found = std::find_if(staves.begin(), staves.end(), [&](const StaffEntry& s) { return s.staff == staff; });
        if (found == staves.end()) fatal("Sort problem");
        keyed.push_back({found->id, staff, item});
    }
    // Staves that share an instrument id stay apart, in their order on the
    // page: merged, their items would be spread over many one-item staves.
    // Entries equal in every key keep their order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (int c = music::compareValues(a.id, b.id)) return c > 0;
        if (a.staff != b.staff) return a.staff < b.staff;
        if (int c = music::compareValues(a.item.par[3], b.item.par[3])) return c < 0;
        return music::compareValues(a.item.par[4], b.item.par[4]) < 0;
    });
    float staff = 0;
    for (std::size_t n = 0; n < keyed.size(); ++n) {
        if (n == 0 || keyed[n].staff != keyed[n - 1].staff) ++staff;
        table.rows()[n] = keyed[n].item;
        table.rows()[n].par[2] = staff;
    }
    auto n = static_cast<float>(staves.size());
    auto barline = std::find_if(table.rows().begin(), table.rows().end(),
                                [&](const music::Item& i) { return i.par[1] == music::kBarlineCode && i.par[4] == n; });
    if (barline == table.rows().end()) fatal("System barline problem.");
    barline->par[2] = 1;
}

}  // namespace kivsystem
