// KivStack's panel frmKivStack: the selection in display order with the
// counted staves of each file, the order, One system, Include mark, the
// maximum staves, the output name, Remove last, Show result, Run, Help, Return.
#pragma once

#include "stacking.h"

#include "common/tools/tool_panel.h"

namespace kivstack {

inline constexpr int kPanelHeight = 6660;  // twips, outer

kiv::forms::FormDef stackForm();

class StackPanel {
public:
    StackPanel();
    void run() { panel_.run(); }

private:
    void load();
    void refresh();
    void sortNamesDisplay();
    void askMaximum();
    void outputNameChanged();
    void removeLast();
    void runStack();
    void listClicked();
    void help();

    kiv::tools::ToolPanel panel_;
    std::vector<std::string> display_;  // the selection in display order: the top file first
    std::string outputFolder_;
    int maximum_ = 32;
    StaffUse use_{32};
};

}  // namespace kivstack
