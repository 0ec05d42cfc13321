// Staff details recorded through a conversion, and the rest staves inserted
// for instruments that a system lacks.
#pragma once

#include "bar_data.h"
#include "barlines.h"
#include "instrument_order.h"

#include "common/music/item_table.h"

#include <cstdint>

namespace kivsystem {

// Records, for the instrument of every staff of the system: the size, lines and
// Par11 of its first staff in the run, and the rightmost clef, key signature
// and time signature on its staff.
void setStaffAttributes(const kiv::music::ItemTable& table, InstrumentOrder& order);

// What a rest staff is built from.
struct RestStaffSources {
    const InstrumentOrder& order;
    const FirstClefTable& clefs;
    const BarlineList& barlines;
};

// Inserts the rest staff of instrument `id` directly below the staff of the
// instrument above it in the order (above all staves for the first): staff,
// clef, key signature, the model staff's time signatures and a whole-bar rest
// in every bar. Logical faults end the program with their messages.
void insertStaff(kiv::music::ItemTable& table, std::int16_t id, const RestStaffSources& sources);

}  // namespace kivsystem
