// The session of one program with its user, begun and ended by runProgram
// (platform/program_end.h): the back end is chosen, the start and the end are
// recorded, and the back end may still change the exit status (a session whose
// script was not used up fails).
#pragma once

#include <string>

namespace kiv::forms {

void startSession();
void reportError(const std::string& what);  // a fault that ends the program
int endSession(int status);

}  // namespace kiv::forms
