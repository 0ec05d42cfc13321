// PAGE on the initial folder: the files there that carry the preferred suffix
// are PAGE's input; the file PAGE wrote is offered to open in SCORE.
#pragma once

#include "skore_state.h"

#include <string>
#include <vector>

namespace kivskore {

// Full paths of the files of `folder` whose names end in "." + suffix, exactly (case counts).
std::vector<std::string> pageCandidates(const std::string& folder, const std::string& suffix);

// cmdScorePage: gives the PAGE result file, or empty when there is none.
// `initialFolder` is the text the panel shows as the initial folder.
std::string runPageOnInitialFolder(const SkoreState& state, const std::string& initialFolder);

}  // namespace kivskore
