// The inventory of the library folders: lists the font-metric files, symbol
// libraries and AFM files, reads their headers and gives the lines of the
// summary KIVANLIB.SUM and of the font-sample work file KIVANLIB.WK2.
#pragma once

#include "library_settings.h"

#include <functional>
#include <string>
#include <vector>

namespace kivanli1 {

struct InventoryRequest {
    LibrarySettings paths;     // the SCORE library path as used by this run
    std::string version;       // "v3.0.0.1"
    std::string runDate;       // "mm-dd-yyyy"
    std::string runTime;       // "hh:mm:ss"
    std::string libraryShown;  // the text of the library box (work file's PSC header)
    std::string fontLibShown;  // the WinScore FontLib folder as found on disk (FMT header)
    bool stamps = false;       // date/time stamp in the valid lines
    // A library file's stamp as the regional settings write it.
    std::function<std::string(const std::string& path)> stampOf;
    // An information box; the inventory goes on after it.
    std::function<void(const std::string& message)> inform;
};

struct Inventory {
    std::vector<std::string> summary;  // KIVANLIB.SUM
    std::vector<std::string> work;     // KIVANLIB.WK2
    int errors = 0;                    // invalid library files
};

Inventory takeInventory(const InventoryRequest& request);

// The range "0260:0269" a library's file name gives, or 9 blanks.
std::string symbolRange(const std::string& fileName, bool winScoreLayout);

}  // namespace kivanli1
