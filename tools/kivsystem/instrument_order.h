// The instruments of a conversion in the order of their first staves, with the
// staff details recorded for each, and the lookups of those details by id.
#pragma once

#include "bar_data.h"

#include <cstdint>
#include <vector>

namespace kivsystem {

struct InstrumentRow {
    std::int16_t instr = 0;    // instrument id
    std::int16_t present = 0;  // its staves in the system being built
    // The staff size of the instrument's first staff, kept as read (a size held
    // with 1000 added would lose its last digits in single precision).
    bool sizeRecorded = false;
    float size = 0;
    float lines = 0;  // staff lines (0: the standard staff)
    float par11 = 0;
    float clef = 0;  // clef code + 1000
    float hite = 0;  // clef height
    float key = 0;
    float type = 0;    // key signature type
    float timeUp = 0;  // 98 alla breve, 99 common time
    float timeDn = 0;
};
using InstrumentOrder = std::vector<InstrumentRow>;

// The first row of the instrument; nullptr when there is none.
const InstrumentRow* findInstrument(const InstrumentOrder& order, std::int16_t id);
InstrumentRow* findInstrument(InstrumentOrder& order, std::int16_t id);

// The details of an instrument, 0 when it has no row.
float setDetailPar5(const InstrumentOrder& order, std::int16_t id);  // staff size
float setDetailPar7(const InstrumentOrder& order, std::int16_t id);  // staff lines
float setDetailPar11(const InstrumentOrder& order, std::int16_t id);
float setDetailKey(const InstrumentOrder& order, std::int16_t id);
float setDetailKeyType(const InstrumentOrder& order, std::int16_t id);
float setDetailClef(const FirstClefTable& clefs, std::int16_t id);  // clef code + 1000
float setDetailClefHite(const FirstClefTable& clefs, std::int16_t id);
// Barline parameter Par11 for the instrument's staff lines: 1, 2, 3, 4, 6 lines
// give 1, 5, 7, 9, 13; any other number 0.
float setDetailBarline(const InstrumentOrder& order, std::int16_t id);

}  // namespace kivsystem
