// SCORE on a file, always through the SCORE starter KIVSCORE.EXE, which
// chooses between SCORE and a linked ScoreEngine; SCORE on a file chosen for
// one run only (the selection is saved in NAMES2.KIV meanwhile); DRAW and JUST.
#pragma once

#include "skore_state.h"

#include <functional>
#include <string>
#include <vector>

namespace kivskore {

// The starter's command line for `name` ("" for no file). With the ScoreEngine
// frame hidden SCORE's DOS version is forced, unless `neverForced`.
std::string scoreCommand(const std::string& name, bool scoreEngineShown, bool neverForced = false);

// Runs the starter on the file and waits; a name that holds a comma is refused,
// since the starter would read the rest as its further fields.
void runScore(const SkoreState& state, const std::string& name, bool neverForced = false);

struct PanelView {
    std::function<void()> hide;
    std::function<void()> show;
};

// cmdScoreIndividual: the selector chooses the file for this run.
void scoreOnChosenFile(SkoreState& state, const PanelView& panel);
// Files dropped on cmdScoreIndividual: the first of them.
void scoreOnDroppedFile(SkoreState& state, const std::vector<std::string>& dropped, const PanelView& panel);

// cmdDraw, cmdJust: the program, when it exists, without arguments in the program folder.
void runScoreProgram(const std::string& program);

}  // namespace kivskore
