// KIVEPS02.EXE: the setpage line remover. Started by KivEpsFx with no command
// line in the program folder; runs over the selection NAMESEPS.KIV at once,
// shows its summary and ends.
#include "setpage_tool.h"

#include "platform/run_program.h"

int main(int argc, char** argv) {
    return kiv::platform::runProgram(argc, argv, [] { kiveps02::SetpageTool().run(); });
}
