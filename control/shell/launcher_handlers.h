// The handlers of the launcher panel's buttons and menus: what each one runs
// or shows, and the small forms and the viewer they open. Built once, when the
// switchboard builds its panel, and kept with it.
#pragma once

#include "control/companions/input_panel.h"
#include "control/companions/split_panel.h"
#include "control/editor/editor_panel.h"
#include "control/maintenance/pmx_panel.h"
#include "control/maintenance/renum_panel.h"
#include "control/maintenance/resize_panel.h"
#include "control/maintenance/valid_panel.h"
#include "control/services/frm_notepad.h"
#include "control/services/options/options_panel.h"
#include "control/shell/about/about_box.h"
#include "control/shell/accs/accs_panel.h"
#include "control/shell/board_links.h"
#include "control/shell/buttons/launch_sequence.h"
#include "control/shell/buttons/launcher.h"
#include "control/shell/menus/panel_menus.h"

#include <optional>
#include <string_view>

namespace kiv::shell {

class LauncherHandlers {
public:
    explicit LauncherHandlers(const BoardLinks& board);
    LauncherHandlers(const LauncherHandlers&) = delete;
    LauncherHandlers& operator=(const LauncherHandlers&) = delete;

    // The built-in viewer, made on first use (its links read the values the start-up filled).
    void viewInViewer(std::string_view path);
    // A button of the developer frame, or the bar analysis; false for another button.
    bool developerTool(std::string_view button);

private:
    BoardLinks board_;
    FormLauncherPanel panel_;
    Launcher launcher_;
    AboutBox about_;
    ColorLegend colors_;
    PanelMenus menus_;
    std::optional<services::TextViewer> viewer_;
    services::OptionsPanelValues optionsValues_;
    services::GlobalOptionsPanel options_;  // frmGlobalOptions, found by the launcher by its name
    AccsPanel accs_;                        // frmAccs
    editor::EditorPanel editor_;            // frmEdit
    companions::SplitPanel split_;          // frmSplit, with frmWhole
    companions::InputPanel input_;          // frmInput, with frmObject, frmthema, frmClef, frmDur
    maintenance::ValidPanel valid_;         // frmValid
    maintenance::PmxPanel pmx_;             // frmPmx
    maintenance::ResizePanel resize_;       // frmResiz
    maintenance::RenumPanel renum_;         // frmRenum, and frmBar behind it
};

}  // namespace kiv::shell
