// KIVDECOM.EXE: repacks the bars of the files that a part extraction listed in
// $IV$PLIT.WRK into new pages of a fixed number of bars, DEC00001.MUS onward.
// Started by the switchboard's whole-rest panel without a command line.
#include "decom_panel.h"

#include "platform/run_program.h"

int main(int argc, char** argv) {
    return kiv::platform::runProgram(argc, argv, [] { kivdecom::DecomPanel().run(); });
}
