/*
 * Rebuilds the barlines and braces of one system in its item table. collectBarlines has to run
 * before normalizeBarlines, which turns the old barlines, braces included, into deleted items and
 * draws new ones from the sorted list. outputBraces comes last and puts the braces back. The
 * barline list is emptied for each system, while the brace table grows from one system to the
 * next.
 */
#include "barlines.h"

#include "page_file.h"

#include "common/music/bounded_value.h"
#include "common/music/music_file_builder.h"
#include "common/music/rounding.h"

#include <algorithm>
#include <cmath>

namespace kivsystem {
namespace music = kiv::music;

namespace {

bool isStaff(const music::Item& item) { return item.par[1] == music::kStaffCode; }

// The staff items as the table holds them when a step starts.
std::vector<music::Item> staves(const music::ItemTable& table) {
    // These are copies because the callers append to the table while they walk the list, which can
    // move its rows.
    std::vector<music::Item> found;
    for (const music::Item& item : table.rows())
        if (isStaff(item)) found.push_back(item);
    return found;
}

}  // namespace

void collectBarlines(const music::ItemTable& table, BarlineList& barlines, BraceTable& braces) {
    barlines.clear();
    for (const music::Item& b : table.rows()) {
        if (b.par[1] != music::kBarlineCode) continue;
        if (b.par[2] == 1 && b.par[5] < 8) barlines.push_back({b.par[3], music::roundTo16Clamped(b.par[5])});
        if (b.par[5] != 8) continue;
        for (const music::Item& s : table.rows()) {
            // Staves with id 0 are skipped: a brace is remembered by instrument, and 0 names none.
            if (!isStaff(s) || s.par[2] != b.par[2] || s.par[9] == 0) continue;
            if (std::none_of(braces.begin(), braces.end(), [&](const Brace& r) { return r.id == s.par[9]; }))
                braces.push_back({s.par[9], music::roundTo16Clamped(b.par[4])});
        }
    }
}

void sortBarlines(BarlineList& barlines) {
    std::stable_sort(barlines.begin(), barlines.end(), [](const BarlinePosition& a, const BarlinePosition& b) {
        return music::compareValues(a.position, b.position) < 0;
    });
}

void normalizeBarlines(music::ItemTable& table, const BarlineList& barlines, const InstrumentOrder& order) {
    for (music::Item& item : table.rows())
        if (item.par[1] == music::kBarlineCode) item.par[1] = music::kDeletedCode;
    int count = 0;
    for (const music::Item& s : staves(table)) {
        ++count;
        auto id = static_cast<std::int16_t>(music::truncatedClamped(s.par[9], -32768, 32767, 0));
        float par11 = setDetailBarline(order, id);
        // Entry 0 is left for the opening barline below. Positions 10, 50 and 90 on three staves
        // give six single barlines and one opening barline over 3.
        for (std::size_t j = 1; j < barlines.size(); ++j) {
            music::Item bar =
                music::itemOf({14, s.par[2], barlines[j].position, 1, static_cast<float>(barlines[j].type)});
            bar.par[11] = par11;
            if (par11 == 1) bar.par[10] = 5;
            storeItem(table, bar);
        }
    }
    // Without a pattern the system is left with no barlines at all, as the old ones are already
    // deleted.
    if (barlines.empty()) return;
    storeItem(table, music::itemOf({14, 1, barlines[0].position, static_cast<float>(count),
                                    static_cast<float>(barlines[0].type)}));
}

void outputBraces(music::ItemTable& table, const BraceTable& braces) {
    // An instrument of several staves (sorted from its lowest up) gets its brace
    // once, on its lowest staff: on each staff it would reach above the instrument.
    std::vector<float> done;
    for (const music::Item& s : staves(table)) {
        auto brace = std::find_if(braces.begin(), braces.end(), [&](const Brace& b) { return b.id == s.par[9]; });
        if (brace == braces.end() || std::find(done.begin(), done.end(), brace->id) != done.end()) continue;
        done.push_back(brace->id);
        // Braces already in the table are not looked at, so one that was not deleted before would
        // stand beside the new one.
        storeItem(table, music::itemOf({14, s.par[2], 0, static_cast<float>(brace->span), 8}));
    }
}

}  // namespace kivsystem
