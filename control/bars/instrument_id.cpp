/*
 * Changes one staff's instrument id in the music file and in the shown page together.
 * editInstrumentId finds the staff and the bounds of its system in the working table, asks for the
 * new id and refuses one that clashes with the ids or cues there. Only then does rewriteId load
 * the file afresh, set the id and store it. The working table follows last, so a file that was not
 * rewritten leaves the page as it was.
 */
#include "control/bars/instrument_id.h"

#include "common/music/music_messages.h"
#include "common/music/rounding.h"
#include "common/strings.h"
#include "common/vb_numbers.h"
#include "control/bars/bar_file_io.h"
#include "platform/dialogs.h"

namespace kiv::bars {
namespace {

using music::Item;

bool isCueRest(const Item& item) {
    return item.par[1] == music::kRestCode && (item.par[5] == -2 || item.par[5] == -12);
}

// While empty, holds refuses each staff, so the checks over the system find nothing.
struct System {
    float low = 0;
    float high = -1;  // empty until a marked lowest staff is found
    bool holds(float staff) const { return staff >= low && staff <= high; }
};

using kiv::platform::inform;

std::string restOfCaption(std::string_view caption) {
    std::size_t close = caption.find(')');
    // Skips the bracket and the space after it: "2 (102) - Click" leaves "- Click". Without a
    // bracket only the first character goes.
    std::size_t from = close == std::string_view::npos ? 1 : close + 2;
    return from < caption.size() ? std::string(caption.substr(from)) : std::string();
}

// Reads the file afresh, sets the id and writes it back; false (after a message)
// when the file was not read whole.
bool rewriteId(std::string_view path, std::string_view backupSwitch, float staff, float old, float id) {
    // The working table is sorted and marked, so the change is made in a fresh copy of the file
    // instead.
    music::ItemTable fresh(2000);
    StoredFile stored = storeFile(path, backupSwitch, fresh);
    if (!stored.rewritable()) {
        inform(notRewrittenText(path, stored));
        return false;
    }
    for (Item& item : fresh.rows()) {
        if (item.par[1] == music::kStaffCode && item.par[2] == staff && item.par[9] == old) {
            item.par[9] = id;
            break;
        }
    }
    writeFile(path, fresh, stored);
    return true;
}

}  // namespace

std::optional<std::string> editInstrumentId(music::ItemTable& working, std::string_view caption, std::string_view path,
                                            std::string_view backupSwitch) {
    auto& rows = working.rows();
    const float staff = static_cast<float>(roundHalfEven(vbVal(caption)));
    std::size_t at = 0;
    while (at < rows.size() && !(rows[at].par[1] == music::kStaffCode && rows[at].par[2] == staff)) ++at;
    if (at == rows.size()) return std::nullopt;
    const float old = rows[at].par[9];
    System system;
    // Relies on the sorted order, where lower staves follow: from staff 2 the search reaches staff
    // 1, whose P19 of 2 gives the system 1 to 2.
    for (std::size_t i = at; i < rows.size(); ++i) {
        if (rows[i].par[1] == music::kStaffCode && rows[i].par[20] == 1) {
            system = {rows[i].par[2], rows[i].par[2] + rows[i].par[19] - 1};
            break;
        }
    }
    // An id of 0 means none, and so does a cue of 0, so no rest can depend on it.
    if (old != 0) {
        for (const Item& item : rows) {
            if (isCueRest(item) && system.holds(item.par[2]) && item.par[13] == old) {
                inform("Cannot change instrument id on staff" + vbStr(staff, Precision::Single) +
                       " because there is a cue reference\r\nin this system to instrument" +
                       vbStr(old, Precision::Single) + " in at least staff" + vbStr(item.par[2], Precision::Single));
                return std::nullopt;
            }
        }
    }
    std::string answer =
        platform::inputBox("Instrument number (0 - 9999.999)\r\nNote that the change is instantaneous without backup.",
                           {}, vbPlain(old, Precision::Single))
            .value_or("");
    // Cancel has become an empty text and ends here with the same message as a bad number.
    if (!isNumericText(answer) || countDecimals(answer) > 3) {
        inform("Invalid instrument id. or user canceled. Input ignored");
        return std::nullopt;
    }
    const float id = static_cast<float>(vbVal(answer));
    if (id == old) return std::nullopt;
    // Several staves may go without an id, so 0 skips both tests.
    if (id != 0) {
        for (const Item& item : rows) {
            if (item.par[1] == music::kStaffCode && system.holds(item.par[2]) && item.par[9] == id) {
                inform("Attempt to define duplicate instrument id in same system.\r\nStaff" +
                       vbStr(item.par[2], Precision::Single) + " already has instrument id " + answer +
                       "\r\nAttempt ignored.");
                return std::nullopt;
            }
        }
        // A rest cues the music of another staff; here the new id would make it point to its own.
        for (const Item& item : rows) {
            if (isCueRest(item) && item.par[2] == staff && item.par[13] == id) {
                inform("Attempt to define recursive cue reference.\r\n(a rest in staff" +
                       vbStr(staff, Precision::Single) + " has a reference to instrument " + answer +
                       " and cannot refer to itself). Attempt ignored");
                return std::nullopt;
            }
        }
    }
    if (!rewriteId(path, backupSwitch, staff, old, id)) return std::nullopt;
    rows[at].par[9] = id;
    return vbPlain(staff, Precision::Single) + " (" + answer + ") " + restOfCaption(caption);
}

}  // namespace kiv::bars
