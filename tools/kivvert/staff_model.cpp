/*
 * Reads the staff items of a first file into a model and carries that model's offsets over to the
 * files after it. VerticalRun keeps one reader and one item table, and each read is followed by
 * the checks or the rewrite that use it before the next file is read. analyze builds the model and
 * checks the selection without writing anything; run then takes that model, reads each further
 * file again, changes its staff items and writes it back under its own name.
 */
#include "staff_model.h"

#include "kivvert_rows.h"

#include "common/music/music_writer.h"
#include "common/music/rounding.h"
#include "common/strings.h"
#include "common/tools/tool_run.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/program_end.h"

#include <utility>

namespace kivvert {
namespace platform = kiv::platform;
using kiv::music::Item;
using kiv::music::ItemTable;

namespace {

using kiv::kCrLf;

bool isStaff(const Item& item) { return item.code() == kiv::music::kStaffCode; }

int staffItems(const ItemTable& table) {
    int count = 0;
    for (const Item& item : table.rows()) count += isStaff(item) ? 1 : 0;
    return count;
}

// Joins the two lines, an empty line and the path into one text and ends the program with it. The
// checks in analyze count on this not returning: what follows a refuse call works only on a file
// that passed.
[[noreturn]] void refuse(const char* first, const char* second, const std::string& path) {
    platform::fatal(std::string(first) + kCrLf + second + kCrLf + kCrLf + path);
}

}  // namespace

Model buildModel(const ItemTable& table) {
    Model model;
    for (const Item& item : table.rows())
        if (isStaff(item))
            model.push_back({kiv::music::roundTo16Clamped(item.par[2]), item.par[4], item.par[5], item.par[9], false});
    // duplicateStaff has to run before the model is built from a file, since two rows of one
    // number would leave adaptVertical using only the first.
    sortTable(model);
    return model;
}

void sortTable(Model& model) {
    bool swapped = true;
    while (swapped) {
        swapped = false;
        // Written as i + 1 < size() so that an empty model gives no pass; size() - 1 would wrap to
        // a huge number.
        for (std::size_t i = 0; i + 1 < model.size(); ++i) {
            // Equal numbers must not be swapped, or swapped would be set in every pass and the
            // loop would not end. Staves 1, 3, 2 become 3, 1, 2 and then 3, 2, 1 in the first
            // pass; the second finds nothing to swap.
            if (model[i].staff >= model[i + 1].staff) continue;
            // The matched flags stay where they are.
            std::swap(model[i].staff, model[i + 1].staff);
            std::swap(model[i].par4, model[i + 1].par4);
            std::swap(model[i].par5, model[i + 1].par5);
            std::swap(model[i].par9, model[i + 1].par9);
            swapped = true;
        }
    }
}

bool oneStaffOnly(const ItemTable& table) { return staffItems(table) <= 1; }

bool duplicateStaff(const ItemTable& table) {
    const auto& rows = table.rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!isStaff(rows[i])) continue;
        for (std::size_t j = i + 1; j < rows.size(); ++j)
            if (isStaff(rows[j]) && rows[j].par[2] == rows[i].par[2]) return true;
    }
    return false;
}

// Compares counts, not numbers: a file with staves 2 to 5 passes against a model of staves 1 to 4.
bool exactNrStaves(const ItemTable& table, const Model& model) {
    return staffItems(table) == static_cast<int>(model.size());
}

bool conformity(const ItemTable& table, Model& model) {
    // The same model is checked against file after file, so flags left by the previous one have to
    // go first.
    for (ModelRow& row : model) row.matched = false;
    for (const Item& item : table.rows()) {
        if (!isStaff(item)) continue;
        bool found = false;
        for (ModelRow& row : model) {
            if (static_cast<float>(row.staff) == item.par[2] && row.par5 == item.par[5]) {
                row.matched = true;
                found = true;
                break;
            }
        }
        if (!found) return false;
    }
    // The first loop finds staves the model lacks, this one finds model staves the file lacks.
    // With a model of 1 to 4, a file of 1 to 5 fails above at staff 5, and a file of 1 to 3 fails
    // here at row 4.
    for (const ModelRow& row : model)
        if (!row.matched) return false;
    return true;
}

void adaptVertical(ItemTable& table, const Model& model, bool passInstrId) {
    for (Item& item : table.rows()) {
        if (!isStaff(item)) continue;
        for (const ModelRow& row : model) {
            if (static_cast<float>(row.staff) != item.par[2]) continue;
            item.par[4] = row.par4;
            if (passInstrId) item.par[9] = row.par9;
            break;
        }
    }
}

VerticalRun::VerticalRun() : reader_(kivVertMusic().reader), table_(kivVertMusic().reader.itemLimit) {}

bool VerticalRun::read(const std::string& path) {
    return kiv::music::loadMusFile(reader_, path, table_) == kiv::music::ReadStatus::End;
}

Model VerticalRun::analyze(const std::vector<std::string>& names, bool exactOnly) {
    // The result of the read is not tested in analyze: the checks work on the items that were
    // read, and run tests the result before it writes.
    read(names.front());
    if (oneStaffOnly(table_))
        refuse("File has no staves or only one staff.", "Program requires at least two staves per file", names.front());
    if (duplicateStaff(table_))
        refuse("File has duplicate staff.", "Program requires unique staves per file", names.front());
    Model model = buildModel(table_);
    for (std::size_t i = 1; i < names.size(); ++i) {
        read(names[i]);
        if (oneStaffOnly(table_))
            refuse("File has only no or only one staff.", "Program requires at least two staves per file", names[i]);
        if (duplicateStaff(table_))
            refuse("File has duplicate staff.", "Program requires unique staves per file", names[i]);
        if (!exactOnly && !conformity(table_, model))
            refuse("File is not conform the first.",
                   "Files needs to have same staff numbering and identical staff sizes.", names[i]);
    }
    return model;
}

// Starts at the second name, so the model file itself is not rewritten.
std::string VerticalRun::run(const std::vector<std::string>& names, const Model& model, bool exactOnly,
                             bool passInstrId) {
    int notConform = 0;
    std::vector<kiv::tools::LeftAlone> unread;
    for (std::size_t i = 1; i < names.size(); ++i) {
        // Rewriting from a table that holds only the items before a fault would lose the rest.
        if (!read(names[i])) {
            unread.push_back({names[i], "it could not be read whole"});
            continue;
        }
        if (exactOnly && !exactNrStaves(table_, model)) {
            ++notConform;
            continue;
        }
        adaptVertical(table_, model, passInstrId);
        // The trailer comes from the reader as the read above left it, so no other file may be
        // read between that read and this write.
        kiv::music::writeFile(names[i], table_, reader_.trailer(), kivVertMusic());
    }
    std::string message;
    if (exactOnly && notConform != 0) {
        // The model file, the files with another count and the unread ones are taken off. Three
        // names with one of another count and none unread give 3 - 1 - 1 - 0 = 1.
        auto adapted = static_cast<int>(names.size()) - notConform - 1 - static_cast<int>(unread.size());
        message = "Number of files not adapted because not conform the model: " + std::to_string(notConform) + kCrLf +
                  "Only the " + std::to_string(adapted) + " files with " + std::to_string(model.size()) +
                  " staves were adapted.";
    }
    message += kiv::tools::leftAloneLines(unread);
    // Without the count text in front, a leading empty line would open the message box, so its
    // four characters are dropped.
    if (message.starts_with("\r\n\r\n")) message.erase(0, 4);
    return message;
}

}  // namespace kivvert
