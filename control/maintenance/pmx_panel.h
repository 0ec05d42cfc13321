// frmPmx, the listing panel: writes beside every music file of the selection
// a text listing of its items under the same name with the suffix .PMX, in a
// tabular or a condensed number form, optionally with comment lines, and pairs
// inputs and listings in the run report KIVPMX.PRN. No music file is changed.
#pragma once

#include "control/maintenance/panel_links.h"
#include "control/maintenance/pmx_listing.h"
#include "control/services/selection/panel_selection.h"

#include "platform/forms/form.h"
#include "platform/run_inputs.h"

#include <map>
#include <string>
#include <vector>

namespace kiv::maintenance {

forms::FormDef pmxForm();

class PmxPanel {
public:
    explicit PmxPanel(PanelLinks links);

    forms::Form& form() { return form_; }

private:
    void load();
    void run();
    void pressReturn();
    void setRunning(bool on);
    // What the run does with each file and at its end, read from the panel once
    // at its start: a click during the run changes nothing of it.
    struct RunChoices {
        bool tabular = false;
        bool comments = false;
        bool showListing = false;
        bool showReport = false;
    };
    // Lists one file; false when the run was cancelled during it.
    bool listOne(int i, std::size_t width, std::vector<std::string>& report, const RunChoices& choices);

    PanelLinks links_;
    forms::Form form_;
    services::PanelSelection selection_;
    std::string cancelFlag_;
    bool running_ = false;
    std::map<std::string, std::string> written_;  // listings of this run (upper case) and their inputs
    platform::RunInputs inputs_;                  // the selection of this run, by identity
};

}  // namespace kiv::maintenance
