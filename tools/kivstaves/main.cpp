// KIVSTAVES.EXE: the staves report of one music file. Started with the file's
// path (and, after a comma, the report's), it writes the report, KivStaves.txt
// in the current folder by default, and ends; it shows no panel.
#include "staves_run.h"

#include "platform/program_start.h"
#include "platform/run_program.h"

int main(int argc, char** argv) {
    return kiv::platform::runProgram(argc, argv, [] { kivstaves::writeStavesReport(kiv::platform::commandText()); });
}
