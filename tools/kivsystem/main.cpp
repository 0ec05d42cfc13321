// KIVSYSTEM.EXE: the system-format normaliser. Started by the switchboard with
// its caller token, or in batch by the SCORE-to-MusicXML companion with a
// names file to analyse.
#include "system_panel.h"

#include "platform/program_start.h"
#include "platform/run_program.h"

int main(int argc, char** argv) {
    return kiv::platform::runProgram(argc, argv, [] { kivsystem::SystemPanel(kiv::platform::commandText()).run(); });
}
