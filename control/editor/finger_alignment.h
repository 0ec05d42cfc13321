// LHfing, a developer's button of the batch editor: finger numbers (number
// items of the project's right-hand finger size) moved onto the note to their
// right, offset left of its head by the note's kind and marked as aligned
// (Par16 = 1); of two aligned fingers two steps apart at one place, the lower
// moves further left.
#pragma once

#include "edits.h"

namespace kiv::editor {

// The last digit of the whole number nearest to |value| (halves to even); 0 for a value that is no number.
int maskNNNX(float value);

// The three passes over one file; `selector` chooses which fingers the first
// pass takes: Par16 = 0 or 1, or 2 for all.
void alignFingers(music::ItemTable& table, float fingerSize, float selector, RunCounters& counters);

}  // namespace kiv::editor
