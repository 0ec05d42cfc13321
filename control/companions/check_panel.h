// frmClef ("KivClef - Signature validation") and frmDur ("KIV Duration
// verification"): the front ends of two check companions that run over the
// selection as a batch of numbered programs and leave a report. One panel, a
// row for each; the duration check also writes its profile KIVDUR.PRO.
#pragma once

#include "control/services/options/shell_values.h"
#include "control/services/selection/panel_selection.h"

#include "common/names/names_file.h"
#include "common/settings/project_options.h"
#include "platform/forms/form.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::companions {

struct CheckRow {
    std::string_view form, caption;
    std::string_view prefix;  // of the buttons: cmd<prefix>Select, ...View, ...Help, ...Run, ...Return
    std::string_view batch, report, helpTopic;
    std::vector<std::string_view> programs;  // besides the batch
    bool durationProfile = false;            // KIVDUR.PRO and its controls
};
const CheckRow& clefCheck();
const CheckRow& durationCheck();

// The duration profile as a run writes it.
std::vector<std::string> durationProfileLines(bool twoVoices, bool suppressVerticalError, std::string_view stamp);

struct CheckLinks {
    services::ShellValues shell;
    const settings::ProjectOptionValues& options;
    const std::string& helpPath;
    names::NamesTable& names;
    services::LauncherLink opener;
    std::function<void(const std::string&)> viewInViewer;
};

forms::FormDef checkForm(const CheckRow& row);

class CheckPanel {
public:
    CheckPanel(const CheckRow& row, CheckLinks links);
    forms::Form& form() { return form_; }

private:
    void load();
    void refreshed();
    void run();
    std::string control(std::string_view what) const;
    std::string inStart(std::string_view name) const;

    const CheckRow& row_;
    CheckLinks links_;
    forms::Form form_;
    services::PanelSelection selection_;
};

}  // namespace kiv::companions
