// The layout faults of one analysed page that make its conversion unreliable.
#pragma once

#include "common/music/item_table.h"

#include <string>
#include <vector>

namespace kivsystem {

struct PageNaming {
    std::string file;  // the page's file; of a page of several files, the top one
    bool multifile = false;
};

// The warnings for the page, in the order they are shown: an instrument id or a
// staff number used twice in one system, staves without id (unless allowed),
// cues of a staff's own instrument, and cues of an instrument not in their system.
std::vector<std::string> pageChecks(const kiv::music::ItemTable& page, const PageNaming& naming, bool allowZeroId);

}  // namespace kivsystem
