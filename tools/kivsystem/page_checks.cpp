/*
 * Scans the item table of one page and turns the layout faults it finds into warning texts. Staff
 * items give the instrument ids (Par9), staff numbers (Par2) and system numbers (Par18); rests are
 * matched against them through the instrument they cue (Par13). The helpers collect systems,
 * duplicates and undefined cues, and pageChecks words the results in a fixed order. The table is
 * only read, and nothing is shown here: the caller gets the list, which is empty for a page
 * without faults.
 */
#include "page_checks.h"

#include "system_messages.h"

#include "common/vb_numbers.h"

#include <algorithm>
#include <vector>

namespace kivsystem {
namespace music = kiv::music;

namespace {

constexpr const char* kUnpredictable = "Results are unpredictable.";

bool isStaff(const music::Item& item) { return item.par[1] == music::kStaffCode; }

// Drops the separator that the list builders leave at the end: "12,12," with n = 1 gives "12,12".
// A list shorter than n gives an empty string instead of letting the unsigned subtraction wrap.
std::string withoutLast(const std::string& list, std::size_t n) {
    return list.substr(0, list.size() >= n ? list.size() - n : 0);
}

// "<what> in file: " + file, or "<what> in multipage files. Top file is: " + file.
std::string where(const std::string& what, const PageNaming& naming) {
    std::string text = what;
    text += naming.multifile ? " in multipage files. Top file is: " : " in file: ";
    text += naming.file;
    return text;
}

struct Duplicates {
    int ids = 0, staves = 0;
    std::string idList, staffList;
};

// The system numbers of the staff items (on `staff` only, when given), ascending.
std::vector<float> systemsOf(const music::ItemTable& page, const float* staff = nullptr) {
    std::vector<float> systems;
    for (const music::Item& item : page.rows())
        if (isStaff(item) && (!staff || item.par[2] == *staff)) systems.push_back(item.par[18]);
    std::sort(systems.begin(), systems.end(), [](float a, float b) { return music::compareValues(a, b) < 0; });
    // std::unique removes only neighbouring equals, so the sort above has to come first.
    systems.erase(std::unique(systems.begin(), systems.end()), systems.end());
    return systems;
}

// Counts repeats, not the first occurrence: three staves with id 12 in one system give ids = 2 and
// idList = "12,12,". The seen lists start afresh for each system, so the same id or staff number
// in another system is no repeat.
Duplicates duplicates(const music::ItemTable& page) {
    Duplicates d;
    for (float system : systemsOf(page)) {
        // The leading comma lets a search for "," + id + "," match whole numbers only; without it,
        // looking for 2 would also hit the end of 12.
        std::string idsSeen = ",", stavesSeen = ",";
        for (const music::Item& item : page.rows()) {
            if (!isStaff(item) || item.par[18] != system) continue;
            std::string id = kiv::vbPlainSingle(item.par[9]) + ",";
            // Id 0 means no instrument was assigned, so several zeros are not duplicates;
            // pageChecks reports them separately.
            if (item.par[9] != 0) {
                if (idsSeen.find("," + id) != std::string::npos) {
                    ++d.ids;
                    d.idList += id;
                } else {
                    idsSeen += id;
                }
            }
            std::string staff = kiv::vbPlainSingle(item.par[2]) + ",";
            if (stavesSeen.find("," + staff) != std::string::npos) {
                ++d.staves;
                d.staffList += staff;
            } else {
                stavesSeen += staff;
            }
        }
    }
    return d;
}

// Whether a staff of the rest's system has the instrument the rest cues. A cue
// rest carries no system number: its systems are those of the staff it lies on.
bool definedInSystem(const music::ItemTable& page, const music::Item& rest) {
    // A staff number can recur in several systems, so the cue counts as defined when the
    // instrument stands in any of them. If the staff has no staff item, the list is empty and the
    // cue counts as undefined.
    std::vector<float> systems = systemsOf(page, &rest.par[2]);
    return std::any_of(page.rows().begin(), page.rows().end(), [&](const music::Item& item) {
        return isStaff(item) && item.par[9] == rest.par[13] &&
               std::find(systems.begin(), systems.end(), item.par[18]) != systems.end();
    });
}

}  // namespace

std::vector<std::string> pageChecks(const music::ItemTable& page, const PageNaming& naming, bool allowZeroId) {
    std::vector<std::string> warnings;
    // Without staff items there are no ids or systems to compare with, so this warning replaces
    // all the others.
    if (std::none_of(page.rows().begin(), page.rows().end(), isStaff)) {
        warnings.push_back(where("No staff item", naming) + kCrLf + "The page contributes nothing to the conversion.");
        return warnings;
    }
    Duplicates d = duplicates(page);
    if (d.ids > 0)
        warnings.push_back(where("Duplicate instrument Id", naming) + kCrLf +
                           "InstrId(s): " + withoutLast(d.idList, 1) + kCrLf + kCrLf + kUnpredictable);
    if (d.staves > 0)
        warnings.push_back(where("Duplicate staff number", naming) + kCrLf +
                           (naming.multifile ? "Staff/staves(s): " : "Staff/staves: ") + withoutLast(d.staffList, 1) +
                           kCrLf + kCrLf + kUnpredictable);
    int zeroIds = 0, recursive = 0;
    for (const music::Item& staff : page.rows()) {
        if (!isStaff(staff)) continue;
        if (staff.par[9] == 0) {
            ++zeroIds;
            // A staff without id has no instrument of its own to cue, so the search for recursive
            // cues is skipped for it.
            continue;
        }
        // A rest is compared with each staff item of its staff number, so it is counted twice when
        // that staff has the same id in two systems. Only whether the count is above zero matters
        // below.
        for (const music::Item& rest : page.rows())
            if (rest.par[1] == music::kRestCode && rest.par[2] == staff.par[2] && rest.par[13] == staff.par[9])
                ++recursive;
    }
    if (zeroIds > 0 && !allowZeroId)
        warnings.push_back(where("Zero instrId(s)", naming) + kCrLf + kCrLf + kUnpredictable);
    if (recursive > 0) warnings.push_back(where("Recursive cue(s)", naming) + kCrLf + kCrLf + kUnpredictable);
    int undefined = 0;
    std::string references;
    for (const music::Item& rest : page.rows()) {
        if (rest.par[1] != music::kRestCode || definedInSystem(page, rest)) continue;
        ++undefined;
        references += kiv::vbPlainSingle(rest.par[13]) + " in staff " + kiv::vbPlainSingle(rest.par[2]) + ", ";
    }
    if (undefined > 0) {
        std::string text = where("Reference to undefined instrId(s) in same system", naming) + kCrLf + kCrLf;
        // Each reference ends in a comma and a blank, hence the two characters removed.
        if (!naming.multifile) text += "Cues found for undefined instrument(s): " + withoutLast(references, 2) + kCrLf;
        warnings.push_back(text + kUnpredictable);
    }
    return warnings;
}

}  // namespace kivsystem
