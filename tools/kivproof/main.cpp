// KIVPROOF.EXE: compares every file of the selection NAMES.KIV with the file at
// the same place of NAMES2.KIV, staff by staff and item by item, into the
// report KIVPROOF.TXT shown in Notepad. No music file is changed. Command text:
// the switchboard's caller token.
#include "proof_panel.h"

#include "platform/run_program.h"

int main(int argc, char** argv) {
    return kiv::platform::runProgram(argc, argv, [] { kivproof::ProofPanel().run(); });
}
