#include "staff_details.h"

#include "page_file.h"
#include "system_messages.h"

#include "common/music/music_file_builder.h"
#include "common/vb_numbers.h"

#include <algorithm>
#include <optional>

namespace kivsystem {
namespace music = kiv::music;

namespace {

constexpr float kFar = 999;

bool isStaff(const music::Item& item) { return item.par[1] == music::kStaffCode; }

// The item of `code` on `staff` with the greatest Par3 (the first on ties).
const music::Item* rightmost(const music::ItemTable& table, float code, float staff) {
    const music::Item* found = nullptr;
    float best = -9999;
    for (const music::Item& item : table.rows())
        if (item.par[1] == code && item.par[2] == staff && item.par[3] > best) {
            best = item.par[3];
            found = &item;
        }
    return found;
}

float highestStaff(const music::ItemTable& table) {
    float t = 0;
    for (const music::Item& item : table.rows())
        if (isStaff(item)) t = std::max(t, item.par[2]);
    return t;
}

// The first staff item that matches; its row from 0, or nullopt.
template <class Match>
std::optional<std::size_t> firstStaff(const music::ItemTable& table, Match match) {
    const auto& rows = table.rows();
    for (std::size_t n = 0; n < rows.size(); ++n)
        if (isStaff(rows[n]) && match(rows[n])) return n;
    return std::nullopt;
}

struct Staves {
    std::size_t inserted;  // the new staff
    std::size_t model;     // the first staff read from a page file
};

Staves restStaves(const music::ItemTable& table, std::int16_t id, const char* routine) {
    auto inserted = firstStaff(table, [&](const music::Item& s) { return s.par[9] == static_cast<float>(id); });
    if (!inserted) fatal(std::string("Logical error 1 in ") + routine);
    auto model = firstStaff(table, [](const music::Item& s) { return s.par[20] == 0; });
    if (!model) fatal(std::string("Logical error 2 in ") + routine);
    return {*inserted, *model};
}

void setTimeSignature(music::ItemTable& table, std::int16_t instrument) {
    Staves staves = restStaves(table, instrument, "setTimeSignature");
    float newStaff = table.rows()[staves.inserted].par[2];
    float modelStaff = table.rows()[staves.model].par[2];
    std::vector<music::Item> copies;
    for (const music::Item& item : table.rows())
        if (item.par[1] == music::kTimeSignatureCode && item.par[2] == modelStaff)
            copies.push_back(music::itemOf({18, newStaff, item.par[3], item.par[4], item.par[5], item.par[6]}));
    for (const music::Item& copy : copies) storeItem(table, copy);
}

// The item of `codes` on `staff` nearest to `x` on the side `after` says (below 999 away).
const music::Item* nearest(const music::ItemTable& table, std::initializer_list<float> codes, float staff, float x,
                           bool after) {
    const music::Item* found = nullptr;
    float best = kFar;
    for (const music::Item& item : table.rows()) {
        if (std::find(codes.begin(), codes.end(), item.par[1]) == codes.end() || item.par[2] != staff) continue;
        float distance = after ? item.par[3] - x : x - item.par[3];
        if (distance > 0 && distance < best) {
            best = distance;
            found = &item;
        }
    }
    return found;
}

void setRestDurations(music::ItemTable& table, std::int16_t id, const RestStaffSources& sources) {
    Staves staves = restStaves(table, id, "setRestDurations");
    float newStaff = table.rows()[staves.inserted].par[2];
    float modelStaff = table.rows()[staves.model].par[2];
    for (std::size_t m = 0; m + 1 < sources.barlines.size(); ++m) {
        const music::Item* event = nearest(table, {1, 2}, modelStaff, sources.barlines[m].position, true);
        if (!event) fatal("Logical error 3 in setRestDurations");
        float at = event->par[3];
        float up = 0, dn = 0;
        if (const music::Item* time = nearest(table, {18}, newStaff, at, false)) {
            up = time->par[5];
            dn = time->par[6];
        } else {
            auto row = std::find_if(sources.order.begin(), sources.order.end(),
                                    [](const InstrumentRow& r) { return r.timeUp != 0; });
            if (row == sources.order.end()) fatal("Logical error 4 in setRestDurations");
            up = row->timeUp;
            dn = row->timeDn;
        }
        if (up == 99) {  // common time
            up = 4;
            dn = 4;
        } else if (up == 98) {  // alla breve
            up = 2;
            dn = 2;
        }
        if (up == 0 || dn == 0) {
            std::string text{"Time signature with up/dn="};
            text += kiv::vbPlainSingle(up) + "/" + kiv::vbPlainSingle(dn);
            text += " cannot be handled by this program. Contact development.";
            fatal(text);
        }
        storeItem(table, music::itemOf({2, newStaff, at, 0, -2, 0, up / dn * 4, 0, -1}));
    }
    table.rows()[staves.inserted].par[20] = 0;
}

}  // namespace

void setStaffAttributes(const music::ItemTable& table, InstrumentOrder& order) {
    for (const music::Item& s : table.rows()) {
        if (!isStaff(s)) continue;
        auto row = std::find_if(order.begin(), order.end(),
                                [&](const InstrumentRow& r) { return static_cast<float>(r.instr) == s.par[9]; });
        if (row == order.end()) continue;
        if (!row->sizeRecorded) {
            row->sizeRecorded = true;
            row->size = s.par[5];
            row->lines = s.par[7];
            row->par11 = s.par[11];
        }
        if (const music::Item* clef = rightmost(table, 3, s.par[2])) {
            row->clef = clef->par[5] + 1000;
            row->hite = clef->par[4];
        }
        if (const music::Item* key = rightmost(table, 17, s.par[2])) {
            row->key = key->par[5];
            row->type = key->par[6];
        }
        if (const music::Item* time = rightmost(table, 18, s.par[2])) {
            row->timeUp = time->par[5];
            row->timeDn = time->par[6];
        }
    }
}

void insertStaff(music::ItemTable& table, std::int16_t id, const RestStaffSources& sources) {
    const InstrumentOrder& order = sources.order;
    auto k = std::find_if(order.begin(), order.end(), [&](const InstrumentRow& r) { return r.instr == id; });
    float t = highestStaff(table);
    float n = 0;
    if (k == order.begin() || k == order.end()) {
        if (t == 0) fatal("Logical error in insertStaff: " + kiv::vbPlainSingle(t));
        n = t + 1;
    } else {
        std::int16_t p = std::prev(k)->instr;
        auto above = firstStaff(table, [&](const music::Item& s) { return s.par[9] == static_cast<float>(p); });
        float q = above ? table.rows()[*above].par[2] : 0;
        if (!above || t == 0 || t < q) {
            std::string text{"Logical error in insertStaff: "};
            text += above ? kiv::vbPlainSingle(q) : std::to_string(p);
            text += "/" + kiv::vbPlainSingle(t);
            fatal(text);
        }
        for (music::Item& item : table.rows())
            if (item.par[2] >= q && item.par[2] <= t) item.par[2] += 1;
        n = q;
    }
    auto last = std::find_if(table.rows().rbegin(), table.rows().rend(), isStaff);
    float l3 = last != table.rows().rend() ? last->par[3] : 0;
    float l6 = last != table.rows().rend() ? last->par[6] : 0;
    music::Item staff = music::itemOf({8, n, l3, 0, setDetailPar5(order, id), l6, setDetailPar7(order, id), 0,
                                       static_cast<float>(id), 0, setDetailPar11(order, id)});
    staff.par[20] = 1;  // being built
    storeItem(table, staff);
    music::Item clef = music::itemOf({3, n, l3 + 2});
    if (float c = setDetailClef(sources.clefs, id); c != 0) {
        clef.par[4] = setDetailClefHite(sources.clefs, id);
        clef.par[5] = c - 1000;
    }
    storeItem(table, clef);
    if (float key = setDetailKey(order, id); key != 0)
        storeItem(table, music::itemOf({17, n, clef.par[3] + 7, 0, key, setDetailKeyType(order, id)}));
    setTimeSignature(table, id);
    setRestDurations(table, id, sources);
}

}  // namespace kivsystem
