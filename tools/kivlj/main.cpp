// KIVLJ.EXE: the front end of the outside LJ package, which lines up and
// justifies SCORE music files. Started by the switchboard without a command
// line in the program folder; works on the selection NAMES.KIV.
#include "lj_panel.h"

#include "platform/run_program.h"

int main(int argc, char** argv) {
    return kiv::platform::runProgram(argc, argv, [] { kivlj::LJPanel().run(); });
}
