// Fuzz target of the extraction by instrument: a system's page of any bytes,
// read as KivXtract reads it, its staves assigned from a staff list that the
// last bytes choose, rebuilt and dumped. Never a crash, a hang or a read out of
// bounds.
#include "system_rebuild.h"
#include "xtract_rows.h"

#include "common/fuzz_items.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    kiv::music::ItemTable items = kiv::fuzzing::loadedTable(bytes, kivxtract::kivXtractMusic().reader);
    std::uint8_t choice = size > 0 ? data[size - 1] : 0;
    std::vector<kivxtract::InstrumentRow> rows;
    std::vector<std::pair<int, float>> staves;
    for (int k = 1; k <= choice % 6 + 1; ++k) {
        rows.push_back({static_cast<float>(k), 0, 0});
        if ((choice >> (k % 8)) & 1) staves.emplace_back(k + (choice & 0x40 ? 1 : 0), static_cast<float>(k));
    }
    if (!kivxtract::assignStaves(rows, staves).empty()) return 0;  // the program ends here
    kivxtract::dumpInstrumentTable(1, rows);
    for (auto& item : items.rows()) {
        if (item.code() != kiv::music::kBarlineCode) continue;
        item.par[3] += item.par[7];
        item.par[6] = 0;
    }
    kivxtract::dumpMemory(items);
    kivxtract::rebuildSystem(items, rows, "P.MUS", [](const std::string&) {});
    kivxtract::dumpMemory(items);
    return 0;
}

#include "common/fuzz_replay.h"
