// Writing a names file: one selected file a line, its path followed by " 1",
// each line ended by CR LF. The file is written whole or not at all.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kiv::names {

// The line that selects a file.
std::string selectedLine(std::string_view path);

// Writes the lines as the names file at `path` (an empty list gives an empty
// file). False when it could not be written; an old file at `path` is then
// still the old one.
bool writeNamesLines(std::string_view path, const std::vector<std::string>& lines);

// The warning shown for the first read-only file of a selection of `total` files.
std::string readOnlyWarning(int total, std::string_view path);

}  // namespace kiv::names
