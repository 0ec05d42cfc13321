// Building the bytes of a music file from an item table. Pure, like the walk.
#pragma once

#include "common/music/item_table.h"
#include "common/music/music_walk.h"

#include <cstdint>
#include <span>
#include <string>

namespace kiv::music {

// A writer that emits the page staff by staff: the items of staff 1, then of
// staff 2, ... up to `lastStaff`, each staff's items in table order. Items on
// no whole staff number of that range are not written.
struct StaffOrder {
    bool byStaff = false;
    int lastStaff = 32;
    bool zeroStaffOffset = false;  // staff items (code 8) get Par4 = 0 in the table
};

struct EncodeOptions {
    bool setPar12 = true;         // code 16: Par12 := the length of its unpadded text
    bool skipCode13 = false;      // dummy items are not written
    bool headerless = false;      // FILES.TMP: no WordCount
    bool clearNotePar19 = false;  // a note (Par1 1) gets Par19 = 0 before it is written
    // Trailer words 1 to 4 as 32-bit integers: 0, the creator, 0, the units (0 or 1).
    bool integerTrailer = false;
    StaffOrder staffOrder = {};
};

struct TrailerValues {
    std::uint32_t creator = 0;  // the low three bytes are written
    bool metric = false;        // units word 1.0, else 0.0
};

enum class EncodeRefusal {
    None,
    ZeroCode,      // Par1 0: an item without a code
    InvalidCode,   // Par1 outside 1 .. 18 (and not the deleted mark)
    TooManyWords,  // more than the 32767 words a WordCount can hold
};

struct EncodeResult {
    std::string bytes;  // empty when refused
    EncodeRefusal refusal = EncodeRefusal::None;
    int refusedRow = 0;  // row of the refused item, from 1
    float refusedCode = 0;
    int itemsWritten = 0;
    int wordCount = 0;     // words after the WordCount, trailer included
    int offStaffRows = 0;  // rows a staff order left out (deleted rows not counted)
};

// Items are written as `reading`, the program's walk, reads them: text by its
// text rule, and a numeric item's count word the highest n <= its paramsKept
// with Parn not 0. Deleted items are skipped. Text items are padded with blanks (code 11 to at
// least 8 characters, code 15 to at least 24, code 16 to at least 4) to whole
// words. A numeric item always gets a count word of at least 2. The rows are
// changed only where setPar12 and clearNotePar19 say.
EncodeResult encodeMusic(std::span<Item> rows, const TrailerValues& trailer, const WalkOptions& reading,
                         const EncodeOptions& options);

}  // namespace kiv::music
