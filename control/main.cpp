// KIV.EXE, the switchboard: the launcher panel of the suite. Its start-up
// checks the platform and the installation, links SCORE and the outside tools
// at first use (KIVCNTRL.INI), and then the panel starts the utilities of the
// program folder and waits for each. No command text.
#include "control/shell/switchboard.h"

#include "platform/run_program.h"

int main(int argc, char** argv) {
    return kiv::platform::runProgram(argc, argv, [] { kiv::shell::Switchboard().run(); });
}
