// KivAd's panel frmKivAd: the selection (Select file(s), files dropped on it,
// View names), the file being processed with the run's progress, the
// developer mode and the "Erase Code1Par19 in result" box, Run and Return.
#pragma once

#include "stem_run.h"

#include "common/settings/control_settings.h"
#include "common/tools/tool_panel.h"
#include "platform/forms/form_def.h"

namespace kivad {

inline constexpr int kPanelWidth = 8580;   // twips, outer
inline constexpr int kPanelHeight = 6660;  // twips, outer, on "XP"

kiv::forms::FormDef kivAdForm();

class StemPanel {
public:
    StemPanel();
    void run();  // shows the panel; returns when the program ends by closing it

private:
    void load();
    void checkPreferenceFile();
    void runSelection();

    kiv::tools::ToolPanel panel_;
    kiv::settings::ControlSettings settings_;
    StemRun stems_;
};

}  // namespace kivad
