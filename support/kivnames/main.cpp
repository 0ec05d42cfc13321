// KIVNAMES.EXE: the music-file selector. Lets the user choose files (one or
// several through the open-file dialog, or with its own panels) and answers
// with the names file in STARTDIR, one chosen file a line; a cancelled
// selection leaves no names file. Command text:
// STARTDIR=<folder or *>,SUFFIX=<suffix>,MUSFOLDER=<folder or *>,
// NAMESFILE=<file name>,DEBUG=YES|NO,MSG=<prompt, last>
// (each value but the prompt ended by a comma).
#include "kivnames.h"

#include "platform/run_program.h"

int main(int argc, char** argv) {
    return kiv::platform::runProgram(argc, argv, [] { kivnames::KivNames().run(); });
}
