// KivSkore's panel frmSkore: the start-up (run again after every selection),
// the button states, the hints, the menus and every button's handler.
#pragma once

#include "skore_state.h"

#include "common/tools/tool_panel.h"

namespace kivskore {

class SkorePanel {
public:
    SkorePanel();
    void run();  // shows the panel; returns when the program ends

private:
    void startUp();
    void SetScoreButtons();
    void setPrintPath();
    void hints();
    void runs();
    void selection();
    void print();
    void step(int direction);
    void page();
    void scoreHelp();
    void diagnostics();

    kiv::tools::ToolPanel panel_;
    kiv::forms::Form& form_;
    SkoreState state_;
    bool searchCancelled_ = false;
    std::string pageResult_;
};

}  // namespace kivskore
