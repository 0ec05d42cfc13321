// Loading a music file for bar analysis: the selective load, then the steps
// that make the page simple to scan. Nothing here is ever written to a file.
#pragma once

#include "common/music/item_table.h"
#include "common/music/load_mus_table.h"

#include <string_view>
#include <vector>

namespace kiv::bars {

// Code given to a repeated staff item, which no step of the analysis treats as anything.
inline constexpr float kDisguisedStaff = 888.0f;

// Every later staff item of a staff number already seen gets code 888, so that
// each staff number keeps one staff item (in a sorted table, the leftmost).
void disguiseDuplicateStaves(music::ItemTable& table);

// The bar counts (Par8) of the special multi-bar rests by "Multibar rests as
// PAGE": 1 checked, 0 unchecked, 2 grey (changes nothing).
void setMultirestBarCounts(music::ItemTable& table, int multibarAsPage);

// A rest that fills whole bars (P5 at most -2).
inline bool isMultirest(const music::Item& item) { return item.par[1] == music::kRestCode && item.par[5] <= -2; }
// A whole or multi-bar rest that can carry a cue reference.
inline bool isWholeRest(const music::Item& item) {
    return isMultirest(item) && item.par[6] != -1 && item.par[4] >= -6 && item.par[4] <= 2;
}

// The value of a project text setting: its leading number, 0 when it has none.
float styleValue(std::string_view text);

enum class Preparation {
    Unsorted,        // the search for the first bar number
    Sorted,          // the page picture
    SortedDistinct,  // the bar table: sorted, and one staff item per staff number
};

// LoadMusTable in its "RENUM" mode, then sort (and disguise) as asked, the staff
// and barline marks, and the multi-bar rest counts.
music::ReadStatus loadForAnalysis(std::string_view path, const music::NumberStyles& styles, int multibarAsPage,
                                  Preparation preparation, music::ItemTable& table, std::vector<music::BarText>& texts,
                                  const music::LoadHooks& hooks = {});

}  // namespace kiv::bars
