// KIVSEPS4ID.EXE: runs the outside seps4id program on every file of the EPS
// selection. Started by the switchboard with the EPS tools' caller token.
#include "seps4id_tool.h"

#include "platform/run_program.h"

int main(int argc, char** argv) {
    return kiv::platform::runProgram(argc, argv, [] { kivseps4id::Seps4idTool().run(); });
}
