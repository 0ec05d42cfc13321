// The systems of SCORE pages: the staff and barline items of one page sorted
// top staff first, each system's bottom staff marked with the staves its
// barlines span, and the system table of a whole selection, one row per
// system, page by page from the top system down.
#pragma once

#include "common/music/item_table.h"

#include <string>
#include <vector>

namespace kivsystemrip {

using kiv::music::Item;

// Staff number (P2) descending, then P3 ascending, then P4 ascending; equal rows keep their order.
void sortPageItems(std::vector<Item>& rows);

// On the sorted rows: P20 = 1 on the bottom staff of each system and P19 the
// staves its barlines span (the largest positive P4 of its barlines, else 1).
void detectSystems(std::vector<Item>& rows);

// The layout text of the system whose bottom staff is `bottom` with `staves`
// staves: per staff from the bottom up, its number in two digits, "(", its
// instrument id (P9), ")," ("03(1),04(2),").
std::string systemLayout(const std::vector<Item>& rows, int bottom, int staves);

struct SystemRow {
    std::string file;
    int page = 0;  // the output page; at first the file's place in the selection, from 1
    int stavesUp = 0;
    std::string layout;
    std::string originalLayout;
};

// Appends the systems of one page (its rows detected), from the bottom system up.
void addPage(std::vector<SystemRow>& table, const std::vector<Item>& rows, const std::string& file, int page);

// Page ascending; within a page the layout text descending, so the top system comes first.
void sortSystemTable(std::vector<SystemRow>& table);

}  // namespace kivsystemrip
