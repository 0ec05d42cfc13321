// The first phase of a search: every file of the chosen drives or folder, and
// of all their subfolders, whose name matches a name mask and whose date passes
// the date filter, appended to the result table. The tree of folders goes
// through the work file KIVWORK.TXT of the start folder, once per drive or folder.
#pragma once

#include "date_filter.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kivfind {

// One file of the result table.
struct ResultRow {
    std::string path{};
    int occurs = 0;
    std::string creator{};  // the creator number and a blank, "Finale", or empty
    std::int64_t size = 0;
    std::string dateTime{};  // as the system renders the file's date
    std::string dateKey{};   // absDateTime of it
    int items = 0;
};
using ResultTable = std::vector<ResultRow>;

struct CatalogueContext {
    std::string startFolder;
    std::vector<std::string> masks;
    RegionalDates dates;
    DateFilter filter;
    CalendarDay today;
};

struct CatalogueHooks {
    std::function<void(const std::string& text)> progress;  // the progress field, then the window events
    std::function<bool()> stopRequested;
    std::function<void(const std::string& folder)> unreadable;  // a folder whose entries cannot be read
    std::function<void()> events;                               // the window events, every few folders of a long walk
};

// makeDirectory: catalogues each entry of `dirList` ("C:\,D:\," or one folder)
// and leaves it empty, or holding what was not done when the run was stopped.
// Symbolic links are not followed. The work file cannot be written or read back:
// the program ends with its message.
void makeDirectory(std::string& dirList, const CatalogueContext& context, ResultTable& rows,
                   const CatalogueHooks& hooks);

}  // namespace kivfind
