// KivVert's panel frmKivVert: the first (model) file, the model's staves in
// four lists, the exact-count and instrument-id switches, Analyze, Run, Select
// (and files dropped on it), View names, Help and Return.
#pragma once

#include "staff_model.h"

#include "common/tools/tool_panel.h"

#include <optional>

namespace kivvert {

inline constexpr int kPanelHeight = 8970;  // twips, outer, on "XP"

kiv::forms::FormDef vertForm();

class VertPanel {
public:
    VertPanel();
    void run() { panel_.run(); }

private:
    void load();
    void setViewButtons();
    void analyze();
    void adapt();
    void showModel(const Model& model);

    kiv::tools::ToolPanel panel_;
    VerticalRun vertical_;
    Model model_;
    bool starting_ = true;
};

}  // namespace kivvert
