// KIVMULTISTAFFPART.EXE: merges staff groups of a MusicXML file into parts of
// several staves. Started by the SCORE-to-MusicXML companion with the caller
// token, "FILE=" path "/" and one "STAVESUP=n,PART=n,INSTR=,a,b,.../" per group;
// asks nothing in a normal run, shows no window and ends by itself.
#include "merger_program.h"

#include "platform/run_program.h"

int main(int argc, char** argv) {
    return kiv::platform::runProgram(argc, argv, [] { kivmsp::runMerger(); });
}
