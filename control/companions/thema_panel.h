// frmthema, "KivThema - Theme extraction": the front end of the theme
// companion KIVTHEMA.EXE. It keeps the parameter file KIVTHEMA.PAR (a dummy to
// start from, the editor, erase) and the column profile KIVTHEMA.PRO, runs the
// companion, shows its report and opens its result KIVTHEMA.MUS in SCORE.
#pragma once

#include "control/services/options/shell_values.h"

#include "common/settings/control_settings.h"
#include "platform/forms/form.h"

#include <optional>
#include <string>
#include <vector>

namespace kiv::companions {

// The four column ends L1, R1, L2, R2 checked as the profile needs them; the
// message of the first check that fails.
std::optional<std::string> columnRefusal(const std::vector<std::string>& texts);

struct ThemaLinks {
    services::ShellValues shell;
    const settings::ControlSettings& control;  // ScorePath
    const std::string& helpPath;
    const std::string& musicFolder;  // for the diagnostics box
    services::LauncherLink opener;
};

forms::FormDef themaForm();

class ThemaPanel {
public:
    explicit ThemaPanel(ThemaLinks links);
    forms::Form& form() { return form_; }

private:
    void load();
    void parameterButtons();
    void scoreButton();
    void saveProfile();
    void createDummy();
    void erase();
    void run();
    std::string inStart(std::string_view name) const;

    ThemaLinks links_;
    forms::Form form_;
};

}  // namespace kiv::companions
