// The bar table as a text file for diagnosis (KIVWRR.PRN): a header and one line
// an entry, in print zones.
#pragma once

#include "control/bars/bar_state.h"

#include <string>
#include <string_view>
#include <vector>

namespace kiv::bars {

std::vector<std::string> barDumpLines(const std::vector<BarEntry>& bars);

// Writes the dump to `path`; a file that cannot be written shows "Open error "
// and ends the program.
void writeBarDump(std::string_view path, const std::vector<BarEntry>& bars);

}  // namespace kiv::bars
