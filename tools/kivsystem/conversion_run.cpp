/*
 * Builds one MUS file per system from the system lines of the analysis table. A run first refuses
 * outputs that would replace input pages, then warns of items that no system takes, and collects
 * the instruments of the whole selection. After that it takes the systems from number 1 until a
 * number has no lines. For each it gathers the staves from the page files, adds staves for absent
 * instruments, redraws barlines and braces, and writes the result.
 */
#include "conversion_run.h"

#include "barlines.h"
#include "instrument_sort.h"
#include "page_file.h"
#include "staff_details.h"
#include "system_messages.h"
#include "verdict.h"

#include "common/music/music_file_builder.h"
#include "common/music/rounding.h"
#include "common/strings.h"
#include "common/vb_format.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/run_inputs.h"
#include "platform/text_lines.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace kivsystem {
namespace music = kiv::music;

namespace {

constexpr std::string_view kFileKey = ",FILE=";

bool isStaff(const music::Item& item) { return item.par[1] == music::kStaffCode; }

// Rounds, and clamps to 16 bits, so an oversized number in the table cannot wrap around.
std::int16_t whole(const std::string& text) {
    return music::roundTo16Clamped(kiv::vbVal(text, kiv::ValRule::SettingsValue));
}

// The system lines of the analysis table.
std::vector<std::string> systemLines() {
    // The file is read again on each call. The code below relies on fatal not returning, since it
    // dereferences the lines.
    auto lines = kiv::platform::readLines(kAnalysisTable);
    if (!lines) fatal("Failed to open file KivSystem2.TXT");
    std::vector<std::string> kept;
    for (std::string& line : *lines)
        if (!line.starts_with("*") && line.find("SYSTEM=") != std::string::npos) kept.push_back(std::move(line));
    return kept;
}

// FILE is the last key of a system line: its value runs to the end of the line,
// commas included.
std::string fileOf(const std::string& line) {
    std::size_t at = line.find(kFileKey);
    return at == std::string::npos ? std::string() : line.substr(at + kFileKey.size());
}

// Appends every item of staff `staff` of the file, on staff `newStaff`.
void readStaff(music::ItemTable& table, const std::string& file, std::int16_t staff, std::int16_t newStaff) {
    readItems(file, [&](const music::Item& item) {
        // The comparison is exact, so an item on a fractional staff number is not copied.
        if (item.par[2] != static_cast<float>(staff)) return;
        music::Item moved = item;
        moved.par[2] = newStaff;
        if (isStaff(moved)) moved.par[20] = 0;  // a staff read from a page is never one being built
        storeItem(table, moved);
    });
}

// Holds what one run carries from system to system. The instrument order and the braces live
// through the whole run, so a brace seen in system 1 is also drawn in later systems; the item
// table and the barline list are refilled for each system.
class Conversion {
public:
    explicit Conversion(const ConversionOptions& options) : options_(options) {}

    ConversionOutcome run() {
        ConversionOutcome outcome;
        if (clashesWithInput()) {
            outcome.refused = true;
            return outcome;
        }
        warnItemsNoSystemTakes();
        order_ = setInstrumentOrder();
        for (int s = 1;; ++s) {
            std::vector<SystemStaff> staves = systemStaffList(s);
            if (staves.empty()) break;
            try {
                build(s, staves);
            } catch (const std::exception& fault) {
                // A system that cannot be built whole is not written as if it were.
                std::string text{"The conversion stopped at a fault in system "};
                text += std::to_string(s) + ": " + fault.what();
                fatal(text);
            }
            // Set after build has finished, so the outcome describes the last system that was
            // written.
            outcome.files = s;
            outcome.lastFile = current_;
            outcome.itemsNotWritten = notWritten_;
        }
        return outcome;
    }

private:
    // An output that is also an input page on disk, however either is spelt,
    // would destroy pages that later systems still read: nothing is written then.
    bool clashesWithInput() {
        kiv::platform::RunInputs inputs;
        int systems = 0;
        for (const std::string& line : systemLines()) {
            inputs.add(fileOf(line));
            // The highest system number decides how many output names are compared with the
            // inputs.
            systems = std::max<int>(systems, whole(getElt(line, "SYSTEM")));
        }
        std::vector<std::string> outputs;
        for (int s = 1; s <= systems; ++s) outputs.push_back(outputName(options_.firstResultFile, s));
        auto clash = inputs.firstClash(outputs);
        if (!clash) return false;
        std::string text{"The conversion would replace its own input page "};
        text += clash->output;
        // The input's own spelling is added only when it differs by more than upper and lower
        // case.
        if (!kiv::equalsIgnoreCase(clash->input, clash->output)) text += " (listed as " + clash->input + ")";
        text += kCrLf;
        text += "Nothing is written. Choose another output folder (click the first conversion result file name).";
        warn(text);
        return true;
    }

