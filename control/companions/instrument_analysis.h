// The instrument-id analysis of the part extraction: which instrument ids (P9
// of staff items) each selected music file uses, and how often all of them
// occur, as the report KIVWORK.PRN.
#pragma once

#include "common/music/item_table.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::companions {

struct IdCount {
    float id = 0;
    std::int16_t count = 0;
    bool operator==(const IdCount&) const = default;
};

// Adds the staff items' ids of `table` to `ids` (first appearance order).
void countIds(const music::ItemTable& table, std::vector<IdCount>& ids);
// Ascending by id (equal ids cannot occur).
void sortIds(std::vector<IdCount>& ids);

struct FileIds {
    std::string name;
    std::vector<IdCount> ids;  // sorted
};

// The report: its title with the stamp ("mm-dd-yyyy hh:mm:ss"), a line per file,
// the table of all ids (sorted) and the number of files.
std::vector<std::string> instrumentReport(std::string_view stamp, const std::vector<FileIds>& files,
                                          const std::vector<IdCount>& overall, int namesCount);

// Reads each file whole (without a backup or a message of its own; a file whose
// reading stops early counts with the items before the fault) and gives the report.
std::vector<std::string> analyzeInstruments(const std::vector<std::string>& names, std::string_view stamp);

}  // namespace kiv::companions
