// KIVXTRACT.EXE: the extraction by instrument. Started by the extraction
// companions without a command line in a folder holding KIVEXTRACT.TXT;
// rebuilds every listed system with one staff per listed instrument.
#include "xtract_run.h"

#include "platform/run_program.h"

int main(int argc, char** argv) {
    return kiv::platform::runProgram(argc, argv, [] { kivxtract::runExtraction(); });
}
