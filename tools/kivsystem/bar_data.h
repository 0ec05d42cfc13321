// What a page shows of its systems: its staves with their instrument ids, its
// barlines and its cue rests; the first clef of every instrument; and the
// systems found from the barlines on their bottom staves.
#pragma once

#include "common/music/item_table.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kivsystem {

// The first clef the analysis met of one instrument.
struct FirstClef {
    std::int16_t id = 0;
    float clef = 0;    // clef code + 1000, so that a treble clef (code 0) is told from no entry
    float height = 0;  // the clef's Par4
};
using FirstClefTable = std::vector<FirstClef>;

// A rest that cues another instrument: kind -2 or -12, Par6 not -1, vertical
// position -6 to 2, and a cue reference (Par13) that is not 0.
bool isCueRest(const kiv::music::Item& item);

// Appends the staves (not those with Par7 -1), barlines and cue rests of the
// file to the table, with staff numbers raised by `staffOffset`; records first
// clefs on the way. A staff's text names its staff in its own file and the file.
// A missing or damaged file ends the program with its message.
void readBarData(const std::string& file, int staffOffset, kiv::music::ItemTable& table, FirstClefTable& clefs,
                 const std::function<void()>& doEvents = {});

// Records `clef`, read with `staffOffset`, when its staff is in the table and
// no first clef of that staff's instrument is recorded yet.
void updateFirstClefTable(const kiv::music::Item& clef, int staffOffset, const kiv::music::ItemTable& table,
                          FirstClefTable& clefs);

// The systems of a sorted page: Par20 = 1 and Par19 = its staves on the bottom
// staff of each, Par20 = 1 on its left barlines and -1 on barlines of a type
// above 7 standing on it.
void deleteLeftBarlines(kiv::music::ItemTable& table);

}  // namespace kivsystem
