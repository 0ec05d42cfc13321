// KIVSYSTEMRIP.EXE: the system mover. Started by the switchboard with its caller
// token in the program folder; redistributes the systems of the selected pages
// between neighbouring pages and writes them as new pages AUTO0001, AUTO0002, ...
#include "systemrip_panel.h"

#include "platform/run_program.h"

int main(int argc, char** argv) {
    return kiv::platform::runProgram(argc, argv, [] { kivsystemrip::SystemRipPanel().run(); });
}
