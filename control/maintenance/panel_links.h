// What the file-maintenance panels share with the switchboard: its start
// folder, platform and viewer, the project options, the selection of
// NAMES.KIV, and the launcher they hide while they are open.
#pragma once

#include "control/services/options/shell_values.h"
#include "control/services/selection/panel_selection.h"

#include "common/names/names_file.h"
#include "common/settings/project_options.h"
#include "platform/forms/form.h"

#include <string>
#include <vector>

namespace kiv::maintenance {

struct PanelLinks {
    services::ShellValues shell;
    const settings::ProjectOptionValues& options;  // staff range, suffix, music folder
    const std::string& projectOptionsPath;         // KIVPROJ.PRO
    names::NamesTable& names;
    services::LauncherLink launcher;
};

// What every file panel does besides its own controls: the selection buttons,
// the close box handing back to the launcher, and the diagnostics box on a
// double click of the panel.
void wireFilePanel(forms::Form& panel, const PanelLinks& links, services::PanelSelection& selection);

// Report lines as a text file's bytes (CR LF after each).
std::string reportText(const std::vector<std::string>& lines);

// "File being processed:" + i + " of" + n, each number after a blank.
std::string fileOfFiles(int i, int n);
// Text padded with blanks on the right to `width` (a longer one is kept whole).
std::string padRight(std::string text, std::size_t width);

}  // namespace kiv::maintenance
