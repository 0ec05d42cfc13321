// The vertical layout of a model file: per staff number the offset (Par4), the
// staff size (Par5) and the instrument id (Par9) of its staff item. Analyze
// checks every file of the selection against it (two staves at least, no staff
// twice, and, unless only files with as many staves are to be adapted, the same
// staves in the same sizes); Run gives every further file the model's offsets
// (and optionally its instrument ids) and rewrites it in place.
#pragma once

#include "common/music/item_table.h"
#include "common/music/music_reader.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kivvert {

struct ModelRow {
    std::int16_t staff = 0;  // Par2 rounded half to even
    float par4 = 0, par5 = 0, par9 = 0;
    bool matched = false;
};
using Model = std::vector<ModelRow>;

// One row per staff item in table order, then sorted by staff number, highest first.
Model buildModel(const kiv::music::ItemTable& table);
// Bubble passes: neighbours swapped while the lower staff number stands first; equal numbers stay.
void sortTable(Model& model);

bool oneStaffOnly(const kiv::music::ItemTable& table);    // at most one staff item
bool duplicateStaff(const kiv::music::ItemTable& table);  // two staff items with equal Par2
bool exactNrStaves(const kiv::music::ItemTable& table, const Model& model);
// The same staff numbers as the model, each with the same staff size.
bool conformity(const kiv::music::ItemTable& table, Model& model);
// Each staff item gets the Par4 (and with `passInstrId` the Par9) of the first row of its number.
void adaptVertical(kiv::music::ItemTable& table, const Model& model, bool passInstrId);

class VerticalRun {
public:
    VerticalRun();

    // Checks every file; a failed check ends the program with its message.
    // Gives the model of the first name.
    Model analyze(const std::vector<std::string>& names, bool exactOnly);
    // Adapts names 2 to N to the model; gives the closing message (empty: none).
    std::string run(const std::vector<std::string>& names, const Model& model, bool exactOnly, bool passInstrId);

private:
    bool read(const std::string& path);

    kiv::music::MusicReader reader_;
    kiv::music::ItemTable table_;
};

}  // namespace kivvert
