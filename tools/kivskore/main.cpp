// KIVSKORE.EXE: the SCORE runner and batch printer. Started by the switchboard
// without a command line in the program folder; opens SCORE (through the SCORE
// starter KIVSCORE.EXE), DRAW, JUST and PAGE on the selection NAMES.KIV, steps
// the selection through numbered files, and prints it in batch with SCORLAS.
#include "skore_panel.h"

#include "platform/run_program.h"

int main(int argc, char** argv) {
    return kiv::platform::runProgram(argc, argv, [] { kivskore::SkorePanel().run(); });
}
