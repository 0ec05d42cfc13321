// frmValid, the validation panel: checks the structure of every music file of
// the selection item by item, writes one line per file into KIVVALID.PRN
// (shown in the viewer and deleted afterwards), asks about items that look
// wrong, and offers a broken file to the recovery program KIVRECOV.EXE with
// the number of items that could be read. Files of another notation program
// that share the suffix are listed unchecked. No music file is changed.
#pragma once

#include "control/maintenance/panel_links.h"
#include "control/maintenance/validation_check.h"
#include "control/services/selection/panel_selection.h"

#include "platform/folder_walk.h"
#include "platform/forms/form.h"
#include "platform/replacing_file.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kiv::maintenance {

forms::FormDef validForm();

class ValidPanel {
public:
    explicit ValidPanel(PanelLinks links);

    forms::Form& form() { return form_; }

private:
    void load();
    void run();
    void pressReturn();
    // The line of one file (nothing when the run was cancelled during its check).
    bool validateFile(int i, platform::PathReads& reads, platform::ReplacingFile& report, std::int32_t& total,
                      const std::function<std::string(std::optional<std::int64_t> modified)>& dateColumn);
    void RecoverMUS(const std::string& path, const RecoveryOffer& offer);

    PanelLinks links_;
    forms::Form form_;
    services::PanelSelection selection_;
    std::string cancelFlag_;
    bool running_ = false;
};

}  // namespace kiv::maintenance
