// KivSystemRip's panel frmKivSystemRip: the selection (Select files, files
// dropped on it, View names), the file fields, Overwrite, the page-number size,
// the tabs Group and Pair with their commands, the page buttons, the display
// of up to six pages below the rule, Confirm and Cancel.
#pragma once

#include "page_files.h"
#include "system_display.h"
#include "system_moves.h"
#include "systemrip_rows.h"

#include "common/tools/tool_panel.h"
#include "platform/forms/form_def.h"

#include <vector>

namespace kivsystemrip {

inline constexpr int kPanelWidth = 10080;  // twips, outer
inline constexpr int kPictureLeft = 660, kPictureTop = kRule + 60;

kiv::forms::FormDef systemRipForm();

class SystemRipPanel {
public:
    SystemRipPanel();
    void run();  // shows the panel; returns when the program ends

private:
    void load();
    void startSteps();
    void selectionLoaded();
    void displayFiles();
    void buildTable();
    void tabChanged();
    void showSystems();
    void clearCopies();
    void showColumn(int column, const DisplayColumn& c);
    void drawBoxes(const SystemDisplay& d);
    void placePanel();
    void saveCoordinates();
    void page(int firstPage);
    void allPages();
    void pageSystems(int column);
    void pictureMouse(kiv::forms::EventArgs& e, bool click);
    void confirm();
    void trace();

    kiv::tools::ToolPanel panel_;
    MasterProfile profile_;
    std::vector<SystemRow> table_;
    SystemMoves moves_;
    SystemDisplay shown_;
    kiv::music::TrailerInfo firstTrailer_;
    bool starting_ = false;
    int coordinatesSaved_ = 0;
    int savedTop_ = 0, savedLeft_ = 0;
};

}  // namespace kivsystemrip
