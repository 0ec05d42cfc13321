// KIVCBLS.EXE: the barline-structure check. Started by the switchboard without
// a command line it shows its panel, working on its own selection KIVNAMES.TXT;
// with one music file's path it checks that file into KIVCBLS.TXT and ends
// without showing anything.
#include "cbls_panel.h"
#include "cbls_run.h"
#include "kivcbls_rows.h"

#include "common/file_paths.h"
#include "platform/program_start.h"
#include "platform/run_program.h"
#include "platform/win_path.h"

int main(int argc, char** argv) {
    return kiv::platform::runProgram(argc, argv, [] {
        const std::string& path = kiv::platform::commandText();
        if (path.empty()) {
            kivcbls::CBLSPanel().run();
            return;
        }
        kivcbls::runCheck({path}, kiv::inFolder(kiv::platform::currentFolder(), kivcbls::kReportFile));
    });
}
