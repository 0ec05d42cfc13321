// Building the bar table and the whole-rest table ("Compute bars"): one entry
// for every place where a bar begins on the lowest staff of a system, over all
// files of the selection in reading order.
#pragma once

#include "common/music/item_table.h"
#include "control/bars/bar_state.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kiv::bars {

// The bar count carried to the next entry; not reset between files, so a
// multi-bar rest after the last barline of a file counts in the next file.
struct PendingBars {
    std::int16_t count = 1;
};

// Appends the entries of file `file` (its prepared item table: sorted, one staff
// item per staff number, marked). False when a table would pass its limit; the
// entries before stay.
bool appendFileEntries(const music::ItemTable& table, std::int16_t file, const BarOptions& options,
                       PendingBars& pending, std::vector<BarEntry>& bars, std::vector<RestEntry>& rests);

// The progress display of a run over the selection.
struct AnalysisView {
    std::function<void(const std::string&)> caption;       // the panel's caption
    std::function<void(const std::string&)> fileText;      // the analysis text box
    std::function<void(const std::string&)> frameCaption;  // the analysis frame's caption
    std::function<void(int)> progress;                     // the progress bar, 0 .. 100
    std::function<void()> doEvents;
};

void showCaption(const AnalysisView& view, const std::string& text);
void showFileText(const AnalysisView& view, const std::string& text);
void showFrameCaption(const AnalysisView& view, const std::string& text);
void showProgress(const AnalysisView& view, int percent);
void letEventsRun(const AnalysisView& view);

// Empties both tables and builds them from every file of `names` (upper-cased
// paths), showing progress. The last file stays in `table`. False (after a
// message) when the selection has more entries than a table holds; the tables
// are then empty.
bool buildBarTables(const std::vector<std::string>& names, BarNumbering& state, music::ItemTable& table,
                    const AnalysisView& view = {});

}  // namespace kiv::bars
