// One page file in the item table: read whole, written staff by staff.
#pragma once

#include "common/music/item_table.h"

#include <functional>
#include <string>

namespace kivsystem {

// The items of a page, at most 5000.
inline kiv::music::ItemTable pageTable() { return kiv::music::ItemTable(5000); }

// Reads the whole file into the table (emptied first). A damaged or missing
// file, or one of more than 5000 items, ends the program with its message.
void readFile(const std::string& path, kiv::music::ItemTable& table);

// Reads the file item by item, handing each to `take`. A file that cannot be
// opened or is damaged ends the program ("Structural error in MUS file: " ...).
void readItems(const std::string& file, const std::function<void(const kiv::music::Item&)>& take);

// Appends an item that the program built; the item after the 5000th ends the
// program with the table's message.
void storeItem(kiv::music::ItemTable& table, const kiv::music::Item& item);

// Writes the table under `path` (replacing the file whole): staves 1 to 32
// from the bottom up, each staff's vertical offset 0, the fixed trailer.
// Nothing is written for an empty table. Gives the rows left out because they
// stand on no staff from 1 to 32.
int writeFile(const std::string& path, kiv::music::ItemTable& table);

}  // namespace kivsystem
