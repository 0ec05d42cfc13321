// KIVANLI1.EXE: the first phase of the library analysis. Started by the
// switchboard without a command line in the program folder; inventories the
// SCORE and WinScore library folders into KIVANLIB.SUM and the font-sample work
// file KIVANLIB.WK2, shows the summary and optionally starts KIVANLI2.EXE.
#include "anli1_panel.h"

#include "platform/run_program.h"

int main(int argc, char** argv) {
    return kiv::platform::runProgram(argc, argv, [] { kivanli1::Anli1Panel().run(); });
}
