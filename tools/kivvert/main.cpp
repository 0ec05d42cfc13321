// KIVVERT.EXE: gives the staves of the selected files the vertical offsets of
// the first file's staves. Started by the switchboard with its caller token.
#include "vert_panel.h"

#include "platform/run_program.h"

int main(int argc, char** argv) {
    return kiv::platform::runProgram(argc, argv, [] { kivvert::VertPanel().run(); });
}
