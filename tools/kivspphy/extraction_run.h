// `processControlFile`: every command of KIVSPLITCMD.TXT as one extraction,
// each part file written beside its input and listed.
#pragma once

#include "part_files.h"

#include <functional>
#include <string>
#include <vector>

namespace kivspphy {

struct RunHooks {
    std::function<void(const std::string& path)> written;  // a part file was written
    std::function<bool(const std::string& question)> askYes;
};

// Runs the lines of the control file. Messages that end the program end it.
void processControlFile(const std::vector<std::string>& lines, const ExtractionProfile& profile, const RunHooks& hooks);

}  // namespace kivspphy
