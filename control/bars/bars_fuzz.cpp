// Fuzz target of bar numbering: pages of any bytes as the selection, the bar
// and whole-rest tables built from them, the numbers computed, counted and
// uncounted, drawn on the page picture and written into the first page's
// table. Never a crash, a hang or a read out of bounds; what ends the program
// ends this input.
#include "control/bars/bar_computation.h"
#include "control/bars/bar_preparation.h"
#include "control/bars/bar_table.h"
#include "control/bars/bar_writing.h"
#include "control/bars/page_picture.h"

#include "common/fuzz_items.h"
#include "common/music/rounding.h"
#include "platform/program_end.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace kiv;

void numberAndDraw(const std::vector<std::string>& names, bars::BarNumbering& state, std::uint8_t choice) {
    music::ItemTable table(2000);
    if (!bars::buildBarTables(names, state, table)) return;
    bars::ComputeBarNumbers(state.bars, state.options, names);
    for (std::size_t i = choice % 3; i < state.bars.size(); i += 5) bars::toggleCounting(state.bars, i);
    bars::ComputeBarNumbers(state.bars, state.options, names);

    std::vector<music::BarText> texts;
    if (bars::loadForAnalysis(names.front(), state.styles, state.multibarAsPage, bars::Preparation::Sorted, table,
                              texts) != music::ReadStatus::End)
        return;
    int highest = 0;
    for (const music::Item& item : table.rows())
        if (item.par[1] == music::kStaffCode) highest = std::max<int>(highest, music::roundTo16Clamped(item.par[2]));
    bars::PagePicture picture;
    bars::PictureScale scale{highest, choice & 1 ? 300 : 600};
    bars::drawGlyphsAndStaves(picture, table, texts, scale, 9000);
    bars::ShowBarNumbers(picture, state.bars, 1, scale);
    bars::drawNumbersAndCues(picture, table, state.styles, state.rests, 1, scale);
    bars::updateBar(table, 1, state);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzing::PageFolder folder;
    fuzzing::installQuietUser();
    folder.clear();
    std::vector<std::string> names;
    for (std::string_view page : fuzzing::pagesOf(data, size, 3))
        names.push_back(folder.write("P" + std::to_string(names.size() + 1) + ".MUS", page));
    std::uint8_t choice = size > 0 ? data[size - 1] : 0;
    bars::BarNumbering state;
    state.options.option = static_cast<std::int16_t>(choice % 3);
    state.options.start = static_cast<std::int16_t>(choice / 3 % 2);
    state.options.countInvisible = static_cast<std::int16_t>(choice >> 6 & 1);
    state.options.vertDispl = choice & 0x80 ? bars::kBetweenPianoStaves : 0;
    state.multibarAsPage = choice / 16 % 3;
    try {
        numberAndDraw(names, state, choice);
    } catch (const platform::ProgramEnd&) {
    }
    return 0;
}

#include "common/fuzz_replay.h"
