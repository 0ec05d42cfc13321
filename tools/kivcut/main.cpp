// KIVCUT.EXE: cuts one music file in two, after its 1420th item or by staff,
// into KIVCUT01.MUS or KIVCUT1A.MUS and KIVCUT1B.MUS in the program folder.
// Started by the switchboard without a command line.
#include "cut_panel.h"

#include "platform/run_program.h"

int main(int argc, char** argv) {
    return kiv::platform::runProgram(argc, argv, [] { kivcut::CutPanel().run(); });
}
