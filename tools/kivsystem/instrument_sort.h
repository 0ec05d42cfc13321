// The staves of a page in the order of their instrument ids.
#pragma once

#include "common/music/item_table.h"

namespace kivsystem {

// Orders the page by instrument id descending (the highest id becomes staff 1,
// the bottom one), staves of one id in their order on the page, then each
// staff's items by horizontal position and Par4 ascending; renumbers the
// staves 1 .. n without gaps and puts the barline that spans all n staves on
// staff 1. An item on a staff without a staff item ("Sort problem") or no
// barline spanning n staves ("System barline problem.") ends the program.
void sortOnInstrument(kiv::music::ItemTable& table);

}  // namespace kivsystem