    // Only the staves that the system lines list are read: every item of a page
    // on any other staff (one with no staff item) is named before it is lost.
    void warnItemsNoSystemTakes() {
        struct Page {
            std::string file;
            std::vector<float> listed;
        };
        std::vector<Page> pages;
        for (const std::string& line : systemLines()) {
            std::string file = fileOf(line);
            auto page = std::find_if(pages.begin(), pages.end(), [&](const Page& p) { return p.file == file; });
            if (page == pages.end()) page = pages.insert(pages.end(), {file, {}});
            // The comma belongs to the key: without it, STAFF would also be found inside NEWSTAFF.
            page->listed.push_back(whole(getElt(line, ",STAFF")));
        }
        std::string lost;
        for (const Page& page : pages) {
            std::vector<std::pair<float, int>> staves;
            readItems(page.file, [&](const music::Item& item) {
                float staff = item.par[2];
                // Deleted items are no loss and are not counted.
                if (item.par[1] == music::kDeletedCode || std::ranges::count(page.listed, staff) > 0) return;
                auto at = std::ranges::find(staves, staff, &std::pair<float, int>::first);
                if (at == staves.end()) at = staves.insert(staves.end(), {staff, 0});
                ++at->second;
            });
            std::ranges::stable_sort(staves, {}, &std::pair<float, int>::first);
            for (auto [staff, items] : staves) {
                lost += kCrLf;
                lost += page.file + ", staff " + kiv::vbPlainSingle(staff) + ": " + std::to_string(items);
                lost += items == 1 ? " item" : " items";
            }
        }
        if (!lost.empty()) warn("These items stand on staves that no system takes and are not written:" + lost);
    }

    // The order of steps matters. Staves are renumbered from 1 before the barlines are collected,
    // because the pattern is taken from staff 1. Presence is counted before missing staves are
    // inserted, and the barlines are redrawn after that, so that inserted staves get them too.
    void build(int s, const std::vector<SystemStaff>& staves) {
        music::ItemTable& table = table_;
        table.clear();
        for (const SystemStaff& staff : staves) readStaff(table, staff.file, staff.staff, staff.newStaff);
        lowestStaffToOne();
        // These pointers refer to rows of the table and hold only until the next item is stored.
        std::vector<music::Item*> staffItems;
        for (music::Item& item : table.rows())
            if (isStaff(item)) staffItems.push_back(&item);
        if (staffItems.empty()) fatal("No staves encountered on this page. System = " + std::to_string(s));
        if (staffItems.size() == 1) openingBarline(*staffItems.front());
        setStaffAttributes(table, order_);
        collectBarlines(table, barlines_, braces_);
        sortBarlines(barlines_);
        presence();
        for (const InstrumentRow& row : order_)
            if (row.present == 0) insertStaff(table, row.instr, {order_, options_.clefs, barlines_});
        normalizeBarlines(table, barlines_, order_);
        current_ = outputName(options_.firstResultFile, s);
        if (options_.showInstrumentIds) showInstrumentIds();
        if (!options_.overwrite && kiv::platform::fileExists(current_)) {
            std::string question{"File exists: "};
            question += current_;
            question += kCrLf;
            question += kCrLf;
            question += "Overwrite?";
            // With no mayReplace callback set, the existing file is replaced without a question.
            if (options_.tell.mayReplace && !options_.tell.mayReplace(question))
                fatal("Abnormal termination forced by user.");
        }
        // Braces follow the sort because outputBraces puts each on the first staff it meets of an
        // instrument, which has to be the lowest.
        sortOnInstrument(table);
        outputBraces(table, braces_);
        warnStavesAbove32(s);
        notWritten_ += writeFile(current_, table);
    }

    // Shifts the system down so that its lowest item stands on staff 1: staves 3 and 4 give m = 3
    // and become 1 and 2. The minimum is taken over every item, not just staff items. An empty
    // table is left as it is.
    void lowestStaffToOne() {
        float m = 9999;
        for (const music::Item& item : table_.rows()) m = std::min(m, item.par[2]);
        if (m == 1) return;
        for (music::Item& item : table_.rows()) item.par[2] -= m - 1;
    }

    // A system of one staff gets an opening barline where it has none.
    void openingBarline(music::Item staff) {
        // The staff comes in by value because storing the barline can move the table's rows. The
        // position must equal the staff's left end, Par3, exactly.
        bool has = std::any_of(table_.rows().begin(), table_.rows().end(), [&](const music::Item& b) {
            return b.par[1] == music::kBarlineCode && b.par[2] == 1 && b.par[3] == staff.par[3];
        });
        if (!has) storeItem(table_, music::itemOf({14, 1, staff.par[3], 1, 0}));
    }

