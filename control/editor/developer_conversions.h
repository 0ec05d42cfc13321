// The developer's conversions of the batch editor, each written for particular
// projects: augmentation dots to the lower voice or font 47 for groups of
// digits (AugDots), beam ends without fractions (BeamEnds), text fingerings
// into number items (16to10) and one accented word (TextAccent).
#pragma once

#include "edits.h"

#include <string>
#include <string_view>

namespace kiv::editor {

enum class AugDotsMode { Aug, Font47 };

void updateFileAugDots(music::ItemTable& table, AugDotsMode mode, RunCounters& counters);
void updateFileBeamEnds(music::ItemTable& table, RunCounters& counters);
void updateFile16to10(music::ItemTable& table, RunCounters& counters);
void updateFileTextAccent(music::ItemTable& table, RunCounters& counters);

// A text with every group of 4 or 5 digits set in font 47, followed by the prefix in force.
std::string font47Groups(std::string_view text, int& groups);

}  // namespace kiv::editor
