// The analysis of a selection: which files form one page, the systems of every
// page numbered through the selection, the layout warnings, and the analysis
// table KivSystem2.TXT with one line for every staff of every system.
#pragma once

#include "bar_data.h"
#include "page_file.h"

#include <functional>
#include <string>
#include <vector>

namespace kivsystem {

// A page: one file, or several files (sequence letters A, B, ... from the top)
// that hold one system between them.
struct Page {
    std::string key;      // the file's bare name (or full name), or the name without its letter
    std::string letters;  // the sequence letters of a page of several files, in selection order
    std::string folder;   // the folder of its first file
    bool operator==(const Page&) const = default;
};

// The pages of the selection, in the order of their first files. A name that
// does not follow the naming rule or has no number ends the program; letters
// that are not A, B, ... in order are a warning.
std::vector<Page> pageList(const std::vector<std::string>& names, const std::function<void()>& doEvents = {});

// What the analysis leaves for the verdict and the conversion.
struct AnalysisState {
    int multifilePages = 0;
    std::string inputFolder;  // the folder of the first name, with its "\"
    FirstClefTable clefs;
    kiv::music::ItemTable table = pageTable();  // the page read last
    std::string currentFile;
    bool faulted = false;  // a step was abandoned at an unexpected fault
};

struct AnalysisHooks {
    bool allowZeroId = false;
    std::function<void()> doEvents;
};

// Steps of the analysis from the reserved-name test to the closed analysis
// table; `names` holds at least one name. Fatal faults end the program.
void analyseSelection(const std::vector<std::string>& names, AnalysisState& state, const AnalysisHooks& hooks);

}  // namespace kivsystem
