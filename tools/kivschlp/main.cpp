// KIVSCHLP.EXE: SCORE's DOS help files page by page, chosen through rows of
// topic buttons built from the files of the help folder. No command line.
#include "help_panel.h"

#include "platform/run_program.h"

int main(int argc, char** argv) {
    return kiv::platform::runProgram(argc, argv, [] { kivschlp::HelpPanel().run(); });
}
