// Stem lengths under beams: every beamed note's stem (Par8) is made to reach
// its beam, from the note's size, the staff size and the horizontal offsets of
// stems and beam ends. Pass 1 settles the notes at a beam end and marks them
// (Par19 = -1); pass 2 the notes under the inside of a beam, by interpolating
// the beam's height at the stem. Notes of the other direction on the same
// staff are left alone.
#pragma once

#include "common/music/item_table.h"

#include <cstdint>

namespace kivad {

// Par19 of a note whose length pass 1 set; such a note is skipped from then on.
inline constexpr float kDoneMark = -1;

// Changes Par8 and Par19 of note items and Par5 of staff items (0 becomes 1).
// The table must be in file order: table order breaks every tie.
void stemLength(kiv::music::ItemTable& table);

// Par5 of the first staff item of the note's staff; a size 0 is set to 1 in the
// table first. 1 when the staff has no staff item.
float getStaffSize(kiv::music::ItemTable& table, int note);

// The value functions of the passes.
float directionCode(float v);         // tens digit of |v| below 100, times 10: 0, 10, .., 90
std::int16_t wholePosition(float v);  // a vertical position without its hundreds
float reducedPosition(float v);       // the same, keeping the fraction
std::int16_t hundredsPart(float v);   // round(v) / 100, toward zero
std::int16_t unitsDigit(float v);     // round(|v|) mod 10

}  // namespace kivad
