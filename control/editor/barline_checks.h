// The Barline(14) tab's checks and reports on one file's item table: the
// verification of the barline structure, the discovery listing of staves and
// barlines, and the removal of barlines that lie within another one.
#pragma once

#include "edits.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kiv::editor {

// The checks of one file, on the table sorted (sort_item_table) and marked
// (MarkStaffBarlines): an error line for each fault, each adding 1 to
// `errors`; duplicate barlines are marked deleted in the table.
void VerifyBarlines(music::ItemTable& table, std::vector<std::string>& report, std::int32_t& errors);

// The staves from 32 down to 1, each with its instrument id and a line of its
// barlines as hhh/t(u), the system barline left out.
std::vector<std::string> discoveryLines(const music::ItemTable& table);

// Deletes each barline that a barline before it in the table covers (same type,
// same place, within its staves); fileChangeCount + 1 each, and one report line.
void updateFileRemoveOverlapBarlines(music::ItemTable& table, std::vector<std::string>& report, RunCounters& counters);

}  // namespace kiv::editor
