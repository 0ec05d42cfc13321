// Bar numbers across the files of a selection: every entry of the bar table gets
// the number of the bar that begins there, and the entries that carry a written
// number are chosen.
#pragma once

#include "control/bars/bar_state.h"

#include <cstddef>
#include <string>
#include <vector>

namespace kiv::bars {

enum class ComputeOutcome {
    Done,
    // An uncounted barline between two multi-bar rests: the message was shown,
    // the computation stopped there, and nothing may be committed.
    Stopped,
};

// Recomputes the numbers and the generated marks. A number beyond 999 shows its
// message (naming the file from `names`) and ends the program.
ComputeOutcome ComputeBarNumbers(std::vector<BarEntry>& bars, const BarOptions& options,
                                 const std::vector<std::string>& names);

// A click on the number box of entry `i` (from 0): a counted barline becomes
// uncounted and back; system starts and restart barlines stay. A barline between
// two multi-bar rests is refused with a message: false, and nothing is to be
// recomputed.
bool toggleCounting(std::vector<BarEntry>& bars, std::size_t i);

}  // namespace kiv::bars
