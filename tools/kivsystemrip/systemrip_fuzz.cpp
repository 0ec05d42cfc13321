// Fuzz target of the system mover's engine: pages of any bytes read as the
// start reads them, checked for their staff numbering, their systems detected
// and laid out, and the moves of the panel carried out on the system table.
// Never a crash, a hang or a read out of bounds.
#include "page_files.h"
#include "staff_check.h"
#include "system_display.h"
#include "system_moves.h"

#include "common/fuzz_items.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace kivsystemrip;

void moveAround(std::vector<SystemRow>& table, const std::uint8_t* data, std::size_t size) {
    SystemMoves moves(table, {[](const std::string&) {}, [](const std::string&) { return true; }, [] {}});
    moves.verify32();
    moves.allPages(std::string("2"));
    // The last bytes choose further commands, so that mutations reach every one.
    for (std::size_t i = size > 8 ? size - 8 : 0; i < size; ++i) {
        int column = data[i] % kColumns + 1;
        switch (data[i] / kColumns % 6) {
            case 0: moves.oneMore(column); break;
            case 1: moves.oneFewer(column); break;
            case 2: moves.systemClick(data[i] % 16 + 1); break;
            case 3: moves.pageSystems(column, std::to_string(data[i] % 5)); break;
            case 4: moves.mode = moves.mode == Mode::Pair ? Mode::Group : Mode::Pair; break;
            default: moves.firstPage = data[i] % 3 + 1; break;
        }
        layoutDisplay(table, moves.firstPage, moves.mode);
    }
    moves.renumberPages();
    moves.renumberStaves();
    traceLines(table);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<SystemRow> table;
    int page = 0;
    for (std::string_view bytes : kiv::fuzzing::pagesOf(data, size)) {
        std::vector<kiv::music::Item> rows = kiv::fuzzing::loadedTable(bytes, pageReading().reader).rows();
        for (kiv::music::Item& i : rows)
            if (i.code() == kiv::music::kStaffCode) i.par[9] = std::fabs(i.par[9]);
        sortPageItems(rows);
        if (staffNumberingFault(rows, "P.MUS")) return 0;  // the program ends here
        detectSystems(rows);
        addPage(table, rows, "P.MUS", ++page);
    }
    sortSystemTable(table);
    moveAround(table, data, size);
    return 0;
}

#include "common/fuzz_replay.h"
