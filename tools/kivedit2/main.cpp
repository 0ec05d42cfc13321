// KIVEDIT2.EXE: changes the font prefix of identical texts in every file of
// the selection NAMES.KIV. Started by the batch editor without a command line
// in the program folder.
#include "edit2_panel.h"

#include "platform/run_program.h"

int main(int argc, char** argv) {
    return kiv::platform::runProgram(argc, argv, [] { kivedit2::Edit2Panel().run(); });
}
