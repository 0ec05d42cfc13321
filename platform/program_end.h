// "The program ends": one path that unwinds to main, flushes and exits.
#pragma once

namespace kiv::platform {

// Thrown by endProgram and caught only by runProgram (run_program.h).
struct ProgramEnd {
    int status = 0;
};

[[noreturn]] void endProgram(int status = 0);

}  // namespace kiv::platform
