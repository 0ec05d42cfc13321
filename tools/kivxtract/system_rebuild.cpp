/*
 * Rebuilds one system's item table so that it holds one staff for each listed instrument.
 * assignStaves must run first: it pairs each instrument row with its staff in the source (stafIn)
 * and its staff in the result (stafOut). rebuildSystem then drops foreign items, adds missing
 * staves, renumbers, sorts and evens out the barlines. Items are removed by setting P1 to
 * kDeletedCode; they stay in the table, and later steps pass over them because their code no
 * longer matches. The two dump functions turn the rows and the table into text lines.
 */
#include "system_rebuild.h"

#include "common/print_line.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/program_end.h"

#include <algorithm>
#include <cmath>

namespace kivxtract {
namespace {

using kiv::music::Item;
using kiv::music::ItemTable;
using kiv::music::kDeletedCode;

// A full table ends the program here, so callers need no check of their own.
void append(ItemTable& table, const Item& item) {
    if (table.append(item)) return;
    kiv::platform::fatal("MUS file too big for operation. Hit OK to terminate.");
}

// Orders by staff (P2), then by horizontal position (P3). Being stable, it keeps items at the same
// place in their earlier order.
void sortByStaffAndPosition(ItemTable& table) {
    std::stable_sort(table.rows().begin(), table.rows().end(), [](const Item& a, const Item& b) {
        if (a.par[2] != b.par[2]) return a.par[2] < b.par[2];
        return a.par[3] < b.par[3];
    });
}

bool is(const Item& item, float code) { return item.code() == code; }

// Gives all staves the same barlines, taken from one reference staff. It expects a sorted table
// with final staff numbers, since the first barline left decides the reference.
void processBarlines(ItemTable& table) {
    auto& rows = table.rows();
    for (Item& b : rows) {
        if (!is(b, 14)) continue;
        // A barline less than 1.0 from the start of its own staff goes: with the staff at 10, one
        // at 10.5 is deleted and one at 11 stays.
        bool atStaffStart = std::any_of(rows.begin(), rows.end(), [&](const Item& s) {
            return is(s, 8) && s.par[2] == b.par[2] && std::fabs(s.par[3] - b.par[3]) < 1.0f;
        });
        if (atStaffStart || b.par[5] == 8 || b.par[5] == 9 || b.par[5] == 10) b.par[1] = kDeletedCode;
    }
    auto firstBarline = std::find_if(rows.begin(), rows.end(), [](const Item& i) { return is(i, 14); });
    bool anyStaff = std::any_of(rows.begin(), rows.end(), [](const Item& i) { return is(i, 8); });
    // Without a barline or a staff there is nothing to copy from or to, so the remaining items
    // stay untouched.
    if (firstBarline == rows.end() || !anyStaff) return;
    float reference = firstBarline->par[2];
    std::vector<Item> barlines;
    std::vector<float> otherStaves;
    for (Item& i : rows) {
        if (is(i, 14)) {
            if (i.par[2] != reference) {
                i.par[1] = kDeletedCode;
            } else {
                i.par[4] = 0;
                barlines.push_back(i);
            }
        } else if (is(i, 8) && i.par[2] != reference) {
            otherStaves.push_back(i.par[2]);
        }
    }
    // Copies are added after the walk over the rows, because appending during it would change the
    // container being walked. Two barlines and two other staves give four copies, which take over
    // only position and P5.
    for (const Item& b : barlines)
        for (float staff : otherStaves) {
            Item copy;
            copy.setCode(kiv::music::kBarlineCode);
            copy.par[2] = staff;
            copy.par[3] = b.par[3];
            copy.par[5] = b.par[5];
            append(table, copy);
        }
}

}  // namespace

// Returns an empty string on success, otherwise the message to show; the rows are then only partly
// filled. For rows 10, 20, 30 and staves 1/30 and 2/10, stafIn becomes 2, 0, 1 and stafOut 2, 3,
// 1.
std::string assignStaves(std::vector<InstrumentRow>& rows, const std::vector<std::pair<int, float>>& staves) {
    for (InstrumentRow& r : rows) r.stafIn = r.stafOut = 0;
    for (const auto& [staff, id] : staves) {
        auto row = std::find_if(rows.begin(), rows.end(), [id = id](const InstrumentRow& r) { return r.id == id; });
        if (row == rows.end()) return "Serious extraction problem 1";
        // Zero stands for "no staff yet", so any other value means this instrument was already
        // given one in this system.
        if (row->stafIn != 0)
            return "Serious extraction problem 2\r\nA system has staves with identical InstrumentId's";
        row->stafIn = staff;
    }
    int counter = 0;
    // Output staves count up from the last listed instrument. Present instruments are numbered
    // first, so absent ones end up above them.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (it->stafIn != 0) it->stafOut = ++counter;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (it->stafIn == 0) it->stafOut = ++counter;
    return {};
}

// Besides the table this changes the rows: absent instruments come back with a stafIn of their
// own, so a dump taken afterwards no longer shows them as 0.
void rebuildSystem(ItemTable& table, std::vector<InstrumentRow>& rows, const std::string& file,
                   const std::function<void(const std::string&)>& information) {
    // Items of unlisted staves go.
    for (Item& i : table.rows()) {
        double staff = kiv::roundHalfEven(i.par[2]);
        if (std::none_of(rows.begin(), rows.end(), [staff](const InstrumentRow& r) { return r.stafIn == staff; }))
            i.par[1] = kDeletedCode;
    }
    // Absent instruments get staves above the others.
    std::vector<std::pair<int, float>> absent;
    // Each pass fills one zero, so the loop ends. With staves 2, 0, 1 the absent row gets 3.
    // Unlisted items must already be deleted, since a foreign staff 3 would otherwise merge with
    // the new one.
    for (;;) {
        auto row = std::find_if(rows.begin(), rows.end(), [](const InstrumentRow& r) { return r.stafIn == 0; });
        if (row == rows.end()) break;
        int highest = 0;
        for (const InstrumentRow& r : rows) highest = std::max(highest, r.stafIn);
        row->stafIn = highest + 1;
        absent.push_back({row->stafIn, row->id});
    }
    std::vector<Item> signatures;  // one per time-signature position
    for (const Item& i : table.rows()) {
        if (!is(i, 18)) continue;
        // Signatures less than 1.0 apart count as one position: 40 and 40.6 give one entry, 40 and
        // 41 give two.
        bool seen = std::any_of(signatures.begin(), signatures.end(),
                                [&](const Item& s) { return std::fabs(s.par[3] - i.par[3]) < 1.0f; });
        if (!seen) signatures.push_back(i);
    }
    auto model = std::find_if(table.rows().begin(), table.rows().end(), [](const Item& i) { return is(i, 8); });
    if (!absent.empty() && model == table.rows().end()) {
        information(
            "Serious extraction problem 3\r\nA system without a staff item lacks instruments, "
            "so it is written without their staves:\r\n" +
            file);
    } else if (!absent.empty()) {
        // The values are copied out before the appends below, which may move the rows that model
        // points into.
        float left = model->par[3], right = model->par[6];
        for (const auto& [staff, id] : absent) {
            Item s;
            s.setCode(kiv::music::kStaffCode);
            s.par[2] = static_cast<float>(staff);
            s.par[3] = left;
            s.par[6] = right;
            s.par[9] = id;
            append(table, s);
            for (Item copy : signatures) {
                copy.par[2] = static_cast<float>(staff);
                append(table, copy);
            }
        }
    }
    float smallest = 0;
    // A P5 of zero is passed over, so 0, 0.8 and 0.6 give 0.6. If no staff has a value, smallest
    // stays 0. The result is set on every staff further down.
    for (const Item& i : table.rows())
        if (is(i, 8) && i.par[5] != 0 && (smallest == 0 || i.par[5] < smallest)) smallest = i.par[5];
    sortByStaffAndPosition(table);
    for (Item& i : table.rows()) {
        if (i.code() == kDeletedCode) continue;
        // The lookup uses stafIn and each item is visited once, so two staves can swap numbers
        // without an item being mapped twice.
        auto row = std::find_if(rows.begin(), rows.end(),
                                [&](const InstrumentRow& r) { return static_cast<float>(r.stafIn) == i.par[2]; });
        i.par[2] = row == rows.end() ? 0.0f : static_cast<float>(row->stafOut);
        if (is(i, 8)) {
            i.par[4] = 0;
            i.par[5] = smallest;
        }
    }
    // The new numbers can reverse the order of the staves, and processBarlines needs the items in
    // the final order.
    sortByStaffAndPosition(table);
    processBarlines(table);
}

std::vector<std::string> dumpInstrumentTable(int system, const std::vector<InstrumentRow>& rows) {
    using kiv::Precision;
    using kiv::PrintLine;
    std::vector<std::string> lines{
        PrintLine().text("--- instrument table --- for system").number(system).str(),
        PrintLine().text("q").zone().text("InstrId").zone().text("StafIn").zone().text("StafOut").str()};
    for (std::size_t q = 0; q < rows.size(); ++q)
        lines.push_back(PrintLine()
                            .number(static_cast<double>(q + 1))
                            .zone()
                            .number(rows[q].id, Precision::Single)
                            .zone()
                            .number(rows[q].stafIn)
                            .zone()
                            .number(rows[q].stafOut)
                            .str());
    lines.push_back(std::string(47, '-'));
    return lines;
}

std::vector<std::string> dumpMemory(const ItemTable& table) {
    std::vector<std::string> lines{kiv::PrintLine().text("").zone().text("par1").zone().text("par2").str()};
    // Deleted rows are skipped but still counted, so the printed number is the item's row in the
    // table and the list can have gaps.
    for (int n = 1; n <= table.count(); ++n) {
        const Item& i = table.row(n);
        if (i.code() == kDeletedCode) continue;
        kiv::PrintLine line;
        line.number(n);
        for (int p = 1; p <= 9; ++p) line.zone().number(i.par[static_cast<std::size_t>(p)], kiv::Precision::Single);
        lines.push_back(line.str());
    }
    return lines;
}

}  // namespace kivxtract
