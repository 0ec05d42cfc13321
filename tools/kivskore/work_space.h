// The work space for long paths: SCORLAS cannot handle music-file paths of
// more than 22 characters, so such a selection is printed from copies in the
// folder $IVWORK at the root of the work drive. The user's names file is saved
// there as $NAME$.TXT and comes back after the print.
#pragma once

#include "skore_state.h"

namespace kivskore {

// WorkDrive + "$IVWORK", without a trailing "\".
std::string workSpacePath(const SkoreState& state);

// Copies the selection into the work space and points the names file (and the
// common folder) at the copies. Every failure shows its message, removes the
// work space, leaves the user's names file as it was and ends the program.
void MusToWorkSpace(SkoreState& state);

// Copies the EPS files made in the work space into `folder` (the selection's
// folder, without a trailing "\"), restores the user's names file and removes
// the work space. When a copy or the restore failed the work space is kept
// with what it holds, and a message names it.
void EpsFromWorkSpace(SkoreState& state, const std::string& folder);

}  // namespace kivskore
