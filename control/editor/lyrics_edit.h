// Code16Par9Setting, the Lyrics tab's edit: the angle Par9 of every lyric
// syllable (a text of the project's lyrics size and font) set to 0 or -360.
#pragma once

#include "edits.h"

#include <string_view>

namespace kiv::editor {

// `size` and `font` as the tab shows them; `minus360`: "All lyrics to Par9 = -360".
void setLyricsAngle(music::ItemTable& table, std::string_view size, std::string_view font, bool minus360,
                    RunCounters& counters);

void Code16Par9Setting(EditPass& pass);

}  // namespace kiv::editor
