// What the finder makes of its result table: the entries of the seven result
// lists, the sort work files KIVFIND.WK0 .. WK2 with the sort itself, and the
// report KIVFIND.SUM.
#pragma once

#include "folder_catalogue.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace kivfind {

// The entries of one row in List1 .. List7.
std::array<std::string, 7> listEntries(const ResultRow& row);
// The file name of a path: the part after its last "\".
std::string fileNameOf(const std::string& path);

// One line of KIVFIND.WK1 (and WK2), upper-cased as a whole when asked.
std::string workLine(const ResultRow& row, bool upper);
// A row read back from such a line.
ResultRow rowFromWorkLine(const std::string& line);

// The rows ordered by a column: key "1" Name .. "7" Path, direction "A" or "D";
// rows with equal keys keep their order. With `upper` the texts compare upper-cased.
void sortRows(ResultTable& rows, char key, char direction, bool upper);

// The lines of KIVFIND.SUM.
struct ReportContext {
    std::string versionText;
    std::string date, time;  // mm-dd-yyyy, hh:mm:ss
    std::string named, lookIn;
    std::string tab;          // the tab's caption
    std::string scanNote;     // "", ", Scan=OFF" or ", Scan=ON"
    std::string optionsLine;  // empty: none
    std::string dateFilter;   // as the filter line names it
    bool upper = false;
    std::vector<std::string> unmatches;
    std::vector<std::string> unreadableFolders;
};
// The report's lines, one call each, as they are made.
void writeReport(ResultTable& rows, const ReportContext& context, const std::function<void(const std::string&)>& line);
std::vector<std::string> reportLines(ResultTable& rows, const ReportContext& context);

}  // namespace kivfind
