// KIVFIND.EXE: the music-file finder. Started by the switchboard without a
// command line in the program folder; searches drives and folders for music
// files by content and date.
#include "find_panel.h"

#include "platform/run_program.h"

int main(int argc, char** argv) {
    return kiv::platform::runProgram(argc, argv, [] { kivfind::FindPanel().run(); });
}
