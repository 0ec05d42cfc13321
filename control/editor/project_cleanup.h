// ProjectCleanup, a developer's button of the batch editor: fixed clean-up
// passes over the pages of one project. Staves drawn in two pieces are joined,
// repeated clefs, stray items and barlines just before a staff start removed,
// some parameters normalised, the instruments numbered from the top staff down
// and the left-most barline of staff 1 made the system barline.
#pragma once

#include "edits.h"

#include <string>
#include <string_view>

namespace kiv::editor {

struct CleanupResult {
    int changes = 0;
    bool systemBarline = true;  // false: staff 1 has no barline
};

// Passes 1 to 7 over one file.
CleanupResult cleanUpProject(music::ItemTable& table);

// Where the clean-up writes a file: its path with the extension MUS (added to a name without one).
std::string cleanupTarget(std::string_view path);

}  // namespace kiv::editor
