// Test program TESTBARPANEL.EXE: the switchboard's bar-number panel on the
// selection of NAMES.KIV in the current folder, with the project's bar-number
// style 1.2 / 27, for the tests of real windows. It ends when the panel returns.
#include "control/bars/bar_panel.h"

#include "platform/forms/application.h"
#include "platform/run_program.h"
#include "platform/win_path.h"

#include <string>

using namespace kiv;

int main(int argc, char** argv) {
    return platform::runProgram(argc, argv, [] {
        std::string startFolder = platform::currentFolder();
        std::string version = "v1.0.0.0", osCode = "XP", viewer = "NOTEPAD.EXE", musicFolder = "C:\\MUS\\";
        bool developer = false;
        names::NamesTable names;
        bars::BarNumbering state;
        state.styles = {"1.2", "27", "1.5", "26"};
        std::int32_t spacing = 600;
        bars::BarPanel panel(
            {{startFolder, version, osCode, developer, viewer}, musicFolder, names, state, spacing, {}, {}});
        panel.form().show();
        forms::run();
    });
}
