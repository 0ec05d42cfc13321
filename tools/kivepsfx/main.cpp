// KIVEPSFX.EXE: the font analysis and the font fixing run of SCORE's EPS
// files. Started by the switchboard with the EPS tools' caller token.
#include "epsfx_panel.h"

#include "platform/run_program.h"

int main(int argc, char** argv) {
    return kiv::platform::runProgram(argc, argv, [] { kivepsfx::EpsFxPanel().run(); });
}
