// kiv-host-editor "C:\KIV\NAMES.KIV": the file in the host's desktop editor.
// kiv-host-editor --check: whether a desktop editor is installed (status 0).
#include "platform/host_editor/host_editor.h"

#include <cstdlib>
#include <iostream>
#include <string_view>

int main(int argc, char** argv) {
    const char* variable = std::getenv("PATH");
    std::string_view path = variable ? variable : "";
    std::string_view text = argc > 1 ? argv[1] : "";
    if (text == "--check") return kiv::platform::hosteditor::findEditor(path) ? 0 : 1;
    int status = kiv::platform::hosteditor::openInEditor(text, path);
    if (status == -1) std::cerr << "kiv-host-editor: no desktop text editor is installed (gedit, mousepad, ...)\n";
    return status == -1 ? 1 : status;
}
