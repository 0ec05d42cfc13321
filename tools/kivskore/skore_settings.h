// What the start-up of KivSkore reads: KIVCNTRL.INI and KIVPROJ.PRO (a
// missing file ends the program with its message), the SCORE folder and the
// DRAW and JUST programs beside SCORE, and the "Currently linked?" lines.
#pragma once

#include "skore_state.h"

#include <string>
#include <vector>

namespace kivskore {

void readControlIni(SkoreState& state);
void readProjectOptions(SkoreState& state);

// ScorePath up to its last "\" (kept); unchanged when it holds none.
std::string scoreFolderOf(const std::string& scorePath);
// The first of the names that exists in the SCORE folder; empty when none does.
std::string programBesideScore(const std::string& scoreFolder, std::string_view first, std::string_view second);
// DRAW and JUST found beside SCORE, after the settings were read.
void findScorePrograms(SkoreState& state);

// The lines of the "Currently linked?" list.
std::vector<std::string> linkLines(const SkoreState& state);

}  // namespace kivskore
