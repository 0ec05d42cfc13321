// KIVCW.EXE: converts the keyboard-input file named in the SCORE folder's
// KIVINPUT.PAR into SCORE input (<name>.SCO and Z in the SCORE folder). Started
// by the keyboard-input programs without a command line; shows no window and
// ends by itself, with a message only when something is wrong or assumed.
#include "keyboard_run.h"

#include "platform/run_program.h"

int main(int argc, char** argv) {
    return kiv::platform::runProgram(argc, argv, [] { kivcw::runKeyboardConverter(); });
}
