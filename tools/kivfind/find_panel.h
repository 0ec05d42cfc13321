// The finder's panel: start-up and settings, the two layouts, the criteria
// prompts, the date panel, the drive buttons and Browse, and the ways it ends.
#pragma once

#include "date_filter.h"
#include "finder_settings.h"
#include "music_scan.h"
#include "prompt_checks.h"

#include "common/music/item_table.h"

#include "common/score_files/font_metrics.h"
#include "platform/forms/form.h"
#include "platform/instance_lock.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kivfind {

class FindPanel {
public:
    FindPanel();
    void run();  // shows the panel; returns when the program ends

private:
    // Start-up, layouts and the ends of the program.
    void load();
    void readSettings();
    void setUpDates();
    void tabChanged();
    void validateChanged();
    void minimumFrame();
    void maximumFrame();
    void writeProfile();
    void returnToCaller();
    void closedByWindow(kiv::forms::EventArgs& e);
    void help();
    std::string inStartFolder(std::string_view name) const;

    // Drives and Browse.
    void setOnlineDrives();
    void driveMouseUp(kiv::forms::EventArgs& e);
    void browse();

    // Criteria prompts.
    void wireCriteria();
    void namedPrompt();
    void paste(bool cyrillic);
    void wildcardChanged();
    void numberPrompt(std::string_view fieldName);
    void frameSwitch(bool barPage);
    void prompt(std::string_view fieldName, const std::string& text,
                const std::function<Checked(std::string_view)>& check);
    void showMessages(const std::vector<std::string>& messages);

    // The date panel.
    void wireDates();
    void dateModeChosen();
    void dayMonthSwitched();
    void datePrompt(bool lower);
    void countPrompt(bool days);

    // The search run, the result lists, sorting and the report.
    void wireResults();
    void findNow();
    bool criterionRefused();
    bool wildcardRefused(const std::string& text);
    bool datesRefused();
    void lockPanel(bool running);
    Criterion criterion();
    DateFilter dateFilter();
    void summary();
    void clearLists();
    void showRow(const ResultRow& row);
    void showAllRows();
    void openInScore();
    void performSort(size_t column);
    void report();
    std::string optionsLine();
    std::string dateFilterText();

    kiv::forms::Form form_;
    std::string startFolder_;
    FinderSettings settings_;
    RegionalDates dates_;
    char decimalSymbol_ = '.';
    std::vector<std::string> nameMasks_{"*.MUS", "*.PAG"};
    std::array<char, 7> sortDirections_{'A', 'A', 'A', 'A', 'A', 'A', 'A'};
    kiv::score_files::FontNameTable scoreFonts_{};
    std::vector<std::string> windowsFonts_;
    std::optional<kiv::platform::InstanceLock> lock_;
    ResultTable results_;
    ScanCounters counters_;
    std::vector<std::string> unreadableFolders_;
    std::string stopRequest_;
    kiv::music::ItemTable items_{4000};
};

}  // namespace kivfind
