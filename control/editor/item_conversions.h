// Buttons of the batch editor that change items outside Run: one item deleted
// from one file by its number, and (developer only) the halving of durations
// and the MIDI preparation that turns overlapping notes into rests.
#pragma once

#include "edits.h"

namespace kiv::editor {

// A beam on the note's staff whose span, widened by 1 each side, holds the note.
bool beamed(const music::ItemTable& table, const music::Item& note);

// Halve: notes and rests get half their duration and the next shorter head or
// rest kind; beams one more Par7.
void halveItems(music::ItemTable& table, RunCounters& counters);
// MIDI preparation: of two notes at one place, staff and height, the one with
// the equal or shorter duration becomes a rest.
void prepareForMidi(music::ItemTable& table, RunCounters& counters);
// The item at position n deleted; false when there is none (n not a whole number, or beyond the table).
bool deleteItemAt(music::ItemTable& table, double n);

}  // namespace kiv::editor
