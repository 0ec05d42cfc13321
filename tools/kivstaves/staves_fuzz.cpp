// Fuzz target of the staves report: the staff and barline items of any bytes,
// read as KivStaves reads them, analysed and written as report lines. Never a
// crash, a hang, a read out of bounds or a report beyond what a page can hold.
#include "kivstaves_rows.h"
#include "staves_report.h"

#include "common/fuzz_items.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    kiv::music::ItemTable table = kiv::fuzzing::loadedTable(bytes, kivstaves::kivStavesMusic().reader);
    kivstaves::StavesValues values = kivstaves::analyseStaves(table);
    std::size_t length = 0;
    for (const std::string& line : kivstaves::reportLines("* head", "P.MUS", values)) length += line.size();
    // 2000 items of staff numbers up to 255: a few tens of kilobytes at most.
    if (length > 1'000'000) {
        std::fprintf(stderr, "staves report of %zu bytes\n", length);
        std::abort();
    }
    return 0;
}

#include "common/fuzz_replay.h"
