// frmRenum, the renumbering panel: on its four tabs it renames the files of
// the selection to a numbered scheme (File), gives each file its page number
// (Page), removes bar numbers or hands the bar-number options to the
// bar-number panel (Bar), and numbers the staves without gaps or as parts
// (Staff). The page and bar-removal runs report in KIVWORK.PRN.
#pragma once

#include "control/bars/bar_panel.h"
#include "control/maintenance/file_renaming.h"
#include "control/maintenance/panel_links.h"
#include "control/maintenance/renumbering.h"
#include "control/services/panel_music_file.h"
#include "control/services/selection/panel_selection.h"

#include "platform/forms/form.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kiv::maintenance {

enum RenumTab : int { kFileTab = 0, kPageTab, kBarTab, kStaffNumbersTab };

forms::FormDef renumForm();

struct RenumLinks {
    PanelLinks panel;
    bars::BarNumbering& bars;    // the bar-number options handed to frmBar, and its state
    std::int32_t& staffSpacing;  // frmBar's staff distance, kept between openings
};

class RenumPanel {
public:
    explicit RenumPanel(RenumLinks links);

    forms::Form& form() { return form_; }
    bars::BarPanel& barPanel() { return bar_; }

private:
    void load();
    void readProjectValues();
    void showBackupBox();
    void run();
    void leave();
    // File tab
    NameScheme scheme();
    void showScheme(const NameScheme& s);
    void prefixField();
    void numericField();
    void suffixField();
    void incrementField();
    void RenumberFile();
    // Page tab
    void wirePageTab();
    void pageSource();
    void pageField(const char* name);
    void RenumberPage();
    // Bar tab
    void wireBarTab();
    void barOptions();
    void barField(const char* name);
    void RenumberBar();
    void BarMaintenance();
    // Staff tab
    void RenumberStaff();
    void RenumberParts();

    // The report of the page and bar-removal runs: its head, a line per file, its tail.
    std::vector<std::string> reportHead();
    void finishReport(std::vector<std::string>& report, const std::vector<std::string>& totals);
    // Each file in turn: shown, read (false: not read whole, and left alone), changed and written.
    template <typename Change>
    void eachFile(Change change, std::vector<std::string>* report = nullptr);
    services::PanelMusicFile& writer();

    RenumLinks links_;
    forms::Form form_;
    services::PanelSelection selection_;
    services::PanelMusicFile file_;
    services::PanelMusicFile fileDroppingCode13_;
    bars::BarPanel bar_;
    std::string pageNumberFont_, pageNumberSize_, pageNumberLength_ = "2", barNumberFont_, barNumberSize_;
    int pageCounter_ = 1;
    bool running_ = false;
};

}  // namespace kiv::maintenance
