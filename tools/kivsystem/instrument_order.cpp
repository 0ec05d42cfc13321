/*
 * Finds an instrument's values by linear search, in the order table by instr and in the clef table
 * by id. The setDetail functions only read, and return 0 for an id that is not found, so a caller
 * that must tell this from a stored 0 has to use findInstrument and test for null.
 */
#include "instrument_order.h"

#include <algorithm>

namespace kivsystem {

const InstrumentRow* findInstrument(const InstrumentOrder& order, std::int16_t id) {
    // The first row with the id wins. The pointer returned leads into the caller's table.
    auto row = std::find_if(order.begin(), order.end(), [&](const InstrumentRow& r) { return r.instr == id; });
    return row == order.end() ? nullptr : &*row;
}

InstrumentRow* findInstrument(InstrumentOrder& order, std::int16_t id) {
    // as_const selects the const overload; without it this function would call itself forever.
    // Casting const away is valid because the order passed in is not const.
    return const_cast<InstrumentRow*>(findInstrument(std::as_const(order), id));
}

namespace {

float detail(const InstrumentOrder& order, std::int16_t id, float InstrumentRow::*column) {
    const InstrumentRow* row = findInstrument(order, id);
    return row ? row->*column : 0;
}

const FirstClef* firstClef(const FirstClefTable& clefs, std::int16_t id) {
    auto row = std::find_if(clefs.begin(), clefs.end(), [&](const FirstClef& c) { return c.id == id; });
    return row == clefs.end() ? nullptr : &*row;
}

}  // namespace

float setDetailPar5(const InstrumentOrder& order, std::int16_t id) { return detail(order, id, &InstrumentRow::size); }
float setDetailPar7(const InstrumentOrder& order, std::int16_t id) { return detail(order, id, &InstrumentRow::lines); }
float setDetailPar11(const InstrumentOrder& order, std::int16_t id) { return detail(order, id, &InstrumentRow::par11); }
float setDetailKey(const InstrumentOrder& order, std::int16_t id) { return detail(order, id, &InstrumentRow::key); }
float setDetailKeyType(const InstrumentOrder& order, std::int16_t id) {
    return detail(order, id, &InstrumentRow::type);
}
float setDetailClef(const FirstClefTable& clefs, std::int16_t id) {
    const FirstClef* row = firstClef(clefs, id);
    return row ? row->clef : 0;
}
float setDetailClefHite(const FirstClefTable& clefs, std::int16_t id) {
    const FirstClef* row = firstClef(clefs, id);
    return row ? row->height : 0;
}

float setDetailBarline(const InstrumentOrder& order, std::int16_t id) {
    // Five lines, other unlisted counts and an unknown instrument all end in 0; four lines give 9.
    float lines = setDetailPar7(order, id);
    if (lines == 1) return 1;
    if (lines == 2) return 5;
    if (lines == 3) return 7;
    if (lines == 4) return 9;
    if (lines == 6) return 13;
    return 0;
}

}  // namespace kivsystem
