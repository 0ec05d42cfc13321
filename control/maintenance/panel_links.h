// What the file-maintenance panels share with the switchboard: its start
// folder, platform and viewer, the project options, the selection of
// NAMES.KIV, and the launcher they hide while they are open.
#pragma once

#include "control/services/options/shell_values.h"

#include "common/names/names_file.h"
#include "common/settings/project_options.h"

#include <string>

namespace kiv::maintenance {

struct PanelLinks {
    services::ShellValues shell;
    const settings::ProjectOptionValues& options;  // staff range, suffix, music folder
    const std::string& projectOptionsPath;          // KIVPROJ.PRO
    names::NamesTable& names;
    services::LauncherLink launcher;
};

// "File being processed:" + i + " of" + n, each number after a blank.
std::string fileOfFiles(int i, int n);
// Text padded with blanks on the right to `width` (a longer one is kept whole).
std::string padRight(std::string text, std::size_t width);

}  // namespace kiv::maintenance
