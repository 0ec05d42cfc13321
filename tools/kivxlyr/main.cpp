// KIVXLYR.EXE: the lyrics extractor. Started by the switchboard without a
// command line in the program folder; collects the syllables, dashes and
// extenders of the selection NAMES.KIV into an analysis report and a lyrics
// report, $IVXLYR.TXT.
#include "xlyr_panel.h"

#include "platform/run_program.h"

int main(int argc, char** argv) {
    return kiv::platform::runProgram(argc, argv, [] { kivxlyr::XlyrPanel().run(); });
}
