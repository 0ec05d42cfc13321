// KivSystem's message boxes: critical ones end the program, warnings do not.
#pragma once

#include "common/strings.h"

#include <string>

namespace kivsystem {

using kiv::kCrLf;

[[noreturn]] void fatal(const std::string& text);
void warn(const std::string& text);

// "File naming problem: " + the name, the current folder and the naming rule.
std::string namingProblem(const std::string& name);

}  // namespace kivsystem
