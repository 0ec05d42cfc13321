// The program KivNames: its state and its three panels. The first panel's load
// is the start; every completed selection writes the names file and ends the
// program, and so does every cancel, without a names file.
#pragma once

#include "date_panel.h"
#include "first_panel.h"
#include "selection_panel.h"
#include "selector_state.h"

namespace kivnames {

class KivNames {
public:
    KivNames();
    void run();  // returns when no panel is loaded any more

private:
    Selector selector_;
    DatePanel date_;
    SelectionPanel selection_;
    FirstPanel first_;
};

}  // namespace kivnames
