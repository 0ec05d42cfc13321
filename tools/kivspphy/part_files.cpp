/*
 * Builds the names of part files and cuts the staves of one instrument out of a table of music
 * items. The cutting works in place and passes over the table twice: the first pass finds the
 * staves with the wanted id, the second deletes, keeps and renumbers items according to the marks
 * set in between. A refusal comes back as a message in the result. One from the second pass leaves
 * the table partly changed, so the table must not be used after it.
 */
#include "part_files.h"

#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/program_end.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kivspphy {
namespace {

using kiv::music::Item;

constexpr int kHighestStaff = 255;

struct StaffRow {
    bool present = false;
    float id = 0;
    int barlines = 0;
    int mark = 0;  // 0 not extracted, 2 carries the id, 1 a further staff of the part
    int newNumber = 0;
};

// Gives 0 for a number outside the range, which is why row 0 of the staff table stays unused.
// Halves go to the even neighbour: 2.5 is staff 2, 3.5 is staff 4 and 0.5 is outside.
int staffNumberOf(const Item& item) {
    double k = kiv::roundHalfEven(item.par[2]);
    return k >= 1 && k <= kHighestStaff ? static_cast<int>(k) : 0;
}

// Small letters fail, so the profile's parts must be in capitals by now; an empty part passes.
bool alphanumeric(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

void appendOrEnd(kiv::music::ItemTable& table, const Item& item) {
    if (table.append(item)) return;
    kiv::platform::fatal("MUS file too big. Hit OK to terminate.");
}

}  // namespace

std::string partFileStem(std::string_view id, const ExtractionProfile& profile, int sequenceNumber) {
    // Only the whole part of the id goes into the name: "3.5" gives "3". Without a point the id is
    // taken entire.
    std::string idPart(id.substr(0, id.find('.')));
    std::string number = std::to_string(sequenceNumber);
    // The sequence setting gives the least width, up to 7 digits: "001" turns 12 into 012. A
    // number that is already longer is never cut.
    std::size_t digits = std::min<std::size_t>(profile.sequence.size(), 7);
    if (number.size() < digits) number.insert(0, digits - number.size(), '0');
    return idPart + profile.prefix + number;
}

std::string partFileName(std::string_view id, const ExtractionProfile& profile, int sequenceNumber) {
    return partFileStem(id, profile, sequenceNumber) + "." + profile.outputSuffix;
}

bool plainNameParts(const ExtractionProfile& profile) {
    return alphanumeric(profile.prefix) && alphanumeric(profile.outputSuffix) &&
           std::all_of(profile.sequence.begin(), profile.sequence.end(), [](char c) { return c >= '0' && c <= '9'; });
}

Extraction extractPart(kiv::music::ItemTable& table, const PartRequest& r, const ExtractionProfile& profile,
                       const std::function<void(const std::string&)>& information) {
    const std::string notCreated = "\r\nFile " + r.partName + " not created.";
    std::array<StaffRow, kHighestStaff + 1> rows{};
    int matched = 0;
    for (const Item& item : table.rows()) {
        int k = staffNumberOf(item);
        // Left for the second pass to refuse, so a missing instrument id is reported first.
        if (k == 0) continue;
        if (item.code() == kiv::music::kStaffCode) {
            if (rows[k].present)
                return {false, "This program cannot handle two or more staves with the same staff number" +
                                   kiv::vbStr(k) + "\r\nInput file ignored: " + r.path + notCreated};
            rows[k].present = true;
            rows[k].id = item.par[9];
            // An exact comparison works because both sides are single-precision floats;
            // checkCommand narrows the typed id in the same way.
            if (item.par[9] == r.id) {
                rows[k].mark = 2;
                ++matched;
            }
        } else if (item.code() == kiv::music::kBarlineCode) {
            ++rows[k].barlines;
        }
    }
    if (matched == 0) return {false, "Instrument id " + r.idText + " not occurring in file " + r.path + notCreated};

    for (int k = 1; k <= kHighestStaff; ++k) {
        if (!rows[k].present || rows[k].id != r.id) continue;
        // With id 3 on staves 3 and 4 and two staves asked for, staff 4 is already marked when
        // staff 3 claims it. The overlap is told, and the staff still gets one new number.
        for (int n = k + 1; n < k + r.staves && n <= kHighestStaff; ++n) {
            if (rows[n].mark != 0)
                information("There is an overlap in staves in part. Staff" + kiv::vbStr(n) + " extracted once.");
            rows[n].mark = 1;
        }
    }
    // The marked staves are numbered from 1 without gaps in their old order, so staves 3 and 4
    // become 1 and 2.
    int next = 0;
    for (int k = 1; k <= kHighestStaff; ++k)
        if (rows[k].mark != 0) rows[k].newNumber = ++next;

    float leftEdge = 0, barlineP11 = 0, highest = 0;
    for (Item& item : table.rows()) {
        int k = staffNumberOf(item);
        if (k == 0) return {false, "An item with a staff number outside 1 to 255 in file " + r.path + notCreated};
        if (!rows[k].present) {
            // stays as it is, its staff number included
        } else if (rows[k].mark == 0) {
            // The item only changes its code and stays in the table, so the loop can go on over
            // the rows.
            item.par[1] = kiv::music::kDeletedCode;
        } else {
            item.par[2] = static_cast<float>(rows[k].newNumber);
        }
        if (item.code() == kiv::music::kStaffCode) {
            // Tested after the renumbering, so this is the top-numbered staff of the part, number
            // 1, and not staff 1 of the input.
            if (item.par[2] == 1) {
                item.par[4] = 0;
                leftEdge = item.par[3];
            }
            highest = std::max(highest, item.par[2]);
        } else if (item.code() == kiv::music::kBarlineCode && item.par[2] == 1) {
            // The last such bar line in table order wins; without one the value stays 0.
            barlineP11 = item.par[11];
        }
    }
    // Both additions wait until the loop is done, because they use the left edge and the highest
    // staff number it found.
    if (profile.leftBarline == "LINE") {
        Item barline;
        barline.setCode(kiv::music::kBarlineCode);
        barline.par[2] = 1;
        barline.par[3] = leftEdge;
        barline.par[4] = highest;
        barline.par[11] = barlineP11;
        appendOrEnd(table, barline);
    }
    if (profile.eyeCatch == "YES") {
        Item text;
        text.setCode(kiv::music::kTextCode);
        text.par[2] = highest;
        text.par[4] = 25;
        text.text = "_00" + r.partName;
        appendOrEnd(table, text);
    }
    return {true, {}};
}

}  // namespace kivspphy
