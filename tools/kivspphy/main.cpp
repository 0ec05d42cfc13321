// KIVSPPHY.EXE: the physical part extraction. Started by the switchboard's
// part-extraction panel with its caller token, after it wrote KIVSPLITCMD.TXT
// and KIVSPLIT.PRO; cuts each listed instrument out of its music file into a
// part file beside it, and lists the part files for a look in SCORE.
#include "spphy_panel.h"

#include "platform/run_program.h"

int main(int argc, char** argv) {
    return kiv::platform::runProgram(argc, argv, [] { kivspphy::SpPhyPanel().run(); });
}
