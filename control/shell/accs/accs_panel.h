// frmAccs, the switchboard's front end of ACCS, an outside program that aligns
// accidentals in SCORE music files. The panel keeps ACCS.INI naming the
// switchboard's names file, prepares ACCS.BIN through ACCS's own preparation
// programs, runs ACCS over the selection, finds the music files it changed,
// shows its listing and opens the first changed file in SCORE.
//
// All of ACCS lives in one folder, the folder of ACCSPath= in KIVCNTRL.INI.
// ACCS reads its command line from ACCS.INI there, the files to work on from
// the list named after its /i switch, and writes its listing to standard
// output, which the process service sends to KIVACCS.PRN.
#pragma once

#include "control/services/options/shell_values.h"
#include "control/services/selection/panel_selection.h"

#include "common/names/names_file.h"
#include "common/settings/control_settings.h"
#include "common/settings/project_options.h"
#include "platform/forms/form.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kiv::shell {

// ACCS.INI's command line as the panel rewrites it.
struct AccsIniCommand {
    std::string command;  // the last command line, its old /i switch and list cut out
    // The file a /CFG switch names that is not there (it may be an empty name); nullopt: all there.
    std::optional<std::string> missingConfiguration;
};
// The lines of ACCS.INI: section lines ("[...") and empty lines are no command
// line; a later command line replaces an earlier one. Stops at the first /CFG
// file that `configurationExists` denies.
AccsIniCommand accsIniCommand(const std::vector<std::string>& lines,
                              const std::function<bool(const std::string&)>& configurationExists);

// A music file of the scanned folder during a run: its stamp before ACCS ran
// and whether ACCS changed it.
struct ChangeEntry {
    std::string path;
    std::int64_t modified = 0;
    bool changed = false;
};

struct AccsLinks {
    services::ShellValues shell;
    const settings::ControlSettings& control;      // ACCSPath=, libPath=
    const settings::ProjectOptionValues& options;  // suffix and music folder for the selector
    names::NamesTable& names;                      // the selection of NAMES.KIV
    services::LauncherLink launcher;
};

class AccsPanel {
public:
    explicit AccsPanel(AccsLinks links);

    // The launcher's "KivAccs" sets the busy pointer and shows this form, not
    // modal; its load hides the launcher, Return shows it again.
    forms::Form& form() { return form_; }

private:
    void load();
    void testSoftConfig();
    void prepare();
    void run();
    std::vector<ChangeEntry> snapshot(const std::string& folder);
    void markChanged(std::vector<ChangeEntry>& table, const std::string& folder);
    void showFirstResult(const std::string& path);
    void viewIni();
    void leave();

    std::string accsFolder() const;  // ends with "\"; empty when ACCSPath= is
    std::string namesPath() const;

    AccsLinks links_;
    forms::Form form_;
    services::PanelSelection selection_;
};

}  // namespace kiv::shell
