// The answers that make SCORLAS print a names file to EPS files, one EPS file
// per print page: the script of keys and pauses for SCORLAS4 and for SCORLAS,
// and the text SCORLAS reads as its console input.
#pragma once

#include "skore_state.h"

#include <string>
#include <vector>

namespace kivskore {

// The script's steps in order: characters to type, "{ENTER}" for the Enter
// key, "{Sleep n}" for a pause of n units. The last pause counts `names`.
std::vector<std::string> keyScript(const std::string& scorlasPath, int names);

// The typed characters of the script, each Enter a CR LF, the pauses left out:
// SCORLAS reads them as its input at its own pace.
std::string scriptInput(const std::vector<std::string>& script);

// Runs SCORLAS in its folder with the answers of the script and waits until it ends.
void runAutomaticEPS(const SkoreState& state);

}  // namespace kivskore
