// "The program ends": one path that unwinds to main, flushes and exits.
#pragma once

namespace kiv::platform {

// Thrown by endProgram and caught only by runProgram (run_program.h).
struct ProgramEnd {
    int status = 0;
};

// A program that ends right after a critical message box (with no user action
// between them) ends through that box: a status of 0 becomes 1, so that a caller
// tells the failure from an ordinary end.
[[noreturn]] void endProgram(int status = 0);

// The status a program ends with by the rule above, also when it ends by
// returning from its body.
int endStatus(int status);

// Kept by the dialogs and the user actions for the rule above.
void noteMessageBox(bool critical);
void noteUserAction();

}  // namespace kiv::platform
