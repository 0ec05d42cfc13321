// KivRip's panel frmKivRip: the first two files of the selection with their
// lowest and highest staves, the number of staves to copy, the direction, the
// two switches of the first direction, Copy, the SCORE buttons of both files,
// Select (and files dropped on it), View names, Help and Return.
#pragma once

#include "staff_copy.h"

#include "common/tools/tool_panel.h"

#include <string>

namespace kivrip {

inline constexpr int kPanelHeight = 6660;  // twips, outer, on "XP"

kiv::forms::FormDef ripForm();

class RipPanel {
public:
    RipPanel();
    void run() { panel_.run(); }

private:
    void load();
    void namesLoaded();
    bool qualifyFiles();
    bool qualifyFile(int file);
    void askStaves();
    void chooseDirection();
    void copy();
    void showInScore(int file);

    kiv::tools::ToolPanel panel_;
    StaffCopy copy_;
    std::string files_[2];
    bool starting_ = true;
};

}  // namespace kivrip
