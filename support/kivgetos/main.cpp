// KIVGETOS.EXE: finds out which Windows platform, version and edition it runs on
// and whether the processor is 64-bit, writes the answer into KIVGETOS.TXT in
// the current folder, and ends. No command text, no visible window.
//
// KIVGETOS.TXT:  "* KIVGETOS version v1.0.0.0 at 12-21-2026 - 10:00:00"
//                "XP Microsoft Windows XP Professional (Version Service Pack 3 Build 2600)"
//                "32"
#include "kivgetos.h"
#include "platform/run_program.h"

int main(int argc, char** argv) {
    return kiv::platform::runProgram(argc, argv, [] { kiv::getos::Form1_Load(); });
}
