// Fuzz target of the stem lengths: a page of any bytes, read as KivAd reads
// it, its stems made to reach their beams, and the table encoded as KivAd
// writes it. Never a crash, a hang or a read out of bounds.
#include "kivad_rows.h"
#include "stem_length.h"

#include "common/fuzz_items.h"
#include "common/music/music_encode.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    kiv::music::ItemTable table = kiv::fuzzing::loadedTable(bytes, kivad::kivAdMusic().reader);
    kivad::stemLength(table);
    kiv::music::encodeMusic(table.rows(), {}, kivad::kivAdMusic().reader.walk, kivad::kivAdMusic().writer.encode);
    return 0;
}

#include "common/fuzz_replay.h"
