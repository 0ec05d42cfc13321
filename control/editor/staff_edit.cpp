#include "staff_edit.h"

#include "common/strings.h"
#include "common/vb_numbers.h"

#include <algorithm>
#include <cmath>

namespace kiv::editor {
namespace {

void counted(RunCounters& c) {
    ++c.editCount;
    ++c.fileChangeCount;
}

// A rounded staff number held in 16 bits, clamped so that no value of a file overflows it.
std::int16_t staffNumber(double v) {
    double r = roundHalfEven(v);
    if (std::isnan(r)) return 0;
    return static_cast<std::int16_t>(std::clamp(r, -32768.0, 32767.0));
}

// The staff's place in a system of n staves, counted from the bottom: staff
// numbers above n come back to 1 .. n (n + 1 is 1 again).
std::int64_t placeInSystem(std::int64_t s, std::int64_t n) { return s > n ? (s - 1) % n + 1 : s; }

}  // namespace

std::optional<std::vector<StaffInstrument>> convertStaffNumberingString(std::string_view text) {
    std::vector<StaffInstrument> list;
    std::int16_t staff = 0;
    std::size_t column = 0;
    while (true) {
        // getField: digits and "." make the field, blanks are skipped, any other character ends it.
        std::string field;
        char end = 0;
        while (column < text.size()) {
            char c = text[column++];
            if (c == ' ') continue;
            if ((c >= '0' && c <= '9') || c == '.') {
                field += c;
                continue;
            }
            end = c;
            break;
        }
        double value = vbVal(field);
        if (end == '/') {
            staff = staffNumber(value);
            continue;
        }
        if (end != ',' && end != 0) return std::nullopt;
        list.push_back({staff, static_cast<float>(value)});
        if (end == 0) return list;
    }
}

StaffOptions staffOptions(forms::Form& f) {
    StaffOptions o;
    if (f["optEditStaffIRemove"].value() == 1)
        o.mode = StaffOptions::Mode::Remove;
    else if (f["optEditStaffInstrIdPerSystem"].value() == 1)
        o.mode = StaffOptions::Mode::PerSystem;
    o.staffNumber = f["txtEditInstrIdStaff"].text();
    o.instrumentId = static_cast<float>(vbVal(f["txtEditInstrId"].text()));
    o.stavesPerSystem = static_cast<int>(std::clamp(vbVal(f["txtEditInstrIdSystem"].text()), -1.0, 32767.0));
    o.staffList = f["txtEditInstrIdMultiple"].text();
    o.keptIds = f["txtRemoveStaves"].text();
    return o;
}

void staffEdit(music::Item& staff, const StaffOptions& o, RunCounters& c, std::vector<double>& removals) {
    auto& p = staff.par;
    switch (o.mode) {
        case StaffOptions::Mode::PerStaff:
            if (o.staffNumber != "ALL" && static_cast<float>(vbVal(o.staffNumber)) != p[2]) return;
            p[9] = o.instrumentId;
            counted(c);
            return;
        case StaffOptions::Mode::PerSystem: {
            // Without a staff count of at least 1 there is no place in a system.
            if (o.stavesPerSystem < 1 || !std::isfinite(p[2])) return;
            auto list = convertStaffNumberingString(o.staffList);
            if (!list) return;
            std::int64_t s = placeInSystem(staffNumber(p[2]), o.stavesPerSystem);
            auto pair = std::find_if(list->begin(), list->end(),
                                     [s](const StaffInstrument& e) { return e.staffInSystem == s; });
            if (pair == list->end()) return;
            p[9] = pair->instrumentId;
            counted(c);
            return;
        }
        case StaffOptions::Mode::Remove: {
            std::vector<std::string> ids = splitOn(o.keptIds + ",", ',');
            ids.pop_back();  // each id ends at its comma
            bool kept = std::any_of(ids.begin(), ids.end(),
                                    [&p](const std::string& id) { return static_cast<float>(vbVal(id)) == p[9]; });
            if (!kept) removals.push_back(staffNumber(p[2]));
            return;
        }
    }
}

void removeStaves(music::ItemTable& t, const std::vector<double>& removals, RunCounters& c) {
    for (music::Item& item : t.rows()) {
        if (std::find(removals.begin(), removals.end(), static_cast<double>(item.par[2])) == removals.end()) continue;
        if (item.par[1] == music::kStaffCode) counted(c);
        item.par[1] = music::kDeletedCode;
    }
}

}  // namespace kiv::editor
