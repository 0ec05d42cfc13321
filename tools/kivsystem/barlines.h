// The barlines of an assembled system rebuilt from its lowest staff, and the
// braces remembered through a conversion and put back on their instruments.
#pragma once

#include "instrument_order.h"

#include "common/music/item_table.h"

#include <cstdint>
#include <vector>

namespace kivsystem {

struct BarlinePosition {
    float position = 0;
    std::int16_t type = 0;
};
// The barlines of staff 1, sorted by position.
using BarlineList = std::vector<BarlinePosition>;

struct Brace {
    float id = 0;           // the instrument whose staff carries it
    std::int16_t span = 0;  // the staves it covers upward
};
using BraceTable = std::vector<Brace>;

// The barlines (type below 8) of staff 1 into `barlines` (emptied first), and
// the braces of instruments not yet in `braces`, whose first brace fixes the span.
void collectBarlines(const kiv::music::ItemTable& table, BarlineList& barlines, BraceTable& braces);
// By position; equal positions keep their order.
void sortBarlines(BarlineList& barlines);

// Deletes every barline and draws the list's pattern again: one opening
// barline over all staves at the first position, and at every further
// position a barline on each staff, drawn for the staff's lines.
void normalizeBarlines(kiv::music::ItemTable& table, const BarlineList& barlines, const InstrumentOrder& order);

// A brace at position 0 on the (lowest) staff of every instrument that has one in the table.
void outputBraces(kiv::music::ItemTable& table, const BraceTable& braces);

}  // namespace kivsystem
