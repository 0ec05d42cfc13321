// KIVLEDGER.EXE: analyses the ledger lines of SCORE's EPS files and redraws
// them at a new length. Started by the switchboard with the EPS tools' caller token.
#include "ledger_panel.h"

#include "platform/run_program.h"

int main(int argc, char** argv) {
    return kiv::platform::runProgram(argc, argv, [] { kivledger::LedgerPanel().run(); });
}
