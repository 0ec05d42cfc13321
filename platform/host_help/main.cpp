// kiv-host-help [-k KEYWORD] [FILE.HLP] or kiv-host-help TOPIC: the suite's help
// file in the host's desktop editor, in place of WinHelp; waits until it is closed.
#include "platform/host_editor/host_editor.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string_view>

int main(int argc, char** argv) {
    const char* variable = std::getenv("PATH");
    std::string_view path = variable ? variable : "";
    std::string_view text = argc > 1 ? argv[1] : "";
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::current_path(ec);
    int status = kiv::platform::hosteditor::openHelp(text, folder, path);
    if (status == -1) std::cerr << "kiv-host-help: no desktop text editor is installed (gedit, mousepad, ...)\n";
    return status == -1 ? 1 : status;
}
