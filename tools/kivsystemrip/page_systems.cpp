#include "page_systems.h"

#include "common/music/bounded_value.h"
#include "common/music/item_table.h"
#include "common/vb_numbers.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <map>

namespace kivsystemrip {
namespace {

using kiv::music::kBarlineCode;
using kiv::music::kStaffCode;
// The staff numbers a page can hold systems on.
constexpr int kTopStaff = 256;

// Rounded half to even and held within the int range (NaN: 0).
int whole(float v) { return kiv::music::wholeClamped(v, INT_MIN, INT_MAX, 0); }

}  // namespace

void sortPageItems(std::vector<Item>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const Item& a, const Item& b) {
        if (a.par[2] != b.par[2]) return a.par[2] > b.par[2];
        if (a.par[3] != b.par[3]) return a.par[3] < b.par[3];
        return a.par[4] < b.par[4];
    });
}

void detectSystems(std::vector<Item>& rows) {
    for (int s = 1; s <= 256; ++s) {
        int staves = 1;
        float widest = 0;
        for (const Item& b : rows)
            if (b.par[1] == kBarlineCode && b.par[2] == static_cast<float>(s) && b.par[4] > widest) widest = b.par[4];
        if (widest > 0) staves = whole(widest);
        bool found = false;
        for (Item& j : rows)
            if (j.par[1] == kStaffCode && j.par[2] == static_cast<float>(s)) {
                j.par[20] = 1;
                j.par[19] = static_cast<float>(staves);
                found = true;
            }
        // The staves above the bottom staff that its barlines span are no systems of their own.
        if (found && staves > 1) s += std::min(staves, kTopStaff) - 1;
    }
}

std::string systemLayout(const std::vector<Item>& rows, int bottom, int staves) {
    // The staves that exist in the span, each with its first staff item: a span
    // read from a file may reach far beyond them.
    long long top = static_cast<long long>(bottom) + staves - 1;
    std::map<int, const Item*> spanned;
    for (const Item& row : rows) {
        if (row.par[1] != kStaffCode) continue;
        std::optional<int> staff = kiv::music::wholeWithin(row.par[2], INT_MIN, INT_MAX);
        if (!staff || static_cast<float>(*staff) != row.par[2] || *staff < bottom || *staff > top) continue;
        spanned.try_emplace(*staff, &row);
    }
    std::string text;
    for (const auto& [staff, row] : spanned) {
        char entry[48];
        std::snprintf(entry, sizeof entry, "%02d(", staff);
        text += entry + kiv::vbPlain(row->par[9], kiv::Precision::Single) + "),";
    }
    return text;
}

void addPage(std::vector<SystemRow>& table, const std::vector<Item>& rows, const std::string& file, int page) {
    for (auto j = rows.rbegin(); j != rows.rend(); ++j) {
        if (j->par[1] != kStaffCode || j->par[20] != 1) continue;
        int staves = whole(j->par[19]);
        std::string layout = systemLayout(rows, whole(j->par[2]), staves);
        table.push_back({file, page, staves, layout, layout});
    }
}

void sortSystemTable(std::vector<SystemRow>& table) {
    std::stable_sort(table.begin(), table.end(), [](const SystemRow& a, const SystemRow& b) {
        if (a.page != b.page) return a.page < b.page;
        return a.layout > b.layout;
    });
}

}  // namespace kivsystemrip
