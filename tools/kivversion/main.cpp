// KIVVERSION.EXE: the version checker. Started by the switchboard without a
// command line in the program folder; tells which modules of the suite there
// are missing, out of date or newer than the release it knows.
#include "version_panel.h"

#include "platform/run_program.h"

int main(int argc, char** argv) {
    return kiv::platform::runProgram(argc, argv, [] { kivversion::VersionPanel().run(); });
}
