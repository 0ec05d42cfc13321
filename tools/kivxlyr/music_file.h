// Reading a music file into KivXlyr's item table: a structural fault ends the
// reading silently with the items read so far, except the two the program
// cannot go on after (more than 2000 items, a text item too short for its text).
#pragma once

#include "common/music/item_table.h"

#include <string_view>
#include <vector>

namespace kivxlyr {

// Damaged: the file is cut short, goes on past the end its word count names, or
// holds an item that cannot be read.
enum class ReadEnd { Done, TooManyItems, ShortTextItem, Damaged };

// Every item is read and counted; `items` keeps those the analysis looks at
// (staves, barlines, texts and lines), in file order.
ReadEnd readItems(std::string_view path, std::vector<kiv::music::Item>& items);

// readFile: readItems, with the program's message and end for the two faults.
void readFile(std::string_view path, std::vector<kiv::music::Item>& items);

}  // namespace kivxlyr
