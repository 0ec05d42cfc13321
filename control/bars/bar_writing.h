// Bar-number items in a music file: the old ones go, the computed ones of the
// file's bar-table entries are appended.
#pragma once

#include "common/music/item_table.h"
#include "control/bars/bar_state.h"

#include <cstdint>

namespace kiv::bars {

// The horizontal displacement that centres bar number n over its barline.
float centredDisplacement(int n);

// The number item written for an entry.
music::Item barNumberItem(const BarEntry& entry, const BarOptions& options, const music::NumberStyles& styles);

// Deletes every number item in the project's bar-number size and font (code
// 999), then appends the generated numbers of file `file`; counts both in the
// state. More items than the table takes end the program.
void updateBar(music::ItemTable& table, std::int16_t file, BarNumbering& state);

}  // namespace kiv::bars
