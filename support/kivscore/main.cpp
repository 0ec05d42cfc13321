// KIVSCORE.EXE: opens a music file in SCORE, or in the ScoreEngine, and waits
// until it is closed. Command text: "<file>,<originating type>,<originating file>",
// usually "<short path>,," or ".,," (no file), optionally followed by
// FORCEDOSVERSION=YES to force SCORE itself. No window: message boxes only.
#include "kivscore.h"

#include "platform/run_program.h"

int main(int argc, char** argv) {
    return kiv::platform::runProgram(argc, argv, [] { kivscore::frmKivScore_Load(); });
}
