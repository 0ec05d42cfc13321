/*
 * Reads one music page into an item table and reshapes it in memory for the bar analysis.
 * loadForAnalysis drives the steps in a fixed order, and the helpers change the same table in
 * place. The read status goes back to the caller unchanged, and the steps run whatever it says.
 */
#include "control/bars/bar_preparation.h"

#include "common/music/variants.h"
#include "common/vb_numbers.h"

namespace kiv::bars {

void disguiseDuplicateStaves(music::ItemTable& table) {
    auto& rows = table.rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].par[1] != music::kStaffCode) continue;
        for (std::size_t j = i + 1; j < rows.size(); ++j)
            if (rows[j].par[1] == music::kStaffCode && rows[j].par[2] == rows[i].par[2])
                rows[j].par[1] = kDisguisedStaff;
    }
}

void setMultirestBarCounts(music::ItemTable& table, int multibarAsPage) {
    for (music::Item& item : table.rows()) {
        if (item.par[1] != music::kRestCode) continue;
        float kind = item.par[5];
        float& bars = item.par[8];
        // Kind -4 keeps its stored count unless the box is 1; the other kinds are filled in only
        // when the box is 0 and the count is still 0.
        if (kind == -4) {
            if (multibarAsPage == 1) bars = 0;
        } else if (multibarAsPage == 0 && bars == 0) {
            if (kind == -6)
                bars = 2;
            else if (kind == -7)
                bars = 4;
            else if (kind <= -11)
                bars = -kind - 10;
        }
    }
}

float styleValue(std::string_view text) { return static_cast<float>(vbVal(text)); }

music::ReadStatus loadForAnalysis(std::string_view path, const music::NumberStyles& styles, int multibarAsPage,
                                  Preparation preparation, music::ItemTable& table, std::vector<music::BarText>& texts,
                                  const music::LoadHooks& hooks) {
    music::MusicReader reader(music::switchboardMusic().reader);
    music::ReadStatus status = music::LoadMusTable(reader, path, "RENUM", styles, table, texts, hooks);
    if (preparation != Preparation::Unsorted) music::sort_item_table(table);
    // Needs the sort first, since the item kept is the first in row order.
    if (preparation == Preparation::SortedDistinct) disguiseDuplicateStaves(table);
    music::MarkStaffBarlines(table);
    setMultirestBarCounts(table, multibarAsPage);
    return status;
}

}  // namespace kiv::bars
