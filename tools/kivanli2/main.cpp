// KIVANLI2.EXE: sample pages of every symbol of the SCORE libraries listed in
// the library summary KIVANLIB.SUM, with a font sample page from KIVANLIB.WK2.
// Started by KIVANLI1.EXE without a command line.
#include "anli2_panel.h"

#include "platform/run_program.h"

int main(int argc, char** argv) {
    return kiv::platform::runProgram(argc, argv, [] { kivanli2::Anli2Panel().run(); });
}