    // Counts the staves of each instrument in this system; a piano on two staves gets 2, and a row
    // left at 0 gets a staff inserted by build. Ids are rounded in the same way as those read from
    // the table.
    void presence() {
        for (InstrumentRow& row : order_) row.present = 0;
        for (const music::Item& item : table_.rows()) {
            if (!isStaff(item)) continue;
            std::int16_t id = music::roundTo16Clamped(item.par[9]);
            InstrumentRow* row = findInstrument(order_, id);
            if (!row) fatal("Serious logic error - Instrument not in order table: " + std::to_string(id));
            ++row->present;
        }
    }

    void showInstrumentIds() {
        // The items are gathered first, since storing them inside the loop would change the rows
        // being walked.
        std::vector<music::Item> numbers;
        for (const music::Item& s : table_.rows())
            if (isStaff(s)) numbers.push_back(music::itemOf({10, s.par[2], s.par[3] - 4, 0, s.par[9], 0.7f}));
        for (const music::Item& number : numbers) storeItem(table_, number);
    }

    // The writer keeps staves 1 to 32: every staff above, with or without a
    // staff item, is named with the number of its items before they are lost.
    void warnStavesAbove32(int s) {
        struct Lost {
            float staff;
            const music::Item* staffItem = nullptr;
            int items = 0;
        };
        std::vector<Lost> lost;
        for (const music::Item& item : table_.rows()) {
            float staff = item.par[2];
            // A staff number below 1 or with a fraction is reported as well, not just those above
            // 32.
            if (item.par[1] == music::kDeletedCode || (staff >= 1 && staff <= 32 && staff == std::trunc(staff)))
                continue;
            auto at = std::find_if(lost.begin(), lost.end(), [&](const Lost& l) { return l.staff == staff; });
            if (at == lost.end()) at = lost.insert(lost.end(), {staff});
            ++at->items;
            // The first staff item supplies the instrument id for the message. The pointer stays
            // valid because the table is not changed in this function.
            if (isStaff(item) && !at->staffItem) at->staffItem = &item;
        }
        if (lost.empty()) return;
        std::stable_sort(lost.begin(), lost.end(), [](const Lost& a, const Lost& b) { return a.staff < b.staff; });
        std::string text{"System "};
        text += std::to_string(s) + " has more than 32 staves. These staves are not written to " + current_ + ":";
        for (const Lost& l : lost) {
            text += kCrLf;
            text += "Staff " + kiv::vbPlainSingle(l.staff);
            text += l.staffItem ? " (instrument " + kiv::vbPlainSingle(l.staffItem->par[9]) + ")"
                                : std::string(" (no staff item)");
            text += ": " + std::to_string(l.items) + (l.items == 1 ? " item" : " items");
        }
        warn(text);
    }

    void warn(const std::string& text) const {
        if (options_.tell.warn) options_.tell.warn(text);
    }

    // A reference, so the options have to outlive the conversion; convertSelection uses the object
    // within a single call.
    const ConversionOptions& options_;
    InstrumentOrder order_;
    BarlineList barlines_;
    BraceTable braces_;
    music::ItemTable table_ = pageTable();
    std::string current_;
    int notWritten_ = 0;
};

}  // namespace

// Returns the staves in table order, and an empty list for a number that has no lines, which is
// how run finds the end.
std::vector<SystemStaff> systemStaffList(int system) {
    std::vector<SystemStaff> staves;
    for (const std::string& line : systemLines()) {
        if (kiv::vbVal(getElt(line, "SYSTEM"), kiv::ValRule::SettingsValue) != system) continue;
        staves.push_back({whole(getElt(line, ",STAFF")), fileOf(line), whole(getElt(line, ",NEWSTAFF"))});
    }
    return staves;
}

// Instruments are ordered by first appearance: ids 10, 20, 10, 20 give 10 and then 20. Every
// system is later filled up to this list.
InstrumentOrder setInstrumentOrder() {
    InstrumentOrder order;
    for (const std::string& line : systemLines()) {
        std::int16_t id = whole(getElt(line, "INSTRID"));
        if (!findInstrument(order, id)) order.push_back({.instr = id});
    }
    return order;
}

std::string outputName(const std::string& firstResultFile, int system) {
    std::string name = firstResultFile.substr(0, firstResultFile.size() >= 8 ? firstResultFile.size() - 8 : 0);
    name += kiv::vbFormat(system, "0000");
    name += ".MUS";
    return name;
}

ConversionOutcome convertSelection(const ConversionOptions& options) { return Conversion(options).run(); }

}  // namespace kivsystem
