// "The program ends": one path that unwinds to main, flushes and exits.
#pragma once

#include <functional>

namespace kiv::platform {

// Thrown by endProgram and caught only by runProgram.
struct ProgramEnd {
    int status = 0;
};

[[noreturn]] void endProgram(int status = 0);

// The body of every main: records the start (see program_start.h), runs `body`,
// and turns an endProgram anywhere below into an orderly exit. Returns the status.
int runProgram(int argc, char** argv, const std::function<void()>& body);

// Called as the program ends, before its streams are flushed (the session back end records the end).
void setEndObserver(std::function<void(int status)> observer);

}  // namespace kiv::platform
