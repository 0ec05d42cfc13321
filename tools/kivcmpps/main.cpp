// KIVCMPPS.EXE: compares two files line by line. Started by the switchboard
// with the EPS tools' caller token.
#include "compare_panel.h"

#include "platform/run_program.h"

int main(int argc, char** argv) {
    return kiv::platform::runProgram(argc, argv, [] { kivcmpps::ComparePanel().run(); });
}
