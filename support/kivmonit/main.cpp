// KIVMONIT.EXE: measures the monitors of the machine and writes the result into
// KivMonit.TXT in the current folder, then ends. No command text, no window.
#include "kivmonit.h"

#include "platform/run_program.h"

int main(int argc, char** argv) {
    return kiv::platform::runProgram(argc, argv, [] { kivmonit::KivMonit().run(); });
}
