// frmSplit, the switchboard's front end of the part extraction: the selection,
// every setting of the profile KIVSPLIT.PRO in its fields, the cue names, the
// instrument-id analysis, the physical extraction through KIVSPPHY.EXE, and the
// extraction run through KIVSPLIT.BAT with its results, from which the
// whole-rest panel (Page layout) goes on.
#pragma once

#include "control/companions/split_profile.h"
#include "control/companions/whole_panel.h"
#include "control/services/options/shell_values.h"
#include "control/services/selection/panel_selection.h"

#include "common/names/names_file.h"
#include "common/settings/control_settings.h"
#include "common/settings/project_options.h"
#include "platform/forms/form.h"

#include <functional>
#include <string>

namespace kiv::companions {

struct SplitLinks {
    services::ShellValues shell;
    settings::ProjectOptionValues& options;    // suffix, music folder, CODE9.DAT
    const settings::ControlSettings& control;  // ScorePath and PagePath, for the whole-rest panel
    const std::string& helpPath;               // the switchboard's help file
    names::NamesTable& names;                  // the selection of NAMES.KIV
    services::LauncherLink launcher;
    std::function<void(const std::string&)> viewInViewer;  // the switchboard's own viewer
};

class SplitPanel {
public:
    explicit SplitPanel(SplitLinks links);

    // The launcher's button shows this form, not modal; its load hides the
    // launcher, and Return, Exit and Defaults show it again.
    forms::Form& form() { return form_; }
    forms::Form& wholeForm() { return whole_.form(); }

private:
    void wire();
    void load();
    bool readProfile();
    void saveSplitProfile();
    SplitSettings settings();
    void apply(const SplitSettings& s);
    void fieldClick(std::string_view field);
    void addCueName();
    void cueNameClick();
    void showCueingControls();
    void showPassingControls();
    void showVoiceControls();
    void enableReportMenu();
    void extractBy(bool instrumentId);
    void physicalMode();
    void initCommandFile();
    void runPhysical();
    void analyze();
    void run();
    void readResults(bool afterRun);
    void scoreFirst();
    void pageLayout();
    void defaults();
    void leave();
    std::string inStart(std::string_view name) const;
    std::string lookupCodeLine(const std::string& code) const;

    SplitLinks links_;
    forms::Form form_;
    services::PanelSelection selection_;
    WholePanel whole_;
    bool editingList_ = false;
};

}  // namespace kiv::companions
