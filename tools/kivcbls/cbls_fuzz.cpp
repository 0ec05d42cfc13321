// Fuzz target of the barline-structure check: the staves and barlines of any
// bytes, read as KivCBLS reads them, their double barlines merged and the
// checks run. Never a crash, a hang or a read out of bounds.
#include "barline_check.h"
#include "kivcbls_rows.h"

#include "common/fuzz_items.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    kiv::music::ItemTable table = kiv::fuzzing::loadedTable(bytes, kivcbls::kivCBLSMusic().reader);
    kivcbls::handleDoubleBarLine(table);
    kivcbls::processOneFile("P.MUS", table);
    return 0;
}

#include "common/fuzz_replay.h"
