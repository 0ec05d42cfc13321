// KivSystem's message boxes: critical ones end the program, warnings do not.
#pragma once

#include "common/strings.h"
#include "platform/dialogs.h"

#include <string>

namespace kivsystem {

using kiv::kCrLf;

using kiv::platform::fatal;
using kiv::platform::inform;

// "File naming problem: " + the name, the current folder and the naming rule.
std::string namingProblem(const std::string& name);

}  // namespace kivsystem
