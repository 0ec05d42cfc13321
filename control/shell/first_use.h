// The first-use wizard: when KIVCNTRL.INI is missing, a series of boxes links
// SCORE (or SCOR4) with its companions, library, help and preference file,
// WinScore, ScoreEngine, a folder of AFM files and the outside tools, each
// picked with the selector KIVNAMES.EXE or the folder picker KIVFOLDR.EXE, and
// then writes KIVCNTRL.INI in one go. A failure ends the program before
// anything is written, so that the next start begins the wizard again.
#pragma once

#include "common/settings/control_settings.h"
#include "control/shell/board_links.h"

#include <string>
#include <string_view>

namespace kiv::shell {

// FirstUse: returns once KIVCNTRL.INI is written in the start folder.
void FirstUse(const BoardLinks& board);

// The companions, library, help folder and preference file that SCORE 3
// ("...\SCORE.EXE") or SCORE 4 ("...\SCOR4.EXE") imply; those whose files are
// missing are emptied. Any other program implies nothing.
void deriveFromScorePath(settings::ControlSettings& links);

// The outside tools linked at first use, and the test each picked name must pass.
enum class OutsideTool { Accs, LJ, Beam, MidiScor, Lascor, Seps4id };
bool acceptsToolName(OutsideTool tool, std::string_view path);

}  // namespace kiv::shell
