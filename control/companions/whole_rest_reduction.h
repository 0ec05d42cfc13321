// The whole-rest reduction of extracted parts: consecutive bars that hold only a
// whole rest become one multibar rest. Works from the records of the extraction
// work file: the reduction table is built and filtered, runs of whole-rest bars
// are found and their bar counts added up, then each extracted file is rewritten.
#pragma once

#include "common/music/item_table.h"
#include "control/companions/work_file.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kiv::companions {

struct ReductionEntry {
    WorkRecord record;
    std::int16_t mark = 0;  // a whole rest: member of a run; a barline: to be deleted
};

// Steps of the table: the records taken (bar counts 0 as 1, -1 not a rest, a
// barline with bars 0 and repeats dropped), sorted by path, staff and position,
// checked staff by staff for parts of `stavesPerPart` staves (below 1 counts as
// 1), then without texts at rests and without clefs and signatures that repeat
// the one in force. A staff check that finds more rests than staves ends the
// program ("Programming error WRR").
std::vector<ReductionEntry> reductionTable(const std::vector<WorkRecord>& records, int stavesPerPart);

// Marks the runs of whole-rest bars; gives the number of runs and of marked rests.
// A run ends at a change of file.
struct Runs {
    int runs = 0;
    int markedRests = 0;
};
Runs markRuns(std::vector<ReductionEntry>& table);

// The last rest of each run gets the run's bars, the others 0; the plain barlines
// between them are marked for deletion. Only within one file.
void addUpRuns(std::vector<ReductionEntry>& table);

struct ReductionOptions {
    bool oneOverSingleRest = true;
    bool longRests = true;
    bool european = false;
};

// Applies the table to the items of `path`: rests that lost their bars and
// marked barlines get code 999, the remaining rests their bar count and form.
// Gives the number of rests that got a bar count.
int processExtract(music::ItemTable& items, const std::string& path, const std::vector<ReductionEntry>& table,
                   const ReductionOptions& options);

// Rewrites every file of the table in table order: each is read whole (without a
// backup), processed and written back. A file that was not read whole is left
// as it is and named in `leftAlone`. `progress` gets each entry's share, 0 .. 100.
struct RewriteOutcome {
    int numbered = 0;
    std::vector<std::string> leftAlone;
};
RewriteOutcome rewriteExtracts(const std::vector<ReductionEntry>& table, const ReductionOptions& options,
                               const std::function<void(int percent, const std::string& file)>& progress = {});

}  // namespace kiv::companions
