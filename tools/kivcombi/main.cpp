// KIVCOMBI.EXE: merges the file pairs of two selections (NAMES.KIV below,
// NAMES2.KIV on top) into COMnnnnn.MUS in SCORE's folder. Started by the
// switchboard without a command line in the program folder.
#include "combi_panel.h"

#include "platform/run_program.h"

int main(int argc, char** argv) {
    return kiv::platform::runProgram(argc, argv, [] { kivcombi::CombiPanel().run(); });
}
