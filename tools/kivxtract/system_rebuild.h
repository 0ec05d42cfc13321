// The rebuild of one system: one staff per listed instrument in list order,
// empty staves for the instruments the system lacks, one staff size, no
// vertical offsets, and the barlines of the lowest staff on every staff.
#pragma once

#include "common/music/item_table.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kivxtract {

struct InstrumentRow {
    float id = 0;     // InstrId
    int stafIn = 0;   // staff of the instrument in the input; 0 while the system lacks it
    int stafOut = 0;  // staff in the output
};

// Steps 1 to 3: input staves from the staff list, output staves numbered. The
// message that ends the program, or empty.
std::string assignStaves(std::vector<InstrumentRow>& rows, const std::vector<std::pair<int, float>>& staves);

// Steps 7 to 16 on the table read from the system's file. `information` tells
// a system without a staff item that lacks instruments.
void rebuildSystem(kiv::music::ItemTable& table, std::vector<InstrumentRow>& rows, const std::string& file,
                   const std::function<void(const std::string&)>& information);

// The two blocks of KIVDUMP.TXT for a system.
std::vector<std::string> dumpInstrumentTable(int system, const std::vector<InstrumentRow>& rows);
std::vector<std::string> dumpMemory(const kiv::music::ItemTable& table);

}  // namespace kivxtract
