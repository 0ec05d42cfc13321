// KIVAD.EXE: the stem-length tool. Started by the switchboard without a command
// line in the program folder; adjusts the stems of beamed notes in every file
// of the selection NAMES.KIV, keeping a .KAD backup of each.
#include "stem_panel.h"

#include "platform/run_program.h"

int main(int argc, char** argv) {
    return kiv::platform::runProgram(argc, argv, [] { kivad::StemPanel().run(); });
}
