// KIVCLEAN.EXE: finds the copies of listed files elsewhere on their drive (same
// name, date and time, and length) and deletes the copies the user confirms,
// never a listed file. Started by the switchboard without a command text.
#include "clean_program.h"

#include "platform/run_program.h"

int main(int argc, char** argv) {
    return kiv::platform::runProgram(argc, argv, [] { kivclean::CleanProgram().run(); });
}
