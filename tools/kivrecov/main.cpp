// KIVRECOV.EXE: rebuilds a damaged music file from what can still be read of
// it, into RECOVER.MUS beside it or under its own name with the damaged file
// kept as .BAK. Command text: the file's path, optionally followed by a blank
// and the number of items that can be read from its front; without one the
// file is chosen through the selector or typed in.
#include "recov_panel.h"

#include "platform/run_program.h"

int main(int argc, char** argv) {
    return kiv::platform::runProgram(argc, argv, [] { kivrecov::RecovPanel().run(); });
}
