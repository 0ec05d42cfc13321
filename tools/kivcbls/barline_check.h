// The barline-structure check of one music file: its staff items (code 8) and
// barlines (code 14) checked against each other and against SCORE's page
// limits. Each finding is one report line that begins with the file's path.
#pragma once

#include "common/music/item_table.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kivcbls {

// Plain barlines (Par5 = 0) on one staff at one position, one with Par7 = 0 and
// one without, become one barline of Par5 = 1; the other is deleted.
void handleDoubleBarLine(kiv::music::ItemTable& table);

struct FileCheck {
    std::vector<std::string> findings;  // the report lines, in the order of the checks
    // A value the checks cannot take (a whole number out of range, a bracket or
    // span past the top staff) ends them: "Programming error. p=.., q=.." and
    // what failed. The findings before it stay.
    std::optional<std::string> failure;
};

// processOneFile: the checks of a table whose double barlines are merged.
FileCheck processOneFile(std::string_view path, const kiv::music::ItemTable& table);

}  // namespace kivcbls
