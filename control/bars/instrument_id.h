// Changing the instrument id (P9 of a staff item) of one staff in the music file
// on disk at once, after checks that keep the cue references of its system sound.
#pragma once

#include "common/music/item_table.h"

#include <optional>
#include <string>
#include <string_view>

namespace kiv::bars {

// A click on the staff label `caption` ("3 (101) ...") of the page in `working`
// (the shown file, sorted and marked), whose file is `path`. Asks for the new id;
// when it passes the checks, rewrites the file and updates `working`. Gives the
// label's new caption, or none when nothing changed (a message said why, or the
// answer was the old id).
std::optional<std::string> editInstrumentId(music::ItemTable& working, std::string_view caption, std::string_view path,
                                            std::string_view backupSwitch);

}  // namespace kiv::bars
