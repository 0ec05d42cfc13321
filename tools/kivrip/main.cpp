// KIVRIP.EXE: copies staves between the first two files of the selection.
// Started by the switchboard with its caller token in the program folder.
#include "rip_panel.h"

#include "platform/run_program.h"

int main(int argc, char** argv) {
    return kiv::platform::runProgram(argc, argv, [] { kivrip::RipPanel().run(); });
}
