// The body of every main, above the forms: records the start, opens the
// session of the back end in use, runs the program and turns "the program
// ends" (program_end.h) anywhere below into an orderly exit.
#pragma once

#include <functional>

namespace kiv::platform {

// Records the start (see program_start.h), runs `body`, and turns an
// endProgram anywhere below into an orderly exit. Returns the status.
int runProgram(int argc, char** argv, const std::function<void()>& body);

// Called as the program ends, before its streams are flushed (the session back end records the end).
void setEndObserver(std::function<void(int status)> observer);

}  // namespace kiv::platform
