/*
 * Reads the file of a page into an item table and marks the systems there. readBarData sorts the
 * items by code: staves, barlines and cue rests are stored, while clefs go to
 * updateFirstClefTable, which looks up their staff among the rows stored so far. A staff item
 * therefore has to come before its clefs. deleteLeftBarlines works later, on the sorted table.
 */
#include "bar_data.h"

#include "page_file.h"
#include "system_messages.h"

#include "common/file_paths.h"
#include "common/music/rounding.h"
#include "common/vb_numbers.h"

#include <algorithm>
#include <cmath>

namespace kivsystem {
namespace music = kiv::music;

namespace {

// The systems of a page can reach up to staff 257.
constexpr int kTopStaff = 257;

}  // namespace

bool isCueRest(const music::Item& item) {
    const auto& p = item.par;
    return item.par[1] == music::kRestCode && (p[5] == -2 || p[5] == -12) && p[6] != -1 && p[4] >= -6 && p[4] <= 2 &&
           std::fabs(p[4]) < 100 && p[13] != 0;
}

void readBarData(const std::string& file, int staffOffset, music::ItemTable& table, FirstClefTable& clefs,
                 const std::function<void()>& doEvents) {
    if (!kiv::FileExists(file)) fatal(namingProblem(file));
    const auto offset = static_cast<float>(staffOffset);
    readItems(file, [&](const music::Item& item) {
        float code = item.par[1];
        if (code == music::kClefCode) {
            updateFirstClefTable(item, staffOffset, table, clefs);
        } else if (code == music::kStaffCode) {
            // This staff is not stored, so it cannot supply an instrument id to a clef that
            // follows.
            if (item.par[7] == -1) {
                if (doEvents) doEvents();
                return;
            }
            storeItem(table, item);
            music::Item& staff = table.rows().back();
            staff.par[9] = std::fabs(staff.par[9]);
            // The text is built before the offset is added: staff 2 read with offset 3 keeps
            // STAFF=2 while its Par2 becomes 5.
            staff.text.assign("STAFF=");
            staff.text += kiv::vbPlain(staff.par[2], kiv::Precision::Single);
            staff.text += ",FILE=";
            staff.text += file;
            staff.par[2] += offset;
            staff.par[19] = 0;
            staff.par[20] = 0;
        } else if (code == music::kBarlineCode) {
            storeItem(table, item);
            table.rows().back().par[2] += offset;
            table.rows().back().par[20] = 0;
        } else if (isCueRest(item)) {
            storeItem(table, item);
            table.rows().back().par[2] += offset;
        }
    });
}

void updateFirstClefTable(const music::Item& clef, int staffOffset, const music::ItemTable& table,
                          FirstClefTable& clefs) {
    // The clef still has the staff number of its own file, whereas the table rows are already
    // raised.
    float staffNumber = clef.par[2] + static_cast<float>(staffOffset);
    auto staff = std::find_if(table.rows().begin(), table.rows().end(), [&](const music::Item& i) {
        return i.par[1] == music::kStaffCode && i.par[2] == staffNumber;
    });
    if (staff == table.rows().end()) return;
    // Ids are compared as they are recorded, rounded.
    std::int16_t id = music::roundTo16Clamped(staff->par[9]);
    if (std::any_of(clefs.begin(), clefs.end(), [&](const FirstClef& c) { return c.id == id; })) return;
    clefs.push_back({id, clef.par[5] + 1000, clef.par[4]});
}

// The result is marks in Par19 and Par20; rows keep their places in the table.
void deleteLeftBarlines(music::ItemTable& table) { music::MarkStaffBarlines(table, kTopStaff); }

}  // namespace kivsystem
