// The edits of the names file in place that let the user step through a
// numbered series without a new selection: - and + (the next existing number),
// Push (the file numbered one below in front) and Pop (the first name off).
#pragma once

#include "skore_state.h"

#include <functional>

namespace kivskore {

// Loads the selection from the names file with KivSkore's rules.
void loadNames(SkoreState& state);
// Writes the names, each followed by " 1", as the names file; false when it cannot.
bool writeNames(const SkoreState& state, const std::vector<std::string>& names);

// Pop: with more than one name, the names file loses its first name.
void popName(SkoreState& state);
// Push: the file numbered one below the first name goes in front, when it exists.
void pushName(SkoreState& state);
// - and +: the first name becomes the nearest existing file below or above.
// `waiting` runs after every miss and says whether the user cancelled.
void stepName(SkoreState& state, int step, const std::function<bool()>& waiting);

}  // namespace kivskore
