// KivCombi's panel frmKivCombi: the primary group (NAMES.KIV) and the secondary
// group (NAMES2.KIV), each with Select, drop, View names and the file being
// processed; the staff distance, the barline check, the deletion of NAMES2.KIV
// on Return, Run, the SCORE button of the first result and Help.
#pragma once

#include "pair_merge.h"

#include "common/tools/tool_panel.h"

#include <string>

namespace kivcombi {

inline constexpr int kPanelHeight = 6660;  // twips, outer, on "XP"

kiv::forms::FormDef combiForm();

class CombiPanel {
public:
    CombiPanel();
    void run() { panel_.run(); }

private:
    void load();
    void setButtons();
    void runMerge();
    void showFirstResult();
    void leave();

    kiv::tools::ToolPanel panel_;
    kiv::names::NamesTable names2_;
    std::string scoreFolder_;
    PairMerge merge_;
};

}  // namespace kivcombi
