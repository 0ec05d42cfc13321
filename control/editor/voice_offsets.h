// offset, the Offset tab: where two voices of one staff meet at one place, the
// downstem note moves sideways (note Par10): by 10 (20 over a dotted upstem
// note) when the upstem note stands one step above it, carrying the offset to
// the ends of its beams and the lower notes of its chord; by the default table
// when the upper voice stands at or below the lower voice.
#pragma once

#include "edits.h"

#include <array>

namespace kiv::editor {

struct OffsetOptions {
    bool keepOverlaps = false;  // chkOverlap, enabled and checked
    // Text1 0 .. 5: single, upstem dotted, upstem double dotted, upstem tailed,
    // downstem accidental, downstem double flat.
    std::array<float, 6> defaults{4, 6, 8, 8, 7, 9};
};
OffsetOptions offsetOptions(forms::Form& panel);

// Sets the offsets; gives the number of one-step offsets (those the report counts).
int applyOffsets(music::ItemTable& table, const OffsetOptions& options, RunCounters& counters);

// Whether note i stands in a bar with more than one voice.
bool multivoice(const music::ItemTable& table, int i);

// The edit of the Offset tab, with its report line.
void offset(EditPass& pass);

}  // namespace kiv::editor
