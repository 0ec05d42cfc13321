// KIVOLE.EXE: turns the files a user dropped on a Select button into a names
// file. Command text:
//   STARTDIR=<folder or *>,NAMESFILE=<name>,DEBUG=YES|NO,TYPE=MUS|EPS|SIB|XML|ANY,LIST=<path>,<path>,...
// (every path followed by a comma). No window: message boxes only.
#include "kivole.h"

#include "platform/run_program.h"

int main(int argc, char** argv) {
    return kiv::platform::runProgram(argc, argv, [] { kivole::frmKivOLE_Load(); });
}
