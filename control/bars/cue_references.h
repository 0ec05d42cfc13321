// Cue references of whole rests: P13 of a rest holds the instrument id (P9 of a
// staff item) of the staff whose music the rest cues, 0 for none. The choices
// live in the whole-rest table until a commit writes them into the files.
#pragma once

#include "common/music/item_table.h"
#include "control/bars/bar_state.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::bars {

// A rest marker of the page picture: the rest's staff, position and cue value.
struct RestMarker {
    float staff = 0;
    float hor = 0;
    float cue = 0;
};

struct CueList {
    std::vector<std::string> lines;  // the staves to cue, "Cancel", and the reset line when the rest has a cue
    int entry = 0;                   // the rest's whole-rest entry, from 1; 0 when it has none
};

// The list for a rest of file `currentFile`, whose page is in `table` (marked).
// None when no marked lowest staff lies at or below the rest's staff.
std::optional<CueList> cueListFor(const music::ItemTable& table, const std::vector<RestEntry>& rests,
                                  std::int16_t currentFile, const RestMarker& rest);

inline constexpr const char* kNoBottomStaff = "Internal error - no bottom staff found for this rest.";

// A line of the list chosen for entry `entry` (from 1; 0 for none): stores the
// new cue value, counts the update and gives the value; none for "Cancel" or a
// rest without an entry.
std::optional<float> applyCueChoice(BarNumbering& state, int entry, std::string_view line);

// Writes the cue values of file `file` into its whole rests, matched exactly by
// staff and position; rests without an entry keep their P13.
void updateCue(music::ItemTable& table, std::int16_t file, const std::vector<RestEntry>& rests);

}  // namespace kiv::bars
