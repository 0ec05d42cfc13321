// The start value a selection should have, worked out from a bar number already
// written in its first or second file. A prescan: no file changes.
#pragma once

#include "common/music/item_table.h"
#include "control/bars/bar_state.h"
#include "control/bars/bar_table.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kiv::bars {

// What becomes of the button "Set renumbering to start at": left as it is
// (untouched), hidden, or shown with an offered value.
struct StartOffer {
    bool touched = false;
    std::optional<std::int16_t> value;
};

// The existing bar number with the smallest value (below 1000) in the project's
// bar-number size and font: its row index from 0.
std::optional<std::size_t> findExistingBarNumber(const music::ItemTable& table, const music::NumberStyles& styles);

// The number at row `k` lies in file 1 (`table`, marked, unsorted). An ambiguous
// staff ends the program with a message.
StartOffer FindFirstBarThisPage(const music::ItemTable& table, std::size_t k, std::int16_t barStart);

// The number at row `k` lies in file 2 (`second`); `first` is file 1, loaded and marked.
StartOffer FindFirstBarNextPage(const music::ItemTable& second, std::size_t k, const music::ItemTable& first,
                                std::int16_t barStart);

// Searches the first two files of `names`, showing progress; `table` ends with
// the last file loaded.
StartOffer FindFirstBarNumber(const std::vector<std::string>& names, const BarNumbering& state, music::ItemTable& table,
                              const AnalysisView& view = {});

// Adopts an offered start value: the numbers must be computed again, so the bar
// table is emptied (the whole-rest table keeps its entries and cue choices).
void adoptStartValue(BarNumbering& state, std::int16_t value);

std::string startAtCaption(std::int16_t value);           // "Set renumbering to start at 20"
std::string startsAtText(std::int16_t barStart);          // "Numbering starts at 1"
std::string numberOptionText(const BarOptions& options);  // "Number option: EVERY 5"

}  // namespace kiv::bars
