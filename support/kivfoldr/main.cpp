// KIVFOLDR.EXE: lets the user pick one folder and answers through a small text
// file in STARTDIR. Command text: REMARK=<text>,STARTDIR=<folder or *>,
// FILE=<answer file>,DEBUG=YES|NO (each value ended by a comma).
#include "folder_picker.h"

#include "platform/run_program.h"

int main(int argc, char** argv) {
    return kiv::platform::runProgram(argc, argv, [] { kivfoldr::FolderPicker().run(); });
}
