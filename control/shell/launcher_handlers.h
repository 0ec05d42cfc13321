// The handlers of the launcher panel's buttons and menus: what each one runs
// or shows, and the small forms and the viewer they open. Built once, when the
// switchboard builds its panel, and kept with it; each built-in panel is made
// when its form is first named (shown by its button, or read by another panel)
// and kept from then on.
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

#include "platform/forms/application.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

    // The forms each built-in panel makes, in the order the panels stand among the
    // program's forms; the first of each is the one the launcher shows.
    static const std::vector<std::vector<std::string>>& builtInForms();

private:
    struct BuiltIn {
        std::vector<std::string> forms;
        void (LauncherHandlers::*make)();
    };
    static const std::vector<BuiltIn>& builtIns();
    void makeOptions();
    void makeAccs();
    void makeEditor();
    void makeSplit();
    void makeInput();
    void makeValid();
    void makePmx();
    void makeResize();
    void makeRenum();

    BoardLinks board_;
    FormLauncherPanel panel_;
    Launcher launcher_;
    AboutBox about_;
    ColorLegend colors_;
    PanelMenus menus_;
    std::optional<services::TextViewer> viewer_;
    services::OptionsPanelValues optionsValues_;
    // The built-in panels, found by the launcher by their forms' names.
    std::optional<services::GlobalOptionsPanel> options_;  // frmGlobalOptions
    std::optional<AccsPanel> accs_;                        // frmAccs
    std::optional<editor::EditorPanel> editor_;            // frmEdit
    std::optional<companions::SplitPanel> split_;          // frmSplit, with frmWhole
    std::optional<companions::InputPanel> input_;          // frmInput, with frmObject, frmthema, frmClef, frmDur
    std::optional<maintenance::ValidPanel> valid_;         // frmValid
    std::optional<maintenance::PmxPanel> pmx_;             // frmPmx
    std::optional<maintenance::ResizePanel> resize_;       // frmResiz
    std::optional<maintenance::RenumPanel> renum_;         // frmRenum, and frmBar behind it
    std::vector<forms::FormMaker> makers_;                 // after the panels, so dropped before them
};

}  // namespace kiv::shell
